// The view state against a fake of its services: what one update sends, in
// what order, and what it keeps.
#include "panel/view/ViewState.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "applet/records/AlertData.h"
#include "applet/records/NotificationIconData.h"
#include "applet/records/StatusBarData.h"
#include "applet/records/TrayNotificationData.h"
#include "store/cloud/CloudProperties.h"
#include "sync/view/DisplayData.h"

namespace {

// The public cloud is used because rebuildQuotaStrings returns early for an active cloud with
// another id, so the quota test would not reach the percentage and quota lines.
const std::string kCloud = kPublicCloudId;

// Records every send and question as one line, in order.
class FakeViewServices final : public ViewStateServices {
 public:
  bool isPanelOperational() override { return operational; }
  std::string activeCloudId() override { return activeCloud; }
  bool signInTasksDone() override { return true; }
  bool uiInitialized() override { return true; }
  bool panelVisible() override { return visible; }
  bool panelFrozen() override { return false; }
  bool viewDisabled() override { return disabled; }
  bool syncRequestPending(const std::string&) override { return pending; }
  std::string syncPreference(const std::string&) override { return preference; }
  std::string syncFolderLocation(const std::string&) override { return "/home/u/Orvane Files"; }
  // Handed out by reference, so a record the test writes is the one ViewState reads, and the test
  // can look at what ViewState stored without asking it.
  DisplayData& displayData() override { return data; }
  std::string spaceString(int64_t bytes) override { return std::to_string(bytes) + " B"; }
  std::string decimalText(double value) override { return std::to_string(static_cast<int>(value)); }
  // Independent of `activeCloud`: making another cloud active does not make it a listed one, and
  // "other" stays unlisted for the quota and progress handlers.
  bool isKnownCloud(const std::string& cloudId) override { return cloudId == kCloud; }
  void requestStatus(const std::string& cloudId) override { log.push_back("status? " + cloudId); }
  std::string timeString(int64_t seconds) override { return std::to_string(seconds) + " s"; }
  std::string instanceId() override { return "BL-1"; }
  void showStatusBar(const StatusBarData& bar) override { log.push_back("bar " + bar.message); }
  void hideStatusBar() override { log.push_back("hide bar"); }
  void showAlert(const AlertData&) override { log.push_back("hide scrim"); }
  void changeNotificationIcon(const NotificationIconData& icon) override {
    log.push_back("icon " + std::to_string(icon.iconType));
  }
  void showProxyDialog() override { log.push_back("proxy dialog"); }
  bool isContainerWindowHidden() override {
    // Questions are logged like sends, so a test also notices a question too many or one asked in
    // another order.
    log.push_back("window?");
    return windowHidden;
  }
  bool showNoInternetScrimIfOffline() override {
    // The fake sets no icon and shows no alert when it answers true, so an offline round has no
    // "icon" line in its log.
    log.push_back("online?");
    return offline;
  }
  void showTrayNotification(const TrayNotificationData& n) override { log.push_back("tray " + n.message); }
  void showFolderMissingDialog(const std::string& name, const std::string& parent, const std::string&,
                               const std::string& reason) override {
    log.push_back("missing " + name + " in " + parent + " " + reason);
  }
  void showFolderCreationFailedDialog(const std::string& name, const std::string& parent, const std::string&,
                                      const std::string& reason) override {
    log.push_back("inaccessible " + name + " in " + parent + " " + reason);
  }
  void sendSyncToUI(const std::string& message, const std::string& xml) override {
    // The payload is logged for synchronous messages, which is why the pin test can compare the
    // whole XML.
    log.push_back(message + " " + xml);
  }
  // The payload is dropped here: a test that expects "UPDATE_VIEW" proves that a view went out,
  // not what it contained.
  void sendAsyncToUI(const std::string& message, const std::string&) override { log.push_back(message); }

  bool operational = true;
  bool visible = true;
  bool windowHidden = false;
  bool offline = false;
  bool disabled = false;
  bool pending = false;
  std::string preference = "on";
  std::string activeCloud = kCloud;
  DisplayData data;
  std::vector<std::string> log;
};

// Drives a real ViewState against the fake. Flags, views last sent and error lists carry over from
// one update to the next inside a test, while the log starts afresh, so the expectations of a
// later step depend on the steps before it.
class ViewStateTest : public testing::Test {
 protected:
  void SetUp() override {
    // The texts differ from one another so that a log line tells which of them was chosen; two
    // equal texts would hide a wrong choice.
    services.data.syncingStatusText = "Syncing";
    services.data.syncErrorStatusText = "Error";
    services.data.outOfStorageStatusText = "Out of storage";
    services.data.errOutOfStorageNotification = "Storage full";
    services.data.errHardDriveFullNotification = "Disk full";
    services.data.errorStringMany = "Several files";
    services.data.errorStringOne = "Could not sync #";
  }

