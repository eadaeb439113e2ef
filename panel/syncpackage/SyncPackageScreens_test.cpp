/*
 * Checks the screens, badges, stored state and messages of SyncPackageScreens against fakes that
 * write down what they are asked to do. Most tests feed a step report through
 * finalizeSyncWorkflow(), then compare the recorded sends and calls with a table, with payloads
 * flattened to short "name=value" strings. The flags of the fake decide whether the UI runs and
 * the panel is visible, and are switched within a test. The last tests go through the real
 * processor and a fake host, to check the replies and what reaches the log.
 */
#include "panel/syncpackage/SyncPackageScreens.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "applet/records/NotificationIconData.h"
#include "applet/runtime/AppletLog.h"
#include "panel/core/ProcessorTestSupport.h"
#include "sync/view/DisplayData.h"
#include "testsupport/FakeHost.h"
#include "utils/xml/XMLParser2.h"

namespace {

// What one send carried.
struct Sent {
  // Only the applet ID for sendToApplet(), but "ID/type" for sendMessage(), where the type is part
  // of what is checked.
  std::string target;
  std::string message;
  std::string payload;
  bool async;
};

// Answers version queries from fixed data and writes each query into the list of the services that
// opened it, so that session openings and queries appear in one order.
class FakeProducts : public InstalledProductQueries {
 public:
  FakeProducts(std::vector<std::string> versions, std::map<std::string, std::string> builds,
               std::vector<std::string>& calls)
      : versions(std::move(versions)), builds(std::move(builds)), calls(calls) {}
  std::vector<std::string> versionsInstalledInLanguage(const std::string& code, const std::string& language,
                                                       const std::string& platform) override {
    // The separators keep an empty argument visible: a query for any language is recorded as
    // "versions KEST||osx10".
    calls.push_back("versions " + code + "|" + language + "|" + platform);
    return versions;
  }
  std::string getInstalledBuildVersion(const std::string& code, const std::string& version,
                                       const std::string& platform) override {
    calls.push_back("build " + code + "|" + version + "|" + platform);
    // A version without an entry answers with an empty build, the case of an installed version
    // whose build is not known.
    const auto found = builds.find(version);
    return found == builds.end() ? std::string() : found->second;
  }

 private:
  std::vector<std::string> versions;
  std::map<std::string, std::string> builds;
  // A reference to the list of the services, which therefore must outlive each session.
  std::vector<std::string>& calls;
};

// Keeps two records: `sent` for messages and `calls` for other requests to the container or the
// database. The order within each is kept, but not the order between them.
class FakeSyncPackageServices : public SyncPackageServices {
 public:
  FakeSyncPackageServices() {
    texts.checkingForUpdate = "Checking";
    texts.updateOVComponentsHeader = "Update ready";
    texts.updateNow = "Update now";
    texts.updateOVComponentsProgressHeader = "Updating";
    texts.updateOVComponentsProgressDesc = "Please wait";
    texts.updateOVComponentsErrorHeader = "Update failed";
    // No space at the end: the code under test puts one between this text and the error code.
    texts.errorCode = "Error code:";
    texts.learnMore = "Learn more";
    texts.learnMoreLink = "https://help.example/sync-package";
    texts.progressPercentage = "{0}%";
  }
  const DisplayData& displayData() override { return texts; }
  void freezePanel() override { calls.push_back("freeze"); }
  void unFreezePanel() override { calls.push_back("unfreeze"); }
  bool panelVisible() override { return visible; }
  bool uiInitialized() override { return uiStarted; }
  std::string activeCloudId() override { return activeCloud; }
  void openSyncFolder(const std::string& cloudId) override { calls.push_back("folder " + cloudId); }
  // The applet version is not recorded, so no test in this file checks it through this fake.
  std::string sendToApplet(const std::string& targetId, const std::string&, const std::string& message,
                           const std::string& payload, bool async) override {
    sent.push_back({targetId, message, payload, async});
    return "";
  }
  std::string sendMessage(MessageObject& message) override {
    sent.push_back(
        {message.targetID + "/" + message.targetType, message.message, message.xmlData, message.isAsync});
    return "reply";
  }
  void changeNotificationIcon(NotificationIconData& icon) override {
    // Recorded as a number, since the icon types are constants; the expected strings below are
    // built from the same constants.
    calls.push_back("icon " + std::to_string(icon.iconType));
  }
  void launchJumpUrl(const std::string& url) override { calls.push_back("jump " + url); }
  void showProxyDialog() override { calls.push_back("proxy"); }
  std::unique_ptr<InstalledProductQueries> openInstalledProducts() override {
    // One entry per opened session, which lets a test count them.
    calls.push_back("session");
    return std::make_unique<FakeProducts>(versions, builds, calls);
  }

