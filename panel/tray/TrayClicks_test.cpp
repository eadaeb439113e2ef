/*
 * Checks the clicks and links against a fake of the processor's interface, with no UI, container
 * or browser. Most tests set the fake's public fields, call a click or a link, and then compare
 * the whole list of recorded calls, so an extra, missing or reordered call fails as well as a
 * wrong one. The XML for the error-details view goes to a second list and is read back through
 * AlertWithListData. The error-table test needs no TrayClicks object, because it calls the static
 * lookup directly with the fake's texts.
 */
#include "panel/tray/TrayClicks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "applet/records/AlertData.h"
#include "applet/records/AlertWithListData.h"
#include "applet/records/NotificationIconData.h"
#include "panel/core/WebAddress.h"
#include "sync/view/DisplayData.h"

namespace {

// Writes the calls that act on the outside into `calls` as short strings, in the order they
// arrive, while the reading operations answer from public fields and leave no entry. A test can
// therefore change a field between two clicks on the same object. It has no lock and suits one
// thread.
class FakeTrayServices : public TrayClicksServices {
 public:
  // The texts and addresses differ from one another, so the value that comes out shows which field
  // was read. Two fields given the same text would hide a mix-up between them.
  FakeTrayServices() {
    display.learnMoreWebPage = "https://help.example/files";
    display.learnMoreOfflineWebPage = "https://help.example/offline";
    display.learnMoreOutageWebPage = "https://help.example/outage";
    display.upgradeStorageLink = "https://store.example/upgrade";
    display.manageStorageLink = "https://store.example/manage";
    display.fileErrGeneric = "Generic";
    display.fileErrLinkViewInFolder = "View in folder";
    display.learnMoreLinkText = "Learn more";
    display.fileErrZubErrCodeTimeTooSkewed = "Clock";
    // The table lookup returns this text with its placeholders untouched; they are filled from the
    // error's path when the details view is built, giving for example "Locked x/y.txt in Sync".
    display.fileErrZubErrCodeFileLocked = "Locked @#<fileName>@# in @#<folderName>@#";
    display.errOutOfStorage = "Full";
    display.errOutOfStorageResolution = "Buy";
    display.errOutOfStorageLink = "Storage";
    display.fileErrServerError = "Server";
  }
  std::string launchUIIfNotRunning(bool async) override {
    calls.push_back(async ? "launch async" : "launch sync");
    return launchReply;
  }
  void showTab() override { calls.push_back("tab"); }
  // Kept out of `calls` so that the order checks need not spell out a whole XML document.
  void sendErrorDetailsToUI(const std::string& xml) override { details.push_back(xml); }
  void changeNotificationIcon(NotificationIconData& icon) override {
    calls.push_back("icon " + std::to_string(icon.iconType));
  }
  void showAlert(AlertData& alert) override { calls.push_back("alert " + alert.onActionMessage); }
  void launchJumpUrl(const std::string& url) override { calls.push_back("jump " + url); }
  // The id is ignored, so the tests on stored errors do not show which cloud was asked about.
  std::vector<std::string> cloudErrors(const std::string&) override { return errors; }
  const DisplayData& displayData() override { return display; }
  bool noNetworkScrimShown() override { return scrimShown; }
  bool isOnline() override { return online; }
  std::string configuredUpgradeStorageUrl() override { return configuredUpgrade; }
  void openUrl(const std::string& url) override { calls.push_back("url " + url); }
  void openSyncFolder(const std::string& cloudId) override { calls.push_back("folder " + cloudId); }
  void openPathInSyncFolder(const std::string& cloudId, const std::string& path) override {
    calls.push_back("path " + cloudId + " " + path);
  }
  void sendAnalyticsEvent(const std::string& code) override { calls.push_back("event " + code); }

