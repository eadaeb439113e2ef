#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "panel/core/ProcessorTestSupport.h"
#include "panel/ui/OfflineRetry.h"
#include "testsupport/FakeClock.h"

namespace {

using std::chrono::seconds;
using tessaly::testing::FakeClock;
using tessaly::testing::ScopedClock;

class FakeRetryServices : public OfflineRetryServices {
 public:
  explicit FakeRetryServices(FakeClock& clock) : clock(clock) {}

  bool isOnline() override {
    std::lock_guard<std::mutex> lock(mutex);
    askedAt.push_back(clock.now());
    return static_cast<int>(askedAt.size()) > offlineAnswers;
  }
  bool isShuttingDown() override { return shuttingDown; }
  std::set<std::string> connectivityFailures() override { return {"B", "A"}; }
  void enableSync(const std::string& cloudId) override {
    std::lock_guard<std::mutex> lock(mutex);
    enabled.push_back(cloudId);
  }

  std::size_t questions() {
    std::lock_guard<std::mutex> lock(mutex);
    return askedAt.size();
  }

  FakeClock& clock;
  std::mutex mutex;
  std::vector<FakeClock::time_point> askedAt;
  std::vector<std::string> enabled;
  int offlineAnswers = 1000000;
  std::atomic<bool> shuttingDown{false};
};

// Waits in real time (bounded) until the services were asked `count` times.
bool AwaitQuestions(FakeRetryServices& services, std::size_t count) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (services.questions() < count) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return true;
}

// A retry over the fake services on a fake clock, with the first wait
// started on a thread of its own.
class OfflineRetryTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (waiter.joinable()) waiter.join();
  }
  // Starts a wait and returns once it has asked the host and pauses.
  void startWaiting() {
    waiter = std::thread([this] { retry.waitForNetworkThenRetry(); });
    ASSERT_TRUE(AwaitQuestions(services, 1));
    ASSERT_TRUE(clock.awaitWaiters(1));
  }

  FakeClock clock;
  ScopedClock installed{clock};
  FakeRetryServices services{clock};
  OfflineRetry retry{services};
  std::thread waiter;
};

TEST_F(OfflineRetryTest, TheWaitBacksOffOnTheClockThenRetriesTheFailedClouds) {
  services.offlineAnswers = 8;
  startWaiting();
  const std::vector<int> pauses = {1, 2, 4, 8, 16, 32, 32, 32};
  for (std::size_t i = 0; i < pauses.size(); ++i) {
    ASSERT_TRUE(AwaitQuestions(services, i + 1));
    ASSERT_TRUE(clock.awaitWaiters(1));
    // Short of the pause the wait goes on; at the pause the host is asked.
    clock.advance(seconds(pauses[i] - 1));
    clock.advance(seconds(1));
  }
  waiter.join();
  ASSERT_EQ(services.askedAt.size(), pauses.size() + 1);
  for (std::size_t i = 0; i < pauses.size(); ++i) {
    EXPECT_EQ(services.askedAt[i + 1] - services.askedAt[i], seconds(pauses[i])) << i;
  }
  EXPECT_EQ(services.enabled, (std::vector<std::string>{"A", "B"}));
  EXPECT_FALSE(retry.isWaiting());
}

TEST_F(OfflineRetryTest, OneWaitAtATimeAndAStopEndsItWithoutRetry) {
  startWaiting();
  // A second request while the first waits returns at once, asking nothing.
  retry.waitForNetworkThenRetry();
  EXPECT_EQ(services.questions(), 1u);
  EXPECT_TRUE(retry.isWaiting());
  retry.stop();
  waiter.join();
  EXPECT_FALSE(retry.isWaiting());
  EXPECT_TRUE(services.enabled.empty());
  // The stop was for that wait only: the next one runs (and finds the host
  // online at once).
  services.offlineAnswers = 0;
  retry.waitForNetworkThenRetry();
  EXPECT_EQ(services.enabled, (std::vector<std::string>{"A", "B"}));
}

TEST_F(OfflineRetryTest, ShutDownEndsTheWaitWithoutRetry) {
  startWaiting();
  services.shuttingDown = true;
  clock.advance(seconds(1));
  waiter.join();
  EXPECT_EQ(services.questions(), 2u);
  EXPECT_TRUE(services.enabled.empty());
}

}  // namespace

// The processor's continue-offline wait ends when the user signs out.
namespace {

class OfflineRetryProcessorTest : public ProcessorTest {};

TEST_F(OfflineRetryProcessorTest, SigningOutEndsTheContinueOfflineWait) {
  FakeClock clock;
  ScopedClock installed(clock);
  FakeHost::Get().SetScript([](const MessageObject& message) {
    FakeHost::Reply reply;
    if (message.message == "IsOnline") reply.text = "false";
    return reply;
  });
  std::string reply;
  std::thread waiter([&] { reply = deliverMessage("FILES_NO_NETWORK_ERROR_RETRYCancel", ""); });
  ASSERT_TRUE(clock.awaitWaiters(1));
  // A second request while the first waits returns at once.
  EXPECT_EQ(deliverMessage("FILES_NO_NETWORK_ERROR_RETRYCancel", ""), "Success");
  EXPECT_EQ(sentNamed("IsOnline").size(), 1u);
  EXPECT_EQ(deliverMessage("SigningOut", "<data/>"), "Success");
  waiter.join();
  EXPECT_EQ(reply, "Success");
  EXPECT_EQ(sentNamed("IsOnline").size(), 1u);
}

}  // namespace
