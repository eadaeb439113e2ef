/*
 * Checks that sleeps move the fake clock, that its waits end by deadline or by signal, and that
 * the system clock serves when no fake is installed.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <thread>

#include "testsupport/FakeClock.h"

namespace {

using namespace std::chrono_literals;
using tessaly::testing::FakeClock;
using tessaly::testing::ScopedClock;

TEST(ClockTest, FakeSleepsMoveTimeAndAreCounted) {
  FakeClock clock;
  ScopedClock installed(clock);
  auto start = platform::CurrentClock().now();
  for (int i = 0; i < 10; ++i) platform::CurrentClock().sleepFor(1s);
  EXPECT_EQ(clock.sleepCount(), 10u);
  EXPECT_EQ(platform::CurrentClock().now() - start, 10s);
}

TEST(ClockTest, FakeWaitEndsOnSignalOrWhenTimeIsAdvancedPastTheDeadline) {
  FakeClock clock;
  std::mutex mutex;
  std::condition_variable condition;
  bool ready = false;

  // Starts as the opposite of the expected result, so the check below proves that waitFor wrote
  // it.
  bool timedOutResult = true;
  std::thread waiter([&] {
    std::unique_lock<std::mutex> lock(mutex);
    timedOutResult = clock.waitFor(lock, condition, 20s, [&] { return ready; });
  });
  ASSERT_TRUE(clock.awaitWaiters(1));
  // The waiter must have fixed its deadline before time moves: waitFor adds 20s to now(), so a
  // later start would put the deadline beyond the advanced time and join() would hang.
  clock.advance(20s);
  waiter.join();
  EXPECT_FALSE(timedOutResult);

  bool signalledResult = false;
  std::thread signalled([&] {
    std::unique_lock<std::mutex> lock(mutex);
    signalledResult = clock.waitFor(lock, condition, 20s, [&] { return ready; });
  });
  ASSERT_TRUE(clock.awaitWaiters(1));
  {
    std::lock_guard<std::mutex> guard(mutex);
    ready = true;
  }
  condition.notify_all();
  signalled.join();
  EXPECT_TRUE(signalledResult);
}

TEST(ClockTest, SystemClockIsInForceWithoutAFake) {
  EXPECT_EQ(&platform::CurrentClock(), &platform::SystemClock());
  std::mutex mutex;
  std::condition_variable condition;
  std::unique_lock<std::mutex> lock(mutex);
  EXPECT_TRUE(platform::CurrentClock().waitFor(lock, condition, 1s, [] { return true; }));
}

}  // namespace
