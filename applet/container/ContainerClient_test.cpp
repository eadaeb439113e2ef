/*
 * Runs ContainerClient's commands against a fake host and checks both directions: the message that
 * went out through the gateway and the result made from the scripted reply. The fixture registers
 * the host's callbacks with the gateway, so a call travels from client to gateway to FakeHost and
 * its reply comes back the same way. FakeHost is shared by the tests and holds the reply script,
 * the sent messages and the log lines. A test therefore sets the reply before it calls a command
 * and reads Sent() afterwards, and checks on positions or counts rely on an earlier Reset().
 */
#include "applet/container/ContainerClient.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "applet/records/AlertData.h"
#include "applet/records/AlertWithListData.h"
#include "applet/records/DockData.h"
#include "applet/records/HeaderBarData.h"
#include "applet/records/NotificationIconData.h"
#include "applet/records/PinData.h"
#include "applet/records/StatusBarData.h"
#include "applet/records/TrayNotificationData.h"
#include "applet/runtime/AppletLog.h"
#include "applet/runtime/ExternalGatewayBase.h"
#include "testsupport/FakeHost.h"

namespace {

// The payload expected from commands such as HideStatusBar that have nothing to say. It does not
// hold for every command without data: ShowWaitingSpinner, GetUserProfileXml and
// RemoveHostFileIssueUIBar send an empty string.
const char kNoData[] = "<container/>";

// Members are destroyed in reverse order of declaration, so the client goes before the gateway it
// points to without owning, and the gateway goes before the host record registered with it. Keep
// init, gateway and client in this order.
class ContainerClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // FakeHost outlives a single test, so messages left by the previous one would upset the exact
    // counts checked below.
    FakeHost::Get().Reset();
    init = FakeHost::Record();
    gateway.registerHost(&init);
    // Sends the applet's log lines to FakeHost, which is what gives the checks for an empty Logs()
    // their meaning.
    AppletLog::SetLogFunction(&FakeHost::Log);
  }
  // The log function is set through a static call and would stay in force after the test if it
  // were not cleared here.
  void TearDown() override { AppletLog::SetLogFunction(nullptr); }
  void Answer(const std::string& reply) {
    // The reply is captured by value because the script is stored and runs later, when the
    // caller's string may be gone.
    FakeHost::Get().SetScript([reply](const MessageObject&) { return FakeHost::Reply{reply}; });
  }
  // Scripts a null reply, which the host keeps apart from an empty text. The client is expected to
  // turn both into "".
  void NoAnswer() {
    FakeHost::Get().SetScript([](const MessageObject&) {
      FakeHost::Reply reply;
      reply.isNull = true;
      return reply;
    });
  }
  // Uses EXPECT because the fatal ASSERT macros of GoogleTest need a function returning void. With
  // nothing sent it hands back a default message, so a failed count does not become an
  // out-of-range read.
  MessageObject OnlySent() {
    const auto sent = FakeHost::Get().Sent();
    EXPECT_EQ(sent.size(), 1u);
    return sent.empty() ? MessageObject() : sent[0];
  }

  InitializationStructure init{};
  ExternalGatewayBase gateway;
  // The empty last field selects the default target type, "Applet". An alternate target is
  // configured, so commands that ask for it can be told from the others by their target ID.
  ContainerClient client{{"Tessaly_BL", "1.0", "inst-9", "Q7Container_BL", "Alt_Container", "1.0", ""},
                         &gateway};
};

