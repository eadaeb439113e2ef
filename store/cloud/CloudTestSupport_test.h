// Test support for the cloud model: a recording stand-in for the processor's
// services, and access to the model's members.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "store/cloud/CloudModelServices.h"
#include "store/cloud/OvePrivate.h"
#include "utils/xml/XMLParser2.h"

// One message the model sent through the services.
struct SentCloudMessage {
  std::string route;  // "ui", "broadcast", "cmdcntr" or "applet"
  std::string message;
  std::string xmlData;
  std::string targetID;
  std::string targetVersion;
  std::string targetInstanceID;
  bool async = false;
};

// Records every send and preference write; answers from its settings. The
// settings are to be set before the model runs on several threads; the
// records may be read and written from any thread.
class RecordingCloudServices : public CloudModelServices {
 public:
  bool uiStarted = true;
  bool tessalyEnabled = true;
  std::string publicName = "Orvane (localized)";
  std::string appletVersion = "7.1";
  bool notificationsOn = true;
  CloudSwitchTexts switchTexts{"Cloud switched", "Now syncing @#<cloudName>@#.", "Could not switch"};
  // Runs inside every send and preference request, on the calling thread.
  std::function<void()> onSend;

  bool sendMessageToUI(const std::string& message, const std::string& xmlData, const bool& async) override {
    record({"ui", message, xmlData, "Tessaly_UI", "1.0", "", async});
    return uiStarted;
  }
  bool isTessalyEnabledinUserContext() override { return tessalyEnabled; }
  std::string localizedPublicCloudName() override { return publicName; }
  std::string getPreference(const std::string& appID, const std::string& key, const std::string& defaultValue,
                            bool global) override {
    std::string value = defaultValue;
    {
      std::lock_guard<std::mutex> guard(mutex);
      ++preferenceReads;
      const auto stored = preferences.find(appID + "/" + key);
      if (!global && stored != preferences.end()) value = stored->second;
    }
    hostCall();
    return value;
  }
  bool setPreference(const std::string& appID, const std::string& key, const std::string& value, bool global,
                     bool persist) override {
    {
      std::lock_guard<std::mutex> guard(mutex);
      preferenceWrites.push_back(appID + "/" + key + "=" + value + (global ? " global" : "") +
                                 (persist ? " persist" : ""));
      preferences[appID + "/" + key] = value;
    }
    hostCall();
    return true;
  }
  bool sendBroadcastMessage(const std::string& message, const std::string& xmlData) override {
    record({"broadcast", message, xmlData, "Broadcast", "", "", true});
    return !message.empty();
  }
  bool sendMessageToCmdCntr(const std::string& message, const std::string& xmlData,
                            const std::string& targetID, const std::string& targetVersion,
                            const std::string& targetInstanceID) override {
    record({"cmdcntr", message, xmlData, targetID, targetVersion, targetInstanceID, true});
    return !message.empty();
  }
  void sendAsyncToApplet(const std::string& targetID, const std::string& targetVersion,
                         const std::string& message, const std::string& xmlData) override {
    record({"applet", message, xmlData, targetID, targetVersion, "", true});
  }
  std::string ownAppletVersion() override { return appletVersion; }
  bool isOSNotificationPrefsOn() override { return notificationsOn; }
  // Recorded as route "tray" with the record's XML form.
  void showTrayNotificationHelper(TrayNotificationData& data, bool async, bool) override {
    record({"tray", "ShowTrayNotification", data.toXmlString(), "", "", "", async});
  }
  CloudSwitchTexts cloudSwitchTexts() override { return switchTexts; }
  // Recorded as route "analytics", named by the event code, with the RQX form.
  bool sendAnalyticsEvent(Analytics::RQXEvent& event) override {
    std::string xml;
    event.toXMLString(xml);
    record({"analytics", event.eventCode, xml, "", "", "", false});
    return true;
  }

