#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "installed_products/session/KELTestRoot.h"
#include "kelwrapper/kelDb.h"

namespace {

// Callers are meant to call one at a time; the registry still holds when
// threads open, use and close sessions at once.
TEST(KelDbConcurrencyTest, SessionsOpenAndCloseFromSeveralThreads) {
  kel_testing::TestRoot root;
  const char* keeper = nullptr;
  ASSERT_EQ(kelDbCreateSession(&keeper, kDBOpenModeReadWrite), 0);
  ASSERT_EQ(kelDbBeginTransaction(keeper, "Install"), 0);
  ASSERT_EQ(kelDbEndTransaction(keeper, "Install"), 0);

  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&failures] {
      for (int i = 0; i < 10; ++i) {
        const char* id = nullptr;
        if (kelDbCreateSession(&id, kDBOpenModeReadOnly) != 0) {
          ++failures;
          continue;
        }
        char* value = nullptr;
        if (kelDbGetProductMetaInfoC(id, "P", "1.0", 1, "Name", &value) != kKELDBNotFound ||
            value == nullptr) {
          ++failures;
        }
        if (kelDbCloseSession(id) != 0) ++failures;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(kelDbCloseSession(keeper), 0);
}

}  // namespace
