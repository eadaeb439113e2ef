// Time for every bounded wait and sleep of the applet: a monotonic "now", a
// sleep and a condition wait with a deadline. Production code asks
// CurrentClock(); tests install a FakeClock (testsupport/FakeClock.h) whose
// time moves only when the test moves it, so waits of seconds run at once.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace platform {

class Clock {
 public:
  using duration = std::chrono::steady_clock::duration;
  using time_point = std::chrono::steady_clock::time_point;

  virtual ~Clock() = default;

  // The current monotonic time.
  virtual time_point now() = 0;

  // Blocks the calling thread for `length` (nothing for zero or less).
  virtual void sleepFor(duration length) = 0;

  // With `lock` held on the mutex that guards what `ready` reads, waits on
  // `condition` until `ready()` is true or `deadline` has passed on this
  // clock. Returns the last value of `ready()`. Whoever makes `ready` true
  // notifies `condition` after changing the state under the same mutex.
  virtual bool waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& condition,
                         time_point deadline, const std::function<bool()>& ready) = 0;

  // waitUntil with a deadline `length` from now.
  bool waitFor(std::unique_lock<std::mutex>& lock, std::condition_variable& condition, duration length,
               const std::function<bool()>& ready) {
    return waitUntil(lock, condition, now() + length, ready);
  }
};

// The steady clock of the machine.
Clock& SystemClock();

// The clock in force for the process: the system clock unless a test has
// installed another. Safe to call from any thread.
Clock& CurrentClock();

// Installs `clock` for the process (null restores the system clock). The
// caller keeps `clock` alive until it is replaced; tests install it before
// starting the threads that use it.
void SetCurrentClock(Clock* clock);

}  // namespace platform
