// Sync-folder moves on real folders in a temporary home: the user's move with
// its jobs, scrim and failure dialog, and the moves at sign-in.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "applet/records/AlertData.h"
#include "store/folders/FolderTestSupport_test.h"
#include "store/sqlite/SqliteTestSupport_test.h"
#include "sync/folders/FolderManagerTestSupport_test.h"

namespace {

namespace fs = std::filesystem;
using folders_testing::FolderManagerTest;
using folders_testing::kDesign;
using folders_testing::kPublic;
using folders_testing::kTeam;
using store_testing::ReadText;
using store_testing::WriteText;
using Strings = std::vector<std::string>;

// Starts each test signed in, with one file in each of the two clouds' folders under the home
// folder and an empty `target` beside it. The file texts tell the folders apart after a move:
// "public" and "team".
class FolderMovesTest : public FolderManagerTest {
 protected:
  void SetUp() override {
    FolderManagerTest::SetUp();
    signIn();
    WriteText(at("Orvane Files/mine.txt"), "public");
    WriteText(at("Orvane Files (Team)/team.txt"), "team");
    target = root.path() + "/elsewhere";
    fs::create_directories(target);
    // Done last, so that the messages a test compares begin with those of its own moves and not
    // with those of the sign-in.
    FakeHost::Get().Reset();
  }

  // The services' events after `first` (inclusive) that are about jobs.
  Strings jobEvents() {
    Strings jobs;
    for (const std::string& event : services.events()) {
      // Events carry their arguments after the name, as in "destroyAllJobs forget=0". rfind with
      // position 0 therefore tests for a prefix and does not search the rest of the text.
      if (event.rfind("destroyAllJobs", 0) == 0 || event.rfind("waitForJobDestroyed", 0) == 0 ||
          event.rfind("resumeAllExistingJobs", 0) == 0 || event.rfind("forgetJobForCloudId", 0) == 0 ||
          event.rfind("createAndEnableJobForCloudId", 0) == 0)
        jobs.push_back(event);
    }
    return jobs;
  }
  // Keeps the order of the events, so back() is the dialog shown last.
  Strings dialogs() {
    Strings shown;
    for (const std::string& event : services.events()) {
      if (event.rfind("ShowFolderCreationFailedDialog", 0) == 0) shown.push_back(event);
    }
    return shown;
  }
  // Takes every archive name of `path`, so nothing standing at `path` can be
  // moved out of the way.
  static void TakeEveryArchiveName(const std::string& path) {
    for (int number = 1; number <= 100; ++number) {
      // For "/t/Orvane Files" the first name taken is "/t/Orvane Files (archived) (1)" and the
      // last ends in "(100)". A single free number would let the folder be archived and the move
      // succeed.
      fs::create_directories(path + " (archived) (" + std::to_string(number) + ")");
    }
  }