  // The sends named `message`.
  std::vector<Sent> sentNamed(const std::string& message) const {
    std::vector<Sent> named;
    for (const Sent& one : sent) {
      if (one.message == message) named.push_back(one);
    }
    return named;
  }

  DisplayData texts;
  std::vector<std::string> calls;
  std::vector<Sent> sent;
  bool visible = false;
  bool uiStarted = true;
  std::string activeCloud;
  std::vector<std::string> versions;
  std::map<std::string, std::string> builds;
};

// The root's children of `xml` as "name=value" joined by "|".
std::string Elements(const std::string& xml) {
  // Gives for example "type=showBadge|shouldShow=true". Order and absence of elements are visible
  // in the string, so one comparison also shows that no extra element was written.
  YarrowUtils::XMLParser2 document;
  if (!document.initWithXMLString(xml)) return "<not xml>";
  int count = 0;
  // Selects the children of the root whatever the root is called, which lets the helper serve
  // screens, pins and requests alike.
  const YarrowUtils::XMLParser2::NodeList nodes = document.getNodeListForXQuery("/*/*", &count);
  std::string out;
  for (int i = 0; i < count; ++i) {
    std::string tag;
    std::string value;
    document.getNodeTag(nodes[i], tag);
    document.getNodeValueAtIndexFromNodeList(nodes, i, value);
    out += (i == 0 ? "" : "|") + tag + "=" + value;
  }
  return out;
}

// Always asks for the freeze, so a report built here starts its recorded calls with "freeze".
// `extra` is inserted as raw XML after the event type, for the progress or the error code.
std::string Finalize(const std::string& eventType, const std::string& selfUpdate,
                     const std::string& extra = "") {
  return "<data><freezepanel>true</freezepanel><selfupdate>" + selfUpdate + "</selfupdate><eventType>" +
         eventType + "</eventType>" + extra + "</data>";
}

class SyncPackageScreensTest : public ::testing::Test {
 protected:
  // Without the map every event type would be refused and no screen built.
  SyncPackageScreensTest() { screens.initializeSyncPackageStateMapper(); }

  // The pin messages sent, as "type=...|shouldShow=...".
  std::vector<std::string> pins() const {
    std::vector<std::string> out;
    for (const Sent& pin : services.sentNamed("SetPinStatus")) out.push_back(Elements(pin.payload));
    return out;
  }
  // Checks in passing that each screen went to the UI applet and was sent synchronously, so the
  // tests need to compare only the contents.
  std::vector<std::string> screensSent() const {
    std::vector<std::string> out;
    for (const Sent& screen : services.sentNamed("ShowSyncPackageInstallUpdateErrorScreen")) {
      EXPECT_EQ(screen.target, "Tessaly_UI");
      EXPECT_FALSE(screen.async);
      out.push_back(Elements(screen.payload));
    }
    return out;
  }

