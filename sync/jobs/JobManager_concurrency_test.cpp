#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "sync/jobs/JobManager.h"
#include "sync/jobs/JobManagerTestSupport_test.h"

namespace {

constexpr char kCloud[] = "6F1C2A44-1B2C-4D5E-8F90-123456789ABC";

// Requests are built and sent on six host threads while one thread grants
// the engine's authentication and another signs users in again and again:
// every request goes out whole, with one of the signed-in users.
TEST_F(JobManagerTest, RequestsOnManyThreadsWhileTheFlagAndTheProfileChange) {
  constexpr int kSenders = 6;
  constexpr int kRequestsEach = 40;
  services.authGranted = false;
  std::atomic<bool> sendersDone{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < kSenders; ++t) {
    threads.emplace_back([this, t] {
      for (int i = 0; i < kRequestsEach; ++i) {
        if ((i + t) % 2 == 0) {
          jobs.getStatusForJob(kCloud, "instance-7");
        } else {
          jobs.enableJob(kCloud, "instance-7");
        }
      }
    });
  }
  threads.emplace_back([this] {
    std::this_thread::yield();
    services.authGranted = true;
  });
  threads.emplace_back([this, &sendersDone] {
    for (int i = 0; !sendersDone.load(); ++i) {
      jobs.init({"", i % 2 == 0 ? "user-A" : "user-B", "", ""});
      std::this_thread::yield();
    }
  });
  for (int t = 0; t < kSenders + 1; ++t) threads[t].join();
  sendersDone = true;
  threads.back().join();

  const auto sent = EngineRequests();
  ASSERT_EQ(sent.size(), static_cast<std::size_t>(kSenders * kRequestsEach));
  const std::set<std::string> users{"user-1", "user-A", "user-B"};
  for (const MessageObject& request : sent) {
    EXPECT_EQ(users.count(Value(request.xmlData, "/message/userid")), 1u) << request.xmlData;
    EXPECT_EQ(Value(request.xmlData, "/message/requestid"), "instance-7");
  }
}

}  // namespace