  std::string target;
};

// The call names only the team cloud, but the chosen parent holds for every cloud, so the public
// folder has to arrive there too.
TEST_F(FolderMovesTest, UserMoveTakesEveryCloudToTheNewParentInsideTheScrim) {
  ASSERT_TRUE(folders.saveUserPreferecesAndRestartJobs(kTeam, target));

  EXPECT_EQ(ReadText(target + "/Orvane Files/mine.txt"), "public");
  EXPECT_EQ(ReadText(target + "/Orvane Files (Team)/team.txt"), "team");
  EXPECT_FALSE(fs::exists(at("Orvane Files")));
  EXPECT_FALSE(fs::exists(at("Orvane Files (Team)")));
  EXPECT_EQ(stored(kPublic), target + "/Orvane Files");
  EXPECT_EQ(stored(kTeam), target + "/Orvane Files (Team)");
  // Two records are kept for a cloud: the custom location is the parent as chosen, while the
  // stored place is that parent with the folder's own name appended.
  EXPECT_EQ(custom(kPublic), target);
  EXPECT_EQ(custom(kTeam), target);
  EXPECT_EQ(services.locations()[kTeam], target + "/Orvane Files (Team)");
  EXPECT_TRUE(Logged("FolderManager", 30,
                     "Successfully moved sync folder from " + at("Orvane Files (Team)") + " to " + target));

  // The folders move only once the engine has let go of them, and the jobs
  // come back afterwards.
  EXPECT_EQ(jobEvents(),
            (Strings{"destroyAllJobs forget=0", "waitForJobDestroyed confirmed", "resumeAllExistingJobs"}));
  EXPECT_TRUE(dialogs().empty());
  // Each moved folder's favorite goes with it.
  EXPECT_EQ(SentNames(),
            (Strings{"ShowAlert", "DisableSignOut", "DisableQuit", "fsui.in.request.favorite.destroy",
                     "fsui.in.request.favorite.create", "fsui.in.request.favorite.destroy",
                     "fsui.in.request.favorite.create", "EnableSignOut", "EnableQuit", "ShowAlert"}));
  // The first and the last message are the two "ShowAlert" of the list above: one puts the scrim
  // up, the other takes it down around everything in between.
  const auto sent = FakeHost::Get().Sent();
  const AlertData shown(sent.front().xmlData);
  EXPECT_EQ(shown.visibilityState, AlertData::kScrimModal);
  EXPECT_TRUE(shown.isModal);
  EXPECT_TRUE(shown.showIcon);
  EXPECT_EQ(shown.iconType, AlertData::kIconWarn);
  EXPECT_EQ(shown.alertText, "Changing the folder");
  EXPECT_EQ(shown.onActionMessage, "dummyName");
  const AlertData hidden(sent.back().xmlData);
  EXPECT_EQ(hidden.visibilityState, AlertData::kScrimHideModal);
  EXPECT_FALSE(hidden.isModal);
  EXPECT_EQ(hidden.iconType, AlertData::kIconPanel);
  // Being the first event of all, the switch comes before the jobs are destroyed and before any
  // folder moves.
  EXPECT_EQ(services.events().front(), "selfUpdate off");
}

TEST_F(FolderManagerTest, CloudNameBecomesOneComponentOfTheMovedFolder) {
  // The clouds and the name must be in place before signIn(). This test therefore builds on the
  // base fixture, as FolderMovesTest signs in during its SetUp.
  services.cloudIds = {kPublic, kDesign};
  services.names[kDesign] = "../../x/y";
  signIn();
  const std::string target = root.path() + "/elsewhere";
  fs::create_directories(target);
  ASSERT_TRUE(folders.saveUserPreferecesAndRestartJobs(kDesign, target));
  // Each "/" of the name becomes "_" and the dots stay, so "../../x/y" turns into ".._.._x_y".
  // With no separator left, the name cannot add a path component or lead out of `target`.
  EXPECT_EQ(stored(kDesign), target + "/Orvane Files (.._.._x_y)");
  EXPECT_TRUE(fs::is_directory(target + "/Orvane Files (.._.._x_y)"));
  EXPECT_FALSE(fs::exists(root.path() + "/x"));
}

TEST_F(FolderMovesTest, MessagesDeliveredDuringAMovesSendsAreServed) {
  // The host delivers further messages on the moving thread while the
  // container handles "DisableSignOut": nothing of the folder manager is
  // locked meanwhile, and a move reached this way passes the gate again.
  int nested = 0;
  FakeHost::Get().SetScript([&](const MessageObject& message) {
    // Only the first "DisableSignOut" starts a nested move. That move sends the same message
    // itself, and without the count it would start another one, and so on without end.
    if (message.message == "DisableSignOut" && nested++ == 0) {
      folders.getCloudListWithMoveFailure();
      FolderMoveList pending;
      folders.isMoveOprPendingForCurrentUser({kPublic, kTeam}, pending);
      EXPECT_TRUE(folders.onOVFFolderMoveOpr(pending, false));
    }
    return FakeHost::Reply{"true"};
  });
  ASSERT_TRUE(folders.saveUserPreferecesAndRestartJobs(kPublic, target));
  EXPECT_EQ(ReadText(target + "/Orvane Files (Team)/team.txt"), "team");
  // One "DisableSignOut" came from the user's move and one from the nested move, which shows that
  // the nested one got as far as its own sends.
  EXPECT_EQ(nested, 2);
}

TEST_F(FolderMovesTest, MoveBackHomeDeletesTheCustomLocations) {
  ASSERT_TRUE(folders.saveUserPreferecesAndRestartJobs(kPublic, target));
  ASSERT_TRUE(folders.saveUserPreferecesAndRestartJobs(kPublic, home));
  EXPECT_EQ(ReadText(at("Orvane Files (Team)/team.txt")), "team");
  // Back at home no custom location is kept: the records of both clouds are removed rather than
  // set to the home folder, though only the public cloud was named in the call.
  EXPECT_EQ(custom(kPublic), "");
  EXPECT_EQ(custom(kTeam), "");
  EXPECT_EQ(stored(kPublic), at("Orvane Files"));
}

// Spellings of the folder that already holds every sync folder: nothing
// moves, nothing is archived, the jobs are still stopped and resumed.
TEST_F(FolderMovesTest, MoveOntoTheCurrentParentLeavesTheLiveFoldersAlone) {
  fs::create_directory_symlink(home, root.path() + "/home-link");
  // The first four equal `home` in their lexical normal form. The test does not create "/x", so
  // its ".." has to be taken out of the text without a look at the disk. The link matches only
  // once it is resolved.
  for (const std::string& same :
       {home + "/", home + "/./", home + "//", root.path() + "/x/../home", root.path() + "/home-link"}) {
    // Divides the rounds in the recorded events; jobEvents() leaves it out.
    services.record("--");
    ASSERT_TRUE(folders.saveUserPreferecesAndRestartJobs(kPublic, same)) << same;
    EXPECT_EQ(ReadText(at("Orvane Files/mine.txt")), "public") << same;
    EXPECT_EQ(ReadText(at("Orvane Files (Team)/team.txt")), "team") << same;
    EXPECT_EQ(stored(kTeam), at("Orvane Files (Team)")) << same;
    EXPECT_TRUE(Logged("FolderManager", 30, "already existing at path")) << same;
  }
  for (const auto& entry : fs::directory_iterator(home)) {
    EXPECT_EQ(entry.path().string().find("archived"), std::string::npos) << entry.path();
  }
  EXPECT_EQ(jobEvents().back(), "resumeAllExistingJobs");
  EXPECT_TRUE(dialogs().empty());
}

// What stands at the destination is moved aside under the first free archive name, here "(1)", and
// the cloud's folder then takes the plain name. The two contents are not merged.
TEST_F(FolderMovesTest, ForeignFolderInTheWayIsArchivedAndKept) {
  WriteText(target + "/Orvane Files (Team)/foreign.txt", "foreign");
  ASSERT_TRUE(folders.saveUserPreferecesAndRestartJobs(kPublic, target));
  EXPECT_EQ(ReadText(target + "/Orvane Files (Team) (archived) (1)/foreign.txt"), "foreign");
  EXPECT_EQ(ReadText(target + "/Orvane Files (Team)/team.txt"), "team");
  EXPECT_FALSE(fs::exists(target + "/Orvane Files (Team)/foreign.txt"));
}

TEST_F(FolderMovesTest, SecondCloudFailingAfterTheFirstMovedShowsTheDialogAndKeepsJobsStopped) {
  WriteText(target + "/Orvane Files (Team)/foreign.txt", "foreign");
  // With all the archive names taken, the foreign folder cannot be moved aside, and the team
  // folder's move must fail instead of replacing it.
  TakeEveryArchiveName(target + "/Orvane Files (Team)");

  EXPECT_FALSE(folders.saveUserPreferecesAndRestartJobs(kPublic, target));

  EXPECT_EQ(ReadText(target + "/Orvane Files/mine.txt"), "public");
  // There is no rollback across clouds: the public folder, moved before the failure, stays at its
  // new place and its record says so.
  EXPECT_EQ(stored(kPublic), target + "/Orvane Files");
  // The failed cloud stays where it was, and nothing merged into the
  // foreign folder.
  EXPECT_EQ(ReadText(at("Orvane Files (Team)/team.txt")), "team");
  EXPECT_EQ(stored(kTeam), at("Orvane Files (Team)"));
  EXPECT_FALSE(fs::exists(target + "/Orvane Files (Team)/team.txt"));
  EXPECT_TRUE(Logged("FolderManager", 40,
                     "Unable to move folder - " + at("Orvane Files (Team)") + " for CloudID - " + kTeam));
  // Neither the active cloud nor the chosen one failed: the first failed
  // cloud is reported, with its new custom location.
  EXPECT_EQ(dialogs(), Strings{"ShowFolderCreationFailedDialog Orvane Files (Team)|" + target + "|" + kTeam +
                               "|MoveFailure"});
  EXPECT_TRUE(Logged("OstrelUIKestrunMessageProcessor", 20, "Showing FolderCreationFailedDialog"));
  // By the end of a user move the failures have been taken off the list. After onOVFFolderMoveOpr
  // alone they are still on it, as the next test relies on.
  EXPECT_TRUE(folders.getCloudListWithMoveFailure().empty());
  // There is no "resumeAllExistingJobs" here: after a failed move the jobs stay stopped.
  EXPECT_EQ(jobEvents(), (Strings{"destroyAllJobs forget=0", "waitForJobDestroyed confirmed"}));
  // The scrim comes down after a failure too; otherwise the window would stay covered.
  EXPECT_EQ(SentNames().back(), "ShowAlert");
}

TEST_F(FolderMovesTest, FailureDialogPrefersTheActiveCloudThenTheChosenOne) {
  // Both clouds fail.
  for (const char* name : {"Orvane Files", "Orvane Files (Team)"}) {
    // An empty folder is already in the way; it need not hold a file.
    fs::create_directories(target + "/" + name);
    TakeEveryArchiveName(target + "/" + name);
  }
  struct {
    std::string active;
    std::string chosen;
    std::string reported;
  } cases[] = {
      {kTeam, kPublic, "Orvane Files (Team)|" + target + "|" + kTeam},  // the active cloud failed
      {kDesign, kTeam, "Orvane Files (Team)|" + target + "|" + kTeam},  // the chosen one failed
      {kDesign, kDesign, "Orvane Files|" + target + "|" + kPublic},     // the first failed cloud by id
  };
  for (const auto& c : cases) {
    services.active = c.active;
    // The team cloud stands first in this list, yet the third case reports the public one. The
    // failures are held in a map ordered by cloud id, so the order of the moves does not matter.
    // The list is built anew for each case because the call may drop entries from it.
    FolderMoveList moves{{kTeam, target}, {kPublic, target}};
    ASSERT_FALSE(folders.onOVFFolderMoveOpr(moves, true));
    ASSERT_EQ(folders.getCloudListWithMoveFailure().size(), 2u);
    folders.handleFailureInMoveOpr(c.chosen);
    EXPECT_EQ(dialogs().back(), "ShowFolderCreationFailedDialog " + c.reported + "|MoveFailure") << c.active;
  }
  // Nothing failed: the active cloud, at its home-folder place.
  services.active = kTeam;
  // Without a custom location the dialog names the home folder as the parent. The record has to go
  // first, or `target` would still be named.
  ASSERT_TRUE(store->deleteARecordFromCustomFolderLocationsTableForCurrentUser(kTeam));
  folders.handleFailureInMoveOpr(kPublic);
  EXPECT_EQ(dialogs().back(),
            "ShowFolderCreationFailedDialog Orvane Files (Team)|" + home + "|" + kTeam + "|MoveFailure");
}

TEST_F(FolderMovesTest, DeletedFolderCountsAsMovedAndIsMadeAgainAtItsNewPlace) {
  fs::remove_all(at("Orvane Files (Team)"));
  ASSERT_TRUE(folders.saveUserPreferecesAndRestartJobs(kPublic, target));
  EXPECT_EQ(stored(kTeam), target + "/Orvane Files (Team)");
  // The move records the new place but does not make the folder. That happens when
  // getOVFFolderLocation next asks for it, with access for the owner alone (0700).
  EXPECT_FALSE(fs::exists(target + "/Orvane Files (Team)"));

  std::string path;
  ASSERT_TRUE(folders.getOVFFolderLocation(kTeam, path));
  EXPECT_EQ(path, target + "/Orvane Files (Team)");
  EXPECT_EQ(folders_testing::ModeOf(path), 0700);
  EXPECT_FALSE(fs::exists(at("Orvane Files (Team)")));
}

TEST_F(FolderMovesTest, MoveWaitsForTheEnginesAnswerFromAnotherThread) {
  // Lives outside the callback so that it can be joined after the move. A join within the callback
  // would never end, as the thread waits for the mover to wait and the mover is still in its send.
  std::thread engine;
  services.onDestroySent = [&] {
    engine = std::thread([&] {
      ASSERT_TRUE(clock.awaitWaiters(1));
      // The mover waits for the answer; nothing has moved yet.
      EXPECT_TRUE(fs::exists(at("Orvane Files/mine.txt")));
      services.answerJobDestroyed();
    });
  };
  ASSERT_TRUE(folders.saveUserPreferecesAndRestartJobs(kPublic, target));
  engine.join();
  EXPECT_EQ(ReadText(target + "/Orvane Files/mine.txt"), "public");
  // Entry 0 is the destroy request and entry 1 the outcome of the wait for it.
  EXPECT_EQ(jobEvents()[1], "waitForJobDestroyed confirmed");
}

TEST_F(FolderMovesTest, AnswerDuringTheDestroySendIsNotLost) {
  // The engine answers before the destroy request returns: the mover must
  // not wait for an answer that has come already. Should it wait, the
  // guard releases it and the test fails.
  services.onDestroySent = [&] { services.answerJobDestroyed(); };
  std::atomic<bool> done{false};
  std::atomic<bool> waited{false};
  std::thread guard([&] {
    while (!done.load()) {
      if (clock.waiters() > 0) {
        waited = true;
        // Five seconds is the whole bound of the wait, so one step is enough to free the mover.
        clock.advance(std::chrono::seconds(5));
      }
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
  });
  // EXPECT and not ASSERT: an early return would destroy `guard` while it is still joinable, which
  // ends the whole program.
  EXPECT_TRUE(folders.saveUserPreferecesAndRestartJobs(kPublic, target));
  done = true;
  guard.join();
  EXPECT_FALSE(waited.load());
  EXPECT_EQ(jobEvents()[1], "waitForJobDestroyed confirmed");
  EXPECT_EQ(ReadText(target + "/Orvane Files/mine.txt"), "public");
}

TEST_F(FolderMovesTest, UnansweredDestroyTimesOutAfterFiveSecondsAndTheMoveGoesOn) {
  std::thread timer;
  services.onDestroySent = [&] {
    timer = std::thread([&] {
      // The clock may advance only after the mover has begun to wait. Time passed before that
      // would not bring its deadline closer, and the move would hang.
      ASSERT_TRUE(clock.awaitWaiters(1));
      EXPECT_TRUE(fs::exists(at("Orvane Files/mine.txt")));
      clock.advance(std::chrono::seconds(5));
    });
  };
  // A missing answer does not fail the move. It is logged as an error, and the folders move all
  // the same.
  ASSERT_TRUE(folders.saveUserPreferecesAndRestartJobs(kPublic, target));
  timer.join();
  EXPECT_EQ(jobEvents()[1], "waitForJobDestroyed timed out");
  EXPECT_TRUE(Logged("FolderManager", 40, "did not confirm the destruction of the jobs within 5 s"));
  EXPECT_EQ(ReadText(target + "/Orvane Files/mine.txt"), "public");
}

TEST_F(FolderMovesTest, RestartOfOneCloudCreatesOnlyItsJob) {
  // With true as the last argument, the job of the named cloud is forgotten and created again in
  // place of the general resume. The public cloud's folder has moved as well, but no job is
  // created for it here.
  ASSERT_TRUE(folders.saveUserPreferecesAndRestartJobsHelper(kTeam, target, true));
  EXPECT_EQ(jobEvents(), (Strings{"destroyAllJobs forget=0", "waitForJobDestroyed confirmed",
                                  std::string("forgetJobForCloudId ") + kTeam,
                                  std::string("createAndEnableJobForCloudId ") + kTeam + " enable=1 id="}));
}

TEST_F(FolderMovesTest, PendingMoveAtSignInTakesTheFolderToItsStoredPlace) {
  // The user chose `target` for the team folder during an earlier session.
  ASSERT_TRUE(store->addNewRecordInCustomFolderLocationsTableForCurrentUser(kTeam, target + "/"));
  FolderMoveList moves;
  ASSERT_TRUE(folders.isMoveOprPendingForCurrentUser({kPublic, kTeam}, moves));
  // The parent comes back just as it was stored, with its trailing "/". The public cloud has no
  // custom location and so nothing pending.
  EXPECT_EQ(moves, (FolderMoveList{{kTeam, target + "/"}}));

  ASSERT_TRUE(folders.init(profile, {{kPublic, "Orvane"}, {kTeam, "Team"}}, "B1"));
  EXPECT_EQ(ReadText(target + "/Orvane Files (Team)/team.txt"), "team");
  EXPECT_EQ(stored(kTeam), target + "/Orvane Files (Team)");
  // After the move the stored place lies under the custom location, so the same question now finds
  // nothing to do.
  EXPECT_FALSE(folders.isMoveOprPendingForCurrentUser({kPublic, kTeam}, moves));
  EXPECT_TRUE(dialogs().empty());
}

TEST_F(FolderMovesTest, FoldersThatExistAreMovedBeforeThoseThatDoNot) {
  ASSERT_TRUE(store->addNewRecordInCustomFolderLocationsTableForCurrentUser(kPublic, target));
  ASSERT_TRUE(store->addNewRecordInCustomFolderLocationsTableForCurrentUser(kTeam, target));
  fs::remove_all(at("Orvane Files"));
  // The made-up entry shows that the list is replaced and not added to.
  FolderMoveList moves{{"stale", "entry"}};
  ASSERT_TRUE(folders.isMoveOprPendingForCurrentUser({kPublic, kTeam}, moves));
  // The public cloud was asked for first, but its folder is gone, so it comes after the team
  // folder.
  EXPECT_EQ(moves, (FolderMoveList{{kTeam, target}, {kPublic, target}}));
}

TEST_F(FolderMovesTest, FailedMoveAtSignInKeepsTheCloudsRecordsAndShowsTheDialog) {
  ASSERT_TRUE(store->addNewRecordInCustomFolderLocationsTableForCurrentUser(kTeam, target));
  fs::create_directories(target + "/Orvane Files (Team)");
  TakeEveryArchiveName(target + "/Orvane Files (Team)");
  services.active = kPublic;

  // A failed move does not fail the sign-in: init() still returns true, the team folder keeps its
  // old place in the store, and the user learns of it from the dialog.
  ASSERT_TRUE(folders.init(profile, {{kPublic, "Orvane"}, {kTeam, "Team"}}, "B1"));
  EXPECT_EQ(stored(kTeam), at("Orvane Files (Team)"));
  EXPECT_EQ(dialogs(), Strings{"ShowFolderCreationFailedDialog Orvane Files (Team)|" + target + "|" + kTeam +
                               "|MoveFailure"});
}

TEST_F(FolderMovesTest, FolderGoesBackWhenItsNewPlaceCannotBeRecorded) {
  // The trigger aborts each UPDATE of the table `folders` and leaves reads and other tables alone.
  // The move thus gets as far as recording the new place, fails there and has to bring the folder
  // back.
  ASSERT_TRUE(store_testing::RawDb(dbPath).exec(
      "CREATE TRIGGER refuse BEFORE UPDATE ON folders BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
  FolderMoveList moves{{kTeam, target}};
  EXPECT_FALSE(folders.onOVFFolderMoveOpr(moves, true));
  EXPECT_EQ(ReadText(at("Orvane Files (Team)/team.txt")), "team");
  EXPECT_FALSE(fs::exists(target + "/Orvane Files (Team)"));
  EXPECT_EQ(stored(kTeam), at("Orvane Files (Team)"));
  EXPECT_EQ(folders.getCloudListWithMoveFailure().count(kTeam), 1u);
}

TEST_F(FolderMovesTest, MoveDecidedFromAStalePlaceIsDropped) {
  // Decided while the store still named the home folder, carried out after
  // the user chose `target` on another thread.
  FolderMoveList stale{{kTeam, root.path() + "/old-choice"}};
  ASSERT_TRUE(store->addNewRecordInCustomFolderLocationsTableForCurrentUser(kTeam, target));
  // The entry's parent is no longer the one in the store, so it is taken off the list and the call
  // succeeds with nothing to do. The folder goes neither to "/old-choice" nor to `target`.
  EXPECT_TRUE(folders.onOVFFolderMoveOpr(stale, false));
  EXPECT_TRUE(stale.empty());
  EXPECT_EQ(ReadText(at("Orvane Files (Team)/team.txt")), "team");
}

TEST_F(FolderMovesTest, FailedWriteOfTheCustomLocationMovesNothing) {
  // A store that cannot be written: a user move stops before any folder.
  store->closeDataManager();
  FolderMoveList moves{{kTeam, target}};
  // For a user move (true) the custom location is written before any folder is touched, so a
  // failed write leaves the disk as it was.
  EXPECT_FALSE(folders.onOVFFolderMoveOpr(moves, true));
  EXPECT_EQ(ReadText(at("Orvane Files (Team)/team.txt")), "team");
  // Each failed cloud is listed with the parent it was meant to go to.
  EXPECT_EQ(folders.getCloudListWithMoveFailure(), (std::map<std::string, std::string>{{kTeam, target}}));
  // Sign-out and quitting are allowed again after a failure too. No favorite is sent, since no
  // folder moved, and no "ShowAlert", since the scrim belongs to saveUserPreferecesAndRestartJobs.
  EXPECT_EQ(SentNames(), (Strings{"DisableSignOut", "DisableQuit", "EnableSignOut", "EnableQuit"}));
}

}  // namespace