// Every "true" command: its message, payload and flags, and that only the
// exact reply "true" counts.
TEST_F(ContainerClientTest, CommandsSendTheirMessagesAndTakeOnlyTheExactTrue) {
  // The lambdas in the table hold these records by reference and run five times each, so the
  // records must live as long as the table. The alert serves three of the cases.
  StatusBarData statusBar;
  HeaderBarData headerBar;
  headerBar.progress = "p";
  DockData dock;
  dock.count = 3;
  PinData pin;
  NotificationIconData icon;
  AlertData alert;
  AlertWithListData listAlert;
  TrayNotificationData tray;
  SelfUpdateData update;
  update.arguments["k"] = "v";
  // One row per call: the expected message name, the call itself, and the payload and flags that
  // the sent message must carry.
  struct Case {
    const char* message;
    std::function<bool(ContainerClient&)> run;
    // Empty means that the payload is not compared in this test, with ShowWaitingSpinner as the
    // exception. Records with a receiver are left empty because the call rewrites the receiver, so
    // XML taken while the table is built would be out of date.
    std::string payload;
    bool async;
    bool mainThread;
    // True where the message must go to the alternate container. ShowAlert has two rows because
    // its caller chooses the target, while the quit commands ask for the alternate one themselves.
    bool alternate;
  } cases[] = {
      {"ShowStatusBar", [&](ContainerClient& c) { return c.showStatusBar(statusBar); }, "", true, false,
       false},
      {"HideStatusBar", [](ContainerClient& c) { return c.hideStatusBar(); }, kNoData, true, false, false},
      {"ShowNavigationBar", [](ContainerClient& c) { return c.showNavigationBar(); }, kNoData, true, false,
       false},
      {"HideNavigationBar", [](ContainerClient& c) { return c.hideNavigationBar(); }, kNoData, true, false,
       false},
      {"ShowHeaderBar", [&](ContainerClient& c) { return c.showHeaderBar(headerBar); },
       headerBar.toXmlString(), true, false, false},
      {"HideHeaderBar", [](ContainerClient& c) { return c.hideHeaderBar(); }, kNoData, true, false, false},
      {"ShowBottomBarWithClose", [](ContainerClient& c) { return c.showBottomBarWithClose("<b>x</b>"); },
       "<b>x</b>", true, false, false},
      {"RemoveBottomBarWithClose", [](ContainerClient& c) { return c.removeBottomBarWithClose("raw"); },
       "raw", true, false, false},
      {"UpdateDock", [&](ContainerClient& c) { return c.updateDock(dock); }, dock.toXmlString(), true, false,
       false},
      {"PinNavigationTab", [&](ContainerClient& c) { return c.pinNavigationTab(pin); }, pin.toXmlString(),
       true, false, false},
      {"ChangeNotificationIcon", [&](ContainerClient& c) { return c.changeNotificationIcon(icon); },
       icon.toXmlString(), true, false, false},
      {"ShowAlert", [&](ContainerClient& c) { return c.showAlert(alert, false); }, "", false, false, false},
      {"ShowAlert", [&](ContainerClient& c) { return c.showAlert(alert, true); }, "", false, false, true},
      {"ShowContinueOfflineBar", [&](ContainerClient& c) { return c.ShowContinueOfflineBar(alert); }, "",
       false, false, false},
      {"ShowAlertWithList", [&](ContainerClient& c) { return c.showAlertWithList(listAlert); }, "", true,
       false, false},
      {"ShowTrayNotification", [&](ContainerClient& c) { return c.showTrayNotification(tray, false); }, "",
       true, false, false},
      {"ShowWaitingSpinner", [](ContainerClient& c) { return c.showWaitingSpinnerToUI(); }, "", false, false,
       false},
      {"ShowFileOpenDialog", [](ContainerClient& c) { return c.ShowFileOpenDialog(); }, kNoData, true, true,
       false},
      {"ShowFileOpenDialogWithData", [](ContainerClient& c) { return c.ShowFileOpenDialog("<f/>"); }, "<f/>",
       true, true, false},
      {"ShowProxyDialog", [](ContainerClient& c) { return c.ShowProxyDialog(); }, kNoData, true, false,
       false},
      {"ShowReLaunchDialog", [](ContainerClient& c) { return c.ShowReLaunchDialog(); }, kNoData, true, true,
       false},
      {"ShowContainerWindow", [](ContainerClient& c) { return c.ShowContainerWindow(); }, kNoData, false,
       false, false},
      {"EnableSignOut", [](ContainerClient& c) { return c.enableSignOut(); }, kNoData, true, false, false},
      {"DisableSignOut", [](ContainerClient& c) { return c.disableSignOut(); }, kNoData, true, false, false},
      {"EnableQuit", [](ContainerClient& c) { return c.enableQuit(); }, kNoData, true, false, true},
      {"DisableQuit", [](ContainerClient& c) { return c.disableQuit(); }, kNoData, true, false, true},
      {"EnablePreferences", [](ContainerClient& c) { return c.enablePreferences(); }, kNoData, true, false,
       false},
      {"DisablePreferences", [](ContainerClient& c) { return c.disablePreferences(); }, kNoData, true, false,
       false},
      {"EnableMainWindowToHide", [](ContainerClient& c) { return c.enableMainWindowToHide(); }, kNoData, true,
       false, false},
      {"DisableMainWindowToHide", [](ContainerClient& c) { return c.disableMainWindowToHide(); }, kNoData,
       true, false, false},
      {"OpenHelpLink", [](ContainerClient& c) { return c.openHelpLink(); }, kNoData, true, false, false},
      {"RestartKestrun", [](ContainerClient& c) { return c.restartKestrun(); }, kNoData, true, false, false},
      {"IsOfflineMode", [](ContainerClient& c) { return c.isOfflineMode(); }, kNoData, false, false, false},
      {"IsVOVVisible", [](ContainerClient& c) { return c.IsVOVVisible(); }, kNoData, false, false, false},
      {"DoSelfUpdate", [&](ContainerClient& c) { return c.doSelfUpdate(update); },
       "<?xml version=\"1.0\"?><SelfUpdateData><arguments><argument><key>k</key><value>v</value></argument>"
       "</arguments></SelfUpdateData>",
       false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // Only the first reply may give true. "TRUE" differs in case, "true " has a trailing space,
    // and "" and "1" must not be taken as success either.
    for (const char* reply : {"true", "TRUE", "true ", "", "1"}) {
      // Clears the list before each run, so that after five replies it holds one message, the one
      // answered with "1". Without it OnlySent() would find five.
      FakeHost::Get().Reset();
      Answer(reply);
      EXPECT_EQ(c.run(client), std::string(reply) == "true") << reply;
    }
    const MessageObject sent = OnlySent();
    EXPECT_EQ(sent.message, c.message);
    EXPECT_EQ(sent.targetType, "Applet");
    EXPECT_EQ(sent.targetID, c.alternate ? "Alt_Container" : "Q7Container_BL");
    EXPECT_EQ(sent.targetVersion, "1.0");
    EXPECT_EQ(sent.targetInstanceID, "");
    EXPECT_EQ(sent.sourceID, "Tessaly_BL");
    EXPECT_EQ(sent.sourceVersion, "1.0");
    EXPECT_EQ(sent.sourceInstanceID, "inst-9");
    EXPECT_EQ(sent.requestID, "");
    EXPECT_EQ(sent.isAsync, c.async);
    EXPECT_EQ(sent.mainThread, c.mainThread);
    EXPECT_TRUE(sent.enableLog);
    // ShowWaitingSpinner really sends an empty payload, so its row is compared although the text
    // is empty.
    if (!c.payload.empty() || std::string(c.message) == "ShowWaitingSpinner") {
      EXPECT_EQ(sent.xmlData, c.payload);
    }
  }
  // Covers the last run only, as Reset() comes before each one.
  EXPECT_TRUE(FakeHost::Get().Logs().empty());
}

// The receivers start out with foreign values or defaults, so finding the client's identity in
// them shows that the call overwrote the caller's own record.
TEST_F(ContainerClientTest, RecordsWithAReceiverAreAddressedBackToThisApplet) {
  Answer("true");
  StatusBarData statusBar;
  statusBar.receiver = {"Other", "9", "x"};
  AlertData alert;
  alert.receiver.id = "Tessaly_UI";
  AlertWithListData listAlert;
  TrayNotificationData tray;
  tray.receiver = {"Other", "", ""};
  client.showStatusBar(statusBar);
  client.showAlert(alert, false);
  client.ShowContinueOfflineBar(alert);
  client.showAlertWithList(listAlert);
  // Passing false does not keep the old receiver: the client's fillReceiverInfo is always true, so
  // "Other" is still replaced.
  client.showTrayNotification(tray, false);
  for (const ActionReceiverClientInfo* receiver :
       {&statusBar.receiver, &alert.receiver, &listAlert.receiver, &tray.receiver}) {
    EXPECT_EQ(receiver->id, "Tessaly_BL");
    EXPECT_EQ(receiver->version, "1.0");
    EXPECT_EQ(receiver->instanceId, "inst-9");
  }
  // Messages stand in call order, so index 2 is ShowContinueOfflineBar. The XML is made after the
  // calls, from records already filled, and a match shows that the receiver was set before the
  // record was written out.
  const auto sent = FakeHost::Get().Sent();
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[0].xmlData, statusBar.toXmlString());
  EXPECT_EQ(sent[1].xmlData, alert.toXmlString());
  EXPECT_EQ(sent[3].xmlData, listAlert.toXmlString());
  EXPECT_EQ(sent[4].xmlData, tray.toXmlString());
}

