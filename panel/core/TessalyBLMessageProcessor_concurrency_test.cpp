#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "core/TessalyBLMessageProcessor.h"
#include "tessaly/applet.h"

namespace {

TEST(TessalyBLMessageProcessorConcurrencyTest, FirstCallsFromManyThreadsMakeOneProcessor) {
  constexpr int kThreads = 16;
  std::atomic<bool> go{false};
  std::vector<const void*> seen(kThreads * 2, nullptr);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &go, &seen] {
      while (!go.load()) std::this_thread::yield();
      seen[2 * t] = t % 2 ? static_cast<const void*>(GetMessageManager())
                          : static_cast<const void*>(TessalyBLMessageProcessor::GetInstance());
      seen[2 * t + 1] = GetMessageManager();
    });
  }
  go = true;
  for (auto& thread : threads) thread.join();
  const void* expected = static_cast<AppletMessageManager*>(TessalyBLMessageProcessor::GetInstance());
  for (const void* pointer : seen) EXPECT_EQ(pointer, expected);
}

}  // namespace
