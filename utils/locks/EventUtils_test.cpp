#include "utils/locks/EventUtils.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <functional>
#include <string>
#include <thread>

#include "utils/locks/LockTestSupport.h"
#include "utils/locks/YarrowEventsIntl.h"
#include "testsupport/LogRecorder.h"
#include "utils/logging/Logging.h"

namespace YarrowUtils {
// Reaches into an event to make the interleavings that a test cannot wait for.
class YarrowEventsIntlTestPeer {
 public:
  // Wakes every waiter without signalling, as a spurious wake-up would.
  static void WakeWithoutSignal(Yarrow_Event_t handle) {
    auto* event = static_cast<YarrowEventsIntl*>(handle);
    pthread_mutex_lock(&event->mutex_);
    pthread_cond_broadcast(&event->condition_);
    pthread_mutex_unlock(&event->mutex_);
  }

  // Signals the event as SetEvnt does, but keeps its mutex for `hold` first.
  static void SignalHoldingFor(Yarrow_Event_t handle, std::chrono::milliseconds hold) {
    auto* event = static_cast<YarrowEventsIntl*>(handle);
    pthread_mutex_lock(&event->mutex_);
    std::this_thread::sleep_for(hold);
    event->notSignalled_ = false;
    pthread_cond_signal(&event->condition_);
    pthread_mutex_unlock(&event->mutex_);
  }
};
}  // namespace YarrowUtils

namespace {

using YarrowUtils::EventUtils;
using YarrowUtils::YarrowEventsIntlTestPeer;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

using logging_test::RecordedLines;

class EventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    logging_test::RecordThroughLogFunction();
    event_ = EventUtils::CreateEvnt();
    ASSERT_NE(event_, nullptr);
  }
  void TearDown() override {
    EXPECT_EQ(EventUtils::DestroyEvent(event_), 0);
    YarrowUtils::SetLogger(nullptr, nullptr);
  }

  // Milliseconds that `wait` took, with its result in `result`; a wait that
  // never ends fails the run.
  static long long Timed(const std::function<int32_t()>& wait, int32_t* result) {
    Clock::time_point start = Clock::now();
    locks_test::RunBounded([&] { *result = wait(); });
    return std::chrono::duration_cast<milliseconds>(Clock::now() - start).count();
  }

  Yarrow_Event_t event_ = nullptr;
};

TEST_F(EventTest, NewEventIsUnsignalledAndEachSignalServesOneWait) {
  EXPECT_EQ(EventUtils::WaitforEvent(event_, 0), 1);

  EventUtils::SetEvnt(event_);
  EventUtils::SetEvnt(event_);  // an already signalled event stays signalled once
  EXPECT_EQ(EventUtils::WaitforEvent(event_, 0), 0);
  EXPECT_EQ(EventUtils::WaitforEvent(event_, 0), 1);

  EventUtils::SetEvnt(event_);
  EventUtils::ResetEvnt(event_);
  EXPECT_EQ(EventUtils::WaitforEvent(event_, 0), 1);
  EXPECT_TRUE(RecordedLines().empty());
}