TEST_F(ContainerClientTest, TargetsFollowTheClientsInfo) {
  // No alternate target here, and an explicit target type in place of the default one.
  ContainerClient plain({"Tessaly_BL", "1.0", "i", "Q7Container_UINative", "", "1.0", "Container"}, &gateway);
  AlertData alert;
  // This call and enableQuit ask for the alternate container. With none configured, both must fall
  // back to the default target.
  plain.showAlert(alert, true);
  plain.enableQuit();
  plain.ShowReLaunchDialog();
  for (const MessageObject& sent : FakeHost::Get().Sent()) {
    EXPECT_EQ(sent.targetID, "Q7Container_UINative") << sent.message;
    EXPECT_EQ(sent.targetType, "Container") << sent.message;
  }
  // Guards the loop above, which would pass without checking anything if no message had been sent.
  EXPECT_EQ(FakeHost::Get().Sent().size(), 3u);
}

// Covers results that are not a plain comparison with "true". showPII is false for one exact text
// only, so the same text with a trailing space gives true. The jump result takes leading digits:
// "12abc" gives 12, "-3" gives -3 and "ok" gives 0.
TEST_F(ContainerClientTest, AnswersThatAreNotTrueOrFalse) {
  static const struct {
    const char* reply;
    bool pii;
    int32_t jump;
  } cases[] = {{"PII_ShowingNow", false, 0},
               {"PII_ShowingNow ", true, 0},
               {"", true, 0},
               {"ok", true, 0},
               {"-3", true, -3},
               {"12abc", true, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    Answer(c.reply);
    EXPECT_EQ(client.showPII(), c.pii);
    QAUJumpUrlData jump;
    EXPECT_EQ(client.openQAUJumpUrl(jump), c.jump);
    EXPECT_EQ(client.launchQAUJumpUrl("https://id.example/page?a=1"), c.reply);
  }
  // Drops the 18 messages of the loop, three for each of six replies, so that the indexes below
  // start at the next call.
  FakeHost::Get().Reset();
  Answer("7");
  QAUJumpUrlData jump;
  jump.clientId = "abc";
  jump.proxyPassword = "secret";
  client.openQAUJumpUrl(jump);
  client.launchQAUJumpUrl("https://id.example/page");
  client.showPII();
  const auto sent = FakeHost::Get().Sent();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].message, "OpenQAUJumpURL");
  EXPECT_EQ(sent[0].xmlData, ContainerDocuments::JumpUrlDocument(jump));
  EXPECT_FALSE(sent[0].isAsync);
  // The request carries the proxy password: the host is asked not to log it.
  EXPECT_FALSE(sent[0].enableLog);
  EXPECT_EQ(sent[1].message, "LaunchQAUJumpURL");
  EXPECT_EQ(sent[1].xmlData, "https://id.example/page");
  EXPECT_EQ(sent[2].message, "showPII");
  EXPECT_EQ(sent[2].xmlData, kNoData);
}

