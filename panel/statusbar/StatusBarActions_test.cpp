// The status bar's pause and resume, the no-internet scrim, the sync-folder
// move dialogs and the preferences metadata, through the handler table
// against the fake host.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "panel/statusbar/StatusBarActionsTestSupport_test.h"

namespace {

namespace fs = std::filesystem;

// Runs pause, resume and then pause on a frozen panel, with two clouds that have jobs. "cloud-b"
// is added first but expected second, which shows that the order comes from the cloud ids and not
// from insertion.
TEST_F(StatusBarActionsTest, PauseAndResumeActOnEveryCloudWithAJobAndShowTheStatusBarWhileOperational) {
  Access::setJob(*processor, "cloud-b", "on", true);
  Access::setJob(*processor, kCloud, "on", true);

  EXPECT_EQ("Success", deliverMessage("StatusBarPauseSync", ""));
  EXPECT_EQ((std::vector<std::string>{kCloud, "cloud-b"}), cloudsOf("sync.in.request.job.disable"));
  // One cloud is checked through its job state and the other through its stored preference, so
  // both effects of a pause are covered.
  EXPECT_EQ("paused", Access::jobs(*processor).at("cloud-b"));
  EXPECT_EQ("paused", processor->getPreferencesData().syncPreference(kCloud));
  auto bars = sentNamed("ShowStatusBar");
  ASSERT_EQ(1u, bars.size());
  EXPECT_EQ("Sync paused", XmlQuery(bars[0].xmlData, "/StatusBar/message"));
  EXPECT_EQ("none", XmlQuery(bars[0].xmlData, "/StatusBar/imageType"));
  EXPECT_EQ("none", XmlQuery(bars[0].xmlData, "/StatusBar/actionType"));

  // Clears the recorded messages, so the single bar expected below must come from the resume and
  // not from the pause before it.
  reset();
  EXPECT_EQ("Success", deliverMessage("StatusBarResumeSync", ""));
  EXPECT_EQ((std::vector<std::string>{kCloud, "cloud-b"}), cloudsOf("sync.in.request.job.enable"));
  EXPECT_EQ("on", processor->getPreferencesData().syncPreference("cloud-b"));
  bars = sentNamed("ShowStatusBar");
  ASSERT_EQ(1u, bars.size());
  EXPECT_EQ("Syncing", XmlQuery(bars[0].xmlData, "/StatusBar/message"));
  EXPECT_EQ("spinner", XmlQuery(bars[0].xmlData, "/StatusBar/imageType"));
  EXPECT_EQ("none", XmlQuery(bars[0].xmlData, "/StatusBar/actionType"));

  // Not operational: no status bar, but every cloud is still paused.
  Access::setPanelFrozen(*processor, true);
  reset();
  EXPECT_EQ("Success", deliverMessage("StatusBarPauseSync", ""));
  // The missing bar and the two disable requests belong together: the operational check guards the
  // display alone, not the pausing.
  EXPECT_TRUE(sentNamed("ShowStatusBar").empty());
  EXPECT_EQ((std::vector<std::string>{kCloud, "cloud-b"}), cloudsOf("sync.in.request.job.disable"));
}

// Both actions loop over existing jobs, so with none they send the engine nothing. The check for
// create requests makes sure that a resume does not start a job for a cloud without one. The two
// bars are one for each message.
TEST_F(StatusBarActionsTest, WithoutJobsTheStatusBarActionsOnlyShowTheBar) {
  EXPECT_EQ("Success", deliverMessage("StatusBarResumeSync", ""));
  EXPECT_EQ("Success", deliverMessage("StatusBarPauseSync", ""));
  EXPECT_TRUE(sentNamed("sync.in.request.job.enable").empty());
  EXPECT_TRUE(sentNamed("sync.in.request.job.disable").empty());
  EXPECT_TRUE(sentNamed("sync.in.request.job.create").empty());
  EXPECT_EQ(2u, sentNamed("ShowStatusBar").size());
}

// Enters through an engine status instead of a click: a job stopped for connectivity makes the
// panel ask the host itself. The engine's word is not enough, as the host's "true" in the second
// round suppresses the scrim.
TEST_F(StatusBarActionsTest, AnOfflineEngineStatusBringsTheScrimOnlyWhileTheHostIsOffline) {
  processor->getPreferencesData().setSyncPreference(kCloud, "on");
  const std::string offline = EngineStatus(kCloud, "stopped", "connectivity");
  // The offline round comes first on purpose. It leaves the scrim flag set, so the false expected
  // in the online round proves that the flag was cleared and not merely untouched.
  for (const char* online : {"false", "true"}) {
    SCOPED_TRACE(online);
    reply("IsOnline", online);
    // Drops the previous round's traffic but keeps the reply just set, so the counts below belong
    // to this round.
    reset();
    EXPECT_EQ("Success", deliverMessage("sync.out.notify.job.status", offline));
    const auto questions = sentNamed("IsOnline");
    ASSERT_EQ(1u, questions.size());
    EXPECT_EQ("<valid/>", questions[0].xmlData);
    const auto alerts = sentNamed("ShowAlert");
    const auto icons = sentNamed("ChangeNotificationIcon");
    if (std::string(online) == "false") {
      EXPECT_TRUE(scrimShown());
      ASSERT_EQ(1u, alerts.size());
      EXPECT_EQ("no_network", XmlQuery(alerts[0].xmlData, "/AlertData/visibilityState"));
      EXPECT_EQ("FILES_NO_NETWORK_ERROR_RETRY", XmlQuery(alerts[0].xmlData, "/AlertData/onActionMessage"));
      EXPECT_EQ("true", XmlQuery(alerts[0].xmlData, "/AlertData/isModal"));
      // Just the first icon is checked, and their number is left open, unlike the alerts, of which
      // there must be exactly one.
      ASSERT_FALSE(icons.empty());
      EXPECT_EQ("offline", XmlQuery(icons[0].xmlData, "/NotificationIconData/iconType"));
    } else {
      EXPECT_FALSE(scrimShown());
      EXPECT_TRUE(alerts.empty());
      EXPECT_TRUE(icons.empty());
    }
  }
}

TEST_F(StatusBarActionsTest, TheScrimClickChecksAgainWhileOperational) {
  reply("IsOnline", "false");
  EXPECT_EQ("Success", deliverMessage("NoInternetScrimClick", ""));
  EXPECT_TRUE(scrimShown());
  auto alerts = sentNamed("ShowAlert");
  ASSERT_EQ(1u, alerts.size());
  // The alert names the click message itself, not the retry message of the engine path, so another
  // click runs this same check.
  EXPECT_EQ("NoInternetScrimClick", XmlQuery(alerts[0].xmlData, "/AlertData/onActionMessage"));
  EXPECT_EQ(1u, sentNamed("ChangeNotificationIcon").size());

  // Online: the flag is cleared, and no alert is shown or hidden.
  reply("IsOnline", "true");
  reset();
  EXPECT_EQ("Success", deliverMessage("NoInternetScrimClick", ""));
  EXPECT_FALSE(scrimShown());
  EXPECT_TRUE(sentNamed("ShowAlert").empty());

  // With the panel frozen the handler must stop before the host is asked, which the absence of an
  // "IsOnline" message confirms.
  Access::setPanelFrozen(*processor, true);
  reset();
  EXPECT_EQ("Failure", deliverMessage("NoInternetScrimClick", ""));
  EXPECT_TRUE(sentNamed("IsOnline").empty());
}

// Goes through the ways a picked folder can be turned down, then one that is accepted. No dialog
// may be sent for the former, and no move may be kept.
TEST_F(MoveDialogsTest, OnlyAnExistingOtherFolderBringsTheChangeLocationDialog) {
  // An ordinary file that exists: a check for mere existence would accept it, so this case needs
  // the directory test.
  std::ofstream(home.path() + "/a-file") << "x";
  // "target" is refused as a relative name although a folder of that name exists in HOME. The last
  // case leaves the cloud id empty, so it also relies on the active cloud to find the current
  // folder.
  const struct {
    std::string payload;
    const char* reply;
  } refused[] = {
      {"not xml", "Failure"},
      {"<data><cloudID>" + std::string(kCloud) + "</cloudID></data>", "Failure"},
      {Choice(kCloud, "target"), "Failure"},
      {Choice(kCloud, home.path() + "/missing"), "Failure"},
      {Choice(kCloud, home.path() + "/a-file"), "Failure"},
      // The cloud's own folder, also written with a trailing separator.
      {Choice("", syncFolder + "/"), "Fail: new path is same as old path"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.payload);
    // Forced to false before each payload, so the true seen afterwards must come from the handler,
    // even for input that does not parse.
    UISessionTestAccess::selfUpdateAllowed(*processor) = false;
    EXPECT_EQ(c.reply, deliverMessage("ShowFileOpenDialog_Response", c.payload));
    EXPECT_TRUE(selfUpdateAllowed());
  }
  // The traffic is not reset inside the loop, so these two checks cover all the payloads together.
  EXPECT_TRUE(sentNamed("CHANGE_SYNC_LOCATION_DIALOG").empty());
  EXPECT_TRUE(sentNamed("CHANGE_SYNC_LOCATION_NETWORK_ERROR_DIALOG").empty());
  // An OK after the refusals fails although its payload names a usable folder, since nothing was
  // kept.
  EXPECT_EQ("Failure", deliverMessage("MoveSyncFolderClicked", Answer(kCloud, target)));

  // Without a cloud id the dialog is for the active cloud.
  EXPECT_EQ("Success", deliverMessage("ShowFileOpenDialog_Response", Choice("", target)));
  EXPECT_FALSE(selfUpdateAllowed());
  const auto dialogs = sentNamed("CHANGE_SYNC_LOCATION_DIALOG");
  ASSERT_EQ(1u, dialogs.size());
  EXPECT_EQ("Tessaly_UI", dialogs[0].targetID);
  EXPECT_EQ("MoveSyncFolderClicked", XmlQuery(dialogs[0].xmlData, "/AlertWithList/onActionMessage"));
  EXPECT_EQ("FilesError", XmlQuery(dialogs[0].xmlData, "/AlertWithList/iconType"));
  // The context is an XML document carried as text inside another, so it takes two queries: one to
  // get the text out and one to read its fields.
  const std::string context = XmlQuery(dialogs[0].xmlData, "/AlertWithList/context");
  EXPECT_EQ(kCloud, XmlQuery(context, "/filePath/cloudID"));
  EXPECT_EQ(target, XmlQuery(context, "/filePath/path"));
}

// The dialog was sent for `target`, but the OK names "cloud-x" and another folder that exists. The
// folders must still go to `target`, because the answer's payload is not read.
TEST_F(MoveDialogsTest, TheOkMovesOnlyWhatTheDialogWasSentFor) {
  ASSERT_EQ("Success", deliverMessage("ShowFileOpenDialog_Response", Choice(kCloud, target)));
  reset();
  // The answer names another cloud and another folder: neither is used.
  const std::string elsewhere = home.path() + "/elsewhere";
  ASSERT_TRUE(fs::create_directories(elsewhere));
  EXPECT_EQ("Success", deliverMessage("MoveSyncFolderClicked", Answer("cloud-x", elsewhere)));
  EXPECT_TRUE(movedIntoTarget());
  // The other folder is a valid destination, so its being empty shows that it was ignored and not
  // refused.
  EXPECT_TRUE(fs::is_empty(elsewhere));
  const auto locations = sentNamed("ChangeFolderLocationInPrefUI");
  ASSERT_EQ(1u, locations.size());
  EXPECT_EQ(target, XmlQuery(locations[0].xmlData, "/data/folderLocation"));

  // The dialog is used up: a second answer changes nothing.
  reset();
  // Set to false to show that an OK without a kept move leaves the flag alone: moveDialogAccepted
  // returns before it releases self-updates.
  UISessionTestAccess::selfUpdateAllowed(*processor) = false;
  EXPECT_EQ("Failure", deliverMessage("MoveSyncFolderClicked", Answer(kCloud, elsewhere)));
  EXPECT_FALSE(selfUpdateAllowed());
  EXPECT_TRUE(sentNamed("ShowAlert").empty());
  EXPECT_TRUE(sentNamed("ChangeFolderLocationInPrefUI").empty());
}

// Three ways for a kept move to end without moving anything. Each part sends a new dialog first,
// because the one before has used up or dropped its move.
TEST_F(MoveDialogsTest, ACancelledDroppedOrVanishedDialogMovesNothing) {
  // Cancelled.
  ASSERT_EQ("Success", deliverMessage("ShowFileOpenDialog_Response", Choice(kCloud, target)));
  EXPECT_EQ("Success", deliverMessage("MoveSyncFolderClickedCancel", ""));
  EXPECT_TRUE(selfUpdateAllowed());
  EXPECT_EQ("Failure", deliverMessage("MoveSyncFolderClicked", Answer(kCloud, target)));

  // Dropped at sign-out.
  ASSERT_EQ("Success", deliverMessage("ShowFileOpenDialog_Response", Choice(kCloud, target)));
  // The reply is not checked here; what counts is that the OK that follows finds no kept move.
  deliverMessage("SigningOut", "");
  EXPECT_EQ("Failure", deliverMessage("MoveSyncFolderClicked", Answer(kCloud, target)));

  // The folder is gone by the time the user answers.
  ASSERT_EQ("Success", deliverMessage("ShowFileOpenDialog_Response", Choice(kCloud, target)));
  // Works because the folder is still empty; this overload of remove throws for a directory with
  // content.
  fs::remove(target);
  reset();
  EXPECT_EQ("Failure", deliverMessage("MoveSyncFolderClicked", Answer(kCloud, target)));
  // Unlike an OK with nothing kept, this one did answer a dialog, so the hold set when it was sent
  // is released even though the move fails.
  EXPECT_TRUE(selfUpdateAllowed());
  EXPECT_TRUE(sentNamed("ShowAlert").empty());
  EXPECT_TRUE(fs::is_directory(syncFolder));
}

// No network-drive dialog is sent beforehand, as its OK depends on no kept state. The id "cloud-b"
// in the chooser's payload shows that the cloud comes from the answer.
TEST_F(MoveDialogsTest, TheNetworkDriveOkOpensTheFolderChooserAgain) {
  UISessionTestAccess::selfUpdateAllowed(*processor) = false;
  EXPECT_EQ("Success", deliverMessage("NetworkDriveErrorDialogClicked", Answer("cloud-b", "")));
  EXPECT_TRUE(selfUpdateAllowed());
  const auto choosers = sentNamed("ShowFileOpenDialogWithData");
  ASSERT_EQ(1u, choosers.size());
  EXPECT_EQ("Q7Container_UINative", choosers[0].targetID);
  EXPECT_EQ("cloud-b", XmlQuery(choosers[0].xmlData, "/data/cloudID"));
  // A cancel with no dialog open is harmless and still answers "Success".
  EXPECT_EQ("Success", deliverMessage("NetworkDriveErrorDialogClickedCancel", ""));
}

TEST_F(StatusBarActionsTest, PreferencesMetadataNamesThePanelUnlessItsUIIsHidden) {
  const std::string metadata = builtReply("GetPreferencesMetadata", "");
  EXPECT_EQ("Files", XmlQuery(metadata, "/PanelPreferencesMetadata/icon"));
  // The title set in the fixture contains an ampersand, so reading it back whole shows that it was
  // escaped when the metadata was built.
  EXPECT_EQ("Files & folders", XmlQuery(metadata, "/PanelPreferencesMetadata/tabName"));
  reply("IsPanelHidden", "true");
  EXPECT_EQ("", builtReply("GetPreferencesMetadata", ""));
}

}  // namespace