  // Gives the cloud the view and the engine state, then updates it.
  bool update(OstrelViewState view, KestrunState state, const std::string& status = "") {
    // The record is written first because the view to act on is taken from it, while the engine
    // state is also passed as an argument.
    services.data.cloudDisplayMap.update(kCloud, [&](CloudDisplayRecord& record) {
      record.viewState = view;
      record.kestrunState = state;
    });
    // Clearing the log here makes the indices of `log.at(n)` count from this update, and drops
    // lines of direct calls such as setPinStatus made before it.
    services.log.clear();
    return viewState.updateViewState(kCloud, state, status);
  }

  // Declared before `viewState`, which keeps a reference to it: members are built in this order
  // and destroyed in reverse, so the services outlive their user.
  FakeViewServices services;
  ViewState viewState{services};
};

// The engine's status with item errors of the (type, code) pairs.
std::string StatusWithErrors(const std::vector<std::pair<std::string, std::string>>& errors,
                             const std::string& extra = "") {
  // Each error gets the same path, whose last part "f.txt" is the file name expected in the
  // notification for a single error; `extra` goes in front of the error list.
  std::string xml = "<message>" + extra + "<errors>";
  for (const auto& e : errors) {
    xml += "<error path=\"/d/f.txt\" type=\"" + e.first + "\" code=\"" + e.second + "\"/>";
  }
  return xml + "</errors></message>";
}

TEST_F(ViewStateTest, SyncingShowsTheBarOnceThenTheIconAndTheView) {
  // The cloud has no view sent yet, so this first update differs from the empty record and
  // "UPDATE_VIEW" follows. In the second round state and space figures are equal, and
  // takeViewToSend holds the view back.
  ASSERT_TRUE(update(OL_STATE_SYNCING, KestrunStateSyncing));
  EXPECT_EQ((std::vector<std::string>{"bar Syncing", "hide scrim", "icon 0", "UPDATE_VIEW"}), services.log);
  EXPECT_TRUE(viewState.statusBarShown());
  ASSERT_TRUE(update(OL_STATE_SYNCING, KestrunStateSyncing));
  // The same view again: no second bar and no second view.
  EXPECT_EQ((std::vector<std::string>{"hide scrim", "icon 0"}), services.log);
}

TEST_F(ViewStateTest, TheOverridesDecideBeforeTheView) {
  services.preference = "paused";
  ASSERT_TRUE(update(OL_STATE_SYNCING, KestrunStateSyncing));
  EXPECT_EQ(OL_STATE_SYNC_PAUSED, services.data.cloudDisplayMap.get(kCloud).viewState);
  // The preference is still "paused" here, so the result also shows that a disabled view wins over
  // the sync preference.
  services.disabled = true;
  ASSERT_TRUE(update(OL_STATE_SYNCING, KestrunStateSyncing));
  EXPECT_EQ(OL_STATE_DISABLED, services.data.cloudDisplayMap.get(kCloud).viewState);
  EXPECT_EQ((std::vector<std::string>{"hide bar", "icon 5", "UPDATE_VIEW"}), services.log);
}

// Two equal rounds show what is repeated and what is not: the error list has one entry after
// either round, so it is rebuilt and not appended to, while the icon is set again.
TEST_F(ViewStateTest, QuotaFullNotifiesOncePerSpellAndRebuildsTheErrorList) {
  services.visible = false;
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(update(OL_STATE_SYNC_ERROR, KestrunStateQuotaLimited));
    EXPECT_EQ(1u, viewState.errorList(kCloud).size());
    EXPECT_EQ("Out of storage", services.data.cloudDisplayMap.get(kCloud).statusText);
  }
  // The second round: no tray notification, the pin already shown, the same view.
  EXPECT_EQ((std::vector<std::string>{"hide bar", "window?", "icon 1"}), services.log);
  EXPECT_TRUE(viewState.pinErrorShown());
  // Another state ends the spell.
  update(OL_STATE_SYNC_ERROR, KestrunStateSyncServerError);
  update(OL_STATE_SYNC_ERROR, KestrunStateQuotaLimited);
  // Index 2 comes after "hide bar" and "window?". The notification is back because the update with
  // the server error in between ended the spell.
  EXPECT_EQ("tray Storage full", services.log.at(2));
}

