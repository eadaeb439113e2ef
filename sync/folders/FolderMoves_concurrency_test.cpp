// Moves on several host threads at once: the user's moves, the moves of sign-in
// and sync enabling, the engine's destroy answers and readers of the folders.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "store/folders/FolderTestSupport_test.h"
#include "sync/folders/FolderManagerTestSupport_test.h"

namespace {

namespace fs = std::filesystem;
using folders_testing::FolderManagerTest;
using folders_testing::kPublic;
using folders_testing::kTeam;
using store_testing::ReadText;
using store_testing::WriteText;

// A thread that is already inside may pass the gate again, and the gate opens to others only when
// the outermost passage ends. The second thread starts while this one is inside twice, so it has
// to wait for both destructors.
TEST(FolderMoveGateTest, OwnerPassesAgainOthersDoNot) {
  FolderMoveGate gate;
  EXPECT_FALSE(gate.heldByThisThread());
  std::atomic<bool> otherEntered{false};
  // Declared outside the block so that it is joined after both passages are gone. A join inside
  // would wait for a thread that cannot enter while this one holds the gate.
  std::thread other;
  {
    FolderMoveGate::Passage outer(gate);
    FolderMoveGate::Passage inner(gate);
    EXPECT_TRUE(gate.heldByThisThread());
    other = std::thread([&] {
      EXPECT_FALSE(gate.heldByThisThread());
      FolderMoveGate::Passage passage(gate);
      otherEntered = true;
    });
    EXPECT_FALSE(otherEntered.load());
  }
  other.join();
  EXPECT_TRUE(otherEntered.load());
  EXPECT_FALSE(gate.heldByThisThread());
}

TEST_F(FolderManagerTest, MovesRunOneAtATimeAgainstTheEnginesAnswers) {
  signIn();
  WriteText(at("Orvane Files/mine.txt"), "public");
  WriteText(at("Orvane Files (Team)/team.txt"), "team");
  const std::vector<std::string> parents{root.path() + "/one", root.path() + "/two", root.path() + "/three"};
  for (const std::string& parent : parents) fs::create_directories(parent);

  std::atomic<bool> done{false};
  // The engine answers every destroy on its own thread.
  std::thread engine([&] {
    // The answers come without a look at whether a destroy was sent, so they can fall at any point
    // of a move.
    while (!done.load()) {
      services.answerJobDestroyed();
      std::this_thread::yield();
    }
  });
  // Sign-in and sync enabling move what the store asks for.
  std::thread enabling([&] {
    while (!done.load()) {
      FolderMoveList moves;
      // The user's move may choose a new parent between this question and the move below. Such an
      // outdated entry is dropped and does not count as a failure, so true is expected each time.
      if (folders.isMoveOprPendingForCurrentUser({kPublic, kTeam}, moves)) {
        EXPECT_TRUE(folders.onOVFFolderMoveOpr(moves, false));
      }
    }
  });
  std::thread reader([&] {
    bool isDirectory = false;
    while (!done.load()) {
      // The results are ignored, since the folder may be on its way between two parents. What
      // counts is that the readers run alongside the moves.
      folders.getFileType(kTeam, "team.txt", isDirectory);
      folders.openAPathInOVF(kPublic, "mine.txt");
    }
  });
  for (int round = 0; round < 6; ++round) {
    // Even rounds choose for the public cloud and odd ones for the team cloud, yet both folders
    // move each time. The parents run one, two, three, one, two, three, so no round names the
    // parent of the round before.
    EXPECT_TRUE(folders.saveUserPreferecesAndRestartJobs(round % 2 ? kTeam : kPublic, parents[round % 3]));
  }
  done = true;
  engine.join();
  enabling.join();
  reader.join();

  // Round 5 chose parents[2], the folder "/three".
  const std::string last = parents[5 % 3];
  EXPECT_EQ(ReadText(last + "/Orvane Files/mine.txt"), "public");
  EXPECT_EQ(ReadText(last + "/Orvane Files (Team)/team.txt"), "team");
  EXPECT_EQ(stored(kPublic), last + "/Orvane Files");
  EXPECT_EQ(stored(kTeam), last + "/Orvane Files (Team)");
  for (const std::string& parent : parents) {
    for (const auto& entry : fs::directory_iterator(parent)) {
      EXPECT_EQ(entry.path().string().find("archived"), std::string::npos) << entry.path();
      if (parent != last) ADD_FAILURE() << "left behind: " << entry.path();
    }
  }
}

TEST_F(FolderManagerTest, AMoveTheHostRunsBeforeItAnswersAnotherMovesSendIsNotHeldUp) {
  signIn();
  WriteText(at("Orvane Files (Team)/team.txt"), "team");
  const std::string target = root.path() + "/elsewhere";
  fs::create_directories(target);
  // While the user's move sends its destroys, the host runs the move of a
  // sign-in on another thread and answers the send only once that is done.
  std::atomic<bool> nestedDone{false};
  // The join keeps the send from returning before the other thread's move is through. Were the
  // gate held during the send, that move could not enter and the two would wait for each other.
  services.onDestroySent = [&] {
    std::thread host([&] {
      FolderMoveList pending;
      folders.isMoveOprPendingForCurrentUser({kPublic, kTeam}, pending);
      EXPECT_TRUE(folders.onOVFFolderMoveOpr(pending, false));
      nestedDone = true;
    });
    host.join();
    services.answerJobDestroyed();
  };
  ASSERT_TRUE(folders.saveUserPreferecesAndRestartJobs(kPublic, target));
  EXPECT_TRUE(nestedDone.load());
  EXPECT_EQ(ReadText(target + "/Orvane Files (Team)/team.txt"), "team");
  EXPECT_EQ(stored(kTeam), target + "/Orvane Files (Team)");
}

TEST_F(FolderManagerTest, AMoveThatCannotEnterTheGateInTimeFailsWithItsDialog) {
  signIn();
  WriteText(at("Orvane Files/mine.txt"), "public");
  const std::string target = root.path() + "/elsewhere";
  fs::create_directories(target);
  std::atomic<bool> holding{false};
  std::atomic<bool> release{false};
  // Another thread's move holds the gate for longer than the bound.
  std::thread other([&] {
    FolderMoveGate::Passage passage(folders.moveGate());
    holding = true;
    while (!release.load()) std::this_thread::yield();
  });
  while (!holding.load()) std::this_thread::yield();
  bool result = true;
  std::thread mover([&] { result = folders.saveUserPreferecesAndRestartJobs(kPublic, target); });
  // This clock moves by hand, so it may advance only once the mover waits at the gate; time passed
  // earlier would not count towards its wait.
  ASSERT_TRUE(clock.awaitWaiters(1));
  clock.advance(FolderMoveGate::kEnterWait);
  mover.join();
  // Released only after the mover has given up, so that the gate was held for the whole of its
  // wait.
  release = true;
  other.join();

  EXPECT_FALSE(result);
  EXPECT_EQ(ReadText(at("Orvane Files/mine.txt")), "public");
  EXPECT_EQ(stored(kPublic), at("Orvane Files"));
  bool dialog = false;
  for (const std::string& event : services.events()) {
    dialog |= event.rfind("ShowFolderCreationFailedDialog ", 0) == 0 &&
              event.find("|MoveFailure") != std::string::npos;
  }
  EXPECT_TRUE(dialog);
}

}  // namespace
