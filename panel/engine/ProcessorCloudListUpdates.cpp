// The UI applet's cloud-list update and the refresh of the engine's
// information: the processor's names for the operations of its
// CloudListUpdates object, and the completion message of a cloud switch.
#include <string>

#include "applet/runtime/PeerApplets.h"
#include "panel/core/TessalyBLMessageProcessor.h"
#include "utils/xml/XmlPayload.h"

AppletMessageOutput TessalyBLMessageProcessor::UpdateCloudsInfo(const std::string& xmlData) {
  return AppletMessageOutput::Constant(cloudListUpdates.UpdateCloudsInfo(xmlData) ? "Success" : "Failure");
}

bool TessalyBLMessageProcessor::refreshAllInfoFromKestrun(bool preferences, const std::string& cloudId) {
  return cloudListUpdates.refreshAllInfoFromKestrun(preferences, cloudId);
}

void TessalyBLMessageProcessor::sendUpdateActiveCloudCompleted(const std::string& cloudName,
                                                               const std::string& cloudId) {
  YarrowUtils::XmlPayload completed("<data/>");
  completed.child("selectedCloudName", cloudName).child("selectedCloudId", cloudId);
  sendAsyncMessageToApplet(PeerApplets::kUI, PeerApplets::kUIVersion, "UpdateActiveCloudCompleted",
                           completed.text());
}