  // Declared before `screens`, which keeps a reference to it: members are built in this order and
  // destroyed in the reverse one.
  FakeSyncPackageServices services;
  SyncPackageScreens screens{services};
};

const char kShowBadge[] = "type=showBadge|shouldShow=true";
const char kHideBadge[] = "type=showBadge|shouldShow=false";
// Matches what the fake records for a changed tray icon.
const std::string kBadgeIcon = "icon " + std::to_string(NotificationIconData::kIconBadge);
const std::string kNormalIcon = "icon " + std::to_string(NotificationIconData::kIconNormal);

// One object goes through all the steps in turn, as it does when the host reports them. Each row
// gives the report, then the state, the screen, the pin messages and the calls it must lead to.
TEST_F(SyncPackageScreensTest, EachEventTypeShowsItsScreenAndBadgeAndKeepsItsState) {
  const struct {
    const char* eventType;
    const char* selfUpdate;
    const char* extra;
    int32_t state;
    const char* screen;
    std::vector<std::string> pins;
    std::vector<std::string> calls;
  } cases[] = {
      {"Waiting",
       "false",
       "",
       0,
       "deploymentState=Waiting|header=Checking|showSpinner=true|showError=false",
       {},
       {"freeze"}},
      {"Install-Start",
       "true",
       "",
       1,
       "deploymentState=SelfUpdate|header=Update ready|showSpinner=false|showError=false|"
       "primaryButtonText=Update now|primaryButtonClickHandler=OnRetryUpdateButtonClick",
       {kShowBadge},
       {"freeze", kBadgeIcon}},
      {"Install-Start",
       "false",
       "",
       1,
       "deploymentState=AutoUpdate|header=Updating|desc=Please wait|showSpinner=true|showError=false",
       {kHideBadge},
       {"freeze", kNormalIcon}},
      // Only exactly "true" is a self-update.
      {"Update-Start",
       "TRUE",
       "",
       4,
       "deploymentState=AutoUpdate|header=Updating|desc=Please wait|showSpinner=true|showError=false",
       {kHideBadge},
       {"freeze", kNormalIcon}},
      {"Update-Progress",
       "false",
       "<progress>42</progress>",
       6,
       "deploymentState=Progress|header=Updating|desc=Please "
       "wait|showSpinner=true|showError=false|progress=42%",
       {},
       {"freeze"}},
      {"Install-Progress",
       "false",
       "<progress>7</progress>",
       2,
       "deploymentState=Progress|header=Updating|desc=Please "
       "wait|showSpinner=true|showError=false|progress=7%",
       {},
       {"freeze"}},
      // Without an error code: the header alone, no button and no link.
      {"Install-Error",
       "false",
       "",
       3,
       "deploymentState=Error|header=Update failed|showSpinner=false|showError=true",
       {kShowBadge},
       {"freeze", kBadgeIcon}},
      {"Update-Error",
       "false",
       "<errorCode>E42</errorCode>",
       5,
       "deploymentState=Error|header=Update failed|desc=Error code: E42|showSpinner=false|showError=true|"
       "hyperlink=Learn more|HyperlinkClickHandler=OnLearnMoreLinkClick",
       {kShowBadge},
       {"freeze", kBadgeIcon}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.eventType) + " " + c.selfUpdate);
    // The records are cleared for each row, but the object keeps the screen of the row before. A
    // step that failed to replace it would be noticed by the comparison with the stored screen.
    services.sent.clear();
    services.calls.clear();
    EXPECT_TRUE(screens.finalizeSyncWorkflow(Finalize(c.eventType, c.selfUpdate, c.extra)));
    EXPECT_EQ(screens.syncPackageState(), c.state);
    // Comparing the whole list also shows that the screen was sent exactly once.
    EXPECT_EQ(screensSent(), std::vector<std::string>{c.screen});
    EXPECT_EQ(Elements(screens.syncPackageScreenXml()), c.screen);
    EXPECT_EQ(pins(), c.pins);
    // The order counts: the panel is frozen before the icon changes.
    EXPECT_EQ(services.calls, c.calls);
  }
}

