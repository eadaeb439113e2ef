#include "utils/locks/YarrowEventsIntl.h"

#include <cerrno>

#include "utils/logging/Logging.h"

namespace YarrowUtils {

namespace {
constexpr const char* kComponent = "YarrowEventsIntl";
constexpr long kNanosPerSecond = 1000000000L;

// Deadlines are taken on the monotonic clock, so that a change of the wall
// clock neither ends a wait early nor stretches it.
constexpr clockid_t kWaitClock = CLOCK_MONOTONIC;
}  // namespace

namespace events_internal {

WaitLimit ComputeWaitDeadline(const timespec& now, long long milliseconds, timespec* deadline) {
  if (milliseconds == kWaitForever || milliseconds > kLongestTimedWaitMs) {
    return WaitLimit::kNone;
  }
  if (milliseconds < 0) {
    return WaitLimit::kInvalid;
  }
  timespec until;
  until.tv_sec = now.tv_sec + static_cast<time_t>(milliseconds / 1000);
  until.tv_nsec = now.tv_nsec + static_cast<long>(milliseconds % 1000) * 1000000L;
  if (until.tv_nsec >= kNanosPerSecond) {
    until.tv_sec += 1;
    until.tv_nsec -= kNanosPerSecond;
  }
  *deadline = until;
  return WaitLimit::kDeadline;
}

}  // namespace events_internal

int YarrowEventsIntl::CreateEvntIntl() {
  int rc = pthread_mutex_init(&mutex_, nullptr);
  if (rc != 0) {
    Log(nullptr, kLogError, kComponent, "", "Failed to initialise the Mutex");
    return rc;
  }
  pthread_condattr_t attributes;
  rc = pthread_condattr_init(&attributes);
  if (rc == 0) {
    rc = pthread_condattr_setclock(&attributes, kWaitClock);
    if (rc == 0) {
      rc = pthread_cond_init(&condition_, &attributes);
    }
    pthread_condattr_destroy(&attributes);
  }
  if (rc != 0) {
    Log(nullptr, kLogError, kComponent, "", "Failed to initialise the Condition Variable");
    pthread_mutex_destroy(&mutex_);
    return rc;
  }
  return 0;
}

void YarrowEventsIntl::SetEvntIntl() {
  pthread_mutex_lock(&mutex_);
  notSignalled_ = false;
  pthread_cond_signal(&condition_);
  pthread_mutex_unlock(&mutex_);
}

int32_t YarrowEventsIntl::WaitforEvntIntl(long long milliseconds) {
  pthread_mutex_lock(&mutex_);
  int rc = 0;
  if (notSignalled_) {
    timespec now{};
    timespec deadline{};
    events_internal::WaitLimit limit = events_internal::WaitLimit::kInvalid;
    if (clock_gettime(kWaitClock, &now) == 0) {
      limit = events_internal::ComputeWaitDeadline(now, milliseconds, &deadline);
    }
    if (limit == events_internal::WaitLimit::kInvalid) {
      pthread_mutex_unlock(&mutex_);
      return kWaitFailed;
    }
    // Wake-ups without a signal wait on towards the same deadline.
    while (notSignalled_) {
      rc = limit == events_internal::WaitLimit::kNone
               ? pthread_cond_wait(&condition_, &mutex_)
               : pthread_cond_timedwait(&condition_, &mutex_, &deadline);
      if (rc != 0) {
        break;
      }
    }
  }
  // A signal found here is consumed even when the wait itself timed out or
  // failed, so a signal that meets the end of the wait is never lost; a
  // failed wait leaves an unsignalled event as it is.
  int32_t result;
  if (!notSignalled_) {
    notSignalled_ = true;
    result = kWaitSignalled;
  } else {
    result = rc == ETIMEDOUT ? kWaitTimedOut : kWaitFailed;
  }
  pthread_mutex_unlock(&mutex_);
  return result;
}

void YarrowEventsIntl::ResetEvntIntl() {
  pthread_mutex_lock(&mutex_);
  notSignalled_ = true;
  pthread_mutex_unlock(&mutex_);
}

void YarrowEventsIntl::CloseHandleIntl() {
  pthread_cond_destroy(&condition_);
  pthread_mutex_destroy(&mutex_);
}

}  // namespace YarrowUtils
