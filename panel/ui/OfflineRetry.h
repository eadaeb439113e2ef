// The retry of the sync jobs whose enable failed for lack of network: at
// once when the user asks for it ("FILES_NO_NETWORK_ERROR_RETRY"), or after
// waiting for the network when the user chose to work offline
// ("FILES_NO_NETWORK_ERROR_RETRYCancel").
//
// The wait asks the host whether it is online at once and then after pauses
// of 1, 2, 4, 8, 16 and then 32 seconds each, on the process clock
// (platform/clock.h), until the host is online, shut-down has begun or the
// wait is stopped (at "SigningOut" and "ShuttingDown"). One wait runs at a
// time, and one retry pass at a time: a second request while one runs
// returns at once.
//
// Threads: any host thread, several at once. The pass's flag is guarded by
// the named lock "VOVC.FILES.BL.NoNetworkFailure.LOCK.ID" and the wait's
// state by a leaf mutex; neither is held across a send to the host or an
// enable, and the wait's pauses release the mutex.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "panel/ui/OfflineRetryServices.h"
#include "utils/locks/NativeCriticalSection.h"

class OfflineRetry {
 public:
  // `services` is the processor that owns this object; it must outlive it.
  explicit OfflineRetry(OfflineRetryServices& services) : services(services) {}

  OfflineRetry(const OfflineRetry&) = delete;
  OfflineRetry& operator=(const OfflineRetry&) = delete;

  // Turns sync on again for each cloud of the connectivity failures, in
  // ascending order. Returns at once while another pass runs. A cloud leaves
  // the failures when its enable succeeds, not here.
  void retryNow();

  // Waits for the network as above, then runs retryNow unless shut-down has
  // begun or the wait was stopped. Returns at once while another wait runs.
  // Blocks its caller for the whole wait.
  void waitForNetworkThenRetry();

  // Ends the wait that runs now, if any, without its retry; a later wait is
  // not affected.
  void stop();

  // Whether a wait runs now.
  bool isWaiting();

  // The pause after one that lasted `previous`: doubled while below 32 s.
  static std::chrono::seconds nextPause(std::chrono::seconds previous);

 private:
  OfflineRetryServices& services;

  YarrowUtils::NativeCriticalSection noNetworkFailureLock{"VOVC.FILES.BL.NoNetworkFailure.LOCK.ID"};
  // A retry pass runs; read once before the lock to return early.
  std::atomic<bool> noNetworkRetryRunning{false};

  std::mutex waitMutex;
  std::condition_variable waitStopped;
  bool waiting = false;
  // Stops so far; a wait that sees it change ends.
  uint64_t stops = 0;
};