TEST_F(SyncPackageScreensTest, PayloadsThatShowNoScreen) {
  const struct {
    const char* payload;
    bool success;
    bool frozen;
  } cases[] = {
      {"not xml", false, false},
      // An unknown event type is refused after the freeze.
      {"<data><selfupdate>true</selfupdate><eventType>Install-Done</eventType></data>", false, true},
      // Without "selfupdate" or "eventType" nothing but the freeze happens.
      {"<data><eventType>Install-Start</eventType></data>", true, true},
      {"<data><freezepanel>false</freezepanel><selfupdate>true</selfupdate></data>", true, false},
  };
  // No row stores anything, so the start values must still be there after each one, although all
  // rows use the same object.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.payload);
    services.calls.clear();
    EXPECT_EQ(screens.finalizeSyncWorkflow(c.payload), c.success);
    EXPECT_EQ(services.calls, c.frozen ? std::vector<std::string>{"freeze"} : std::vector<std::string>{});
    // The freeze is recorded in `calls`, so this list stays empty even for the rows that freeze
    // the panel.
    EXPECT_TRUE(services.sent.empty());
    EXPECT_EQ(screens.syncPackageState(), SyncPackageScreens::kNoScreen);
    EXPECT_EQ(screens.syncPackageScreenXml(), "");
  }

  // "freezepanel" "false" leaves the panel alone while the screen is shown.
  services.calls.clear();
  // The same value as in the last row, now with both elements present: the screen is sent and
  // stored, and only the freeze is missing.
  EXPECT_TRUE(
      screens.finalizeSyncWorkflow("<data><freezepanel>false</freezepanel><selfupdate>false</"
                                   "selfupdate><eventType>Waiting</eventType></data>"));
  EXPECT_EQ(services.calls, std::vector<std::string>{});
  EXPECT_EQ(screensSent().size(), 1u);
}

// Each row runs through a report without a UI, the start of the UI, the end of the workflow and
// another start of the UI. `pins` lists what the replay sends; "Install-Start" without self-update
// expects none, because its screen has the spinner.
TEST_F(SyncPackageScreensTest, ARestartedUIIsShownTheStoredScreenWithItsBadgeUntilTheEngineIsReady) {
  const struct {
    const char* eventType;
    const char* selfUpdate;
    std::vector<std::string> pins;
  } cases[] = {
      {"Waiting", "false", {}},
      {"Install-Start", "true", {kShowBadge}},
      {"Install-Start", "false", {}},
      {"Update-Progress", "false", {}},
      {"Update-Error", "false", {kShowBadge}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.eventType) + " " + c.selfUpdate);
    // The UI is not running while the step is reported: nothing reaches it,
    // the screen is kept.
    services.uiStarted = false;
    ASSERT_TRUE(screens.finalizeSyncWorkflow(Finalize(c.eventType, c.selfUpdate)));
    // Neither the screen nor the pin message is sent. Only the tray icon may change, as that does
    // not need the UI.
    EXPECT_TRUE(services.sent.empty());
    // Taken before the replay, to show that the UI gets the stored screen unchanged.
    const std::string stored = Elements(screens.syncPackageScreenXml());

    services.uiStarted = true;
    // Stands for the UI's start: the pin that was dropped during the report is now sent along with
    // the screen.
    screens.updateUIStateForSyncPackageInstallUpdate();
    EXPECT_EQ(screensSent(), std::vector<std::string>{stored});
    EXPECT_EQ(pins(), c.pins);

    // The engine is ready: released, taken down, badge cleared, forgotten.
    services.sent.clear();
    services.calls.clear();
    screens.initSyncWorkflow();
    EXPECT_EQ(services.calls, (std::vector<std::string>{"unfreeze", kNormalIcon}));
    // The two messages are the request to hide the screen and the one that clears the badge, in
    // this order.
    ASSERT_EQ(services.sent.size(), 2u);
    EXPECT_EQ(services.sent[0].target, "Tessaly_UI/Applet");
    EXPECT_EQ(services.sent[0].message, "HideCurrentScreen");
    // The workflow passes an empty payload; the sender replaces it with this empty element.
    EXPECT_EQ(services.sent[0].payload, "<xmldata></xmldata>");
    EXPECT_TRUE(services.sent[0].async);
    EXPECT_EQ(pins(), std::vector<std::string>{kHideBadge});
    EXPECT_EQ(screens.syncPackageState(), SyncPackageScreens::kNoScreen);
    EXPECT_FALSE(screens.isSyncPackageUpdateRunning());

    services.sent.clear();
    // A second start of the UI after the reset: the state is kNoScreen, so neither a screen nor a
    // pin is sent.
    screens.updateUIStateForSyncPackageInstallUpdate();
    EXPECT_TRUE(services.sent.empty());
  }
}

