#include "panel/core/TessalyBLMessageProcessor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "applet/cmdcenter/CmdCntrClient.h"
#include "applet/runtime/AppletLog.h"
#include "panel/core/ProcessorTestSupport.h"
#include "store/db/FileSyncDataManager.h"
#include "tessaly/applet.h"
#include "testsupport/FakeHost.h"

namespace {

constexpr const char kArguments[] =
    "<CommandLineArguments><appletID>Tessaly_BL</appletID><appletVersion>4.2</appletVersion>"
    "<appletInstanceID>bl-1</appletInstanceID></CommandLineArguments>";

// Sees the base's handler maps.
class ProbedProcessor : public TessalyBLMessageProcessor {
 public:
  using AppletMessageManager::mFunctionMapper;
  using AppletMessageManager::mFunctionMessageObjectMapper;
};

class TessalyBLMessageProcessorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeHost::Get().Reset();
    AppletLog::SetLogFunction(&FakeHost::Log);
  }
  void TearDown() override { AppletLog::SetLogFunction(nullptr); }

  bool logged(int level, const std::string& text) const {
    for (const auto& line : FakeHost::Get().Logs()) {
      if (line.level == level && line.component == "OstrelBLMessageProcessor" && line.formatted == text) {
        return true;
      }
    }
    return false;
  }

  ScopedTestHome home;
  InitializationStructure init = FakeHost::Record();
};

TEST_F(TessalyBLMessageProcessorTest, StartsWithItsOwnIdentityAndAnswersUnknownMessagesEmpty) {
  EXPECT_EQ(GetMessageManager(), TessalyBLMessageProcessor::GetInstance());
  TessalyBLMessageProcessor processor;
  ASSERT_EQ(processor.initialize(kArguments, &init), 1);
  EXPECT_TRUE(logged(30, "Tessaly initialize"));

  EXPECT_EQ(processor.getAppletID(), "Tessaly_BL");
  ASSERT_NE(processor.getCmdCntrClient(), nullptr);
  EXPECT_TRUE(processor.getCmdCntrClient()->sendMessageToKestrun("sync.in.request.job.getstatus", "<r/>"));
  const MessageObject sent = FakeHost::Get().Sent().back();
  EXPECT_EQ(sent.targetID, "KEST");
  EXPECT_EQ(sent.sourceID, "Tessaly_BL");
  EXPECT_EQ(sent.sourceVersion, "4.2");
  EXPECT_EQ(sent.sourceInstanceID, "bl-1");

  EXPECT_EQ(DeliverMessage(processor, "NotAPanelMessage", "<p/>"), "");
}

// A second start-up, even with other arguments and another host, changes
// nothing: the clients, the store and the identity stay those of the first.
TEST_F(TessalyBLMessageProcessorTest, StartsOnceAndIgnoresALaterInitialize) {
  ASSERT_TRUE(home.makeYarrowFolder());
  TessalyBLMessageProcessor processor;
  ASSERT_EQ(processor.initialize(kArguments, &init), 1);
  CmdCntrClient* client = processor.getCmdCntrClient();
  FileSyncDataManager* store = processor.getFileSyncDataManager();
  ASSERT_NE(store, nullptr);
  ASSERT_NE(store->getDBHandle(), nullptr);

  InitializationStructure other = FakeHost::Record(false);
  EXPECT_EQ(
      processor.initialize("<CommandLineArguments><appletID>Other</appletID></CommandLineArguments>", &other),
      1);
  EXPECT_TRUE(logged(40, "Tessaly initialize called again: ignored"));
  EXPECT_EQ(processor.getAppletID(), "Tessaly_BL");
  EXPECT_EQ(processor.getCmdCntrClient(), client);
  EXPECT_EQ(processor.getFileSyncDataManager(), store);
  EXPECT_NE(store->getDBHandle(), nullptr);
  EXPECT_EQ(DeliverMessage(processor, "vovc.app.ChangeActiveCloudRequest", "<request/>"), "Success");
}

// Every row of the table is registered in its own map and in no other, so
// no name is in the table twice; registration is over after start-up.
TEST_F(TessalyBLMessageProcessorTest, HandlerTableIsRegisteredWholeAndFrozen) {
  ProbedProcessor processor;
  ASSERT_EQ(processor.initialize(kArguments, &init), 1);
  std::set<std::string> names;
  for (const auto& row : TessalyBLMessageProcessor::HandlerTable()) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(names.insert(row.name).second);
    ASSERT_NE(row.payloadHandler == nullptr, row.messageHandler == nullptr);
    const bool payload = row.payloadHandler != nullptr;
    ASSERT_EQ(ProbedProcessor::mFunctionMapper.count(row.name), payload ? 1u : 0u);
    ASSERT_EQ(ProbedProcessor::mFunctionMessageObjectMapper.count(row.name), payload ? 0u : 1u);
    const auto target = payload ? ProbedProcessor::mFunctionMapper.at(row.name).target
                                : ProbedProcessor::mFunctionMessageObjectMapper.at(row.name).target;
    EXPECT_EQ(target, nullptr);
  }
  EXPECT_EQ(ProbedProcessor::mFunctionMapper.size() + ProbedProcessor::mFunctionMessageObjectMapper.size(),
            names.size());
  EXPECT_FALSE(logged(50, "Handler table holds a name twice"));
}

TEST_F(TessalyBLMessageProcessorTest, OpensTheStoreAtStartUpAndStartsAlsoWhenItCannot) {
  for (const bool withFolder : {true, false}) {
    SCOPED_TRACE(withFolder ? "with the store's folder" : "without the store's folder");
    ScopedTestHome caseHome;
    if (withFolder) {
      ASSERT_TRUE(caseHome.makeYarrowFolder());
    }
    FakeHost::Get().Reset();
    TessalyBLMessageProcessor processor;
    ASSERT_EQ(processor.initialize(kArguments, &init), 1);

    FileSyncDataManager* store = processor.getFileSyncDataManager();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getLocalDBPath(), caseHome.yarrowFolder() + "/filesync.db");
    EXPECT_EQ(withFolder, store->getDBHandle() != nullptr);
    EXPECT_EQ(withFolder, std::filesystem::is_regular_file(caseHome.yarrowFolder() + "/filesync.db"));
    EXPECT_EQ(withFolder, std::filesystem::exists(caseHome.yarrowFolder()));
    EXPECT_EQ(!withFolder, logged(50, "There is some error in initialising the database"));

    if (withFolder) {
      // The store's analytics events reach the analytics applet through the
      // processor.
      FakeHost::Get().Reset();
      EXPECT_TRUE(store->sendAnalyticEvents("VOVC_FILES_SYNC_ERROR", "SQLITE_CANTOPEN"));
      const auto sent = FakeHost::Get().Sent();
      ASSERT_EQ(sent.size(), 2u);
      EXPECT_EQ(sent[0].targetID, "Analytics_CoreExt");
      EXPECT_EQ(sent[0].message, "vovc.analytics.rqx.sendEvent");
      EXPECT_NE(sent[0].xmlData.find("SQLITE_CANTOPEN"), std::string::npos);
      EXPECT_EQ(sent[1].message, "vovc.analytics.ingest.sendEvent");
    }
  }
}

}  // namespace
