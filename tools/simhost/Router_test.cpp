/*
 * Checks the router with its standard peers in place: which peer a target reaches, how scripted
 * answers override peers, which peers can be replaced, and how settings are passed on. Each test
 * gets a fresh router over its own temporary folder. Most checks send a message built by To()
 * through route() and compare the answer's text, its unknown flag and the name of who answered.
 */
#include "Router.h"

#include <gtest/gtest.h>

#include <set>

#include "peers/PlaceholderPeer.h"
#include "testsupport/TempDir.h"

namespace simhost {
namespace {

// Leaves the source fields and the flags at their defaults; the router itself chooses by target
// type, target id and message name.
Message To(const std::string& type, const std::string& id, const std::string& name,
           const std::string& payload = "") {
  Message m;
  m.targetType = type;
  m.targetID = id;
  m.message = name;
  m.xmlData = payload;
  return m;
}

class SimhostRouterTest : public ::testing::Test {
 protected:
  // Declared before router_, so the folder exists when the router is built over its path and
  // outlives the router on teardown.
  tessaly::testing::TempDir dir_;
  Router router_{dir_.path(), "Q7Container_BL"};
};

TEST_F(SimhostRouterTest, TargetTypeAndIdChooseThePeer) {
  static const struct {
    const char* type;
    const char* id;
    const char* name;
    const char* reply;
    const char* by;
    // Rows that leave out the last value expect an answer the peer knows.
    bool unknown = false;
  } cases[] = {
      {"Core", "", "IsOnline", "true", "Core"},
      {"Container", "", "HideStatusBar", "true", "Q7Container_BL"},
      {"Applet", "Q7Container_BL", "IsPanelMasked", "false", "Q7Container_BL"},
      {"Applet", "Q7Container_UINative", "ShowReLaunchDialog", "true", "Q7Container_UINative"},
      {"ProcessExe", "", "Anything", "", "ProcessExe", true},
      {"Applet", "Tessaly_UI", "INIT", "Success", "Tessaly_UI"},
      {"Applet", "LocManager_CoreExt", "LocalizeData", "", "LocManager_CoreExt"},
      {"Applet", "Analytics_CoreExt", "vovc.analytics.rqx.sendEvent", "Success", "Analytics_CoreExt"},
      {"Applet", "TrayNotificationManager_CoreExt", "Show", "", "TrayNotificationManager_CoreExt", true},
      {"Applet", "TrayNotificationManager_CoreExt", "ShowTrayNotification", "Success",
       "TrayNotificationManager_CoreExt"},
      {"Applet", "NoSuchApplet", "X", "", "nobody", true},
      {"Core", "", "NoSuchCommand", "", "Core", true},
      {"Container", "", "NoSuchCommand", "", "Q7Container_BL", true},
      {"CmdCtr", "", "NoSuchCommand", "", "CmdCtr", true},
      {"CmdCtr", "NoSuchEndpoint", "X", "", "CmdCtr->NoSuchEndpoint", true},
      {"Applet", "Q7Prefs_CoreExt", "NoSuchCommand", "", "Q7Prefs_CoreExt", true},
      {"CmdCtr", "", "launchAppEx", "1", "CmdCtr"},
      {"CmdCtr", "KEST", "sync.in.request.job.getstatus", "", "CmdCtr->KEST"},
      {"CmdCtr", "KEST", "sync.in.request.job.sing", "", "CmdCtr->KEST", true},
      {"Applet", "WQMEngine", "RegisterObservers", "Failure", "WQMEngine"},
      {"CmdCtr", "Broadcast", "vntproduct.files.updateCloudsList", "", "CmdCtr->Broadcast"},
  };
  // An absent id reads differently by route: under "Applet" the answer comes from "nobody", under
  // "CmdCtr" from "CmdCtr->NoSuchEndpoint". Both are unknown, and neither counts as a routing
  // problem.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + ":" + c.id + " " + c.name);
    Router::Routed routed = router_.route(To(c.type, c.id, c.name));
    EXPECT_EQ(routed.answer.text, c.reply);
    EXPECT_EQ(routed.by, c.by);
    EXPECT_EQ(routed.answer.unknown, c.unknown);
    EXPECT_EQ(routed.problem, "");
  }
}

TEST_F(SimhostRouterTest, AnUnknownTargetTypeIsAProblem) {
  // The id names an existing peer, so the type alone causes the problem. "applet" shows that types
  // are compared with case.
  for (const char* type : {"Invalid", "", "applet"}) {
    Router::Routed routed = router_.route(To(type, "Tessaly_UI", "INIT"));
    EXPECT_NE(routed.problem, "") << type;
    EXPECT_EQ(routed.answer.text, "");
  }
}

TEST_F(SimhostRouterTest, ScriptedAnswersComeFirstAndTheLatestWins) {
  Target ui;
  ASSERT_TRUE(Target::Parse("Applet:Tessaly_UI", ui));
  Target anyCore;
  ASSERT_TRUE(Target::Parse("Core", anyCore));
  router_.script(ui, "INIT", Built("first"));
  router_.script(ui, "INIT", Built("second"));
  router_.script(anyCore, "IsOnline", Constant("false"));

  EXPECT_EQ(router_.route(To("Applet", "Tessaly_UI", "INIT")).answer.text, "second");
  EXPECT_EQ(router_.route(To("Applet", "Tessaly_UI", "INIT")).by, "script");
  // The script covers one name at one target. OTHER falls through to the UI peer and INIT for the
  // container to the container peer, and neither knows it.
  EXPECT_TRUE(router_.route(To("Applet", "Tessaly_UI", "OTHER")).answer.unknown);
  EXPECT_TRUE(router_.route(To("Applet", "Q7Container_BL", "INIT")).answer.unknown);
  EXPECT_EQ(router_.route(To("Core", "", "IsOnline")).answer.text, "false");
}

TEST_F(SimhostRouterTest, APeerReplacesAPlaceholderButNotAStandardPeer) {
  // The router keeps no pointer of its own to the UI peer, so that one can be replaced.
  EXPECT_TRUE(router_.addPeer(
      std::make_unique<PlaceholderPeer>("Tessaly_UI", "Replaced", std::set<std::string>{"INIT"})));
  EXPECT_EQ(router_.route(To("Applet", "Tessaly_UI", "INIT")).answer.text, "Replaced");
  for (const char* id : {"Core", "CmdCtr", "Q7Prefs_CoreExt", "KEST", "LocManager_CoreExt"}) {
    EXPECT_FALSE(router_.addPeer(std::make_unique<PlaceholderPeer>(id, "Replaced", std::set<std::string>{})))
        << id;
  }
  // The original answers show that the refused peers changed nothing.
  EXPECT_EQ(router_.route(To("Core", "", "IsOnline")).answer.text, "true");
  EXPECT_EQ(router_.route(To("CmdCtr", "", "launchAppEx")).answer.text, "1");
  // The router's own pointer and the peer list must still lead to the same object.
  EXPECT_EQ(&router_.prefs(), router_.find("Q7Prefs_CoreExt"));
}

TEST_F(SimhostRouterTest, SettingsReachThePeersThatKnowThem) {
  std::string error;
  EXPECT_TRUE(router_.configure("online", "false", error));
  EXPECT_EQ(error, "");
  EXPECT_EQ(router_.route(To("Core", "", "IsOnline")).answer.text, "false");
  EXPECT_TRUE(router_.configure("panel-masked", "true", error));
  EXPECT_EQ(router_.route(To("Applet", "Q7Container_BL", "IsPanelMasked")).answer.text, "true");
  // True means only that a peer knows the setting. That the value was refused shows in `error`, so
  // a caller has to look at both.
  EXPECT_TRUE(router_.configure("online", "maybe", error));
  EXPECT_NE(error, "");
  // The router does not reset `error` before asking the peers, so the caller clears the old text.
  error.clear();
  EXPECT_FALSE(router_.configure("no-such-setting", "1", error));
}

}  // namespace
}  // namespace simhost
