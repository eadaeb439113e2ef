// The event object behind a Yarrow_Event_t handle. Internal to the library:
// callers use EventUtils.
#pragma once

#include <pthread.h>

#include <cstdint>
#include <ctime>

namespace YarrowUtils {

// Results of a wait.
inline constexpr int32_t kWaitSignalled = 0;
inline constexpr int32_t kWaitTimedOut = 1;
inline constexpr int32_t kWaitFailed = 2;

// The time-out that waits without limit.
inline constexpr long long kWaitForever = -1;

// An auto-reset event: a mutex guarding the "not signalled" flag and a
// condition variable on which waiters sleep. Any thread may call any
// operation between a successful CreateEvntIntl and CloseHandleIntl.
class YarrowEventsIntl {
 public:
  // Leaves the mutex and the condition uninitialised (CreateEvntIntl does
  // that) and the flag false, i.e. signalled; EventUtils::CreateEvnt resets
  // the event right after creating it.
  YarrowEventsIntl() = default;

  YarrowEventsIntl(const YarrowEventsIntl&) = delete;
  YarrowEventsIntl& operator=(const YarrowEventsIntl&) = delete;

  // Initialises the mutex and the condition. Returns 0, or the platform's
  // error code after logging the failure (nothing is left initialised then).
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

  // Destroys the condition and the mutex. No thread may be waiting.
  void CloseHandleIntl();

 private:
  friend class YarrowEventsIntlTestPeer;

  pthread_mutex_t mutex_;
  pthread_cond_t condition_;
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
WaitLimit ComputeWaitDeadline(const timespec& now, long long milliseconds, timespec* deadline);

}  // namespace events_internal

}  // namespace YarrowUtils
