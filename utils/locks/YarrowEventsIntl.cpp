#include "utils/locks/YarrowEventsIntl.h"

#include <chrono>

namespace YarrowUtils {

namespace events_internal {

WaitLimit ComputeWaitDeadline(platform::Clock::time_point now, long long milliseconds,
                              platform::Clock::time_point* deadline) {
  if (milliseconds == kWaitForever || milliseconds > kLongestTimedWaitMs) {
    return WaitLimit::kNone;
  }
  if (milliseconds < 0) {
    return WaitLimit::kInvalid;
  }
  *deadline = now + std::chrono::milliseconds(milliseconds);
  return WaitLimit::kDeadline;
}

}  // namespace events_internal

int YarrowEventsIntl::CreateEvntIntl() { return 0; }

void YarrowEventsIntl::SetEvntIntl() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    notSignalled_ = false;
  }
  condition_.notify_one();
}

int32_t YarrowEventsIntl::WaitforEvntIntl(long long milliseconds) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (notSignalled_) {
    platform::Clock& clock = platform::CurrentClock();
    platform::Clock::time_point deadline;
    const events_internal::WaitLimit limit =
        events_internal::ComputeWaitDeadline(clock.now(), milliseconds, &deadline);
    if (limit == events_internal::WaitLimit::kInvalid) {
      return kWaitFailed;
    }
    // Wake-ups without a signal wait on towards the same deadline.
    const auto signalled = [this] { return !notSignalled_; };
    if (limit == events_internal::WaitLimit::kNone) {
      condition_.wait(lock, signalled);
    } else {
      clock.waitUntil(lock, condition_, deadline, signalled);
    }
  }
  // A signal found here is consumed even when the time ran out as it came,
  // so a signal that meets the end of the wait is never lost.
  if (!notSignalled_) {
    notSignalled_ = true;
    return kWaitSignalled;
  }
  return kWaitTimedOut;
}

void YarrowEventsIntl::ResetEvntIntl() {
  std::lock_guard<std::mutex> lock(mutex_);
  notSignalled_ = true;
}

void YarrowEventsIntl::CloseHandleIntl() {}

}  // namespace YarrowUtils