// Calls the pin methods directly, first with the panel visible and then with it hidden, to
// separate the two rules for showing and clearing.
TEST_F(SyncPackageScreensTest, TheBadgeIsNotShownOverAVisiblePanelButIsAlwaysCleared) {
  services.visible = true;
  screens.setPinStatusOnUI("showBadge");
  screens.setPinStatusOnUI("other");
  EXPECT_TRUE(services.sent.empty());
  // The tray icon is held back as well as the pin message.
  EXPECT_TRUE(services.calls.empty());
  screens.resetPinStatusOnUI();
  // The panel is still visible here; the message goes out because only showing depends on that.
  EXPECT_EQ(pins(), std::vector<std::string>{kHideBadge});
  EXPECT_EQ(services.calls, std::vector<std::string>{kNormalIcon});

  // With the panel hidden another pin type shows the error icon.
  services.visible = false;
  services.calls.clear();
  screens.setPinStatusOnUI("other");
  EXPECT_EQ(services.calls,
            std::vector<std::string>{"icon " + std::to_string(NotificationIconData::kIconSyncError)});
}

// The third row is the button of the "SelfUpdate" screen, where nothing has failed; like a failed
// update it is reported as an update click.
TEST_F(SyncPackageScreensTest, TheRetryButtonReinstallsSilentlyAndReportsWhichStepFailed) {
  const struct {
    const char* eventType;
    const char* event;
  } cases[] = {{"Install-Error", "VOVC_ASSETS_RETRY_CLICKED"},
               {"Update-Error", "VOVC_ASSETS_UPDATE_CLICKED"},
               {"Install-Start", "VOVC_ASSETS_UPDATE_CLICKED"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.eventType);
    ASSERT_TRUE(screens.finalizeSyncWorkflow(Finalize(c.eventType, "true")));
    // Read before the click, to show further down that the click changes the screen but not the
    // state.
    const int32_t state = screens.syncPackageState();
    services.sent.clear();
    screens.onRetryUpdateButtonClick();
    // The install request, the analytics event in its two forms and the new screen, in this order.
    ASSERT_EQ(services.sent.size(), 4u);
    EXPECT_EQ(services.sent[0].target, "AppsPanel_BL");
    EXPECT_EQ(services.sent[0].message, "vovc.apps.installApp");
    EXPECT_EQ(Elements(services.sent[0].payload), "vexcode=KEST|silent-mode=true");
    EXPECT_TRUE(services.sent[0].async);
    for (std::size_t i : {1u, 2u}) {
      EXPECT_EQ(services.sent[i].target, "Analytics_CoreExt");
      EXPECT_TRUE(services.sent[i].async);
      // Looks for the event code as a part of the payload, so the check does not depend on the
      // layout of either form.
      EXPECT_NE(services.sent[i].payload.find(c.event), std::string::npos);
    }
    EXPECT_EQ(services.sent[1].message, "vovc.analytics.rqx.sendEvent");
    EXPECT_EQ(services.sent[2].message, "vovc.analytics.ingest.sendEvent");
    EXPECT_EQ(screensSent(),
              std::vector<std::string>{"deploymentState=AutoUpdate|header=Updating|desc=Please "
                                       "wait|showSpinner=true|showError=false"});
    EXPECT_EQ(screens.syncPackageState(), state);
    // The screen stored by the click has the spinner, although the state may still be that of an
    // error.
    EXPECT_TRUE(screens.isSyncPackageUpdateRunning());
  }
}

