/*
 * Turns sync back on for the clouds that failed for lack of network, either at once or after
 * polling the host with growing pauses. The wait ends in the same retry pass, unless a stop or
 * shut-down came first. Each of the two has its own flag and lock.
 */
#include "panel/ui/OfflineRetry.h"

#include <set>
#include <string>

#include "panel/core/PanelLog.h"
#include "platform/clock.h"

void OfflineRetry::retryNow() {
  PanelLog::kProcessor.detail(
      "Got the response from container for network is up and going to enable the jobs which were disabled "
      "due "
      "to connectivity failures");
  if (noNetworkRetryRunning) return;
  {
    YarrowUtils::AutoAcquireCriticalSection guard(noNetworkFailureLock);
    // Two callers can both get past the unlocked check; this second look lets just one of them
    // start the pass.
    if (noNetworkRetryRunning) return;
    noNetworkRetryRunning = true;
  }
  // The enables send requests and may wait for the engine: no lock is held.
  for (const std::string& cloudId : services.connectivityFailures()) {
    services.enableSync(cloudId);
  }
  YarrowUtils::AutoAcquireCriticalSection guard(noNetworkFailureLock);
  noNetworkRetryRunning = false;
}

void OfflineRetry::waitForNetworkThenRetry() {
  PanelLog::kProcessor.detail(
      "Got the response from container for continue offline and going to enable the jobs which were disabled "
      "after getting connectivity");
  uint64_t stopsAtStart = 0;
  {
    std::lock_guard<std::mutex> lock(waitMutex);
    if (waiting) {
      PanelLog::kProcessor.trace("Already waiting for the network");
      return;
    }
    waiting = true;
    // Read in the same locked step that sets `waiting`, so a later stop always shows as a changed
    // count.
    stopsAtStart = stops;
  }
  std::chrono::seconds pause(1);
  bool stopped = false;
  while (!services.isOnline() && !services.isShuttingDown()) {
    std::unique_lock<std::mutex> lock(waitMutex);
    stopped =
        platform::CurrentClock().waitFor(lock, waitStopped, pause, [&] { return stops != stopsAtStart; });
    if (stopped) break;
    pause = nextPause(pause);
  }
  {
    std::lock_guard<std::mutex> lock(waitMutex);
    waiting = false;
    // Catches a stop that came while the host was being asked, when no pause was there to notice
    // it.
    stopped = stopped || stops != stopsAtStart;
  }
  if (!stopped && !services.isShuttingDown()) retryNow();
}

void OfflineRetry::stop() {
  {
    std::lock_guard<std::mutex> lock(waitMutex);
    if (!waiting) return;
    ++stops;
  }
  waitStopped.notify_all();
}

bool OfflineRetry::isWaiting() {
  std::lock_guard<std::mutex> lock(waitMutex);
  return waiting;
}

std::chrono::seconds OfflineRetry::nextPause(std::chrono::seconds previous) {
  return previous < std::chrono::seconds(32) ? previous * 2 : previous;
}
