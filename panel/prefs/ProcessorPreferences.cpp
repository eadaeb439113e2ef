// Reading and writing preferences through the host's preferences applet.
#include "applet/prefs/PrefsManagerWrapper.h"
#include "applet/prefs/PrefsRequest.h"
#include "applet/runtime/PeerApplets.h"
#include "panel/core/TessalyBLMessageProcessor.h"

namespace {

// The application id under which the panel's own client keeps its values.
constexpr const char kPanelPrefsAppID[] = "vovc.panel.files";

}  // namespace

// Returns the one client of this processor, making it on first use. The processor keeps ownership,
// so callers must not delete the pointer.
PrefsManagerWrapper* TessalyBLMessageProcessor::getPrefManager() {
  {
    std::lock_guard<std::mutex> lock(prefManagerMutex);
    if (prefManager) {
      return prefManager.get();
    }
  }
  // Made and loaded without the lock: loading asks the host.
  PrefsManagerClientInfo info;
  // The requests go out under the panel's own applet identity, so the host sees the panel as their
  // sender.
  info.sourceID = getAppletID();
  info.sourceVersion = getAppletVersion();
  info.sourceInstanceID = getAppletInstanceID();
  info.targetID = PeerApplets::kPrefs;
  info.targetVersion = PeerApplets::kPrefsVersion;
  info.appID = kPanelPrefsAppID;
  info.encrypted = false;
  auto made = std::make_shared<PrefsManagerWrapper>(getExternalGateway(), info);
  made->initLocalConfig();
  std::lock_guard<std::mutex> lock(prefManagerMutex);
  // Two threads can both get this far with a client of their own. The first to take the lock
  // stores its client; the other's is dropped, and both return the stored one.
  if (!prefManager) {
    prefManager = std::move(made);
  }
  return prefManager.get();
}

std::string TessalyBLMessageProcessor::sendSyncMessageToPrefManager(const std::string& message,
                                                                    const std::string& xmlData) {
  std::string reply;
  getPrefManager()->sendMessageFromClient(message, xmlData, reply);
  return reply;
}

// The default travels inside the request and is not applied here: an empty reply comes back as "",
// even when the default is "ON". The result is also empty, with nothing sent, when the request
// cannot be built.
std::string TessalyBLMessageProcessor::getPreference(const std::string& appID, const std::string& key,
                                                     const std::string& defaultValue, bool global) {
  PrefsRequest request;
  request.appID = appID;
  request.key = key;
  request.defaultValue = defaultValue;
  request.encrypted = false;
  request.global = global;
  std::string document;
  if (!BuildPrefsRequest(request, document)) {
    return std::string();
  }
  return sendSyncMessageToPrefManager("GetValue", document);
}

// True means that the request was built and sent; the host's reply is not looked at. False means
// that nothing was sent.
bool TessalyBLMessageProcessor::setPreference(const std::string& appID, const std::string& key,
                                              const std::string& value, bool global, bool persist) {
  PrefsRequest request;
  request.appID = appID;
  request.key = key;
  request.value = value;
  request.encrypted = false;
  request.persist = persist;
  request.global = global;
  std::string document;
  if (!BuildPrefsRequest(request, document)) {
    return false;
  }
  sendSyncMessageToPrefManager("SetValue", document);
  return true;
}

// On only for the exact reply "1". That is also the default sent along, so a host that answers
// with the default for an unset value gives on.
bool TessalyBLMessageProcessor::isOSNotificationPrefsOn() {
  return getPreference("com.vantrel.vov.notifications", "files.general.showTrayNotifications", "1", false) ==
         "1";
}
