// Reading and writing preferences through the host's preferences applet.
#include "applet/runtime/PeerApplets.h"
#include "panel/core/TessalyBLMessageProcessor.h"
#include "utils/xml/XmlPayload.h"

namespace {

// A "<q7prefs/>" request with the given children in order; "" when it cannot
// be built.
std::string PrefsDocument(std::initializer_list<std::pair<const char*, std::string>> children, bool global) {
  YarrowUtils::XmlPayload document("<q7prefs/>");
  for (const auto& [name, value] : children) {
    document.child(name, value);
  }
  if (global) {
    document.child("global", "true");
  }
  return document.text();
}

}  // namespace

std::string TessalyBLMessageProcessor::sendSyncMessageToPrefManager(const std::string& message,
                                                                    const std::string& xmlData) {
  return sendSyncMessageToApplet(PeerApplets::kPrefs, PeerApplets::kPrefsVersion, message, xmlData);
}

std::string TessalyBLMessageProcessor::getPreference(const std::string& appID, const std::string& key,
                                                     const std::string& defaultValue, bool global) {
  const std::string request = PrefsDocument(
      {{"appID", appID}, {"key", key}, {"default", defaultValue}, {"encrypted", "false"}}, global);
  if (request.empty()) {
    return std::string();
  }
  return sendSyncMessageToPrefManager("GetValue", request);
}

bool TessalyBLMessageProcessor::setPreference(const std::string& appID, const std::string& key,
                                              const std::string& value, bool global, bool persist) {
  const std::string request = PrefsDocument({{"appID", appID},
                                             {"key", key},
                                             {"value", value},
                                             {"encrypted", "false"},
                                             {"persist", persist ? "true" : "false"}},
                                            global);
  if (request.empty()) {
    return false;
  }
  sendSyncMessageToPrefManager("SetValue", request);
  return true;
}

bool TessalyBLMessageProcessor::isOSNotificationPrefsOn() {
  return getPreference("com.vantrel.vov.notifications", "files.general.showTrayNotifications", "1", false) ==
         "1";
}
