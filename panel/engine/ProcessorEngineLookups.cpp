// The processor's names of the engine look-ups, each forwarding to its
// EngineLookups.
#include <string>

#include "applet/message/AppletMessageOutput.h"
#include "panel/core/TessalyBLMessageProcessor.h"

namespace {

// Maps the bool of a look-up to the text the message handlers below answer with: true gives
// "Success", false gives "Failure". The reason for a failure does not reach the sender.
AppletMessageOutput Reply(bool success) {
  return success ? AppletMessageOutput::Constant("Success") : AppletMessageOutput::Constant("Failure");
}

}  // namespace

// Both strings are taken by value, unlike the const references of the neighbouring methods, so the
// call works on its own copies. Like the other bool methods here, it hands the look-up's result
// back unchanged instead of wrapping it in a reply.
bool TessalyBLMessageProcessor::openOVFolder(std::string cloudId, std::string path) {
  return engineLookups.openOVFolder(cloudId, path);
}

bool TessalyBLMessageProcessor::openOVWebSite(const std::string& cloudId, const std::string& action) {
  return engineLookups.openOVWebSite(cloudId, action);
}

bool TessalyBLMessageProcessor::openViewArchieveLink(const std::string& cloudId) {
  return engineLookups.openViewArchieveLink(cloudId);
}

// The payload goes on unparsed, so what counts as a failure is decided by the look-up alone.
AppletMessageOutput TessalyBLMessageProcessor::GetURLResponseFromKestrun(const std::string& xmlData) {
  return Reply(engineLookups.GetURLResponseFromKestrun(xmlData));
}

AppletMessageOutput TessalyBLMessageProcessor::GetPathResponseFromKestrun(const std::string& xmlData) {
  return Reply(engineLookups.GetPathResponseFromKestrun(xmlData));
}

AppletMessageOutput TessalyBLMessageProcessor::MenuSelectedFromKestrun(const std::string& xmlData) {
  return Reply(engineLookups.MenuSelectedFromKestrun(xmlData));
}

AppletMessageOutput TessalyBLMessageProcessor::ObserverCreateResponseFromKestrun(const std::string& xmlData) {
  return Reply(engineLookups.ObserverCreateResponseFromKestrun(xmlData));
}

AppletMessageOutput TessalyBLMessageProcessor::ErrorItemClicked(const std::string& xmlData) {
  return Reply(engineLookups.ErrorItemClicked(xmlData));
}

// The payload is unnamed because the look-up takes no argument: its content cannot change the
// outcome.
AppletMessageOutput TessalyBLMessageProcessor::GetHelpClicked(const std::string& /*xmlData*/) {
  return Reply(engineLookups.GetHelpClicked());
}

bool TessalyBLMessageProcessor::unRegisteringObserversFromKestrun() {
  return engineLookups.unRegisteringObserversFromKestrun();
}
