/*
 * Carries the cloud model's outward calls, such as UI messages, preferences, applet messages, tray
 * notifications and analytics, to the processor. Broadcasts and command-center messages go one
 * step further, through the client that the processor holds. That client is fetched anew for each
 * send and tested for null, so a model used early gets false instead of a crash.
 */
#include "panel/core/ProcessorCloudServices.h"

#include "applet/cmdcenter/CmdCntrClient.h"
#include "panel/core/TessalyBLMessageProcessor.h"

bool ProcessorCloudServices::sendMessageToUI(const std::string& message, const std::string& xmlData,
                                             const bool& async) {
  return processor.sendMessageToUI(message, xmlData, async);
}

bool ProcessorCloudServices::isTessalyEnabledinUserContext() {
  return processor.isTessalyEnabledinUserContext();
}

// The result is a string of its own in both cases, so the caller keeps no reference into the
// display data.
std::string ProcessorCloudServices::localizedPublicCloudName() {
  const std::string& name = processor.getDisplayData().publicCloudName;
  // The key's own default, for as long as no localized text was loaded.
  return name.empty() ? std::string("Orvane") : name;
}

std::string ProcessorCloudServices::getPreference(const std::string& appID, const std::string& key,
                                                  const std::string& defaultValue, bool global) {
  return processor.getPreference(appID, key, defaultValue, global);
}

bool ProcessorCloudServices::setPreference(const std::string& appID, const std::string& key,
                                           const std::string& value, bool global, bool persist) {
  return processor.setPreference(appID, key, value, global, persist);
}

// The null test has to stand first, as it stops the call on a missing client. False therefore
// covers both a missing client and a failed send, and the caller cannot tell them apart.
bool ProcessorCloudServices::sendBroadcastMessage(const std::string& message, const std::string& xmlData) {
  const CmdCntrClient* client = processor.getCmdCntrClient();
  return client != nullptr && client->sendBroadcastMessage(message, xmlData);
}

bool ProcessorCloudServices::sendMessageToCmdCntr(const std::string& message, const std::string& xmlData,
                                                  const std::string& targetID,
                                                  const std::string& targetVersion,
                                                  const std::string& targetInstanceID) {
  const CmdCntrClient* client = processor.getCmdCntrClient();
  return client != nullptr &&
         client->sendMessageToCmdCntr(message, xmlData, targetID, targetVersion, targetInstanceID);
}

void ProcessorCloudServices::sendAsyncToApplet(const std::string& targetID, const std::string& targetVersion,
                                               const std::string& message, const std::string& xmlData) {
  processor.sendAsyncMessageToApplet(targetID, targetVersion, message, xmlData);
}

std::string ProcessorCloudServices::ownAppletVersion() { return processor.getAppletVersion(); }

bool ProcessorCloudServices::isOSNotificationPrefsOn() { return processor.isOSNotificationPrefsOn(); }

// The data is passed on by non-const reference and can come back changed: after a shown
// notification its receiver id is this applet's id.
void ProcessorCloudServices::showTrayNotificationHelper(TrayNotificationData& data, bool async,
                                                        bool mainThread) {
  processor.showTrayNotificationHelper(data, async, mainThread);
}

// The braces fill CloudSwitchTexts by position, so title, success and failure must keep the order
// of its members. A swap would still compile, as the texts are passed without names.
CloudSwitchTexts ProcessorCloudServices::cloudSwitchTexts() {
  const DisplayData texts = processor.getDisplayData();
  return {texts.cloudSwitchTitle, texts.cloudSwitchSuccess, texts.cloudSwitchFailure};
}

bool ProcessorCloudServices::sendAnalyticsEvent(Analytics::RQXEvent& event) {
  return processor.sendAnalyticsEvent(event);
}
