/*
 * Runs Spawn and WaitForChild from several threads at once, with a script that exits with the code
 * it is given. Threads count wrong outcomes in two atomics, which the test checks after joining
 * them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "testsupport/TempDir.h"

namespace {

// Threads that start children at the same time each get their own child's
// outcome: reports and exit statuses never cross.
TEST(SpawnConcurrency, ParallelSpawnsEachSeeTheirOwnChild) {
  tessaly::testing::TempDir dir("tessaly-spawn");
  const std::string script = dir.file("child");
  std::ofstream(script) << "#!/bin/sh\nexit \"$1\"\n";
  chmod(script.c_str(), 0755);
  constexpr int kThreads = 8, kRounds = 6;
  std::atomic<int> mismatches{0}, failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < kRounds; ++round) {
        // Codes run from 10 to 57 and none repeats, so a status from another child shows up;
        // thread 3 in round 4 expects 10 + 18 + 4 = 32.
        const int code = 10 + t * kRounds + round;
        platform::SpawnRequest request;
        request.arguments = {script, std::to_string(code)};
        // Rounds 2 and 5 are detached; those programs are not children of this process, so there
        // is no status to wait for.
        request.detach = round % 3 == 2;
        platform::SpawnResult result;
        if (!platform::Spawn(request, result)) {
          failures.fetch_add(1);
          continue;
        }
        if (request.detach) continue;
        int status = -1, error = 0;
        if (!platform::WaitForChild(result.pid, status, error) || status != code) mismatches.fetch_add(1);
      }
      // A missing program fails in this thread only.
      platform::SpawnRequest missing;
      missing.arguments = {dir.file("missing")};
      platform::SpawnResult result;
      if (platform::Spawn(missing, result)) mismatches.fetch_add(1);
    });
  }
  // The threads use this function's locals by reference, so they must end before it returns.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
