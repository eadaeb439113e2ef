#include "panel/core/ProcessorJobServices.h"

#include "applet/cmdcenter/CmdCntrClient.h"
#include "panel/core/TessalyBLMessageProcessor.h"

bool ProcessorJobServices::sendMessageToKestrun(const std::string& message, const std::string& xmlData) {
  const CmdCntrClient* client = processor.getCmdCntrClient();
  if (client == nullptr) return false;
  // Listed before the send: the engine may answer before the send returns.
  const bool awaited = processor.expectJobAnswer(message, xmlData);
  const bool sent = client->sendMessageToKestrun(message, xmlData);
  if (!sent && awaited) processor.withdrawJobRequest(message, xmlData);
  return sent;
}

bool ProcessorJobServices::isEngineAuthGranted() { return processor.isEngineAuthGranted(); }

bool ProcessorJobServices::getOVFFolderLocation(const std::string& cloudId, std::string& path) {
  return processor.getFolderManager().getOVFFolderLocation(cloudId, path);
}

std::string ProcessorJobServices::syncPreferenceForCloudId(const std::string& cloudId) {
  return processor.getPreferencesData().findCloudPreference(cloudId).syncPreference;
}

std::string ProcessorJobServices::syncFolderLocationForCloudId(const std::string& cloudId) {
  return processor.getPreferencesData().findCloudPreference(cloudId).folderLocation;
}

CloudProperties ProcessorJobServices::getCloudPropertiesForCloudId(const std::string& cloudId) {
  return processor.getOvePrivate().getCloudPropertiesForCloudId(cloudId);
}

void ProcessorJobServices::ShowFolderCreationFailedDialog(const std::string& name,
                                                          const std::string& location,
                                                          const std::string& cloudId,
                                                          const std::string& reason) {
  processor.getSyncErrorDialogs().ShowFolderCreationFailedDialog(name, location, cloudId, reason);
}

void ProcessorJobServices::ShowFolderRestoreFailedDialog(const std::string& name, const std::string& location,
                                                         const std::string& cloudId,
                                                         const std::string& reason) {
  processor.getSyncErrorDialogs().ShowFolderRestoreFailedDialog(name, location, cloudId, reason);
}

bool ProcessorJobServices::handleRestoreOnMoveError(const std::string& cloudId, bool moveFailure,
                                                    bool restartThisCloudOnly) {
  return processor.handleRestoreOnMoveError(cloudId, moveFailure, restartThisCloudOnly);
}

bool ProcessorJobServices::createAndEnableJobForCloudId(const std::string& cloudId, bool enable,
                                                        const std::string& requestId) {
  return processor.createAndEnableJobForCloudId(cloudId, enable, requestId);
}
