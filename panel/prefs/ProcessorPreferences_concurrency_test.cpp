#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "panel/prefs/PreferencesTestSupport_test.h"

namespace {

using Access = PreferencesTestAccess;

using PreferencesConcurrencyTest = PreferencesTest;

// The UI applet, answering the panel's preference messages, reads and writes
// the preference state again on the sending thread, the way the host may
// deliver another message while a send is outstanding. Meanwhile other
// threads run the preference handlers. Nothing deadlocks: no lock of the
// preference state is held across a send.
TEST_F(PreferencesConcurrencyTest, PreferenceHandlersOnManyThreadsWithAUIThatCallsBack) {
  ListPrivateClouds();
  TessalyBLMessageProcessor* panel = processor.get();
  std::atomic<int> callbacks{0};
  FakeHost::Get().SetScript([panel, &callbacks](const MessageObject& message) {
    if (message.targetID == "Tessaly_UI") {
      PreferencesData& data = panel->getPreferencesData();
      data.setFolderLocation("cloud-a", "/p/Orvane Files (A)");
      (void)data.cloudPreferences();
      ++callbacks;
    }
    if (message.message == "GetValue") return FakeHost::Reply{"1"};
    return FakeHost::Reply{""};
  });

  std::vector<std::thread> threads;
  for (int t = 0; t < 6; ++t) {
    threads.emplace_back([this, panel, t] {
      for (int i = 0; i < 40; ++i) {
        switch ((t + i) % 5) {
          case 0:
            panel->setUserPreferenceIsFileSyncOn(i % 2 ? kPublicCloudId : "cloud-a", i % 3 ? "on" : "paused");
            break;
          case 1:
            Run(Access::ShowingPreferences(), "");
            break;
          case 2:
            Run(Access::HandlePrefMessagesFromUI(),
                "<data><userAction>ChangeUploadSpeed</userAction><value>" + std::to_string(i) +
                    "</value><cloudID>cloud-b</cloudID></data>");
            break;
          case 3:
            panel->getAllPreferences();
            break;
          default:
            panel->SendCloudPreferencesToUI();
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_GT(callbacks.load(), 0);
  const std::string sync = panel->getPreferencesData().syncPreference(kPublicCloudId);
  EXPECT_TRUE(sync == "on" || sync == "paused") << sync;
}

}  // namespace