  void storePreference(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> guard(mutex);
    preferences["com.vantrel.vov.files/" + key] = value;
  }
  // The stored value of a preference of "com.vantrel.vov.files"; "" when none.
  std::string stored(const std::string& key) {
    std::lock_guard<std::mutex> guard(mutex);
    const auto value = preferences.find("com.vantrel.vov.files/" + key);
    return value == preferences.end() ? std::string() : value->second;
  }
  std::vector<SentCloudMessage> messages() {
    std::lock_guard<std::mutex> guard(mutex);
    return sent;
  }
  // The messages of one name, in the order sent.
  std::vector<SentCloudMessage> messagesNamed(const std::string& name) {
    std::vector<SentCloudMessage> named;
    for (const SentCloudMessage& message : messages()) {
      if (message.message == name) named.push_back(message);
    }
    return named;
  }
  std::vector<std::string> writes() {
    std::lock_guard<std::mutex> guard(mutex);
    return preferenceWrites;
  }
  int reads() {
    std::lock_guard<std::mutex> guard(mutex);
    return preferenceReads;
  }
  // Sends and preference requests made so far.
  int hostCalls() {
    std::lock_guard<std::mutex> guard(mutex);
    return calls;
  }
  void clear() {
    std::lock_guard<std::mutex> guard(mutex);
    sent.clear();
    preferenceWrites.clear();
    preferenceReads = 0;
  }

 private:
  void record(SentCloudMessage message) {
    {
      std::lock_guard<std::mutex> guard(mutex);
      sent.push_back(std::move(message));
    }
    hostCall();
  }
  void hostCall() {
    {
      std::lock_guard<std::mutex> guard(mutex);
      ++calls;
    }
    if (onSend) onSend();
  }

  std::mutex mutex;
  std::vector<SentCloudMessage> sent;
  std::map<std::string, std::string> preferences;
  std::vector<std::string> preferenceWrites;
  int preferenceReads = 0;
  int calls = 0;
};

// The model's members, for setting up and checking states that other parts of
// the panel produce.
class OvePrivateTestAccess {
 public:
  static void setCloudList(OvePrivate& model, const CloudList& list) {
    YarrowUtils::AutoAcquireCriticalSection guard(model.activeCloudLock);
    model.cloudList = list;
  }
  static void setNewCloudList(OvePrivate& model, const CloudList& list) {
    YarrowUtils::AutoAcquireCriticalSection guard(model.activeCloudLock);
    model.newCloudList = list;
  }
  static CloudList cloudList(OvePrivate& model) {
    YarrowUtils::AutoAcquireCriticalSection guard(model.activeCloudLock);
    return model.cloudList;
  }
  static CloudList newCloudList(OvePrivate& model) {
    YarrowUtils::AutoAcquireCriticalSection guard(model.activeCloudLock);
    return model.newCloudList;
  }
  static std::string activeCloudId(OvePrivate& model) {
    YarrowUtils::AutoAcquireCriticalSection guard(model.activeCloudLock);
    return model.activeCloudId;
  }
  static void setErrorType(OvePrivate& model, OvePrivateErrors kind) {
    YarrowUtils::AutoAcquireCriticalSection guard(model.activeCloudLock);
    model.errorType = kind;
  }
  static OvePrivateErrors errorType(OvePrivate& model) {
    YarrowUtils::AutoAcquireCriticalSection guard(model.activeCloudLock);
    return model.errorType;
  }
  static std::map<std::string, OvePrivateErrors> cloudErrorTypes(OvePrivate& model) {
    YarrowUtils::AutoAcquireCriticalSection guard(model.activeCloudLock);
    return model.cloudErrorTypes;
  }
};

// The text of the first match of `query` in `xml`; "<none>" without one.
inline std::string Query(const std::string& xml, const std::string& query) {
  YarrowUtils::XMLParser2 document;
  std::string value = "<none>";
  if (document.initWithXMLString(xml)) document.stringValueForXQuery(query, value);
  return value;
}

// A cloud record with a name and an etag.
inline CloudProperties Cloud(const std::string& name, const std::string& etag = "") {
  CloudProperties cloud;
  cloud.name = name;
  cloud.etag = etag;
  cloud.isPrivate = "true";
  return cloud;
}

// The user-context feature data carrying `json` as the private-cloud list.
inline std::string FeatureData(const std::string& json) {
  return "<feature-data><grv-response><status>200</status><payload><![CDATA[" + json +
         "]]></payload></grv-response></feature-data>";
}
