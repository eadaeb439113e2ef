#include "Scheduler.h"

#include <algorithm>

namespace simulation {
namespace {

// The pool index of the calling thread, -1 for any other thread.
thread_local int tWorker = -1;

}  // namespace

Scheduler::Scheduler(uint64_t seed, int threads)
    : threads_(threads), random_(seed), realStart_(std::chrono::steady_clock::now()) {
  if (threads_ > 0) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (int i = 0; i < threads_; ++i) {
      workers_.push_back(std::make_unique<Worker>());
      workers_.back()->thread = std::thread([this, i] { workerLoop(i); });
    }
  }
}

Scheduler::~Scheduler() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  turn_.notify_all();
  for (auto& worker : workers_) {
    if (worker->thread.joinable()) worker->thread.join();
  }
}

void Scheduler::at(duration delay, std::string label, std::function<void()> work) {
  const time_point when = now() + std::max(delay, duration::zero());
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The second key orders events of one time by a draw of the seed.
    events_.emplace(std::make_pair(when, random_()), Event{std::move(label), std::move(work)});
  }
  turn_.notify_all();
}

int Scheduler::timedOutWaits() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return timedOut_;
}

Scheduler::time_point Scheduler::now() {
  if (deterministic()) {
    std::lock_guard<std::mutex> lock(mutex_);
    return virtualNow_;
  }
  const auto real = std::chrono::steady_clock::now() - realStart_;
  return time_point(std::chrono::hours(1)) + real * kThreadedSpeedUp;
}

void Scheduler::sleepFor(duration length) {
  if (length <= duration::zero()) return;
  if (!deterministic()) {
    std::this_thread::sleep_for(length / kThreadedSpeedUp);
    return;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  const time_point deadline = virtualNow_ + length;
  if (tWorker < 0) {
    virtualNow_ = deadline;
    return;
  }
  ++sleepers_;
  while (virtualNow_ < deadline) park(lock, tWorker, deadline, true);
  --sleepers_;
}

bool Scheduler::waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& condition,
                          time_point deadline, const std::function<bool()>& ready) {
  if (!deterministic()) {
    const auto real = realStart_ + (deadline - time_point(std::chrono::hours(1))) / kThreadedSpeedUp;
    const bool result = condition.wait_until(lock, real, ready);
    if (!result) {
      std::lock_guard<std::mutex> guard(mutex_);
      ++timedOut_;
    }
    return result;
  }
  while (true) {
    if (ready()) return true;
    {
      std::unique_lock<std::mutex> own(mutex_);
      if (virtualNow_ >= deadline || tWorker < 0) {
        if (virtualNow_ < deadline) virtualNow_ = deadline;
        // Only a wait that runs out with nothing left to deliver and no
        // thread asleep (one may be on its way to end it) counts:
        // then nothing could have ended it. One that an answer still on its
        // way would have ended merely had a bound shorter than that delay.
        if (events_.empty() && sleepers_ == 0) ++timedOut_;
        own.unlock();
        return ready();
      }
    }
    // The waiter's own lock is let go while it is parked, as a condition
    // wait would; it is taken again before its condition is read.
    lock.unlock();
    {
      std::unique_lock<std::mutex> own(mutex_);
      park(own, tWorker, deadline);
    }
    lock.lock();
  }
}

void Scheduler::park(std::unique_lock<std::mutex>& lock, int self, time_point deadline, bool sleeper) {
  parked_.push_back(Parked{self, deadline, sleeper});
  running_ = -1;
  turn_.notify_all();
  turn_.wait(lock, [&] { return stopping_ || running_ == self; });
}

bool Scheduler::handTo(int worker, std::unique_lock<std::mutex>& lock) {
  running_ = worker;
  turn_.notify_all();
  return turn_.wait_for(lock, kStuckLimit, [&] { return running_ == -1; });
}