TEST_F(ViewStateTest, OfflineWhileOnlineKeepsTheIconAndTheViewButClearsThePin) {
  // Sets the pin so that the update has something to clear; the "SET_PIN_STATUS" this call sends
  // is gone from the log by the time it is compared.
  viewState.setPinStatus(true);
  ASSERT_TRUE(update(OL_STATE_SYNC_ERROR, KestrunStateOffline));
  EXPECT_EQ((std::vector<std::string>{
                "hide bar", "online?",
                "SET_PIN_STATUS <?xml version=\"1.0\"?><data><showError>FALSE</showError></data>"}),
            services.log);
  EXPECT_TRUE(viewState.noNetworkScrimShown());
  // With doNotNotify the host is not even asked.
  ASSERT_TRUE(
      update(OL_STATE_SYNC_ERROR, KestrunStateOffline, "<message><doNotNotify>true</doNotNotify></message>"));
  // No second "SET_PIN_STATUS" either: the pin was already taken down in the round before.
  EXPECT_EQ((std::vector<std::string>{"hide bar"}), services.log);
  // Offline: the scrim set the icon; the procedure goes on to the view.
  services.offline = true;
  ASSERT_TRUE(update(OL_STATE_SYNC_ERROR, KestrunStateOffline));
  // "UPDATE_VIEW" appears although the view state is the same in the three rounds, because the
  // first two sent no view and so recorded none.
  EXPECT_EQ((std::vector<std::string>{"hide bar", "online?", "window?", "UPDATE_VIEW"}), services.log);
}

TEST_F(ViewStateTest, ItemErrorsEnterTheListUpToTheFirstStorageError) {
  ASSERT_TRUE(update(OL_STATE_SYNC_ERROR, KestrunStateSyncItemError,
                     StatusWithErrors({{"local_err", "x"}, {"disk_full", "none"}, {"local_err", "y"}})));
  // Of the three errors the third is not read: the list holds "local_err" at 0 and the storage
  // error at 1, which carries forceOpenWeb. The "disk_full" type with the code "none" gives the
  // out-of-storage text, not the hard-drive one.
  const std::vector<std::string> errors = viewState.errorList(kCloud);
  ASSERT_EQ(2u, errors.size());
  EXPECT_NE(std::string::npos, errors[1].find("forceOpenWeb=\"true\""));
  EXPECT_NE(std::string::npos, errors[0].find("cloudId=\"" + kCloud + "\""));
  // One notification: the storage one; the one for the whole status is held back.
  EXPECT_EQ((std::vector<std::string>{"hide bar", "window?", "tray Storage full", "icon 5", "UPDATE_VIEW"}),
            services.log);
}

TEST_F(ViewStateTest, ItemErrorEdgeCases) {
  // A transient error first: no entry, no notification, no view.
  ASSERT_TRUE(update(OL_STATE_SYNC_ERROR, KestrunStateSyncItemError,
                     StatusWithErrors({{"local_err", "transient_error"}, {"local_err", "x"}})));
  // The second error of this status would give an entry by itself, so the empty list shows that
  // reading stops at the transient one.
  EXPECT_TRUE(viewState.errorList(kCloud).empty());
  EXPECT_EQ((std::vector<std::string>{"hide bar", "window?", "icon 5"}), services.log);
  // One error: its file name in the notification.
  ASSERT_TRUE(update(OL_STATE_SYNC_ERROR, KestrunStateSyncItemError, StatusWithErrors({{"local_err", "x"}})));
  // The "#" of errorStringOne is replaced by the last part of the path: "/d/f.txt" gives "f.txt".
  EXPECT_EQ("tray Could not sync f.txt", services.log.at(2));
  // 60 errors: 50 entries, one notification for them all.
  ASSERT_TRUE(update(OL_STATE_SYNC_ERROR, KestrunStateSyncItemError,
                     StatusWithErrors(std::vector<std::pair<std::string, std::string>>(60, {"e", "c"}))));
  // The list is capped at 50 and does not add to the entry left by the status before: 1 and 60
  // errors would otherwise give more.
  EXPECT_EQ(50u, viewState.errorList(kCloud).size());
  EXPECT_EQ("tray Several files", services.log.at(2));
  // Item errors to be read from a text that is not XML: false, no closing sends.
  EXPECT_FALSE(update(OL_STATE_SYNC_ERROR, KestrunStateNone, ""));
  EXPECT_EQ((std::vector<std::string>{"hide bar", "window?"}), services.log);
}

