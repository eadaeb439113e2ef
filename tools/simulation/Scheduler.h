// The simulation's time and order. Every step of a run (a host delivery, an
// engine answer or notification) is an event at a virtual time; the
// scheduler runs them and is also the clock of the applet
// (platform::Clock), so the applet's bounded waits and sleeps pass on
// virtual time.
//
// Deterministic mode: exactly one thread runs at a time. Each event runs on
// a thread of a small pool; when the applet waits or sleeps on the clock,
// its thread parks and hands the turn back to the scheduler, which runs
// other events (on other pool threads) until the waiter's condition holds
// or its deadline has come on virtual time. Events due at the same time run
// in an order drawn from the seed, so a seed fixes every interleaving.
//
// Threaded mode: `threads` pool threads take the due events in time order
// at once, concurrently; the clock is the machine's steady clock sped up by
// kThreadedSpeedUp, so a bound of seconds passes in milliseconds.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.h"

namespace simulation {

class Scheduler final : public platform::Clock {
 public:
  static constexpr int kThreadedSpeedUp = 200;

  // `threads` 0: deterministic mode; else the threaded mode's pool size.
  Scheduler(uint64_t seed, int threads);
  ~Scheduler() override;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Adds an event `delay` after now. Any thread, also from inside an event.
  void at(duration delay, std::string label, std::function<void()> work);

  // Runs events until none is left and no thread waits (quiescence). False
  // when a thread stayed blocked outside the clock for kStuckLimit of real
  // time (a lock held across a wait): `stuck` says which event.
  bool run(std::string& stuck);

  // How many bounded waits ran to their deadline without their condition
  // while nothing was left to deliver (deterministic mode), or at all
  // (threaded mode).
  int timedOutWaits() const;

  bool deterministic() const { return threads_ == 0; }

  // The draws of the run (deterministic mode: only from the running thread).
  std::mt19937_64& random() { return random_; }

  time_point now() override;
  void sleepFor(duration length) override;
  bool waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& condition, time_point deadline,
                 const std::function<bool()>& ready) override;

  static constexpr std::chrono::seconds kStuckLimit{20};

 private:
  struct Event {
    std::string label;
    std::function<void()> work;
  };
  // A pool thread parked in the clock (deterministic mode).
  struct Parked {
    int worker;
    time_point deadline;
    bool sleeper = false;  // in sleepFor, not in a wait
  };
  struct Worker {
    std::thread thread;
    std::function<void()> task;  // set while it has one
    bool busy = false;
  };

  bool runDeterministic(std::string& stuck);
  bool runThreaded(std::string& stuck);
  void workerLoop(int index);
  // Deterministic mode: gives the turn to `worker` and waits until it comes
  // back (the worker finished its task or parked). False when it did not
  // come back within kStuckLimit.
  bool handTo(int worker, std::unique_lock<std::mutex>& lock);
  // Deterministic mode, on a pool thread: parks until the scheduler resumes it.
  void park(std::unique_lock<std::mutex>& lock, int self, time_point deadline, bool sleeper = false);
  int freeWorker(std::unique_lock<std::mutex>& lock);

  const int threads_;
  std::mt19937_64 random_;
  mutable std::mutex mutex_;
  std::condition_variable turn_;
  int running_ = -1;  // deterministic: the worker whose turn it is; -1 the scheduler
  time_point virtualNow_{std::chrono::hours(1)};
  std::chrono::steady_clock::time_point realStart_;
  std::multimap<std::pair<time_point, uint64_t>, Event> events_;
  std::deque<Parked> parked_;
  std::vector<std::unique_ptr<Worker>> workers_;
  std::string currentLabel_;
  int active_ = 0;  // threaded: events running now
  bool stopping_ = false;
  int timedOut_ = 0;
  int sleepers_ = 0;  // threads in sleepFor (deterministic mode)
};

}  // namespace simulation
