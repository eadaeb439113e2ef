// The cloud model in the processor: the two requests of other applets about
// the active cloud, and the processor's services that the model calls.
#include "applet/cmdcenter/CmdCntrClient.h"
#include "panel/core/TessalyBLMessageProcessor.h"
#include "applet/runtime/AppletLog.h"
#include "utils/xml/XMLParser2.h"

namespace {

constexpr const char kComponent[] = "OstrelBLMessageProcessor";
constexpr const char kUIApplet[] = "Tessaly_UI";
constexpr const char kUIAppletVersion[] = "1.0";

}  // namespace


// "Success" acknowledges the request and nothing more. The model sends the real answer as a
// separate any.app.GetActiveCloudResponse message, and it needs the two flags to choose it: with
// signInTasksDone still false the answer carries Err_SignInPending.
AppletMessageOutput TessalyBLMessageProcessor::GetActiveCloudRequest(const MessageObject& request) {
  AppletLog::Write(AppletLog::kTrace, kComponent, "", "Inside GetActiveCloudRequest");
  ovePrivate.getActiveCloudRequestHandler(request, signInTasksDone, jobCreationPending);
  return AppletMessageOutput::Constant("Success");
}

// The model gets the payload alone, not the sender, and the reply is "Success" whether or not the
// active cloud changes.
AppletMessageOutput TessalyBLMessageProcessor::ChangeActiveCloudRequest(const MessageObject& request) {
  AppletLog::Write(AppletLog::kTrace, kComponent, "", "Inside ChangeActiveCloudRequest");
  ovePrivate.changeActiveCloudRequestHandler(request.xmlData);
  return AppletMessageOutput::Constant("Success");
}

// Returns true once the UI applet has started and the message was passed to a send; the outcome of
// that send is not reported. False means this message was not sent, even if a launch was
// requested.
bool TessalyBLMessageProcessor::sendMessageToUI(const std::string& message, const std::string& xml,
                                                const bool& async) {
  if (uiInitialized) {
    if (async) {
      sendAsyncMessageToApplet(kUIApplet, kUIAppletVersion, message, xml);
    } else {
      sendSyncMessageToApplet(kUIApplet, kUIAppletVersion, message, xml);
    }
    return true;
  }
  // The UI applet has not started: ask the container to launch it, unless the
  // desktop installer is at work. The message itself is dropped.
  const CmdCntrClient* client = getCmdCntrClient();
  // The answer is compared as text, so anything but "false" holds the launch back.
  if (client != nullptr && client->isOVInstallerRunning() == "false") {
    std::string arguments;
    createUILaunchArgumentsXml(arguments);
    sendAsyncMessageToApplet("Q7Container_BL", appletVersion, "LaunchUIIfNotRunning", arguments);
  } else {
    AppletLog::Write(AppletLog::kInfo, kComponent, "",
                     "Inside sendMessageToUI: Bramblet is installing so not launching OVD");
  }
  return false;
}

bool TessalyBLMessageProcessor::isTessalyEnabledinUserContext() { return !panelMasked && panelEnabled; }

bool TessalyBLMessageProcessor::isOVEPEnabledinUserContext() { return !panelMasked && privateCloudsEnabled; }

// Clearing first means that out holds no stale text if the document cannot be built. Otherwise it
// becomes an arguments element with this applet's own id and version as children, for example
// appletID "Tessaly_BL".
bool TessalyBLMessageProcessor::createUILaunchArgumentsXml(std::string& out) {
  YarrowUtils::XMLParser2 document;
  void* root = nullptr;
  out.clear();
  if (document.initWithXMLString("<arguments/>") && document.getRootNode(root)) {
    document.addChildToNode("appletID", appletID, root);
    document.addChildToNode("appletVersion", appletVersion, root);
    document.getXMLString(out);
  }
  return true;
}
