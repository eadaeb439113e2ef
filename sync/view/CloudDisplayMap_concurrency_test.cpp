// Display records looked up and written from several threads at once, as the
// host's threads do; run under the thread sanitizer.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "sync/view/DisplayData.h"
#include "sync/view/SyncStateHandlers.h"

namespace {

class NoListener : public SyncCompletionListener {
 public:
  void onSyncComplete(const std::string&) override {}
};

TEST(CloudDisplayMapConcurrencyTest, LookupsOfNewCloudsFromEightThreadsMakeNoRecords) {
  constexpr int kThreads = 8;
  constexpr int kClouds = 200;
  DisplayData data;
  NoListener listener;
  SyncStateHandlers handlers(data, listener);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kClouds; ++i) {
        // Every thread reads clouds nobody has written, and clouds that the
        // writing threads are making at the same time.
        const std::string unknown = "unknown-" + std::to_string(t) + "-" + std::to_string(i);
        const std::string shared = "written-" + std::to_string(i);
        EXPECT_EQ(data.cloudDisplayMap.get(unknown).viewState, OL_STATE_UNDEFINED);
        EXPECT_EQ(data.percentageUsed(unknown), 0.0);
        EXPECT_FALSE(handlers.errorStateHandler(unknown, MinorStateProxy));
        if (t % 2 == 0) {
          handlers.syncStateHandlerForCloudId(shared, MajorStateSyncing, MinorStateTransferring);
          data.setKestrunState(shared, KestrunStateSyncing, true, "on");
        } else {
          const CloudDisplayRecord record = data.cloudDisplayMap.get(shared);
          EXPECT_TRUE(record.kestrunState == KestrunStateNone || record.kestrunState == KestrunStateSyncing);
          data.isQuotaFull(shared);
          const DisplayData copy = data;  // a whole copy, as text readers take one
          (void)copy.cloudDisplayMap.size();
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  // Only the written clouds have records.
  EXPECT_EQ(data.cloudDisplayMap.size(), static_cast<size_t>(kClouds));
  for (const auto& [cloudId, record] : data.cloudDisplayMap.snapshot()) {
    EXPECT_EQ(cloudId.rfind("written-", 0), 0u) << cloudId;
    EXPECT_EQ(record.viewState, OL_STATE_SYNCING) << cloudId;
  }
}

}  // namespace
