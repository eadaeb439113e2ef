// A stand-alone recursive mutex whose failures end the process.
#pragma once

#include <pthread.h>

// A recursive mutex for code that cannot go on once a lock operation has
// failed: each failing mutex call ends the process with its own exit status
// (-21 init, -22 acquireLock, -23 freeLock, -24 deleteLock; a parent sees 235,
// 234, 233 and 232). Construction and destruction do nothing: call init
// before first use and deleteLock, while the lock is not held, after last use.
// Freeing a lock the calling thread does not hold, and deleting a held lock,
// are such failures.
class PlatformLock {
 public:
  PlatformLock() {}
  ~PlatformLock() {}

  PlatformLock(const PlatformLock&) = delete;
  PlatformLock& operator=(const PlatformLock&) = delete;

  // Makes the mutex recursive and initialises it. Always true when it returns.
  bool init();
  // Locks the mutex; the holding thread may lock it again.
  void acquireLock();
  // Releases one level held by the calling thread.
  void freeLock();
  // Destroys the mutex and its attributes.
  void deleteLock();

 private:
  bool initialised_ = false;
  pthread_mutex_t mutex_;
  pthread_mutexattr_t attributes_;
};