TEST_F(ViewStateTest, TheErrorStepsOfTheDialogsAndTheProxyAndTheAuthentication) {
  update(OL_STATE_SYNC_ERROR, KestrunStateLocalFolderMissing);
  // The location "/home/u/Orvane Files" is split at its last slash into the folder's name and its
  // parent.
  EXPECT_EQ("missing Orvane Files in /home/u LocalFolderMissing", services.log.at(2));
  update(OL_STATE_SYNC_ERROR, KestrunStateLocalFolderInaccessible);
  EXPECT_EQ("inaccessible Orvane Files in /home/u AccessDeniedFailure", services.log.at(2));
  update(OL_STATE_SYNC_ERROR, KestrunStateProxyAuthError);
  EXPECT_EQ("proxy dialog", services.log.at(2));
  // The offline icon at once, then the closing icon (the view was sent before).
  update(OL_STATE_SYNC_ERROR, KestrunStateAuthError, "<message/>");
  EXPECT_EQ((std::vector<std::string>{"hide bar", "window?", "icon 4", "icon 5"}), services.log);
}

TEST_F(ViewStateTest, ANonOperationalPanelGetsNoPinNoIconAndAnInactiveCloudNoView) {
  services.operational = false;
  update(OL_STATE_SYNC_PAUSED, KestrunStateNone);
  // The view still goes to the UI applet; what the non-operational panel leaves out is the work on
  // the status bar, the pin and the icon.
  EXPECT_EQ((std::vector<std::string>{"UPDATE_VIEW"}), services.log);
  services.operational = true;
  services.activeCloud = "another";
  update(OL_STATE_SYNCED, KestrunStateNone);
  EXPECT_EQ((std::vector<std::string>{"hide bar", "icon 5"}), services.log);
}

TEST_F(ViewStateTest, ProgressAndQuotaOfTheEngine) {
  services.data.statusBarSyncingText = "@#<filesSynced>@# of @#<totalFiles>@#";
  services.data.statusBarSyncingTimeLeftText = "@#<timeLeft>@# left";
  // Puts the record into the syncing state, without which syncProgress would store the counters
  // and send nothing.
  update(OL_STATE_SYNCING, KestrunStateSyncing);
  services.log.clear();
  EXPECT_TRUE(
      viewState.syncProgress("<message><cloudid>" + kCloud +
                             "</cloudid><items>3</items><total>9</total><timeleft>20</timeleft></message>"));
  EXPECT_EQ((std::vector<std::string>{"bar 3 of 9", "File_Syncing_Status", "icon 0"}), services.log);
  EXPECT_EQ(20, services.data.cloudDisplayMap.get(kCloud).timeLeft);
  // An unlisted cloud keeps no record; a text that is not XML fails.
  EXPECT_TRUE(viewState.syncProgress("<message><cloudid>other</cloudid><items>1</items></message>"));
  // The call returns true for the unlisted cloud, so the missing record is the sign that its
  // payload was ignored.
  EXPECT_FALSE(services.data.cloudDisplayMap.contains("other"));
  EXPECT_FALSE(viewState.syncProgress("not xml"));

  services.log.clear();
  EXPECT_TRUE(viewState.quotaResponse("<message><cloudid>" + kCloud +
                                      "</cloudid><total>100</total><used>-5</used></message>"));
  const CloudDisplayRecord record = services.data.cloudDisplayMap.get(kCloud);
  EXPECT_EQ(100, record.totalSpace);
  EXPECT_EQ(0, record.usedSpace);  // a negative figure reads as 0
  // The view state is still syncing, so it is the total, now 100, that makes the view differ from
  // the one last sent. The status request comes first because it is made before the figures are
  // stored.
  EXPECT_EQ((std::vector<std::string>{"status? " + kCloud, "UPDATE_VIEW"}), services.log);
  EXPECT_FALSE(viewState.quotaResponse("<message><cloudid>other</cloudid></message>"));
  EXPECT_FALSE(viewState.quotaResponse("<message/>"));
}

TEST_F(ViewStateTest, TheRecordsOfTheViewsSentAndTheErrorLists) {
  viewState.addCloud("a");
  viewState.setLastViewSent("a", {8, 1, 1});
  // The second addCloud must leave the view set in between alone; the 8 read next would be 0 if it
  // replaced the entry.
  viewState.addCloud("a");
  EXPECT_EQ(8, viewState.lastViewsSent().at("a").viewState);
  viewState.forgetViewStatesSent({"a"});
  EXPECT_EQ(1, viewState.lastViewsSent().at("a").totalSpace);
  viewState.forgetViewSentIfAny("b");
  EXPECT_EQ(0u, viewState.lastViewsSent().count("b"));
  // One cloud counts twice: "a" has a view record and an error list. "b" adds nothing, as
  // forgetting a view it does not have makes no entry.
  EXPECT_EQ(2u, viewState.recordEntries());
  viewState.resetCloud("a");
  EXPECT_EQ(0, viewState.lastViewsSent().at("a").totalSpace);
  viewState.clearRecords();
  EXPECT_EQ(0u, viewState.recordEntries());
}

}  // namespace
