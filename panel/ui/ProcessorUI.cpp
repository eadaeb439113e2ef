// Messages to the panel's UI applet, and its launch by the container.
#include "applet/cmdcenter/CmdCntrClient.h"
#include "applet/runtime/PeerApplets.h"
#include "panel/core/PanelLog.h"
#include "panel/core/TessalyBLMessageProcessor.h"
#include "utils/xml/XmlPayload.h"

bool TessalyBLMessageProcessor::sendMessageToUI(const std::string& message, const std::string& xml,
                                                const bool& async) {
  if (uiFlags.uiInitialized) {
    if (async) {
      sendAsyncMessageToApplet(PeerApplets::kUI, PeerApplets::kUIVersion, message, xml);
    } else {
      sendSyncMessageToApplet(PeerApplets::kUI, PeerApplets::kUIVersion, message, xml);
    }
    return true;
  }
  // The UI applet has not started: ask the container to launch it, unless the
  // desktop installer is at work. The message itself is dropped.
  const CmdCntrClient* client = getCmdCntrClient();
  if (client != nullptr && client->isOVInstallerRunning() == "false") {
    std::string arguments;
    createUILaunchArgumentsXml(arguments);
    // The container is addressed with the applet's own version.
    sendAsyncMessageToApplet(PeerApplets::kContainer, appletVersion, "LaunchUIIfNotRunning", arguments);
  } else {
    PanelLog::kProcessor.info("Inside sendMessageToUI: Bramblet is installing so not launching OVD");
  }
  return false;
}

bool TessalyBLMessageProcessor::createUILaunchArgumentsXml(std::string& out) {
  YarrowUtils::XmlPayload document("<arguments/>");
  out = document.child("appletID", appletID).child("appletVersion", appletVersion).text();
  return true;
}
