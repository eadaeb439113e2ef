// Helpers shared by the tests of the locks area.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <thread>
#include <vector>

namespace locks_test {

// Runs `body` on a thread of its own and waits for it. A body that has not
// finished within `limit` means a lock or a wait that never ends: the process
// is ended at once, since the blocked thread cannot be taken back.
inline void RunBounded(const std::function<void()>& body,
                       std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  std::promise<void> finished;
  std::future<void> done = finished.get_future();
  std::thread worker([&] {
    body();
    finished.set_value();
  });
  if (done.wait_for(limit) != std::future_status::ready) {
    std::fprintf(stderr, "blocked for longer than %lld ms\n", static_cast<long long>(limit.count()));
    std::abort();
  }
  worker.join();
}

inline constexpr int kThreads = 4;
inline constexpr int kRounds = 2000;

// kThreads threads each add to one plain counter under a lock, kRounds
// times: they enter `depth` levels, leave all but one, add, and leave the
// last. Returns the final count, which is kThreads * kRounds when the lock
// excludes and counts its levels right; a lock that lets a second holder in
// early loses additions (and ThreadSanitizer reports the race).
template <typename Enter, typename Leave>
long CountUnderLock(Enter enter, Leave leave, int depth) {
  long counter = 0;
  RunBounded([&] {
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
      workers.emplace_back([&] {
        for (int r = 0; r < kRounds; ++r) {
          for (int d = 0; d < depth; ++d) enter();
          for (int d = 1; d < depth; ++d) leave();
          long seen = counter;
          std::this_thread::yield();
          counter = seen + 1;
          leave();
        }
      });
    }
    for (std::thread& worker : workers) worker.join();
  });
  return counter;
}

}  // namespace locks_test
