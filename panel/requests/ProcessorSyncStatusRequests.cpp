// The requests of other applets about the sync state and the cloud list, and
// the messages other applets hear of sync changes: the processor's names for
// the operations of its ExternalRequests object.
#include <string>

#include "panel/core/TessalyBLMessageProcessor.h"

AppletMessageOutput TessalyBLMessageProcessor::getFilesSyncStatusRequest(const MessageObject& message) {
  externalRequests.getFilesSyncStatusRequest(message);
  return AppletMessageOutput::Constant("Success");
}

AppletMessageOutput TessalyBLMessageProcessor::setFilesSyncStatusRequest(const MessageObject& message) {
  externalRequests.setFilesSyncStatusRequest(message);
  return AppletMessageOutput::Constant("Success");
}

AppletMessageOutput TessalyBLMessageProcessor::getCloudsListRequest(const MessageObject& message) {
  externalRequests.getCloudsListRequest(message);
  return AppletMessageOutput::Constant("Success");
}

bool TessalyBLMessageProcessor::broadcastUpdatedCloudsList() {
  return externalRequests.broadcastUpdatedCloudsList();
}

void TessalyBLMessageProcessor::sendResponseToExternalPP(RequestType type, bool failed,
                                                         const std::string& cloudId) {
  externalRequests.sendResponseToExternalPP(type, failed, cloudId);
}

void TessalyBLMessageProcessor::sendUpdatePrefResponse(const std::string& cloudId, const std::string& sync) {
  externalRequests.sendUpdatePrefResponse(cloudId, sync);
}

void TessalyBLMessageProcessor::clearPendingSyncStatusRequests() {
  externalRequests.clearPendingSyncStatusRequests();
}