// The second address is a file with a token in its query: it must not be opened, and the token
// must not appear in the log.
TEST_F(SyncPackageScreensTest, TheLearnMoreLinkOpensOnlyAWebAddressAndTheFolderOnlyOfAnActiveCloud) {
  FakeHost::Get().Reset();
  // The log function is shared by the whole process. It is set here to capture the warning and
  // removed at the end, so that later tests do not log into this host.
  AppletLog::SetLogFunction(&FakeHost::Log);
  for (const char* url : {"https://help.example/sync-package", "file:///etc/passwd?token=t0ken"}) {
    SCOPED_TRACE(url);
    services.texts.learnMoreLink = url;
    services.calls.clear();
    services.sent.clear();
    screens.onLearnMoreLinkClick();
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    const bool web = std::string(url).rfind("https:", 0) == 0;
    EXPECT_EQ(services.calls,
              web ? std::vector<std::string>{"jump " + std::string(url)} : std::vector<std::string>{});
    // The click is reported in both forms for each address, also for the one that is refused.
    ASSERT_EQ(services.sent.size(), 2u);
    EXPECT_NE(services.sent[0].payload.find("VOVC_ASSETS_LEARN_MORE_CLICKED"), std::string::npos);
  }
  for (const auto& line : FakeHost::Get().Logs()) EXPECT_EQ(line.formatted.find("t0ken"), std::string::npos);
  AppletLog::SetLogFunction(nullptr);

  services.calls.clear();
  // With no active cloud the first click records nothing, so the single entry expected below
  // belongs to the second.
  screens.onOpenFolderButtonClick();
  services.activeCloud = "c1";
  screens.onOpenFolderButtonClick();
  EXPECT_EQ(services.calls, std::vector<std::string>{"folder c1"});
}

// A message for a UI that is not running is dropped, not sent later: of three calls only the two
// made after the start are recorded.
TEST_F(SyncPackageScreensTest, AMessageToTheUIIsAddressedToItAndHeldUntilItRuns) {
  MessageObject message;
  message.message = "Anything";
  message.targetID = "Elsewhere";
  message.isAsync = true;
  services.uiStarted = false;
  // The result is true although nothing is sent, so a caller cannot learn from it whether the UI
  // got the message.
  EXPECT_TRUE(screens.sendUpdateMessageToUI(message));
  EXPECT_TRUE(services.sent.empty());
  services.uiStarted = true;
  // The payload of `message` is still empty here, since the default element was put into a copy.
  EXPECT_TRUE(screens.sendUpdateMessageToUI(message));
  message.xmlData = "<p/>";
  EXPECT_TRUE(screens.sendUpdateMessageToUI(message));
  ASSERT_EQ(services.sent.size(), 2u);
  EXPECT_EQ(services.sent[0].target, "Tessaly_UI/Applet");
  EXPECT_EQ(services.sent[0].payload, "<xmldata></xmldata>");
  EXPECT_EQ(services.sent[1].payload, "<p/>");

  services.sent.clear();
  EXPECT_EQ(screens.sendMessageToCore(message), "reply");
  // The target ID is still "Elsewhere", which shows two things: the calls above did not change
  // `message`, and a message for the core keeps the ID it came with.
  EXPECT_EQ(services.sent.at(0).target, "Elsewhere/Core");
}

