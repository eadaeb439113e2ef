// The event object behind a Yarrow_Event_t handle. Internal to the library:
// callers use EventUtils.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "platform/clock.h"

namespace YarrowUtils {

// Results of a wait.
inline constexpr int32_t kWaitSignalled = 0;
inline constexpr int32_t kWaitTimedOut = 1;
inline constexpr int32_t kWaitFailed = 2;

// The time-out that waits without limit.
inline constexpr long long kWaitForever = -1;

// An auto-reset event: a mutex guarding the "not signalled" flag and a
// condition variable on which waiters sleep. Timed waits run on the
// process's clock (platform::CurrentClock()), so a test's fake clock decides
// when they time out. Any thread may call any operation between
// CreateEvntIntl and CloseHandleIntl.
class YarrowEventsIntl {
 public:
  // The flag starts false, i.e. signalled; EventUtils::CreateEvnt resets the
  // event right after creating it.
  YarrowEventsIntl() = default;

  YarrowEventsIntl(const YarrowEventsIntl&) = delete;
  YarrowEventsIntl& operator=(const YarrowEventsIntl&) = delete;

  // Readies the event for use. Returns 0 (the standard mutex and condition
  // need no fallible set-up).
  int CreateEvntIntl();

  // Marks the event signalled and wakes at most one waiter.
  void SetEvntIntl();

  // Waits until the event is signalled or `milliseconds` have passed, and
  // consumes the signal in the same hold of the mutex that finds it.
  // kWaitForever waits without limit, and so does a time-out too long for
  // the clock to represent; any other negative time-out fails at once
  // (unless the event is already signalled). Wake-ups that find no signal
  // wait on until the one deadline fixed at the start. A signal that arrives
  // as the time runs out ends the wait as signalled.
  // Returns kWaitSignalled, kWaitTimedOut or kWaitFailed.
  int32_t WaitforEvntIntl(long long milliseconds);

  // Marks the event unsignalled.
  void ResetEvntIntl();

  // Ends the event's use. No thread may be waiting.
  void CloseHandleIntl();

 private:
  friend class YarrowEventsIntlTestPeer;

  std::mutex mutex_;
  std::condition_variable condition_;
  bool notSignalled_ = false;
};

namespace events_internal {

// Time-outs longer than this (a hundred years) wait without limit, so that
// no deadline arithmetic comes near the range of the clock.
inline constexpr long long kLongestTimedWaitMs = 100LL * 365 * 24 * 60 * 60 * 1000;

enum class WaitLimit { kNone, kDeadline, kInvalid };

// Turns a time-out into the absolute deadline `now` + `milliseconds` on the
// clock that `now` was read from. kNone for no limit (kWaitForever or longer
// than kLongestTimedWaitMs), kInvalid for other negative time-outs; `deadline`
// is written only for kDeadline.
WaitLimit ComputeWaitDeadline(platform::Clock::time_point now, long long milliseconds,
                              platform::Clock::time_point* deadline);

}  // namespace events_internal

}  // namespace YarrowUtils