TEST_F(ContainerClientTest, QueriesWithOutputs) {
  Answer("<profile/>");
  // The stale text shows that the output is replaced by the reply, also when that reply is empty,
  // as checked further down.
  std::string profile = "stale";
  EXPECT_TRUE(client.getProfileDataXml(profile));
  EXPECT_EQ(profile, "<profile/>");
  EXPECT_EQ(FakeHost::Get().Sent().back().message, "GetUserProfileXml");
  EXPECT_EQ(FakeHost::Get().Sent().back().xmlData, "");
  Answer("");
  EXPECT_FALSE(client.getProfileDataXml(profile));
  EXPECT_EQ(profile, "");

  std::string config = "kept";
  // The empty reply is still scripted here. Unlike the profile query, this one leaves its output
  // alone on failure, so callers can preset a fallback.
  EXPECT_FALSE(client.getConfigParams("<req/>", config));
  EXPECT_EQ(config, "kept");
  Answer("<config>1</config>");
  EXPECT_TRUE(client.getConfigParams("<req/>", config));
  EXPECT_EQ(config, "<config>1</config>");
  EXPECT_EQ(FakeHost::Get().Sent().back().message, "GetConfigParams");
  EXPECT_EQ(FakeHost::Get().Sent().back().xmlData, "<req/>");

  ProxyCredentials credentials{"old", "old-secret"};
  Answer(
      "<proxy-preferences><proxy-user>u</proxy-user><proxy-password>pw</proxy-password></proxy-preferences>");
  EXPECT_TRUE(client.getProxyCredentials(credentials));
  EXPECT_EQ(credentials.user, "u");
  EXPECT_EQ(credentials.password, "pw");
  const MessageObject request = FakeHost::Get().Sent().back();
  EXPECT_EQ(request.message, "GetProxyCredentials");
  EXPECT_EQ(request.xmlData, kNoData);
  EXPECT_FALSE(request.isAsync);
  EXPECT_FALSE(request.enableLog);
  // Both replies fail to parse as XML, and the values read by the successful call before must
  // survive.
  for (const char* bad : {"", "x"}) {
    Answer(bad);
    EXPECT_FALSE(client.getProxyCredentials(credentials)) << bad;
    EXPECT_EQ(credentials.user, "u");
    EXPECT_EQ(credentials.password, "pw");
  }

  // Makes the two commands below the only messages, so their positions are fixed.
  FakeHost::Get().Reset();
  client.doHostFileSanityCheckAndShowErrorIfAny("<hosts/>");
  client.removeHostFileIssueUIBar();
  const auto sent = FakeHost::Get().Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].message, "DoHostFileSanityCheckAndShowErrorIfAny");
  EXPECT_EQ(sent[0].xmlData, "<hosts/>");
  EXPECT_TRUE(sent[0].isAsync);
  EXPECT_EQ(sent[1].message, "RemoveHostFileIssueUIBar");
  EXPECT_EQ(sent[1].xmlData, "");
  EXPECT_TRUE(FakeHost::Get().Logs().empty());
}