// Each row lists the versions found and their builds, then the results of both queries. In the
// first row 10.0 wins over 2.9.1 and 2.10 by number. The row with only an empty version has a
// build for it, so a name would be found if the empty entry were not skipped.
TEST_F(SyncPackageScreensTest, TheInstalledPackageVersionIsTheHighestOfTheDatabase) {
  const struct {
    std::vector<std::string> versions;
    std::map<std::string, std::string> builds;
    bool found;
    const char* highest;
    bool named;
    const char* name;
  } cases[] = {
      {{"2.9.1", "10.0", "2.10"}, {{"10.0", "10.0.0.77"}}, true, "10.0", true, "Orvane Sync 10.0.0.77"},
      {{"3.1"}, {}, true, "3.1", false, "(untouched)"},
      {{}, {}, false, "(untouched)", false, "(untouched)"},
      // An empty piece of the list is no version.
      {{""}, {{"", "1"}}, false, "(untouched)", false, "(untouched)"},
      {{"", "1.2"}, {{"1.2", "1.2.0.5"}}, true, "1.2", true, "Orvane Sync 1.2.0.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.highest);
    services.versions = c.versions;
    services.builds = c.builds;
    services.calls.clear();
    // A value no query returns, which shows that a failed query leaves the caller's string alone.
    std::string highest = "(untouched)";
    EXPECT_EQ(screens.getSyncPackageHighestInstalledVersion(highest), c.found);
    EXPECT_EQ(highest, c.highest);
    // Checked before the name is asked for, because that adds its own entries to the list.
    EXPECT_EQ(services.calls, (std::vector<std::string>{"session", "versions KEST||osx10"}));
    std::string name = "(untouched)";
    // Fails in the second row although a version is installed: without a build there is no name.
    EXPECT_EQ(screens.getSyncPackageNameVersionString(name), c.named);
    EXPECT_EQ(name, c.name);
  }
  // The name opens its session, finds the highest version in a second one
  // and asks its own for that version's build.
  EXPECT_EQ(services.calls, (std::vector<std::string>{"session", "versions KEST||osx10", "session", "session",
                                                      "versions KEST||osx10", "build KEST|1.2|osx10"}));
}

TEST(SyncPackageScreensHelpersTest, PlaceholdersAndStops) {
  // Two placeholders, to show that only the first is replaced.
  std::string text = "{0} of {0}";
  EXPECT_TRUE(SyncPackageScreens::getModifiedLocString(text, "{0}", "1"));
  EXPECT_EQ(text, "1 of {0}");
  text = "done";
  EXPECT_FALSE(SyncPackageScreens::getModifiedLocString(text, "{0}", "1"));
  EXPECT_EQ(text, "done");
  EXPECT_TRUE(SyncPackageScreens::canStopSyncPackageInstallOrUpdate("AdminPrivilegeFailed"));
  // The comparison respects case, so a different spelling of the error does not count.
  EXPECT_FALSE(SyncPackageScreens::canStopSyncPackageInstallOrUpdate("adminprivilegefailed"));
  EXPECT_FALSE(SyncPackageScreens::canStopSyncPackageInstallOrUpdate(""));
}

// Through the processor: the handlers answer as the host expects, the UI's
// "Init" shows the stored screen, and the proxy dialog passes nothing of its
// message on or into a log line.
class SyncPackageProcessorTest : public ProcessorTest {};

// Follows one failed install through the processor: the report, the start of the UI, the end of
// the workflow and the clicks.
TEST_F(SyncPackageProcessorTest, TheHandlersAnswerAndTheUIsInitShowsTheStoredScreen) {
  EXPECT_EQ(
      deliverMessage("FinalizeSyncWorkflow", Finalize("Install-Error", "false", "<errorCode>E1</errorCode>")),
      "Success");
  // "Installed" is not in the map. The report freezes the panel but leaves the stored error screen
  // alone, which is why "Init" can still show it below.
  EXPECT_EQ(deliverMessage("FinalizeSyncWorkflow", Finalize("Installed", "false")), "Undefined");
  EXPECT_EQ(deliverMessage("FinalizeSyncWorkflow", "not xml"), "Undefined");
  // The UI has not started: the screen waits for its "Init".
  EXPECT_TRUE(sentNamed("ShowSyncPackageInstallUpdateErrorScreen").empty());
  // The two parsed steps froze the panel.
  EXPECT_EQ(sentNamed("HideSpinnerOnSpinnerScreen").size(), 2u);

  // Drops what was recorded so far, so that the counts below cover only the messages caused by
  // "Init".
  FakeHost::Get().Reset();
  EXPECT_EQ(deliverMessage("Init", "<data><uiInstanceID>ui-1</uiInstanceID></data>"), "Success");
  const auto shown = sentNamed("ShowSyncPackageInstallUpdateErrorScreen");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].targetID, "Tessaly_UI");
  EXPECT_EQ(XmlQuery(shown[0].xmlData, "/message/deploymentState"), "Error");
  // The error state brings its badge back together with the screen.
  EXPECT_EQ(XmlQuery(sentNamed("SetPinStatus").at(0).xmlData, "/message/shouldShow"), "true");

  FakeHost::Get().Reset();
  // This handler answers with an empty output, unlike the folder and link clicks below, which
  // answer "Success".
  EXPECT_EQ(deliverMessage("InitSyncWorkflow", ""), "");
  EXPECT_EQ(sentNamed("HideCurrentScreen").size(), 1u);
  EXPECT_EQ(processor->getSyncPackageScreens().syncPackageState(), SyncPackageScreens::kNoScreen);
  // The reply is the same whether or not a folder is opened.
  EXPECT_EQ(deliverMessage("OnOpenFolderButtonClick", ""), "Success");
  EXPECT_EQ(deliverMessage("OnLearnMoreLinkClick", ""), "Success");
  EXPECT_EQ(deliverMessage("OnRetryUpdateButtonClick", ""), "");
  // The click arrives as a message with no payload; the install request is built from constants
  // alone.
  EXPECT_EQ(sentNamed("vovc.apps.installApp").size(), 1u);
}

