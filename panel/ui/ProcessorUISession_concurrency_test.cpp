#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "panel/prefs/PreferencesTestSupport_test.h"
#include "panel/ui/UISessionTestAccess_test.h"
#include "store/cloud/CloudProperties.h"
#include "testsupport/FakeClock.h"

namespace {

using Access = UISessionTestAccess;

class UISessionConcurrencyTest : public PreferencesTest {
 protected:
  // The engine answers no destroy here: each wait for one runs to its bound.
  UISessionConcurrencyTest() { clock.setWaitsTimeOutAtOnce(true); }
  tessaly::testing::FakeClock clock;
  tessaly::testing::ScopedClock useClock{clock};
};

// Several UI instances start, change visibility and quit on host threads at
// once while the engine comes and goes and others ask whether the panel is
// operational.
TEST_F(UISessionConcurrencyTest, SessionsOnManyThreadsKeepTheirOwnInstanceIds) {
  constexpr int kThreads = 6;
  constexpr int kRounds = 25;
  Store("MirlOptimisationPref", "off");
  Access::signIn(*processor).signInTasksDone = true;
  Access::signIn(*processor).privateCloudsEnabled = true;
  std::atomic<bool> go{false};
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([this, t, &go, &failures] {
      while (!go.load()) std::this_thread::yield();
      const std::string id = "UI-" + std::to_string(t);
      for (int i = 0; i < kRounds; ++i) {
        if (deliverMessage("Init", "<data><uiInstanceID>" + id +
                                       "</uiInstanceID><reloadData>true</reloadData></data>") != "Success") {
          ++failures;
        }
        if (!processor->isViewCreatedForInstance(id)) ++failures;
        deliverMessage("ShowView", i % 2 ? "<data><isvisible>1</isvisible></data>" : "<data/>");
        deliverMessage(t % 2 ? "kestrunLaunched" : "kestrunTerminated", "");
        processor->isPanelOperational();
        // The quit then pauses the active cloud's job.
        processor->getPreferencesData().setSyncPreference(kPublicCloudId, "on");
        Access::setJob(*processor, kPublicCloudId, "on");
        if (deliverMessage("OnUIQuit", id) != "Success") ++failures;
        if (processor->isViewCreatedForInstance(id)) ++failures;
      }
    });
  }
  go = true;
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(0, failures.load());
  EXPECT_FALSE(processor->isUIInitialized());
  EXPECT_FALSE(Access::ui(*processor).panelVisible);
  for (int t = 0; t < kThreads; ++t)
    EXPECT_FALSE(processor->isViewCreatedForInstance("UI-" + std::to_string(t)));
}

}  // namespace