int Scheduler::freeWorker(std::unique_lock<std::mutex>& /*lock*/) {
  for (std::size_t i = 0; i < workers_.size(); ++i) {
    if (!workers_[i]->busy) return static_cast<int>(i);
  }
  const int index = static_cast<int>(workers_.size());
  workers_.push_back(std::make_unique<Worker>());
  workers_.back()->thread = std::thread([this, index] { workerLoop(index); });
  return index;
}

void Scheduler::workerLoop(int index) {
  tWorker = index;
  std::unique_lock<std::mutex> lock(mutex_);
  Worker& self = *workers_[index];
  while (true) {
    if (deterministic()) {
      turn_.wait(lock, [&] { return stopping_ || (running_ == index && self.task); });
      if (stopping_) return;
      std::function<void()> task = std::move(self.task);
      self.task = nullptr;
      lock.unlock();
      task();
      lock.lock();
      self.busy = false;
      running_ = -1;
      turn_.notify_all();
      continue;
    }
    // Threaded: the earliest event once it is due.
    while (!stopping_) {
      if (!events_.empty()) {
        const time_point first = events_.begin()->first.first;
        const auto real = realStart_ + (first - time_point(std::chrono::hours(1))) / kThreadedSpeedUp;
        if (std::chrono::steady_clock::now() >= real) break;
        turn_.wait_until(lock, real);
      } else {
        turn_.wait(lock);
      }
    }
    if (stopping_) return;
    Event event = std::move(events_.begin()->second);
    events_.erase(events_.begin());
    ++active_;
    lock.unlock();
    event.work();
    lock.lock();
    --active_;
    turn_.notify_all();
  }
}

bool Scheduler::run(std::string& stuck) {
  return deterministic() ? runDeterministic(stuck) : runThreaded(stuck);
}

bool Scheduler::runDeterministic(std::string& stuck) {
  std::unique_lock<std::mutex> lock(mutex_);
  bool recheck = false;
  while (true) {
    // After each step every parked waiter reads its condition once more
    // (as a notification would wake it); sleepers only at their deadline.
    if (recheck) {
      recheck = false;
      std::deque<Parked> waiting;
      waiting.swap(parked_);
      for (const Parked& parkedWorker : waiting) {
        if (!handTo(parkedWorker.worker, lock)) {
          stuck = "a thread resumed after a wait during " + currentLabel_;
          return false;
        }
      }
    }
    if (!events_.empty() && events_.begin()->first.first <= virtualNow_) {
      Event event = std::move(events_.begin()->second);
      events_.erase(events_.begin());
      currentLabel_ = event.label;
      const int worker = freeWorker(lock);
      workers_[worker]->busy = true;
      workers_[worker]->task = std::move(event.work);
      if (!handTo(worker, lock)) {
        stuck = event.label;
        return false;
      }
      recheck = true;
      continue;
    }
    // Nothing due: time moves on to the next event or deadline.
    time_point next = time_point::max();
    if (!events_.empty()) next = events_.begin()->first.first;
    for (const Parked& parkedWorker : parked_) next = std::min(next, parkedWorker.deadline);
    if (next == time_point::max()) return true;
    virtualNow_ = std::max(virtualNow_, next);
    recheck = true;
  }
}

bool Scheduler::runThreaded(std::string& stuck) {
  std::unique_lock<std::mutex> lock(mutex_);
  auto lastChange = std::chrono::steady_clock::now();
  std::size_t lastCount = events_.size();
  while (!(events_.empty() && active_ == 0)) {
    turn_.wait_for(lock, std::chrono::milliseconds(5));
    if (events_.size() != lastCount) {
      lastCount = events_.size();
      lastChange = std::chrono::steady_clock::now();
    } else if (std::chrono::steady_clock::now() - lastChange > kStuckLimit * 3) {
      stuck = "the threaded run made no progress";
      return false;
    }
  }
  return true;
}

}  // namespace simulation