TEST_F(EventTest, NullHandleIsLoggedAndRefused) {
  struct {
    std::function<int32_t()> call;
    int32_t result;
    const char* message;
  } cases[] = {
      {[] { EventUtils::SetEvnt(nullptr); return 0; }, 0, "NULL Yarrow_Event_t object passed in SetEvnt "},
      {[] { return EventUtils::WaitforEvent(nullptr, 10); }, 2, "NULL Yarrow_Event_t object passed in WaitforEvent "},
      {[] { EventUtils::ResetEvnt(nullptr); return 0; }, 0, "NULL Yarrow_Event_t object passed in ResetEvnt "},
      {[] { return EventUtils::DestroyEvent(nullptr); }, -1, "NULL Yarrow_Event_t object passed in DestroyEvent "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    RecordedLines().clear();
    EXPECT_EQ(c.call(), c.result);
    ASSERT_EQ(RecordedLines().size(), 1u);
    const logging_test::LoggedLine& line = RecordedLines()[0];
    EXPECT_EQ(line.level, 50);
    EXPECT_EQ(line.module, "YarrowUtils");
    EXPECT_EQ(line.component, "YarrowEvents");
    EXPECT_EQ(line.tag, "");
    EXPECT_EQ(line.formatted, c.message);
  }
}

TEST_F(EventTest, TimedWaitEndsAtItsTimeOut) {
  int32_t result = -1;
  long long took = Timed([&] { return EventUtils::WaitforEvent(event_, 30); }, &result);
  EXPECT_EQ(result, 1);
  EXPECT_GE(took, 30);
  EXPECT_LT(took, 2000);
}

TEST_F(EventTest, NegativeTimeOutOtherThanForeverFailsAtOnce) {
  for (long long timeout : {-2LL, -1000LL, LLONG_MIN}) {
    SCOPED_TRACE(timeout);
    int32_t result = -1;
    long long took = Timed([&] { return EventUtils::WaitforEvent(event_, timeout); }, &result);
    EXPECT_EQ(result, 2);
    EXPECT_LT(took, 1000);
  }
  // A signal already there is still taken.
  EventUtils::SetEvnt(event_);
  EXPECT_EQ(EventUtils::WaitforEvent(event_, -2), 0);
  EXPECT_EQ(EventUtils::WaitforEvent(event_, 0), 1);
}

// Waits without limit, or with limits far beyond the test, end only on a
// signal, however often the waiter is woken without one.
TEST_F(EventTest, LongWaitEndsOnlyOnSignalDespiteWakeUps) {
  for (long long timeout : {-1LL, 1000000000000LL, YarrowUtils::events_internal::kLongestTimedWaitMs,
                            YarrowUtils::events_internal::kLongestTimedWaitMs + 1, LLONG_MAX}) {
    SCOPED_TRACE(timeout);
    std::atomic<bool> signalled{false};
    std::atomic<bool> done{false};
    int32_t result = -1;
    bool signalSeen = false;
    locks_test::RunBounded([&] {
      std::thread waiter([&] {
        result = EventUtils::WaitforEvent(event_, timeout);
        signalSeen = signalled.load();
        done = true;
      });
      Clock::time_point until = Clock::now() + milliseconds(20);
      while (Clock::now() < until && !done) {
        YarrowEventsIntlTestPeer::WakeWithoutSignal(event_);
        std::this_thread::sleep_for(milliseconds(1));
      }
      signalled = true;
      EventUtils::SetEvnt(event_);
      waiter.join();
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(signalSeen) << "the wait ended before the event was set";
  }
}

TEST_F(EventTest, WakeUpsWithoutSignalDoNotExtendTheTimeOut) {
  std::atomic<bool> done{false};
  int32_t result = -1;
  long long took = 0;
  std::thread waiter([&] {
    took = Timed([&] { return EventUtils::WaitforEvent(event_, 50); }, &result);
    done = true;
  });
  // Wake-ups every millisecond: a wait that began its time-out again on each
  // would last until they stop.
  Clock::time_point stop = Clock::now() + std::chrono::seconds(3);
  while (!done && Clock::now() < stop) {
    YarrowEventsIntlTestPeer::WakeWithoutSignal(event_);
    std::this_thread::sleep_for(milliseconds(1));
  }
  waiter.join();
  EXPECT_EQ(result, 1);
  EXPECT_GE(took, 50);
  EXPECT_LT(took, 2000);
}

TEST_F(EventTest, SignalMeetingTheTimeOutIsNotLost) {
  int32_t result = -1;
  std::thread waiter([&] { result = EventUtils::WaitforEvent(event_, 20); });
  std::this_thread::sleep_for(milliseconds(5));
  // The waiter's time runs out while this signal holds the event.
  YarrowEventsIntlTestPeer::SignalHoldingFor(event_, milliseconds(40));
  waiter.join();
  // The signal ended that wait, or it stays for the next one.
  if (result == 0) {
    EXPECT_EQ(EventUtils::WaitforEvent(event_, 0), 1);
  } else {
    EXPECT_EQ(result, 1);
    EXPECT_EQ(EventUtils::WaitforEvent(event_, 0), 0);
  }
}

TEST(EventWaitDeadline, TimeOutsBecomeOneDeadlineOrNoLimit) {
  using YarrowUtils::events_internal::ComputeWaitDeadline;
  using YarrowUtils::events_internal::kLongestTimedWaitMs;
  using YarrowUtils::events_internal::WaitLimit;
  const timespec now{5, 900000000};
  struct {
    long long milliseconds;
    WaitLimit limit;
    time_t seconds;
    long nanoseconds;
  } cases[] = {
      {0, WaitLimit::kDeadline, 5, 900000000},
      {99, WaitLimit::kDeadline, 5, 999000000},
      {100, WaitLimit::kDeadline, 6, 0},
      {1500, WaitLimit::kDeadline, 7, 400000000},
      {20000, WaitLimit::kDeadline, 25, 900000000},
      {kLongestTimedWaitMs, WaitLimit::kDeadline, 5 + kLongestTimedWaitMs / 1000, 900000000},
      {kLongestTimedWaitMs + 1, WaitLimit::kNone, 0, 0},
      {LLONG_MAX, WaitLimit::kNone, 0, 0},
      {-1, WaitLimit::kNone, 0, 0},
      {-2, WaitLimit::kInvalid, 0, 0},
      {LLONG_MIN, WaitLimit::kInvalid, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.milliseconds);
    timespec deadline{0, 0};
    EXPECT_EQ(ComputeWaitDeadline(now, c.milliseconds, &deadline), c.limit);
    EXPECT_EQ(deadline.tv_sec, c.seconds);
    EXPECT_EQ(deadline.tv_nsec, c.nanoseconds);
  }
}

}  // namespace
