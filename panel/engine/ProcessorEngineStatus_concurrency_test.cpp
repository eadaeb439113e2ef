/*
 * Stress tests that deliver engine statuses from many threads at once and check that the status
 * queue keeps one entry per cloud, ends up empty and not busy, and leaves the newest status in the
 * display data. Worker threads spin on a shared flag so that they start together, and the final
 * checks run only after all of them are joined. The last test instead calls back into the
 * processor from a second thread during a send, so a lock held there shows up as a hang.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "panel/engine/EngineStatusTestSupport_test.h"

namespace {

using Access = EngineStatusTestAccess;
using EngineStatusBurstTest = EngineStatusTest;

constexpr int kThreads = 16;
constexpr int kStatuses = 10000;
const std::vector<std::string> kClouds = {kPublicCloudId, "cloud-1", "cloud-2", "cloud-3"};

// Watches the queue while `running`: it never holds a cloud twice, every
// queued cloud has its text, and it never holds more than one entry per
// cloud.
class QueueWatcher {
 public:
  // The thread starts inside the constructor and keeps references to both arguments, so the
  // processor and the flag must outlive the watcher.
  QueueWatcher(TessalyBLMessageProcessor& processor, std::atomic<bool>& running)
      : thread([this, &processor, &running] {
          while (running.load()) {
            const Access::Queue queue = Access::queue(processor);
            const std::set<std::string> distinct(queue.order.begin(), queue.order.end());
            const std::set<std::string> pending(queue.pending.begin(), queue.pending.end());
            // A smaller set than the list means a cloud is queued twice. Unequal sets mean a
            // queued cloud without text or a text without a queue entry.
            if (distinct.size() != queue.order.size() || distinct != pending) violations++;
            // Load and store are separate steps, which is enough because only this thread writes
            // the value.
            largest = std::max(largest.load(), queue.order.size());
            std::this_thread::yield();
          }
        }) {}
  // Waits but does not stop the loop: the running flag must be false by then, or the join never
  // returns. The joinable check allows for an earlier join().
  ~QueueWatcher() {
    if (thread.joinable()) thread.join();
  }
  void join() { thread.join(); }

  std::atomic<int> violations{0};
  std::atomic<size_t> largest{0};

 private:
  // Declared last because members are initialised in declaration order: the counters must exist
  // before the thread that writes them starts.
  std::thread thread;
};

TEST_F(EngineStatusBurstTest, SixteenThreadsFourCloudsKeepOnlyTheNewestStatus) {
  // Statuses of clouds the panel does not list are dropped.
  deliverMessage("UserContextData", PrivateCloudsContext({"cloud-1", "cloud-2", "cloud-3"}));
  for (const std::string& cloud : kClouds) processor->getPreferencesData().setSyncPreference(cloud, "on");
  std::atomic<bool> running{true};
  std::atomic<bool> go{false};
  std::atomic<int> burstDone{0};
  QueueWatcher watcher(*processor, running);
  std::vector<std::thread> threads;
  // Each thread delivers its share; then threads 0 to 3, once every thread
  // has finished its share, deliver the last status of one cloud each.
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      while (!go.load()) std::this_thread::yield();
      // Integer division: (10000 - 4) / 16 gives 624, so the burst is 16 * 624 = 9984 statuses,
      // plus the four final ones.
      const int share = (kStatuses - static_cast<int>(kClouds.size())) / kThreads;
      for (int i = 0; i < share; ++i) {
        // The offset by t makes threads work on different clouds at the same step: at i = 0 thread
        // 1 takes cloud-1 and thread 2 takes cloud-2.
        const std::string& cloud = kClouds[(t + i) % kClouds.size()];
        const bool syncing = (i % 2) == 0;
        EXPECT_EQ("Success", DeliverMessage(*processor, "sync.out.notify.job.status",
                                            EngineStatus(cloud, syncing ? "syncing" : "idle",
                                                         syncing ? "transferring" : "complete")));
      }
      // Counted after the whole share, so a count of 16 means that no burst status is still to be
      // delivered.
      burstDone++;
      if (t < static_cast<int>(kClouds.size())) {
        while (burstDone.load() < kThreads) std::this_thread::yield();
        // No other status of this cloud follows, so its error state must be the one that remains,
        // whichever thread processes it.
        EXPECT_EQ("Success", DeliverMessage(*processor, "sync.out.notify.job.status",
                                            EngineStatus(kClouds[t], "error", "server_err")));
      }
    });
  }
  go = true;
  for (auto& thread : threads) thread.join();
  // Cleared only after the workers are joined, so the watcher covers the whole burst, and before
  // the join below, which would otherwise wait forever.
  running = false;
  watcher.join();

  EXPECT_EQ(0, watcher.violations.load());
  EXPECT_LE(watcher.largest.load(), kClouds.size());
  const Access::Queue queue = Access::queue(*processor);
  EXPECT_TRUE(queue.order.empty());
  EXPECT_TRUE(queue.pending.empty());
  EXPECT_FALSE(queue.busy);
  for (const std::string& cloud : kClouds) {
    const CloudDisplayRecord record = processor->getDisplayData().cloudDisplayMap.get(cloud);
    EXPECT_EQ(KestrunStateSyncServerError, record.kestrunState) << cloud;
    EXPECT_EQ(OL_STATE_SYNC_ERROR, record.viewState) << cloud;
  }
  // The views went to the UI for the active cloud only.
  for (const MessageObject& view : sentNamed("UPDATE_VIEW")) {
    EXPECT_EQ("Tessaly_UI", view.targetID);
  }
}

// Statuses race with the handlers that derive the view on their own threads
// (the view shown, sign-out, the engine's enable answers).
TEST_F(EngineStatusBurstTest, StatusesMixedWithViewSignOutAndEnableAnswers) {
  for (const std::string& cloud : kClouds) processor->getPreferencesData().setSyncPreference(cloud, "on");
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      while (!go.load()) std::this_thread::yield();
      for (int i = 0; i < 300; ++i) {
        const std::string& cloud = kClouds[(t + i) % kClouds.size()];
        // The same sum picks cloud and action: 11 gives cloud-3 and case 1. Ten steps in a row hit
        // each remainder once, so a thread's 300 steps run each numbered case 30 times and the
        // default, remainders 4 to 9, 180 times.
        switch ((t + i) % 10) {
          case 0:
            DeliverMessage(*processor, "ShowView", "<data/>");
            processor->updateViewState("", KestrunStateNone, "");
            break;
          case 1:
            DeliverMessage(*processor, "sync.out.response.job.enable",
                           "<message><cloudid>" + cloud + "</cloudid><status>success</status></message>");
            processor->updateViewState(cloud, KestrunStateNone, "");
            break;
          case 2:
            DeliverMessage(*processor, "SignedOut", "");
            break;
          case 3:
            DeliverMessage(
                *processor, "sync.out.notify.job.quota",
                "<message><cloudid>" + cloud + "</cloudid><total>100</total><used>96</used></message>");
            break;
          default:
            DeliverMessage(
                *processor, "sync.out.notify.job.status",
                EngineStatus(cloud, i % 3 ? "syncing" : "error", i % 3 ? "transferring" : "server_err",
                             "<errors><error path=\"/a/b\" type=\"t\" code=\"c\"/></errors>"));
            break;
        }
      }
    });
  }
  go = true;
  for (auto& thread : threads) thread.join();
  // Only the queue is checked, since the interleaving decides which state each cloud ends in.
  const Access::Queue queue = Access::queue(*processor);
  EXPECT_TRUE(queue.order.empty());
  EXPECT_TRUE(queue.pending.empty());
  EXPECT_FALSE(queue.busy);
}

// The host's callback re-enters the panel from another thread while a send
// of the view-state path is in progress: it would never return if a lock of
// that path were held across the send.
TEST_F(EngineStatusBurstTest, NoLockIsHeldAcrossTheSendsOfTheViewPath) {
  std::atomic<int> reentries{0};
  FakeHost::Get().SetScript([this, &reentries](const MessageObject& message) {
    FakeHost::Reply reply;
    if (message.xmlData.find("showTrayNotifications") != std::string::npos) reply.text = "1";
    const bool reenter = message.message == "IsWindowVisible" || message.message == "UPDATE_VIEW" ||
                         message.message == "ShowTrayNotification" || message.message == "ShowStatusBar";
    // fetch_add returns the old count, so only the first eight matching sends start a thread. The
    // limit ends the recursion, because the calls made below can send matching messages
    // themselves; later sends are still counted.
    if (reenter && reentries.fetch_add(1) < 8) {
      // A separate thread is needed: a recursive lock would let the sending thread in again and
      // hide the problem. The join keeps the send open until the calls return.
      std::thread other([this] {
        processor->updateViewState("", KestrunStateNone, "");
        processor->updateQuotaStrings(kPublicCloudId);
        processor->updateView("");
      });
      other.join();
    }
    return reply;
  });
  DeliverMessage(*processor, "sync.out.notify.job.status",
                 EngineStatus(kPublicCloudId, "syncing", "transferring"));
  DeliverMessage(*processor, "sync.out.notify.job.quota",
                 "<message><cloudid>" + std::string(kPublicCloudId) +
                     "</cloudid><total>100</total><used>97</used></message>");
  DeliverMessage(*processor, "sync.out.notify.job.status",
                 EngineStatus(kPublicCloudId, "idle", "item_errors",
                              "<errors><error path=\"/a/b\" type=\"t\" code=\"c\"/></errors>"));
  // Guards against an empty pass: without matching sends the script would never have re-entered
  // the processor.
  EXPECT_GE(reentries.load(), 4);
  EXPECT_FALSE(Access::queue(*processor).busy);
}

}  // namespace
