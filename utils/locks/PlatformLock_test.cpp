/*
 * Checks counting and exclusion across threads, then the exit statuses of two misuses, each run in
 * a child process.
 */
#include "utils/locks/PlatformLock.h"

#include <gtest/gtest.h>

#include "utils/locks/LockTestSupport.h"

namespace {

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define LOCKS_TEST_UNDER_TSAN 1
#endif
#endif

TEST(PlatformLock, RecursiveAndExclusiveAcrossThreads) {
  PlatformLock lock;
  ASSERT_TRUE(lock.init());
  for (int depth : {1, 3}) {
    SCOPED_TRACE(depth);
    // At depth 3 a thread enters three times, leaves twice and adds while holding the last level.
    // The expected total is 4 * 2000 = 8000.
    long count = locks_test::CountUnderLock([&] { lock.acquireLock(); }, [&] { lock.freeLock(); }, depth);
    EXPECT_EQ(count, locks_test::kThreads * locks_test::kRounds);
  }
  lock.deleteLock();
}

// A failing mutex call ends the process with the status of the operation.
TEST(PlatformLockDeathTest, MisuseEndsTheProcess) {
#ifdef LOCKS_TEST_UNDER_TSAN
  GTEST_SKIP() << "ThreadSanitizer reports the misuse itself before the exit status can be seen";
#endif
  // This style runs the test binary afresh for the child instead of continuing from a bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The parent sees only the low eight bits of the status: -23 becomes 256 - 23 = 233.
  EXPECT_EXIT(
      {
        PlatformLock lock;
        lock.init();
        lock.freeLock();  // not held
      },
      ::testing::ExitedWithCode(233), "");
  EXPECT_EXIT(
      {
        PlatformLock lock;
        lock.init();
        lock.acquireLock();
        lock.deleteLock();  // still held
      },
      ::testing::ExitedWithCode(232), "");
}

}  // namespace
