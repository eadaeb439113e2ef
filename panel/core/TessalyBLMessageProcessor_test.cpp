#include "core/TessalyBLMessageProcessor.h"

#include <gtest/gtest.h>

#include "cmdcenter/CmdCntrClient.h"
#include "runtime/FakeHost.h"
#include "tessaly/applet.h"

namespace {

constexpr const char kArguments[] =
    "<CommandLineArguments><appletID>Tessaly_BL</appletID><appletVersion>4.2</appletVersion>"
    "<appletInstanceID>bl-1</appletInstanceID></CommandLineArguments>";

TEST(TessalyBLMessageProcessorTest, StartsThroughTheEntryFunctionWithItsOwnIdentity) {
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

}  // namespace
