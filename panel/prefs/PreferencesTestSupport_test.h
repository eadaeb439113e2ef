// Test tooling for the preference operations: a processor whose hooks into
// the job lifecycle record their calls, the
// access to its handlers and flags, and a fixture with a store, a user and a
// scripted preferences applet.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "panel/core/ProcessorTestSupport.h"
#include "panel/core/TessalyBLMessageProcessor.h"
#include "store/cloud/CloudProperties.h"
#include "store/db/FileSyncDataManager.h"

// Reaches the processor's preference handlers and the flags they read.
class PreferencesTestAccess {
 public:
  using Processor = TessalyBLMessageProcessor;
  using Handler = AppletMessageOutput (Processor::*)(const std::string&);

  static Handler ShowingPreferences() { return &Processor::ShowingPreferences; }
  static Handler CreatePrefsView() { return &Processor::CreatePrefsView; }
  static Handler HandlePrefMessagesFromUI() { return &Processor::HandlePrefMessagesFromUI; }
  static Handler TurnFileSyncOn() { return &Processor::TurnFileSyncOn; }
  static Handler GetFileSyncPref() { return &Processor::GetFileSyncPref; }

  static void setPanelFrozen(Processor& p, bool on) { p.uiFlags.panelFrozen = on; }
  static void setPostSignInStarted(Processor& p, bool on) { p.signInFlags.postSignInStarted = on; }
  static void setPanelMasked(Processor& p, bool on) { p.signInFlags.panelMasked = on; }
  static void setPanelEnabled(Processor& p, bool on) { p.signInFlags.panelEnabled = on; }
  static void setPrivateCloudsEnabled(Processor& p, bool on) { p.signInFlags.privateCloudsEnabled = on; }
  static void setSignInTasksDone(Processor& p, bool on) { p.signInFlags.signInTasksDone = on; }
  static void setJobCreationPending(Processor& p, bool on) {
    p.jobLifecycle.state().flags.jobCreationPending = on;
  }
  static void setEngineRunning(Processor& p, bool on) { p.uiFlags.engineRunning = on; }
};

// A processor whose hooks record what they were asked.
class RecordingProcessor : public TessalyBLMessageProcessor {
 public:
  struct SyncCall {
    bool enable;
    std::string cloudId;
    std::string trigger;  // "<null>" for no trigger
    bool operator==(const SyncCall& other) const {
      return enable == other.enable && cloudId == other.cloudId && trigger == other.trigger;
    }
  };

  std::vector<SyncCall> syncCalls() {
    std::lock_guard<std::mutex> lock(mutex);
    return calls;
  }

 private:
  void enableSyncFromPreferences(const std::string& cloudId, const char* trigger) override {
    record(true, cloudId, trigger);
  }
  void disableSyncFromPreferences(const std::string& cloudId, const char* trigger) override {
    record(false, cloudId, trigger);
  }
  void record(bool enable, const std::string& cloudId, const char* trigger) {
    std::lock_guard<std::mutex> lock(mutex);
    calls.push_back({enable, cloudId, trigger == nullptr ? "<null>" : trigger});
  }

  std::mutex mutex;
  std::vector<SyncCall> calls;
};

inline std::ostream& operator<<(std::ostream& out, const RecordingProcessor::SyncCall& call) {
  return out << (call.enable ? "enable " : "disable ") << call.cloudId << " " << call.trigger;
}

// A processor started with an open store and a signed-in user, the public
// cloud active (unless a fixture clears `activatePublicCloud` in its
// constructor), and a preferences applet that answers from `stored` (the
// value of a key, else the request's own default).
class PreferencesTest : public ProcessorTest {
 protected:
  static constexpr const char* kUserId = "user-1";

  PreferencesTest() {
    auto made = std::make_unique<RecordingProcessor>();
    recording = made.get();
    processor = std::move(made);
  }

  void SetUp() override {
    ASSERT_TRUE(home.makeYarrowFolder());
    ProcessorTest::SetUp();
    FileSyncDataManager* store = processor->getFileSyncDataManager();
    ASSERT_NE(store, nullptr);
    store->setCurrentLoggedInUser({"user@example.com", kUserId, "auth-1", "type"});
    ASSERT_TRUE(store->addNewRecordInUsersTable());
    Script();
    if (activatePublicCloud) {
      processor->setUserPreferenceActiveCloud(kPublicCloudId, "Orvane");
      FakeHost::Get().Reset();
      Script();
    }
  }

  // Answers GetValue from `stored`, a request of the UI applet with
  // `uiReply`, everything else with "".
  void Script() {
    FakeHost::Get().SetScript([this](const MessageObject& message) {
      if (message.message == "GetValue") {
        std::lock_guard<std::mutex> lock(storedMutex);
        const auto found = stored.find(XmlQuery(message.xmlData, "/q7prefs/key"));
        if (found != stored.end()) return FakeHost::Reply{found->second};
        const std::string fallback = XmlQuery(message.xmlData, "/q7prefs/default");
        return FakeHost::Reply{fallback == "<none>" ? "" : fallback};
      }
      return FakeHost::Reply{""};
    });
  }
  void Store(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> lock(storedMutex);
    stored[key] = value;
  }

  // Runs a handler of the processor; its reply text.
  std::string Run(PreferencesTestAccess::Handler handler, const std::string& payload) {
    return (processor.get()->*handler)(payload).GetOutputStr();
  }

  // Records `cloudId` for the user with its folder at `folder` and `status`.
  void AddCloud(const std::string& cloudId, const std::string& name, std::string folder,
                const std::string& status) {
    ASSERT_TRUE(
        processor->getFileSyncDataManager()->addNewRecordinFoldersTable(cloudId, name, folder, status));
  }

  // Lists two private clouds, "cloud-a" and "cloud-b", besides the public one.
  void ListPrivateClouds() {
    const std::string data =
        "<feature-data><grv-response><status>200</status><payload>[{\"id\": \"cloud-a\", \"etag\": \"1\", "
        "\"name\": \"A\", \"private\": true}, {\"id\": \"cloud-b\", \"etag\": \"2\", \"name\": \"B\", "
        "\"private\": true}]</payload></grv-response></feature-data>";
    ASSERT_EQ("Success",
              deliverMessage("UserContextData",
                             "<userContext><feature-response><feature-entry id=\"ovd.fw.ovePrivate\" "
                             "state=\"ENABLED\"><data><![CDATA[" +
                                 data + "]]></data></feature-entry></feature-response></userContext>"));
  }

  bool activatePublicCloud = true;
  RecordingProcessor* recording = nullptr;
  std::mutex storedMutex;
  std::map<std::string, std::string> stored;
};