// A null reply and a missing gateway must look the same to the caller: each command behaves as if
// the reply were "".
TEST_F(ContainerClientTest, WithoutHostOrReplyEveryCommandFails) {
  NoAnswer();
  ContainerClient noHost({"Tessaly_BL", "1.0", "i", "Q7Container_BL", "", "1.0", ""}, nullptr);
  for (ContainerClient* c : {&client, &noHost}) {
    EXPECT_FALSE(c->hideStatusBar());
    // True even without an answer, since only the exact text "PII_ShowingNow" gives false.
    EXPECT_TRUE(c->showPII());
    QAUJumpUrlData jump;
    EXPECT_EQ(c->openQAUJumpUrl(jump), 0);
    EXPECT_EQ(c->launchQAUJumpUrl("u"), "");
    std::string profile = "x";
    EXPECT_FALSE(c->getProfileDataXml(profile));
    // The profile is cleared on failure, while the credentials and the config below keep their old
    // values.
    EXPECT_EQ(profile, "");
    ProxyCredentials credentials{"a", "b"};
    EXPECT_FALSE(c->getProxyCredentials(credentials));
    EXPECT_EQ(credentials.user, "a");
    std::string config = "c";
    EXPECT_FALSE(c->getConfigParams("r", config));
    EXPECT_EQ(config, "c");
  }
}

}  // namespace
