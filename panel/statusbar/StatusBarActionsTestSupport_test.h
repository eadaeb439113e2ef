// Test tooling for the status-bar actions and the move dialogs: an
// operational, signed-in processor whose host answers chosen messages, and
// one whose public cloud has a sync folder on disk to move.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "panel/engine/EngineStatusTestSupport_test.h"
#include "panel/engine/JobLifecycleTestSupport_test.h"
#include "panel/ui/UISessionTestAccess_test.h"

// An operational, signed-in panel whose host answers the messages named in
// `replies` with their text; the fake engine answers as JobLifecycleTest's.
class StatusBarActionsTest : public JobLifecycleTest {
 protected:
  void SetUp() override {
    JobLifecycleTest::SetUp();
    EngineStatusTestAccess::display(*processor).syncingStatusText = "Syncing";
    EngineStatusTestAccess::display(*processor).statusBarSyncPaused = "Sync paused";
    EngineStatusTestAccess::display(*processor).title = "Files & folders";
    reset();
  }

  // Forgets the traffic; the replies and the engine's answers stay.
  void reset() {
    FakeHost::Get().Reset();
    const FakeHost::Script engine = script();
    FakeHost::Get().SetScript([this, engine](const MessageObject& message) {
      {
        std::lock_guard<std::mutex> lock(repliesMutex);
        const auto found = replies.find(message.message);
        if (found != replies.end()) return FakeHost::Reply{found->second};
      }
      return engine(message);
    });
  }
  void reply(const std::string& name, const std::string& text) {
    std::lock_guard<std::mutex> lock(repliesMutex);
    replies[name] = text;
  }

  // A reply that the handler builds (released like the host does).
  std::string builtReply(const std::string& name, const std::string& xmlData) {
    MessageObject message;
    message.message = name;
    message.xmlData = xmlData;
    AppletMessageOutput output;
    processor->processMessage(name, xmlData, output, message);
    TessalyReleaseFunction slot = nullptr;
    const char* text = output.GetOutput(&slot);
    std::string copy = text;
    if (slot != nullptr) slot(text);
    return copy;
  }

  static std::vector<std::string> cloudsOf(const std::string& request) {
    std::vector<std::string> clouds;
    for (const MessageObject& message : sentNamed(request)) {
      clouds.push_back(XmlQuery(message.xmlData, "/message/cloudid"));
    }
    return clouds;
  }

  bool selfUpdateAllowed() { return UISessionTestAccess::selfUpdateAllowed(*processor); }
  bool scrimShown() { return UISessionTestAccess::view(*processor).noNetworkScrimShown(); }

  std::mutex repliesMutex;
  std::map<std::string, std::string> replies;
};

// A processor whose public cloud has its sync folder in HOME, and a folder
// to move it into.
class MoveDialogsTest : public StatusBarActionsTest {
 protected:
  void SetUp() override {
    StatusBarActionsTest::SetUp();
    ASSERT_TRUE(processor->getFolderManager().init({"user@example.com", "user-1", "auth-1", "type"},
                                                   {{kCloud, "Orvane"}}, "B1"));
    ASSERT_TRUE(processor->getFolderManager().getOVFFolderLocation(kCloud, syncFolder));
    target = home.path() + "/target";
    ASSERT_TRUE(std::filesystem::create_directories(target));
    reset();
  }

  static std::string Choice(const std::string& cloudId, const std::string& path) {
    return "<data><cloudID>" + cloudId + "</cloudID><path>" + path + "</path></data>";
  }
  static std::string Answer(const std::string& cloudId, const std::string& path) {
    return "<filePath><cloudID>" + cloudId + "</cloudID><path>" + path + "</path></filePath>";
  }
  // The folder now at `target`, and whether the old one is gone.
  bool movedIntoTarget() const {
    return std::filesystem::is_directory(target + "/" +
                                         std::filesystem::path(syncFolder).filename().string()) &&
           !std::filesystem::exists(syncFolder);
  }

  std::string syncFolder;
  std::string target;
};
