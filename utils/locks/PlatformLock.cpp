/*
 * Wraps a recursive pthread mutex and exits the process with a distinct status when a mutex call
 * fails, so callers get no error to handle.
 */
#include "utils/locks/PlatformLock.h"

#include <cstdlib>

namespace {
constexpr int kInitFailed = -21;
constexpr int kAcquireFailed = -22;
constexpr int kFreeFailed = -23;
constexpr int kDeleteFailed = -24;
}  // namespace

bool PlatformLock::init() {
  // Order matters: the recursive type must be in the attributes before the mutex is initialised
  // from them.
  if (pthread_mutexattr_init(&attributes_) != 0 ||
      pthread_mutexattr_settype(&attributes_, PTHREAD_MUTEX_RECURSIVE) != 0 ||
      pthread_mutex_init(&mutex_, &attributes_) != 0) {
    std::exit(kInitFailed);
  }
  initialised_ = true;
  return true;
}

void PlatformLock::acquireLock() {
  if (pthread_mutex_lock(&mutex_) != 0) {
    std::exit(kAcquireFailed);
  }
}

void PlatformLock::freeLock() {
  // A recursive mutex returns an error when a thread that does not own it unlocks it.
  if (pthread_mutex_unlock(&mutex_) != 0) {
    std::exit(kFreeFailed);
  }
}

void PlatformLock::deleteLock() {
  if (pthread_mutex_destroy(&mutex_) != 0) {
    std::exit(kDeleteFailed);
  }
  pthread_mutexattr_destroy(&attributes_);
}
