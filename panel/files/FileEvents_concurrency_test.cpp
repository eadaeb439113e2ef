#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "panel/engine/EngineStatusTestSupport_test.h"
#include "utils/strings/StringUtils.h"

namespace {

using Access = EngineStatusTestAccess;
using FileEventsRaceTest = EngineStatusTest;

constexpr int kWriters = 4;
constexpr int kEventsPerWriter = 300;

// A file event of one local create and one local delete.
std::string CreateAndDelete(int writer, int event) {
  const std::string name = "w" + std::to_string(writer) + "/" + std::to_string(event);
  return "<message><cloudid>" + std::string(kPublicCloudId) + "</cloudid><events>" +
         "<event stage=\"after\" operation=\"create\" path=\"" + name + ".new\" side=\"local\"/>" +
         "<event stage=\"after\" operation=\"delete\" path=\"" + name + ".old\" side=\"local\"/>" +
         "</events></message>";
}

// File events on several threads, sync passes completing on another and the
// menus reading the lists on a third: the lists always show whole events,
// and every operation is summarised exactly once.
TEST_F(FileEventsRaceTest, EventsCompletionsAndReadersShareOneLock) {
  Access::display(*processor).multipleItemsUpdated = "#";
  const std::string complete = EngineStatus(kPublicCloudId, "idle", "complete");
  std::atomic<bool> go{false};
  std::atomic<int> writersDone{0};
  std::atomic<int> torn{0};
  std::vector<std::thread> threads;
  for (int w = 0; w < kWriters; ++w) {
    threads.emplace_back([&, w] {
      while (!go.load()) std::this_thread::yield();
      for (int e = 0; e < kEventsPerWriter; ++e) {
        deliverMessage("sync.out.notify.job.fileevent", CreateAndDelete(w, e));
      }
      writersDone++;
    });
  }
  threads.emplace_back([&] {
    while (!go.load()) std::this_thread::yield();
    while (writersDone.load() < kWriters) status(complete);
  });
  threads.emplace_back([&] {
    while (!go.load()) std::this_thread::yield();
    while (writersDone.load() < kWriters) {
      const RecentFiles recent = processor->recentlyChangedFiles(kPublicCloudId);
      if (recent.changedFiles.size() != recent.deletedFiles.size()) torn++;
    }
  });
  go = true;
  for (std::thread& thread : threads) thread.join();
  status(complete);

  EXPECT_EQ(0, torn.load());
  long summarised = 0;
  for (const std::string& payload : payloads("ShowTrayNotification")) {
    summarised += StringUtils::NativeStringToInt(XmlQuery(payload, "//message"));
  }
  EXPECT_EQ(2L * kWriters * kEventsPerWriter, summarised);
}

}  // namespace
