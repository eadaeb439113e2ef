#include "panel/core/TessalyBLMessageProcessor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "applet/cmdcenter/CmdCntrClient.h"
#include "panel/core/ProcessorTestSupport.h"
#include "store/db/FileSyncDataManager.h"
#include "testsupport/FakeHost.h"
#include "tessaly/applet.h"

namespace {

constexpr const char kArguments[] =
    "<CommandLineArguments><appletID>Tessaly_BL</appletID><appletVersion>4.2</appletVersion>"
    "<appletInstanceID>bl-1</appletInstanceID></CommandLineArguments>";

TEST(TessalyBLMessageProcessorTest, StartsThroughTheEntryFunctionWithItsOwnIdentity) {
  ScopedTestHome home;
  EXPECT_EQ(GetMessageManager(), TessalyBLMessageProcessor::GetInstance());
  FakeHost::Get().Reset();
  InitializationStructure init = FakeHost::Record();
  ASSERT_EQ(initialize(kArguments, &init), 1);

  const auto logs = FakeHost::Get().Logs();
  ASSERT_GE(logs.size(), 2u);
  EXPECT_EQ(logs[1].level, 30);
  EXPECT_EQ(logs[1].module, "OstrelsUI");
  EXPECT_EQ(logs[1].component, "OstrelBLMessageProcessor");
  EXPECT_EQ(logs[1].formatted, "Tessaly initialize");

  TessalyBLMessageProcessor* processor = TessalyBLMessageProcessor::GetInstance();
  EXPECT_EQ(processor->getAppletID(), "Tessaly_BL");
  ASSERT_NE(processor->getCmdCntrClient(), nullptr);
  EXPECT_TRUE(processor->getCmdCntrClient()->sendMessageToKestrun("sync.in.request.job.getstatus", "<r/>"));
  const MessageObject sent = FakeHost::Get().Sent().back();
  EXPECT_EQ(sent.targetID, "KEST");
  EXPECT_EQ(sent.sourceID, "Tessaly_BL");
  EXPECT_EQ(sent.sourceVersion, "4.2");
  EXPECT_EQ(sent.sourceInstanceID, "bl-1");

  // Messages the panel does not serve get the empty reply.
  MessageObject message;
  message.targetType = "Applet";
  message.message = "NotAPanelMessage";
  TessalyReleaseFunction slot = nullptr;
  EXPECT_STREQ(processMessage(message.convertToMessageStruct(), &slot), "");
  EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(finalize("done"), 0);
}

TEST(TessalyBLMessageProcessorTest, OpensTheStoreAtStartUpAndStartsAlsoWhenItCannot) {
  TessalyBLMessageProcessor* processor = TessalyBLMessageProcessor::GetInstance();
  for (const bool withFolder : {true, false}) {
    SCOPED_TRACE(withFolder ? "with the store's folder" : "without the store's folder");
    ScopedTestHome home;
    if (withFolder) {
      ASSERT_TRUE(home.makeYarrowFolder());
    }
    FakeHost::Get().Reset();
    InitializationStructure init = FakeHost::Record();
    ASSERT_EQ(initialize(kArguments, &init), 1);

    FileSyncDataManager* store = processor->getFileSyncDataManager();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getLocalDBPath(), home.yarrowFolder() + "/filesync.db");
    EXPECT_EQ(withFolder, store->getDBHandle() != nullptr);
    EXPECT_EQ(withFolder, std::filesystem::is_regular_file(home.yarrowFolder() + "/filesync.db"));
    EXPECT_EQ(withFolder, std::filesystem::exists(home.yarrowFolder()));

    bool failureLogged = false;
    for (const auto& line : FakeHost::Get().Logs()) {
      failureLogged = failureLogged || (line.level == 50 && line.component == "OstrelBLMessageProcessor" &&
                                        line.formatted == "There is some error in initialising the database");
    }
    EXPECT_EQ(!withFolder, failureLogged);
  }

  // The store's analytics events reach the analytics applet through the
  // processor.
  FakeHost::Get().Reset();
  EXPECT_TRUE(processor->getFileSyncDataManager()->sendAnalyticEvents("VOVC_FILES_SYNC_ERROR", "SQLITE_CANTOPEN"));
  const auto sent = FakeHost::Get().Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].targetID, "Analytics_CoreExt");
  EXPECT_EQ(sent[0].message, "vovc.analytics.rqx.sendEvent");
  EXPECT_NE(sent[0].xmlData.find("SQLITE_CANTOPEN"), std::string::npos);
  EXPECT_EQ(sent[1].message, "vovc.analytics.ingest.sendEvent");
}

}  // namespace
