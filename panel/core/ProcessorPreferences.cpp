// Reading and writing preferences through the host's preferences applet.
#include "panel/core/TessalyBLMessageProcessor.h"
#include "utils/xml/XMLParser2.h"

namespace {

constexpr const char kPrefsAppletID[] = "Q7Prefs_CoreExt";
constexpr const char kPrefsAppletVersion[] = "1.0";

// A "<q7prefs/>" request with the given children in order; "" when it cannot
// be built.
std::string PrefsDocument(std::initializer_list<std::pair<const char*, std::string>> children, bool global) {
  YarrowUtils::XMLParser2 document;
  void* root = nullptr;
  std::string text;
  if (!document.initWithXMLString("<q7prefs/>") || !document.getRootNode(root)) {
    return text;
  }
  for (const auto& [name, value] : children) {
    if (!document.addChildToNode(name, value, root)) {
      return std::string();
    }
  }
  if ((global && !document.addChildToNode("global", "true", root)) || !document.getXMLString(text)) {
    return std::string();
  }
  return text;
}

}  // namespace

std::string TessalyBLMessageProcessor::sendSyncMessageToPrefManager(const std::string& message,
                                                                    const std::string& xmlData) {
  return sendSyncMessageToApplet(kPrefsAppletID, kPrefsAppletVersion, message, xmlData);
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
