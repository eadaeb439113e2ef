/*
 * Keeps one process-wide clock pointer that is swapped atomically, with null standing for the
 * built-in steady clock, so a lookup yields a usable clock even before one is installed.
 */
#include "platform/clock.h"

#include <atomic>
#include <thread>

namespace platform {
namespace {

class SteadyClock final : public Clock {
 public:
  time_point now() override { return std::chrono::steady_clock::now(); }

  void sleepFor(duration length) override {
    if (length > duration::zero()) std::this_thread::sleep_for(length);
  }

  bool waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& condition, time_point deadline,
                 const std::function<bool()>& ready) override {
    return condition.wait_until(lock, deadline, ready);
  }
};

std::atomic<Clock*> gInstalled{nullptr};

}  // namespace

Clock& SystemClock() {
  static SteadyClock clock;
  return clock;
}

Clock& CurrentClock() {
  Clock* installed = gInstalled.load(std::memory_order_acquire);
  return installed ? *installed : SystemClock();
}

// The release store pairs with the acquire load in CurrentClock(), so a thread that sees the new
// pointer also sees the clock object fully built.
void SetCurrentClock(Clock* clock) { gInstalled.store(clock, std::memory_order_release); }

}  // namespace platform
