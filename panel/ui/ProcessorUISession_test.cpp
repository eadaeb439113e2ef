#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/prefs/PreferencesTestSupport_test.h"
#include "panel/ui/UISessionTestAccess_test.h"
#include "store/cloud/CloudProperties.h"
#include "testsupport/FakeClock.h"

namespace {

using Access = UISessionTestAccess;

constexpr char kDeclaration[] = "<?xml version=\"1.0\"?>";

// A started processor with a store, a user and the public cloud active; the
// UI applet's "Init" and "OnUIQuit" come from the UI applet itself.
class UISessionTest : public PreferencesTest {
 protected:
  std::string Init(const std::string& payload) { return deliverMessage("Init", payload); }
  std::string Quit(const std::string& instanceId) { return deliverMessage("OnUIQuit", instanceId); }

  // The job requests' bounded waits for the engine run on it.
  tessaly::testing::FakeClock clock;
  tessaly::testing::ScopedClock useClock{clock};
};

TEST_F(UISessionTest, InitSendsTheInitialViewToTheUIAndRepliesSuccess) {
  ASSERT_EQ("Success", Init("<data><uiInstanceID>UI-1</uiInstanceID></data>"));
  const auto inits = sentNamed("INIT");
  ASSERT_EQ(1u, inits.size());
  EXPECT_EQ("Applet", inits[0].targetType);
  EXPECT_EQ("Tessaly_UI", inits[0].targetID);
  EXPECT_EQ("1.0", inits[0].targetVersion);
  EXPECT_FALSE(inits[0].isAsync);
  EXPECT_EQ(std::string(kDeclaration) + "<data><selectedCloudId>" + kPublicCloudId +
                "</selectedCloudId><syncPreference>off</syncPreference><screens></screens></data>",
            inits[0].xmlData);
  EXPECT_TRUE(processor->isUIInitialized());
  EXPECT_TRUE(processor->isViewCreatedForInstance("UI-1"));
}

TEST_F(UISessionTest, InitWithAPayloadThatIsNotXmlIsAnErrorAndChangesNothing) {
  EXPECT_EQ("<error/>", Init("not xml <"));
  EXPECT_TRUE(sentNamed("INIT").empty());
  EXPECT_FALSE(processor->isUIInitialized());
  EXPECT_FALSE(processor->isViewCreatedForInstance(""));
}

TEST_F(UISessionTest, TheWaitForTheActiveCloudIsReportedOnlyForAnUnmaskedPanelWithPrivateClouds) {
  ListPrivateClouds();
  struct Case {
    bool masked, privateClouds, quitSeen, creationPending;
    const char* element;  // "" for no element
    bool quitSeenAfter;
  } cases[] = {
      {false, true, true, true,
       "<isWaitingForUpdateActiveCloudCompleted>true</isWaitingForUpdateActiveCloudCompleted>", false},
      {false, true, true, false,
       "<isWaitingForUpdateActiveCloudCompleted>false</isWaitingForUpdateActiveCloudCompleted>", false},
      {false, true, false, true,
       "<isWaitingForUpdateActiveCloudCompleted>false</isWaitingForUpdateActiveCloudCompleted>", false},
      {true, true, true, true, "", true},
      {false, false, true, true, "", true},
  };
  for (const Case& c : cases) {
    Access::signIn(*processor).panelMasked = c.masked;
    Access::signIn(*processor).privateCloudsEnabled = c.privateClouds;
    Access::ui(*processor).uiQuitSeen = c.quitSeen;
    Access::jobs(*processor).jobCreationPending = c.creationPending;
    const std::string payload = Access::InitUI(*processor);
    EXPECT_EQ(std::string(kDeclaration) + "<data>" + c.element + "<selectedCloudId>" + kPublicCloudId +
                  "</selectedCloudId><syncPreference>off</syncPreference><screens></screens></data>",
              payload)
        << c.masked << c.privateClouds << c.quitSeen << c.creationPending;
    EXPECT_EQ(c.quitSeenAfter, Access::ui(*processor).uiQuitSeen.load());
  }
}

TEST_F(UISessionTest, TheSyncPreferenceIsOnWhenAnyCloudIsOnElsePausedWhenAnyIsPaused) {
  ListPrivateClouds();
  struct Case {
    const char *a, *b, *expected;
  } cases[] = {
      {"paused", "on", "on"},      {"on", "paused", "on"}, {"off", "paused", "paused"},
      {"paused", "off", "paused"}, {"off", "off", "off"},
  };
  std::string folderA = home.path() + "/A", folderB = home.path() + "/B";
  AddCloud("cloud-a", "A", folderA, "off");
  AddCloud("cloud-b", "B", folderB, "off");
  for (const Case& c : cases) {
    // The payload reloads the preferences from the store.
    FileSyncDataManager* store = processor->getFileSyncDataManager();
    ASSERT_TRUE(store->setCurrentUserSyncStatusForCloudID("cloud-a", c.a));
    ASSERT_TRUE(store->setCurrentUserSyncStatusForCloudID("cloud-b", c.b));
    EXPECT_EQ(c.expected, XmlQuery(Access::InitUI(*processor), "/data/syncPreference")) << c.a << " " << c.b;
  }
}

TEST_F(UISessionTest, ServerTextsInTheInitialViewAreEscaped) {
  const std::string data =
      "<feature-data><grv-response><status>200</status><payload>[{\"id\": \"a&b<\\\"c\", \"etag\": \"1\", "
      "\"name\": \"A&B<\", \"private\": true}]</payload></grv-response></feature-data>";
  ASSERT_EQ("Success",
            deliverMessage("UserContextData",
                           "<userContext><feature-response><feature-entry id=\"ovd.fw.ovePrivate\" "
                           "state=\"ENABLED\"><data><![CDATA[" +
                               data + "]]></data></feature-entry></feature-response></userContext>"));
  processor->setUserPreferenceActiveCloud("a&b<\"c", "A&B<");
  const std::string payload = Access::InitUI(*processor);
  EXPECT_NE(std::string::npos, payload.find("<selectedCloudId>a&amp;b&lt;\"c</selectedCloudId>")) << payload;
  EXPECT_EQ("a&b<\"c", XmlQuery(payload, "/data/selectedCloudId"));
}

TEST_F(UISessionTest, InstanceIdsAreAddedByInitAndRemovedOnlyByTheirOwnQuit) {
  ASSERT_EQ("Success", Init("<data/>"));
  EXPECT_TRUE(processor->isViewCreatedForInstance(""));
  ASSERT_EQ("Success", Init("<data><uiInstanceID>UI-1</uiInstanceID></data>"));
  ASSERT_EQ("Success", Init("<data><uiInstanceID>UI-2</uiInstanceID></data>"));
  ASSERT_EQ("Success", deliverMessage("ShowView", "<data><isvisible>1</isvisible></data>"));

  ASSERT_EQ("Success", Quit("UI-1"));
  EXPECT_FALSE(processor->isViewCreatedForInstance("UI-1"));
  EXPECT_TRUE(processor->isViewCreatedForInstance("UI-2"));
  // The session flags are the panel's, not one instance's.
  EXPECT_FALSE(processor->isUIInitialized());
  EXPECT_FALSE(Access::ui(*processor).panelVisible);

  ASSERT_EQ("Success", Quit("unknown"));
  EXPECT_TRUE(processor->isViewCreatedForInstance("UI-2"));
  ASSERT_EQ("Success", Quit(""));
  EXPECT_FALSE(processor->isViewCreatedForInstance(""));
}

TEST_F(UISessionTest, AUIThatQuitsWhileItsViewIsSentLeavesNoSessionBehind) {
  FakeHost::Get().SetScript([this](const MessageObject& message) {
    if (message.message == "INIT") {
      EXPECT_TRUE(processor->isUIInitialized());
      EXPECT_TRUE(processor->isViewCreatedForInstance("UI-1"));
      EXPECT_EQ("Success", Quit("UI-1"));
    }
    return FakeHost::Reply{""};
  });
  ASSERT_EQ("Success", Init("<data><uiInstanceID>UI-1</uiInstanceID></data>"));
  EXPECT_FALSE(processor->isUIInitialized());
  EXPECT_FALSE(processor->isViewCreatedForInstance("UI-1"));
}

TEST_F(UISessionTest, InitForgetsTheDialogsAndViewsOfTheLastSessionAndResendsErrors) {
  Access::setDialogShown(*processor, kPublicCloudId, true);
  Access::setLastViewSent(*processor, kPublicCloudId, {8, 100, 50});
  Access::globalErrorShown(*processor) = true;
  Access::view(*processor).setPinStatus(true);
  ASSERT_EQ("Success", Init("<data><uiInstanceID>UI-1</uiInstanceID></data>"));

  EXPECT_EQ(0, Access::dialogsShown(*processor, kPublicCloudId));
  const LastViewSent view = Access::lastViewSent(*processor).at(kPublicCloudId);
  EXPECT_EQ(0, view.viewState);
  EXPECT_EQ(0, view.totalSpace);
  EXPECT_EQ(0, view.usedSpace);

  const auto screens = sentNamed("ShowGlobalErrorScreen");
  ASSERT_EQ(1u, screens.size());
  EXPECT_EQ("Tessaly_UI", screens[0].targetID);
  EXPECT_TRUE(screens[0].isAsync);
  EXPECT_EQ(std::string(kDeclaration) + "<message><data>Initialization Error</data></message>",
            screens[0].xmlData);
  const auto icons = sentNamed("ChangeNotificationIcon");
  ASSERT_EQ(1u, icons.size());
  EXPECT_EQ("syncerror", XmlQuery(icons[0].xmlData, "//iconType"));
}

TEST_F(UISessionTest, QuitHidesTheStatusBarAndForgetsTheViewsSent) {
  ASSERT_EQ("Success", Init("<data><uiInstanceID>UI-1</uiInstanceID></data>"));
  Access::view(*processor).setStatusBarShown(true);
  Access::setDialogShown(*processor, kPublicCloudId, true);
  Access::setLastViewSent(*processor, kPublicCloudId, {8, 100, 50});
  FakeHost::Get().Reset();
  Script();

  ASSERT_EQ("Success", Quit("UI-1"));
  EXPECT_EQ(1u, sentNamed("HideStatusBar").size());
  EXPECT_FALSE(Access::view(*processor).statusBarShown());
  EXPECT_TRUE(Access::ui(*processor).uiQuitSeen);
  EXPECT_TRUE(Access::view(*processor).offlineNoticeOnGetStatus());
  EXPECT_EQ(0, Access::dialogsShown(*processor, kPublicCloudId));
  EXPECT_EQ(0, Access::lastViewSent(*processor).at(kPublicCloudId).viewState);
  EXPECT_EQ(OL_STATE_UNDEFINED, processor->getDisplayData().cloudDisplayMap.get(kPublicCloudId).viewState);

  // The next view consumes the quit.
  Access::signIn(*processor).privateCloudsEnabled = true;
  Init("<data/>");
  EXPECT_FALSE(Access::ui(*processor).uiQuitSeen);
}

TEST_F(UISessionTest, QuitWithThePanelDisabledForgetsTheActiveCloudsView) {
  Access::signIn(*processor).panelEnabled = false;
  Access::setLastViewSent(*processor, kPublicCloudId, {8, 100, 50});
  ASSERT_EQ("Success", Quit("UI-1"));
  EXPECT_EQ(0, Access::lastViewSent(*processor).at(kPublicCloudId).totalSpace);
}

TEST_F(UISessionTest, QuitPausesTheActiveCloudOnlyWhenTheOptimisationIsOffAndSyncIsOn) {
  struct Case {
    const char* optimisation;
    const char* preference;
    bool hasJob;
    const char* preferenceAfter;
    bool disableSent;
  } cases[] = {
      {"off", "on", true, "paused", true},      {"off", "on", false, "paused", false},
      {"off", "paused", true, "paused", false}, {"off", "off", true, "off", false},
      {"on", "on", true, "on", false},          {"", "on", true, "on", false},
  };
  for (const Case& c : cases) {
    Store("MirlOptimisationPref", c.optimisation);
    processor->getPreferencesData().setSyncPreference(kPublicCloudId, c.preference);
    if (c.hasJob) {
      Access::setJob(*processor, kPublicCloudId, "on");
    } else {
      Access::eraseJob(*processor, kPublicCloudId);
    }
    FakeHost::Get().Reset();
    Script();
    ASSERT_EQ("Success", Quit("UI-1"));
    EXPECT_EQ(c.preferenceAfter, processor->getPreferencesData().syncPreference(kPublicCloudId))
        << c.optimisation << " " << c.preference << " " << c.hasJob;
    const auto disables = sentNamed("sync.in.request.job.disable");
    EXPECT_EQ(c.disableSent ? 1u : 0u, disables.size()) << c.optimisation << " " << c.preference;
    if (c.hasJob) {
      EXPECT_EQ(c.disableSent ? "paused" : "on", Access::job(*processor, kPublicCloudId));
    }
  }
}

TEST_F(UISessionTest, OnlyAVisibilityOfExactlyOneShowsThePanelAndEveryChangeGoesToTheParent) {
  struct Case {
    const char* payload;
    bool visible;
  } cases[] = {
      {"<data><isvisible>1</isvisible></data>", true},
      {"<data><isvisible>true</isvisible></data>", false},
      {"<data><isvisible>0</isvisible></data>", false},
      {"<data/>", false},
      {"not xml", false},
  };
  for (const Case& c : cases) {
    Access::ui(*processor).panelVisible = !c.visible;
    FakeHost::Get().Reset();
    ASSERT_EQ("Success", deliverMessage("ShowView", c.payload));
    EXPECT_EQ(c.visible, Access::ui(*processor).panelVisible.load()) << c.payload;
    const auto forwarded = sentNamed("ShowView");
    ASSERT_EQ(1u, forwarded.size()) << c.payload;
    EXPECT_EQ(c.payload, forwarded[0].xmlData);
    EXPECT_TRUE(forwarded[0].isAsync);
  }
}

}  // namespace
