/*
 * Runs step reports, workflow resets and UI replays from four threads against one
 * SyncPackageScreens, and checks afterwards that the stored screen fits the stored state. The
 * services are a stub that does nothing but count sends, so the threads meet mainly at the mutex
 * of the object under test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "applet/message/MessageObject.h"
#include "panel/syncpackage/SyncPackageScreens.h"
#include "sync/view/DisplayData.h"
#include "utils/xml/XMLParser2.h"

namespace {

// Services that answer from fixed values and count the sends.
class CountingServices : public SyncPackageServices {
 public:
  const DisplayData& displayData() override { return texts; }
  void freezePanel() override {}
  void unFreezePanel() override {}
  bool panelVisible() override { return false; }
  bool uiInitialized() override { return true; }
  std::string activeCloudId() override { return ""; }
  void openSyncFolder(const std::string&) override {}
  std::string sendToApplet(const std::string&, const std::string&, const std::string&, const std::string&,
                           bool) override {
    ++sends;
    return "";
  }
  std::string sendMessage(MessageObject&) override {
    ++sends;
    return "";
  }
  void changeNotificationIcon(NotificationIconData&) override {}
  void launchJumpUrl(const std::string&) override {}
  void showProxyDialog() override {}
  // Null is enough because the test makes no version query, the only use of a session.
  std::unique_ptr<InstalledProductQueries> openInstalledProducts() override { return nullptr; }

  DisplayData texts;
  // Atomic because all the threads send through this one object.
  std::atomic<int> sends{0};
};

// Stays empty for a payload that does not parse, which is also the value expected when no screen
// is stored.
std::string DeploymentState(const std::string& xml) {
  YarrowUtils::XMLParser2 document;
  std::string value;
  if (document.initWithXMLString(xml)) document.stringValueForXQuery("/message/deploymentState", value);
  return value;
}

// Steps reported, the engine ready and a restarted UI, all at once: the
// stored screen always belongs to the stored state.
TEST(SyncPackageScreensConcurrencyTest, TheStoredScreenAndItsStateChangeTogether) {
  CountingServices services;
  SyncPackageScreens screens(services);
  screens.initializeSyncPackageStateMapper();
  const char* const events[] = {"Waiting", "Install-Progress", "Update-Error"};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i) {
        // The offset by thread keeps the actions mixed: in round 0, threads 0 to 2 report the
        // three events while thread 3 resets. Over 200 rounds each thread resets 50 times and
        // reports 150 times.
        switch ((t + i) % 4) {
          case 3:
            screens.initSyncWorkflow();
            break;
          default:
            screens.finalizeSyncWorkflow(std::string("<data><selfupdate>false</selfupdate><eventType>") +
                                         events[(t + i) % 4] + "</eventType></data>");
        }
        screens.updateUIStateForSyncPackageInstallUpdate();
        screens.isSyncPackageUpdateRunning();
      }
    });
  }
  // The two getters lock separately, so the pair can be compared only once no thread is changing
  // it.
  for (std::thread& thread : threads) thread.join();

  const int32_t state = screens.syncPackageState();
  const std::string screen = DeploymentState(screens.syncPackageScreenXml());
  // The last action to take the lock decides which state is left; after a reset it is 7 and the
  // screen must be empty.
  const std::string expected = state == 0 ? "Waiting" : state == 2 ? "Progress" : state == 5 ? "Error" : "";
  EXPECT_EQ(screen, expected) << state;
  EXPECT_GT(services.sends.load(), 0);
}

}  // namespace
