#include "applet/cmdcenter/CmdCntrClient.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "applet/runtime/AppletLog.h"
#include "applet/runtime/ExternalGatewayBase.h"
#include "testsupport/FakeHost.h"

namespace {

class CmdCntrClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeHost::Get().Reset();
    init = FakeHost::Record();
    gateway.registerHost(&init);
    AppletLog::SetLogFunction(&FakeHost::Log);
  }
  void TearDown() override { AppletLog::SetLogFunction(nullptr); }
  void Answer(std::string reply, bool isNull = false) {
    FakeHost::Get().SetScript([reply, isNull](const MessageObject&) {
      FakeHost::Reply r{reply};
      r.isNull = isNull;
      return r;
    });
  }
  MessageObject OnlySent() {
    const auto sent = FakeHost::Get().Sent();
    EXPECT_EQ(sent.size(), 1u);
    return sent.empty() ? MessageObject() : sent[0];
  }
  InitializationStructure init{};
  ExternalGatewayBase gateway;
  CmdCntrClient client{&gateway, {"Tessaly_BL", "1.0", "inst-3"}};
};

TEST_F(CmdCntrClientTest, EndpointSendsAreAsynchronousAndIgnoreTheReply) {
  struct Case {
    const char* name;
    std::function<bool(const CmdCntrClient&)> send;
    const char* targetID;
  } cases[] = {
      {"kestrun",
       [](const CmdCntrClient& c) { return c.sendMessageToKestrun("sync.in.request.job.getstatus", "<r/>"); },
       "KEST"},
      {"library", [](const CmdCntrClient& c) { return c.sendMessageToOVLibrary("M", "<r/>"); }, "MIRL"},
      {"experience", [](const CmdCntrClient& c) { return c.sendMessageToOVXProcess("M", "<r/>"); }, "OVXP"},
      {"broadcast", [](const CmdCntrClient& c) { return c.sendBroadcastMessage("M", "<r/>"); }, "Broadcast"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeHost::Get().Reset();
    Answer("", /*isNull=*/true);
    EXPECT_TRUE(c.send(client));
    const MessageObject sent = OnlySent();
    EXPECT_EQ(sent.targetType, "CmdCtr");
    EXPECT_EQ(sent.targetID, c.targetID);
    EXPECT_EQ(sent.targetVersion, "");
    EXPECT_EQ(sent.targetInstanceID, "");
    EXPECT_EQ(sent.sourceID, "Tessaly_BL");
    EXPECT_EQ(sent.sourceVersion, "1.0");
    EXPECT_EQ(sent.sourceInstanceID, "inst-3");
    EXPECT_EQ(sent.xmlData, "<r/>");
    EXPECT_TRUE(sent.isAsync);
  }
  FakeHost::Get().Reset();
  EXPECT_FALSE(client.sendBroadcastMessage("", "<r/>"));
  EXPECT_FALSE(client.sendMessageToCmdCntr("", "<r/>", "KEST", "", ""));
  EXPECT_TRUE(FakeHost::Get().Sent().empty());

  EXPECT_TRUE(client.sendMessageToCmdCntr("Answer", "<a/>", "Tessaly_UI", "1.0", "ui-2"));
  const MessageObject sent = OnlySent();
  EXPECT_EQ(sent.targetID, "Tessaly_UI");
  EXPECT_EQ(sent.targetVersion, "1.0");
  EXPECT_EQ(sent.targetInstanceID, "ui-2");
}

TEST_F(CmdCntrClientTest, QueriesReadOnlyTheExactReplies) {
  struct Case {
    std::string reply;
    bool running;
    int32_t pid;
  } cases[] = {
      {"1", true, 1},     {"4711", false, 4711}, {"", false, 0},   {"abc", false, 0},
      {"true", false, 0}, {"01", false, 1},      {"1 ", false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    Answer(c.reply);
    EXPECT_EQ(client.isAppRunningEx("com.app"), c.running);
    EXPECT_EQ(client.isAppInstalledEx("com.app"), c.running);
    EXPECT_EQ(client.getProcessIdEx("com.app"), c.pid);
    EXPECT_EQ(client.getAppPathEx("com.app"), c.reply);
  }
  const MessageObject last = FakeHost::Get().Sent().back();
  EXPECT_EQ(last.message, "getAppPathEx");
  EXPECT_EQ(last.xmlData, "com.app");
  EXPECT_EQ(last.targetType, "CmdCtr");
  EXPECT_EQ(last.targetID, "");
  EXPECT_FALSE(last.isAsync);
  EXPECT_EQ(last.sourceInstanceID, "inst-3");

  FakeHost::Get().Reset();
  Answer("1");
  EXPECT_FALSE(client.isAppRunningEx(""));
  EXPECT_FALSE(client.isAppInstalledEx(""));
  EXPECT_EQ(client.getProcessIdEx(""), 0);
  EXPECT_EQ(client.getAppPathEx(""), "");
  EXPECT_FALSE(client.launchAppEx("", true, "", true));
  EXPECT_TRUE(FakeHost::Get().Sent().empty());
}

TEST_F(CmdCntrClientTest, LaunchBuildsItsDocumentAndTrustsAsyncSends) {
  Answer("0");
  EXPECT_FALSE(client.launchAppEx("com.app", false, "", false));
  MessageObject sent = OnlySent();
  EXPECT_EQ(sent.message, "launchAppEx");
  EXPECT_FALSE(sent.isAsync);
  EXPECT_EQ(
      sent.xmlData,
      "<?xml version=\"1.0\"?><xmlData><specifier>com.app</specifier><focus>0</focus><cmdLine></cmdLine>"
      "</xmlData>");

  FakeHost::Get().Reset();
  Answer("1");
  EXPECT_TRUE(client.launchAppEx("com.app", true, "-x <y>", false));
  EXPECT_NE(OnlySent().xmlData.find("<focus>1</focus><cmdLine>-x &lt;y&gt;</cmdLine>"), std::string::npos);

  FakeHost::Get().Reset();
  Answer("", /*isNull=*/true);
  EXPECT_TRUE(client.launchAppEx("com.app", true, "", true));
  EXPECT_TRUE(OnlySent().isAsync);
}

TEST_F(CmdCntrClientTest, InstallerQueryAsksTheEndpointWithoutInstanceId) {
  for (const auto& [reply, status] :
       {std::pair<std::string, std::string>{"1", "true"}, {"true", "false"}, {"", "false"}}) {
    FakeHost::Get().Reset();
    Answer(reply);
    EXPECT_EQ(client.isOVInstallerRunning(), status) << reply;
    const MessageObject sent = OnlySent();
    EXPECT_EQ(sent.message, "isEndPointAvailable");
    EXPECT_EQ(sent.xmlData, "<?xml version=\"1.0\"?><xmlData><appID>OVDI</appID></xmlData>");
    EXPECT_EQ(sent.sourceID, "Tessaly_BL");
    EXPECT_EQ(sent.sourceVersion, "1.0");
    EXPECT_EQ(sent.sourceInstanceID, "");
    EXPECT_FALSE(sent.isAsync);
    const auto logs = FakeHost::Get().Logs();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].level, 30);
    EXPECT_EQ(logs[0].component, "CmdCtrClient");
    EXPECT_EQ(logs[0].formatted, "Inside isOVInstallerRunning. Running status: " + status);
  }
}

TEST(CmdCntrClientNoHostTest, WithoutHostQueriesFailAndSendsStillSucceed) {
  ExternalGatewayBase gateway;
  CmdCntrClient client(&gateway, {"A", "1", "i"});
  EXPECT_TRUE(client.sendMessageToKestrun("M", ""));
  EXPECT_FALSE(client.isAppRunningEx("x"));
  EXPECT_EQ(client.getProcessIdEx("x"), 0);
  EXPECT_EQ(client.isOVInstallerRunning(), "false");
}

}  // namespace
