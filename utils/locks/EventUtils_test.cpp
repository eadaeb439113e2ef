#include "utils/locks/EventUtils.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <functional>
#include <string>
#include <thread>

#include "testsupport/FakeClock.h"
#include "testsupport/LogRecorder.h"
#include "utils/locks/LockTestSupport.h"
#include "utils/locks/YarrowEventsIntl.h"
#include "utils/logging/Logging.h"

namespace YarrowUtils {
// Reaches into an event to make the interleavings that a test cannot wait for.
class YarrowEventsIntlTestPeer {
 public:
  // Wakes every waiter without signalling, as a spurious wake-up would.
  static void WakeWithoutSignal(Yarrow_Event_t handle) {
    auto* event = static_cast<YarrowEventsIntl*>(handle);
    std::lock_guard<std::mutex> lock(event->mutex_);
    event->condition_.notify_all();
  }

  // Signals the event as SetEvnt does, but first runs `whileHeld` (which
  // moves the clock) with the event's mutex held.
  static void SignalHolding(Yarrow_Event_t handle, const std::function<void()>& whileHeld) {
    auto* event = static_cast<YarrowEventsIntl*>(handle);
    std::lock_guard<std::mutex> lock(event->mutex_);
    whileHeld();
    event->notSignalled_ = false;
    event->condition_.notify_one();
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

// Events whose timed waits run on a clock that only the test moves.
class FakeClockEventTest : public EventTest {
 protected:
  // Starts a wait of `timeout` on its own thread and returns once it waits.
  void startWait(long long timeout) {
    waiter_ = std::thread([this, timeout] { result_ = EventUtils::WaitforEvent(event_, timeout); });
    ASSERT_TRUE(clock_.awaitWaiters(1));
  }
  int32_t finish() {
    locks_test::RunBounded([this] { waiter_.join(); });
    return result_;
  }

  tessaly::testing::FakeClock clock_;
  tessaly::testing::ScopedClock scoped_{clock_};
  std::thread waiter_;
  std::atomic<int32_t> result_{-1};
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
      {[] {
         EventUtils::SetEvnt(nullptr);
         return 0;
       },
       0, "NULL Yarrow_Event_t object passed in SetEvnt "},
      {[] { return EventUtils::WaitforEvent(nullptr, 10); }, 2,
       "NULL Yarrow_Event_t object passed in WaitforEvent "},
      {[] {
         EventUtils::ResetEvnt(nullptr);
         return 0;
       },
       0, "NULL Yarrow_Event_t object passed in ResetEvnt "},
      {[] { return EventUtils::DestroyEvent(nullptr); }, -1,
       "NULL Yarrow_Event_t object passed in DestroyEvent "},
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

// A wait of 30 ms is still waiting after 29 ms on the clock (a signal then
// ends it), and times out once the clock has passed 30 ms.
TEST_F(FakeClockEventTest, TimedWaitEndsAtItsTimeOutOnTheClock) {
  startWait(30);
  clock_.advance(milliseconds(29));
  EventUtils::SetEvnt(event_);
  EXPECT_EQ(finish(), 0);

  startWait(30);
  clock_.advance(milliseconds(30));
  EXPECT_EQ(finish(), 1);
  EXPECT_EQ(clock_.sleepCount(), 0u);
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
// signal, however often the waiter is woken without one and however far the
// clock moves.
TEST_F(FakeClockEventTest, LongWaitEndsOnlyOnSignalDespiteWakeUps) {
  for (long long timeout : {-1LL, 1000000000000LL, YarrowUtils::events_internal::kLongestTimedWaitMs,
                            YarrowUtils::events_internal::kLongestTimedWaitMs + 1, LLONG_MAX}) {
    SCOPED_TRACE(timeout);
    waiter_ = std::thread([this, timeout] { result_ = EventUtils::WaitforEvent(event_, timeout); });
    for (int i = 0; i < 20; ++i) {
      YarrowEventsIntlTestPeer::WakeWithoutSignal(event_);
      clock_.advance(std::chrono::hours(24));
      std::this_thread::yield();
    }
    EXPECT_EQ(result_.load(), -1) << "the wait ended before the event was set";
    EventUtils::SetEvnt(event_);
    EXPECT_EQ(finish(), 0);
    result_ = -1;
  }
}

// Wake-ups between steps of the clock: a wait that began its time-out again
// on each would never end.
TEST_F(FakeClockEventTest, WakeUpsWithoutSignalDoNotExtendTheTimeOut) {
  startWait(50);
  for (int i = 0; i < 5; ++i) {
    YarrowEventsIntlTestPeer::WakeWithoutSignal(event_);
    clock_.advance(milliseconds(10));
  }
  YarrowEventsIntlTestPeer::WakeWithoutSignal(event_);
  EXPECT_EQ(finish(), 1);
}

// The waiter's time runs out while the signal holds the event: the wait ends
// signalled and the signal is consumed, not lost.
TEST_F(FakeClockEventTest, SignalMeetingTheTimeOutIsNotLost) {
  startWait(20);
  YarrowEventsIntlTestPeer::SignalHolding(event_, [this] { clock_.advance(milliseconds(40)); });
  EXPECT_EQ(finish(), 0);
  EXPECT_EQ(EventUtils::WaitforEvent(event_, 0), 1);
}

TEST(EventWaitDeadline, TimeOutsBecomeOneDeadlineOrNoLimit) {
  using YarrowUtils::events_internal::ComputeWaitDeadline;
  using YarrowUtils::events_internal::kLongestTimedWaitMs;
  using YarrowUtils::events_internal::WaitLimit;
  using TimePoint = platform::Clock::time_point;
  const TimePoint now{std::chrono::seconds(5) + std::chrono::milliseconds(900)};
  const TimePoint untouched{};
  struct {
    long long milliseconds;
    WaitLimit limit;
    TimePoint deadline;
  } cases[] = {
      {0, WaitLimit::kDeadline, now},
      {99, WaitLimit::kDeadline, now + milliseconds(99)},
      {1500, WaitLimit::kDeadline, TimePoint(std::chrono::milliseconds(7400))},
      {kLongestTimedWaitMs, WaitLimit::kDeadline, now + milliseconds(kLongestTimedWaitMs)},
      {kLongestTimedWaitMs + 1, WaitLimit::kNone, untouched},
      {LLONG_MAX, WaitLimit::kNone, untouched},
      {-1, WaitLimit::kNone, untouched},
      {-2, WaitLimit::kInvalid, untouched},
      {LLONG_MIN, WaitLimit::kInvalid, untouched},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.milliseconds);
    TimePoint deadline = untouched;
    EXPECT_EQ(ComputeWaitDeadline(now, c.milliseconds, &deadline), c.limit);
    EXPECT_EQ(deadline, c.deadline);
  }
}

}  // namespace
