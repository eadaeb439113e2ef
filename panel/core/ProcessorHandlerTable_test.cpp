// Every row of the handler table is served: delivered with a small valid
// payload to a freshly started processor against the fake host, each
// handler answers with a reply text, or, where its reply is empty by
// design, still acts (sends at least one message). Rows whose work is not
// in the tree yet are listed below with their reason; the test fails once
// such a row answers, so that the list cannot go stale.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "panel/core/ProcessorTestSupport.h"
#include "platform/platform.h"
#include "testsupport/FakeClock.h"
#include "testsupport/FakeHost.h"

namespace {

// Rows whose handler answers with the empty text by design, for the payloads
// below, and why.
const std::map<std::string, std::string>& EmptyByDesign() {
  static const std::map<std::string, std::string> rows = {
      {"InitSyncWorkflow", "the engine-ready notice is answered empty; it takes the package screen down"},
      {"ShowProxyDialog", "answered empty; it asks the container for its proxy dialog"},
      {"OnRetryUpdateButtonClick", "answered empty; it asks the applications panel to reinstall the engine"},
      {"GetMenuList", "no active cloud has a defined view state, so there is no menu"},
  };
  return rows;
}

// Rows whose handler still answers empty because its work is not built yet.
// Each is removed once its work lands.
const std::map<std::string, std::string>& NotBuiltYet() {
  static const std::map<std::string, std::string> rows = {};
  return rows;
}

// A small valid payload for the row `name`.
std::string PayloadFor(const std::string& name) {
  if (name == "Init" || name == "OnUIQuit") return "<data><uiInstanceID>ui-1</uiInstanceID></data>";
  if (name == "FinalizeSyncWorkflow") {
    return "<data><freezepanel>true</freezepanel><selfupdate>false</selfupdate><eventType>Waiting</eventType>"
           "</data>";
  }
  if (name.rfind("sync.", 0) == 0 || name.rfind("fsui.", 0) == 0) {
    return "<message><cloudid>c1</cloudid><status>success</status></message>";
  }
  return "<data><cloudId>c1</cloudId></data>";
}

// Starts nothing: folders and links a handler opens stay closed.
bool NoSpawn(const platform::SpawnRequest&, platform::SpawnResult& result) {
  result.pid = 4242;
  return true;
}

struct ScopedNoSpawn {
  ScopedNoSpawn() { platform::SetSpawnHookForTesting(&NoSpawn); }
  ~ScopedNoSpawn() { platform::SetSpawnHookForTesting(nullptr); }
};

struct Answer {
  std::string reply;
  std::size_t sent;
};

// Delivers `name` to a processor started for it alone. The host reports
// itself online; the process clock runs on while anything waits on it, so
// every bounded wait of a handler ends at once.
Answer Deliver(const std::string& name) {
  ScopedTestHome home;
  home.makeYarrowFolder();
  FakeHost::Get().Reset();
  InitializationStructure init = FakeHost::Record(false);
  auto processor = std::make_unique<TessalyBLMessageProcessor>();
  processor->initialize("<CommandLineArguments><appletID>Tessaly_BL</appletID></CommandLineArguments>",
                        &init);
  FakeHost::Get().Reset();
  FakeHost::Get().SetScript([](const MessageObject& message) {
    FakeHost::Reply reply;
    if (message.message == "IsOnline") reply.text = "true";
    return reply;
  });
  tessaly::testing::FakeClock clock;
  tessaly::testing::ScopedClock useClock(clock);
  std::atomic<bool> done{false};
  std::thread timeRuns([&] {
    while (!done) {
      if (clock.waiters() > 0) clock.advance(std::chrono::hours(1));
      std::this_thread::yield();
    }
  });
  Answer answer;
  // Some handlers answer a document of their own, released through its slot.
  MessageObject message;
  message.targetType = "Applet";
  message.sourceID = "Asking_Applet";
  message.sourceVersion = "2.0";
  message.message = name;
  message.xmlData = PayloadFor(name);
  AppletMessageOutput output;
  processor->processMessage(message.message, message.xmlData, output, message);
  TessalyReleaseFunction slot = nullptr;
  const char* reply = output.GetOutput(&slot);
  answer.reply = reply;
  if (slot != nullptr) slot(reply);
  answer.sent = FakeHost::Get().Sent().size();
  processor.reset();
  done = true;
  timeRuns.join();
  FakeHost::Get().Reset();
  return answer;
}

TEST(ProcessorHandlerTableTest, EveryRowAnswersOrActsAndTheRowsNotBuiltYetAreListed) {
  ScopedNoSpawn noSpawn;
  std::string stillEmpty;
  for (const auto& row : TessalyBLMessageProcessor::HandlerTable()) {
    const std::string name = row.name;
    SCOPED_TRACE(name);
    const Answer answer = Deliver(name);
    const auto notBuilt = NotBuiltYet().find(name);
    if (notBuilt != NotBuiltYet().end()) {
      EXPECT_EQ(answer.reply, "") << "answers now: remove it from the list of rows not built yet";
      stillEmpty += "\n  " + name + ": " + notBuilt->second;
    } else if (EmptyByDesign().count(name) != 0) {
      EXPECT_EQ(answer.reply, "");
      EXPECT_GT(answer.sent, 0u) << "answers empty by design but did nothing";
    } else {
      EXPECT_NE(answer.reply, "") << "answers empty";
    }
  }
  for (const auto& listed : {EmptyByDesign(), NotBuiltYet()}) {
    for (const auto& entry : listed) {
      bool inTable = false;
      for (const auto& row : TessalyBLMessageProcessor::HandlerTable()) inTable |= entry.first == row.name;
      EXPECT_TRUE(inTable) << entry.first << " is not a row of the table";
    }
  }
  if (!stillEmpty.empty())
    std::printf("Rows answering empty because their work is not built yet:%s\n", stillEmpty.c_str());
}

}  // namespace
