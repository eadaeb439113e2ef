#include <gtest/gtest.h>

#include <atomic>
#include <string>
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

// A close on one thread while another thread's calls run on the same
// session: each call answers as a live session or as an unknown one, and
// what the session holds is freed only after the running call returns.
TEST(KelDbConcurrencyTest, CloseWhileAnotherThreadQueriesTheSameSession) {
  kel_testing::TestRoot root;
  const char* keeper = nullptr;
  ASSERT_EQ(kelDbCreateSession(&keeper, kDBOpenModeReadWrite), 0);
  ASSERT_EQ(kelDbBeginTransaction(keeper, "Install"), 0);
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(kelDbAddProduct(keeper, ("P" + std::to_string(i)).c_str(), "1.0", 1, 1), 0);
  }
  ASSERT_EQ(kelDbEndTransaction(keeper, "Install"), 0);

  for (int round = 0; round < 20; ++round) {
    const char* id = nullptr;
    ASSERT_EQ(kelDbCreateSession(&id, kDBOpenModeReadOnly), 0);
    std::atomic<bool> started{false};
    std::atomic<int> failures{0};
    std::thread reader([&] {
      for (int i = 0; i < 200; ++i) {
        ZQProdRefStruct** list = nullptr;
        int* count = nullptr;
        int status = kelDbGetAllProducts(id, &list, &count);
        started = true;
        if (status == kKELDBUnknownSession) break;
        // What a call hands out is invalid once a close has overtaken it, so
        // only the status is read here.
        if (status != 0) ++failures;
      }
    });
    while (!started) std::this_thread::yield();
    EXPECT_EQ(kelDbCloseSession(id), 0);
    reader.join();
    EXPECT_EQ(failures.load(), 0) << round;
  }
  EXPECT_EQ(kelDbCloseSession(keeper), 0);
}

}  // namespace
