#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "applet/records/TrayNotificationData.h"
#include "panel/core/ProcessorCloudServices.h"
#include "panel/core/ProcessorTestSupport.h"
#include "panel/core/TessalyBLMessageProcessor.h"
#include "store/db/FileSyncDataManager.h"
#include "tessaly/applet.h"
#include "testsupport/FakeClock.h"
#include "testsupport/FakeHost.h"

namespace {

// Runs first in this program, so the threads below make the very first calls.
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

// The host delivers the user's context and other applets' questions on many
// threads at once, while the panel reads its preferences and reports events.
using ProcessorConcurrencyTest = ProcessorTest;

TEST_F(ProcessorConcurrencyTest, HandlersServeManyHostThreadsAtOnce) {
  constexpr int kThreads = 8;
  constexpr int kRounds = 40;
  FakeHost::Get().SetScript(
      [](const MessageObject& message) { return FakeHost::Reply{message.message == "GetValue" ? "1" : ""}; });
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([this, t, &failures] {
      for (int i = 0; i < kRounds; ++i) {
        const std::string cloud = "cc-" + std::to_string(t) + "-" + std::to_string(i);
        const std::string context =
            "<c><feature-response><feature-entry id=\"ovd.fw.tessalyEnabled\" state=\"true\"/>"
            "<feature-entry id=\"ovd.fw.ovePrivate\" state=\"" +
            std::string(i % 3 == 0 ? "DISABLED" : "ENABLED") +
            "\"><data><![CDATA[<f><grv-response><payload>[{\"id\": \"" + cloud +
            "\", \"etag\": \"1\", \"name\": \"N\", \"private\": true}]</payload></grv-response></f>]]></data>"
            "</feature-entry></feature-response></c>";
        if (deliverMessage("UserContextData", context) != "Success") ++failures;
        if (deliverMessage("vovc.app.GetActiveCloudRequest",
                           "<request><requestid>" + cloud + "</requestid></request>") != "Success") {
          ++failures;
        }
        if (deliverMessage("vovc.app.ChangeActiveCloudRequest", "<request/>") != "Success") ++failures;
        if (!processor->isOSNotificationPrefsOn()) ++failures;
        processor->isOVEPEnabledinUserContext();
        processor->sendFileSyncIngestEvent("type", "subtype", cloud);
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_TRUE(processor->isTessalyEnabledinUserContext());
  EXPECT_EQ(FakeHost::Get().Outstanding(), 0);  // every host reply was released
}

// After start-up the host delivers every message of the table, and the
// engine's unhandled file-progress notice, on 16 threads at once, while the
// panel's own operations use the same state: the job manager's requests, the
// preference state, the tray notifications and the analytics events.
TEST_F(ProcessorConcurrencyTest, SixteenThreadsDeliverTheTablesMessagesAtOnce) {
  constexpr int kThreads = 16;
  constexpr int kRounds = 3;
  tessaly::testing::FakeClock clock;  // the job requests' waits for the engine pass at once
  tessaly::testing::ScopedClock useClock(clock);
  FakeHost::Get().SetScript(
      [](const MessageObject& message) { return FakeHost::Reply{message.message == "GetValue" ? "1" : ""}; });
  std::vector<std::string> names;
  for (const auto& row : TessalyBLMessageProcessor::HandlerTable()) names.emplace_back(row.name);
  names.emplace_back("sync.out.notify.job.fileprogress");
  ProcessorCloudServices services{*processor};

  std::atomic<bool> go{false};
  std::atomic<int> unanswered{0};
  std::atomic<int> finished{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      while (!go.load()) std::this_thread::yield();
      for (int round = 0; round < kRounds; ++round) {
        for (size_t i = 0; i < names.size(); ++i) {
          const std::string& name = names[(i + static_cast<size_t>(t) * 7) % names.size()];
          const std::string cloud = "c" + std::to_string((t + round) % 4);
          const std::string payload =
              name == "UserContextData"
                  ? "<c><feature-response><feature-entry id=\"ovd.fw.tessalyEnabled\" state=\"true\"/>"
                    "</feature-response></c>"
                  : "<message><cloudid>" + cloud + "</cloudid><requestid>r</requestid></message>";
          MessageObject message;
          message.sourceID = "Asking_Applet";
          message.sourceVersion = "2.0";
          message.message = name;
          message.xmlData = payload;
          AppletMessageOutput output;
          if (!processor->processMessage(message.message, message.xmlData, output, message) &&
              name != "sync.out.notify.job.fileprogress") {
            ++unanswered;
          }
        }
        const std::string cloud = "c" + std::to_string(t % 4);
        processor->getPreferencesData().setCloudPreference(cloud,
                                                           {round % 2 ? "on" : "paused", "/f/" + cloud});
        processor->getPreferencesData().cloudPreference(cloud);
        processor->getJobManager().getStatusForJob(cloud, "bl-1");
        TrayNotificationData data;
        services.showTrayNotificationHelper(data, true, false);
        processor->sendFileSyncIngestEvent("log", "thread", cloud);
      }
      ++finished;
    });
  }
  go = true;
  // A post-sign-in step waits on the clock for "SignInComplete": time moves
  // on until every thread is done.
  while (finished.load() < kThreads) {
    clock.advance(std::chrono::seconds(1));
    std::this_thread::yield();
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(unanswered.load(), 0);
  // "SignedOut" among the messages forgets the clouds' records; what is left
  // belongs to the four clouds the threads used or to the active cloud that
  // the handlers fall back to; the empty id gets no record.
  for (const auto& [cloudId, record] : processor->getPreferencesData().cloudPreferences()) {
    const bool known = cloudId == "c0" || cloudId == "c1" || cloudId == "c2" || cloudId == "c3" ||
                       cloudId == "00000000-0000-0000-0000-000000000000";
    EXPECT_TRUE(known) << cloudId;
  }
  EXPECT_EQ(FakeHost::Get().Outstanding(), 0);
}

// The host may call initialize again while other threads already dispatch:
// the processor starts once, every call answers 1, and dispatch goes on.
TEST(TessalyBLMessageProcessorStartConcurrencyTest, InitializeOnManyThreadsStartsOnce) {
  ScopedTestHome home;
  ASSERT_TRUE(home.makeYarrowFolder());
  FakeHost::Get().Reset();
  InitializationStructure init = FakeHost::Record(false);
  TessalyBLMessageProcessor processor;
  constexpr int kThreads = 8;
  std::atomic<bool> go{false};
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      while (!go.load()) std::this_thread::yield();
      const std::string id =
          "<CommandLineArguments><appletID>BL" + std::to_string(t) + "</appletID></CommandLineArguments>";
      if (processor.initialize(id.c_str(), &init) != 1) ++failures;
      for (int i = 0; i < 20; ++i) {
        if (DeliverMessage(processor, "vovc.app.ChangeActiveCloudRequest", "<request/>") != "Success")
          ++failures;
      }
    });
  }
  go = true;
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(failures.load(), 0);
  ASSERT_NE(processor.getFileSyncDataManager(), nullptr);
  EXPECT_NE(processor.getFileSyncDataManager()->getDBHandle(), nullptr);
  EXPECT_EQ(processor.getAppletID().rfind("BL", 0), 0u);
}

}  // namespace