  DisplayData display;
  std::vector<std::string> errors;
  std::vector<std::string> calls;
  std::vector<std::string> details;
  // With this reply the global-error click goes on to show the tab; a test sets "false" to hold
  // the tab back.
  std::string launchReply = "true";
  std::string configuredUpgrade;
  bool scrimShown = false;
  bool online = true;
};

TEST(TrayClicksTest, ErrorTableRowsThatSurprise) {
  const struct {
    const char* type;
    const char* code;
    bool local;
    const char* title;
    const char* description;
    const char* link;
  } cases[] = {
      // An empty code sets only the link, whatever the type.
      {"disk_full", "", false, "(t)", "(d)", "Learn more"},
      {"disk_full", "", true, "(t)", "(d)", "View in folder"},
      // The clock-skew code as the table writes it, with a trailing blank, and
      // without it.
      {"", "time_too_skewed ", false, "Clock", "(d)", "Learn more"},
      {"", "time_too_skewed", false, "Clock", "(d)", "Learn more"},
      // A code row wins over a type row.
      {"disk_full", "file_locked", true, "Locked @#<fileName>@# in @#<folderName>@#", "(d)",
       "View in folder"},
      {"disk_full", "unheard_of", false, "Full", "Buy", "Storage"},
      {"server_err", "unheard_of", false, "Server", "(d)", "Learn more"},
      // Nothing matches: generic, and the view-in-folder link also for a
      // remote file; codes are compared with their case.
      {"", "unheard_of", false, "Generic", "(d)", "View in folder"},
      {"", "FILE_LOCKED", false, "Generic", "(d)", "View in folder"},
  };
  FakeTrayServices services;
  for (const auto& c : cases) {
    // Marker values: a "(t)" or "(d)" still there afterwards proves that the matching row left
    // that output alone. No case expects "(l)", since each of these lookups sets a link.
    std::string title = "(t)", description = "(d)", link = "(l)";
    TrayClicks::getErrorStringFromErrCode(services.display, c.type, c.code, c.local, title, description,
                                          link);
    SCOPED_TRACE(std::string(c.type) + "|" + c.code + "|");
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(description, c.description);
    EXPECT_EQ(link, c.link);
  }
}

// Runs each address through the check itself and then through both ways of opening: the help page
// goes to the browser, the storage page to the container. An address refused on one way but passed
// on the other would fail here.
TEST(TrayClicksTest, OnlyWebAddressesAreOpened) {
  const struct {
    const char* url;
    bool web;
  } cases[] = {
      {"https://help.example/files", true},
      {"HTTP://help.example/?q=1", true},
      {"", false},
      {"file:///etc/passwd", false},
      {"/usr/bin/xterm", false},
      {"javascript:alert(1)", false},
      {"ftp://files.example/", false},
      {"https://", false},
      {"https:///path", false},
      {"https://help.example/a b", false},
      {"--help", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PanelLinks::IsWebAddress(c.url), c.web) << c.url;
    // A new fake for each address keeps the recorded calls of one case out of the next.
    FakeTrayServices services;
    services.display.learnMoreWebPage = c.url;
    services.display.manageStorageLink = c.url;
    TrayClicks clicks(services);
    clicks.openGlobalErrorLearnMoreLink();
    clicks.openManageStorageLink();
    const std::vector<std::string> opened = {"url " + std::string(c.url), "jump " + std::string(c.url),
                                             "event VOVC_FILES_MANAGE_STORAGE_CLICKED"};
    // The analytics event is sent even when the address is refused, because it reports the click
    // and not the opening.
    const std::vector<std::string> refused = {"event VOVC_FILES_MANAGE_STORAGE_CLICKED"};
    EXPECT_EQ(services.calls, c.web ? opened : refused) << c.url;
  }
}

TEST(TrayClicksTest, TheUpgradeLinkPrefersTheConfiguredAddress) {
  FakeTrayServices services;
  TrayClicks clicks(services);
  services.configuredUpgrade = "https://configured.example/up";
  clicks.openUpgradeStorageLink();
  // Without a configured address the same click falls back to the display data's link; both clicks
  // report the event, so the list holds four entries.
  services.configuredUpgrade = "";
  clicks.openUpgradeStorageLink();
  EXPECT_EQ(services.calls,
            (std::vector<std::string>{
                "jump https://configured.example/up", "event VOVC_FILES_UPGRADE_STORAGE_CLICKED",
                "jump https://store.example/upgrade", "event VOVC_FILES_UPGRADE_STORAGE_CLICKED"}));
}

TEST(TrayClicksTest, StoredErrorsBecomeOneDetailsViewInListOrder) {
  FakeTrayServices services;
  services.errors = {
      R"(<error path="/Users/ann/Sync/x:y.txt" type="" code="file_locked" isfilelocal="true"/>)",
      R"(<error title="Quota" description="Full" linkText="Upgrade"/>)",
      "not xml",
      R"(<error path="/top.txt" code="file_locked"/>)",
  };
  TrayClicks clicks(services);
  EXPECT_TRUE(clicks.trayNotificationClicked("<data><cloudId>C</cloudId></data>"));
  // The stored errors take the place of a help page: nothing but the launch is recorded here, and
  // the view itself lands in `details`.
  EXPECT_EQ(services.calls, std::vector<std::string>{"launch sync"});
  // Must stop the test on failure, since front() on an empty list is undefined; the size check on
  // the messages below guards the indexing in the same way.
  ASSERT_EQ(services.details.size(), 1u);
  const AlertWithListData view(services.details.front());
  EXPECT_EQ(view.onActionMessage, "GetHelpClicked");
  EXPECT_EQ(view.type, AlertWithListData::kAlertFloat);
  ASSERT_EQ(view.messages.size(), 4u);
  // The path is split at its last "/": "/Users/ann/Sync/x:y.txt" gives the folder "Sync" and the
  // name "x:y.txt", whose ":" is shown as "/".
  EXPECT_EQ(view.messages[0].heading, "Locked x/y.txt in Sync");
  EXPECT_EQ(view.messages[0].linkText, "View in folder");
  // This error brings its own title, description and link text, which are shown as they are, with
  // no text from the table.
  EXPECT_EQ(view.messages[1].heading, "Quota");
  EXPECT_EQ(view.messages[1].subHeading, "Full");
  EXPECT_EQ(view.messages[1].linkText, "Upgrade");
  // An error text that does not parse is listed without texts.
  EXPECT_EQ(view.messages[2].heading, "");
  EXPECT_EQ(view.messages[2].context, "not xml");
  // A path whose only "/" is its first character names itself as folder.
  EXPECT_EQ(view.messages[3].heading, "Locked top.txt in top.txt");
  for (std::size_t i = 0; i < view.messages.size(); ++i) {
    // Each row carries its serialised error unchanged as context, including the one that does not
    // parse, so a click on a row can be traced to its error.
    EXPECT_EQ(view.messages[i].context, services.errors[i]);
    EXPECT_EQ(view.messages[i].onActionMessage, "ErrorItemClicked");
  }
}

// The fake's error list stays empty, which sends openLearnMoreLink past the details view. The
// host's answer decides first: offline gives the icon and then the alert. Online, the cloud's
// state and the scrim flag pick among three pages.
TEST(TrayClicksTest, WithoutErrorsAHelpPageOrTheNoNetworkAlert) {
  const struct {
    bool online;
    KestrunState state;
    bool scrim;
    std::vector<std::string> calls;
  } cases[] = {
      {true, KestrunStateSyncOk, false, {"url https://help.example/files"}},
      {true, KestrunStateOffline, false, {"url https://help.example/outage"}},
      {true, KestrunStateOffline, true, {"url https://help.example/offline"}},
      {false,
       KestrunStateOffline,
       true,
       {"icon " + std::to_string(NotificationIconData::kIconOffline), "alert NoInternetScrimClick"}},
  };
  for (const auto& c : cases) {
    FakeTrayServices services;
    services.online = c.online;
    services.scrimShown = c.scrim;
    CloudDisplayRecord record;
    record.kestrunState = c.state;
    // Stored under the id passed to openLearnMoreLink below; under another id the state set by the
    // case would not be found.
    services.display.cloudDisplayMap.set("C", record);
    TrayClicks clicks(services);
    EXPECT_TRUE(clicks.openLearnMoreLink("C"));
    EXPECT_EQ(services.calls, c.calls);
    EXPECT_TRUE(services.details.empty());
  }
}

// One fake collects all the clicks, so the final list also shows what the failed ones did: the
// first unparsable payload still leaves "launch sync", the second leaves nothing. The last click
// adds a launch but no tab, because the reply is then "false".
TEST(TrayClicksTest, NotificationClicks) {
  FakeTrayServices services;
  TrayClicks clicks(services);
  EXPECT_FALSE(clicks.trayNotificationClicked("not xml"));
  EXPECT_FALSE(clicks.fileOperationNotificationClicked("not xml"));
  EXPECT_TRUE(clicks.fileOperationNotificationClicked("<c><cloudId>C</cloudId><path>a/b.txt</path></c>"));
  EXPECT_TRUE(clicks.fileOperationNotificationClicked("<c><cloudId>C</cloudId></c>"));
  clicks.globalErrorNotificationClicked();
  services.launchReply = "false";
  clicks.globalErrorNotificationClicked();
  EXPECT_EQ(services.calls, (std::vector<std::string>{"launch sync", "path C a/b.txt", "folder C",
                                                      "launch async", "tab", "launch async"}));
}

}  // namespace
