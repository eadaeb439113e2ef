// Test tooling: a clock whose time moves only when told. Sleeps return at
// once, move the time on by their length and are counted; waits block until
// their condition holds or the test has advanced the time past their
// deadline. Install it with ScopedClock for the length of a test.
#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/clock.h"

namespace tessaly::testing {

class FakeClock final : public platform::Clock {
 public:
  time_point now() override {
    std::lock_guard<std::mutex> guard(mutex_);
    return now_;
  }

  void sleepFor(duration length) override {
    std::lock_guard<std::mutex> guard(mutex_);
    sleeps_.push_back(length);
    if (length > duration::zero()) now_ += length;
  }

  // Polls in short real slices so that advance() from another thread is
  // seen without the clock having to know the waiter's condition variable.
  bool waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& condition, time_point deadline,
                 const std::function<bool()>& ready) override {
    bool result = ready();
    {
      std::lock_guard<std::mutex> guard(mutex_);
      waits_.push_back(deadline - now_);
      if (!result && waitsTimeOutAtOnce_) {
        // Nothing else will make it ready: the wait runs to its bound.
        if (deadline > now_) now_ = deadline;
        return ready();
      }
    }
    waiters_.fetch_add(1);
    while (!result && now() < deadline) {
      condition.wait_for(lock, std::chrono::microseconds(200));
      result = ready();
    }
    waiters_.fetch_sub(1);
    return result;
  }

  // Moves the time on; waits whose deadline has passed then time out.
  void advance(duration length) {
    std::lock_guard<std::mutex> guard(mutex_);
    now_ += length;
  }

  // The lengths of the sleeps taken so far, oldest first.
  std::vector<duration> sleeps() {
    std::lock_guard<std::mutex> guard(mutex_);
    return sleeps_;
  }
  std::size_t sleepCount() {
    std::lock_guard<std::mutex> guard(mutex_);
    return sleeps_.size();
  }

  // The lengths of the waits begun so far (deadline less the time of their
  // start), oldest first.
  std::vector<duration> waits() {
    std::lock_guard<std::mutex> guard(mutex_);
    return waits_;
  }
  // With `on`, a wait whose condition does not hold when it begins moves the
  // time to its deadline and returns at once, as if nobody made it ready:
  // for single-threaded tests of a bound.
  void setWaitsTimeOutAtOnce(bool on) {
    std::lock_guard<std::mutex> guard(mutex_);
    waitsTimeOutAtOnce_ = on;
  }

  // How many threads are inside waitUntil now.
  int waiters() const { return waiters_.load(); }

  // Blocks (in real time, at most `limit`) until at least `count` threads
  // wait on this clock; returns whether they do.
  bool awaitWaiters(int count, std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) const {
    auto end = std::chrono::steady_clock::now() + limit;
    while (waiters_.load() < count) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return true;
  }

 private:
  std::mutex mutex_;
  time_point now_{std::chrono::hours(1)};
  std::vector<duration> sleeps_;
  std::vector<duration> waits_;
  bool waitsTimeOutAtOnce_ = false;
  std::atomic<int> waiters_{0};
};

// Installs a clock for the life of the object and restores the system clock.
class ScopedClock {
 public:
  explicit ScopedClock(platform::Clock& clock) { platform::SetCurrentClock(&clock); }
  ~ScopedClock() { platform::SetCurrentClock(nullptr); }
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;
};

}  // namespace tessaly::testing