// Sends a payload with a user name and a password through the whole path, from the processor to
// the host, and looks for the password in both the message and the log.
TEST(SyncPackageProxyTest, TheProxyDialogPassesNothingOfItsMessageOnOrIntoTheLog) {
  ScopedTestHome home;
  FakeHost::Get().Reset();
  InitializationStructure init = FakeHost::Record(true);
  TessalyBLMessageProcessor processor;
  ASSERT_EQ(processor.initialize(
                "<CommandLineArguments><appletID>Tessaly_BL</appletID></CommandLineArguments>", &init),
            1);
  // Forgets the messages and log lines of the initialization, so that the single message expected
  // below can only be the dialog request.
  FakeHost::Get().Reset();
  const std::string payload =
      "<proxy-preferences><proxy-user>ann</proxy-user><proxy-password>s3cr3t</proxy-password></"
      "proxy-preferences>";
  EXPECT_EQ(DeliverMessage(processor, "ShowProxyDialog", payload), "");
  const auto sent = FakeHost::Get().Sent();
  ASSERT_EQ(sent.size(), 1u);
  // The request goes to the container, which owns the dialog, and not to the UI applet.
  EXPECT_EQ(sent[0].targetID, "Q7Container_BL");
  EXPECT_EQ(sent[0].message, "ShowProxyDialog");
  EXPECT_EQ(sent[0].xmlData.find("s3cr3t"), std::string::npos);
  // Each recorded line is searched in its final, formatted text, where an argument of the message
  // would show.
  for (const auto& line : FakeHost::Get().Logs()) EXPECT_EQ(line.formatted.find("s3cr3t"), std::string::npos);
  // Removes the process-wide log function again, so that later tests do not write into this host's
  // record.
  AppletLog::SetLogFunction(nullptr);
}

}  // namespace
