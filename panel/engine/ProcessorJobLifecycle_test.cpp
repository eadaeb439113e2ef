/*
 * Checks which requests the job operations send, what they leave in the job entries and the sync
 * preference, and how long they wait. The tests plant job entries directly, then either have the
 * engine's answer delivered inside the send or leave the request unanswered, and read the recorded
 * traffic afterwards. Waits are measured on the fixture's clock, which allows exact comparisons of
 * 2, 5 and 10 seconds. The last fixture swaps in a processor with a pending folder move, to check
 * that destruction comes before the move.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "panel/engine/JobLifecycleTestSupport_test.h"

namespace {

constexpr char kEnable[] = "sync.in.request.job.enable";
constexpr char kDisable[] = "sync.in.request.job.disable";
constexpr char kDestroy[] = "sync.in.request.job.destroy";
constexpr char kCreate[] = "sync.in.request.job.create";

class ProcessorJobLifecycleTest : public JobLifecycleTest {
 protected:
  // Reads the preference of kCloud only; the other clouds used in these tests are not covered by
  // it.
  std::string syncPreference() {
    return processor->getPreferencesData().findCloudPreference(kCloud).syncPreference;
  }
  static std::string requestIdOf(const MessageObject& message) {
    return XmlQuery(message.xmlData, "/message/requestid");
  }
};

TEST_F(ProcessorJobLifecycleTest, AnEnableAnsweredInsideItsSendLeavesNoPendingMark) {
  // With an entry in place the enable goes straight to the engine; without one a job would have to
  // be created first.
  Access::setJob(*processor, kCloud, "paused", false);
  answerInsideSend(kEnable, "sync.out.response.job.enable", "success");

  EXPECT_TRUE(processor->enableSync(false, "Preferences", kCloud, true));

  const auto enables = sentNamed(kEnable);
  ASSERT_EQ(1u, enables.size());
  EXPECT_EQ(instanceId(), requestIdOf(enables[0]));
  EXPECT_EQ("on", Access::jobs(*processor).at(kCloud));
  // A mark set after the send would outlive the answer that should clear it, since that answer has
  // already been handled when the send returns.
  EXPECT_EQ(0u, Access::pendingMap(*processor).count(kCloud));
  // The answer opened the folder, so the wish is spent.
  EXPECT_FALSE(Access::openFolderOnEnable(*processor, kCloud));
  EXPECT_EQ("on", syncPreference());
  const auto events = sentNamed("vovc.analytics.rqx.sendEvent");
  ASSERT_EQ(2u, events.size());
  for (const char* part : {"VOVC_SYNC_ACTION_AND_STATE", "Preferences", "TurnON", "Files"}) {
    EXPECT_NE(std::string::npos, events[0].xmlData.find(part)) << part;
  }
  // Opening the sync folder is reported too.
  EXPECT_NE(std::string::npos, events[1].xmlData.find("VOVC_FILES_OPEN_FOLDER"));
  EXPECT_TRUE(sentNamed(kCreate).empty());
  EXPECT_EQ(0u, clock.sleepCount());
}

TEST_F(ProcessorJobLifecycleTest, ATurnOffAnsweredInsideItsSendLeavesTheDestructionConfirmed) {
  Access::setJob(*processor, kCloud, "on", false);
  answerInsideSend(kDestroy, "sync.out.response.job.destroy", "success");

  EXPECT_TRUE(processor->disableSync(false, "Preferences", kCloud, true));

  const auto destroys = sentNamed(kDestroy);
  ASSERT_EQ(1u, destroys.size());
  EXPECT_EQ(instanceId(), requestIdOf(destroys[0]));
  // The confirmation must survive the rest of disableSync: resetting the flag after the send would
  // wipe out an answer that has already come.
  EXPECT_TRUE(Access::jobDestroyed(*processor));
  EXPECT_EQ(0u, Access::jobs(*processor).count(kCloud));
  EXPECT_EQ("off", syncPreference());

  // The next enable does not wait for a destruction already confirmed.
  Access::setJob(*processor, kCloud, "paused", false);
  processor->enableSync(true, nullptr, kCloud, false);
  EXPECT_EQ(0u, clock.sleepCount());
  EXPECT_EQ(1u, sentNamed(kEnable).size());
}

TEST_F(ProcessorJobLifecycleTest, OnlyAConfirmedDestructionEndsTheWaitOfTheNextEnable) {
  clock.setWaitsTimeOutAtOnce(true);
  static const struct {
    // A job the engine does not know counts as destroyed, just like a success. An error or an
    // empty status leaves the destruction unconfirmed.
    const char* status;
    bool confirmed;
  } cases[] = {{"success", true}, {"does_not_exist", true}, {"error", false}, {"", false}};
  for (const auto& c : cases) {
    Access::setJob(*processor, kCloud, "on", false);
    answerInsideSend(kDestroy, "sync.out.response.job.destroy", c.status);
    processor->disableSync(false, nullptr, kCloud, false);
    EXPECT_EQ(c.confirmed, Access::jobDestroyed(*processor)) << c.status;
    // Without the forget flag the entry keeps its state.
    EXPECT_EQ("on", Access::jobs(*processor).at(kCloud)) << c.status;

    // Taken after the turn-off, so that only the wait of the enable is measured.
    const auto before = clock.now();
    forgetTraffic();
    processor->enableSync(false, nullptr, kCloud, false);
    // For "error" the enable uses up its 10 seconds and still sends its request; for "success" the
    // clock does not move.
    EXPECT_EQ(std::chrono::seconds(c.confirmed ? 0 : 10), clock.now() - before) << c.status;
    EXPECT_EQ(1u, sentNamed(kEnable).size()) << c.status;
    // This round's enable was never answered, so its traces are cleared before the next case uses
    // the same cloud.
    Access::forgetRequests(*processor);
  }
}

TEST_F(ProcessorJobLifecycleTest, PausingAJobSendsTheDisableAndACloudWithoutAJobSendsNothing) {
  EXPECT_TRUE(processor->disableSync(true, "StatusBar", kCloud, false));
  EXPECT_TRUE(sentNamed(kDisable).empty());
  // The preference records the pause even though there was no job to disable.
  EXPECT_EQ("paused", syncPreference());

  Access::setJob(*processor, kCloud, "on", false);
  EXPECT_TRUE(processor->disableSync(true, nullptr, kCloud, false));
  const auto disables = sentNamed(kDisable);
  ASSERT_EQ(1u, disables.size());
  EXPECT_EQ(instanceId(), requestIdOf(disables[0]));
  // No answer was set up for the disable, so the entry changes with the request and not with the
  // engine's confirmation.
  EXPECT_EQ("paused", Access::jobs(*processor).at(kCloud));
  // The silent pause told nobody: one analytics event, the first pause's.
  EXPECT_EQ(1u, sentNamed("vovc.analytics.rqx.sendEvent").size());
}

TEST_F(ProcessorJobLifecycleTest, AJobThatCannotBeRequestedLeavesNoEntryAndNoPendingMark) {
  // No sync-folder location is known, so the create request cannot go out.
  EXPECT_TRUE(processor->enableSync(false, "Files", kCloud, false));
  EXPECT_TRUE(sentNamed(kCreate).empty());
  EXPECT_TRUE(sentNamed(kEnable).empty());
  EXPECT_TRUE(Access::jobs(*processor).empty());
  EXPECT_TRUE(Access::pendingMap(*processor).empty());
  EXPECT_FALSE(Access::creationPending(*processor));
  EXPECT_EQ("on", syncPreference());
}

TEST_F(ProcessorJobLifecycleTest, ACreationThatCannotBeSentLeavesAnotherPendingCreationPending) {
  // Another cloud's creation awaits its answer; this one cannot go out (no
  // sync-folder location is known).
  Access::setCreationPending(*processor, true);
  EXPECT_FALSE(processor->createAndEnableJobForCloudId(kCloud, true, ""));
  EXPECT_TRUE(sentNamed(kCreate).empty());
  // A failed send has to put back the earlier value, not simply clear the flag: true stays true
  // here, and false stays false below. Clearing it would lose track of the other cloud's creation.
  EXPECT_TRUE(Access::creationPending(*processor));
  Access::setCreationPending(*processor, false);
  EXPECT_FALSE(processor->createAndEnableJobForCloudId(kCloud, true, ""));
  EXPECT_FALSE(Access::creationPending(*processor));
}

TEST_F(ProcessorJobLifecycleTest, CreatingAJobAsksTheEngineOnlyWhenThereIsSomethingToDo) {
  Access::setJob(*processor, kCloud, "on", false);
  EXPECT_TRUE(processor->createAndEnableJobForCloudId(kCloud, true, ""));
  // Nothing goes to the engine (the readiness check may ask the container).
  for (const MessageObject& sent : FakeHost::Get().Sent()) {
    EXPECT_NE(sent.targetID, "KEST") << sent.message;
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(sent.message.rfind("sync.in.request.", 0), std::string::npos) << sent.message;
  }

  // Asking for a disabled job while one is "on" pauses the existing job instead of creating
  // another.
  EXPECT_TRUE(processor->createAndEnableJobForCloudId(kCloud, false, ""));
  EXPECT_EQ(1u, sentNamed(kDisable).size());
  EXPECT_EQ("paused", Access::jobs(*processor).at(kCloud));

  // The earlier requests must be dropped, as the check below expects no traffic at all, not even a
  // readiness check.
  forgetTraffic();
  Access::setPanelFrozen(*processor, true);
  EXPECT_FALSE(processor->createAndEnableJobForCloudId("other", true, ""));
  EXPECT_TRUE(FakeHost::Get().Sent().empty());
  EXPECT_EQ(0u, Access::jobs(*processor).count("other"));
}

TEST_F(ProcessorJobLifecycleTest, TurningEveryJobOffKeepsTheStatesUnlessAskedToForget) {
  // With no job entries there is nothing to turn off, which is reported as false.
  EXPECT_FALSE(processor->destroyAllJobs(false));
  Access::setJob(*processor, kCloud, "on", false);
  Access::setJob(*processor, "cloud-b", "paused", false);

  EXPECT_TRUE(processor->destroyAllJobs(false));
  const auto destroys = sentNamed(kDestroy);
  ASSERT_EQ(2u, destroys.size());
  EXPECT_EQ("cloud-b", XmlQuery(destroys[1].xmlData, "/message/cloudid"));
  EXPECT_EQ(2u, Access::jobs(*processor).size());
  EXPECT_EQ("off", syncPreference());
  // Neither destroy was answered, so the true result above says nothing about the engine having
  // finished.
  EXPECT_FALSE(Access::jobDestroyed(*processor));

  EXPECT_TRUE(processor->destroyAllJobs(true));
  // Forgetting does not wait for the engine: the entries go while the destructions are still
  // unconfirmed.
  EXPECT_TRUE(Access::jobs(*processor).empty());
}

TEST_F(ProcessorJobLifecycleTest, ForcedDestructionsUseFreshRequestIdsForEveryListedCloud) {
  processor->destroyAllJobsForceFully("cloud-x");
  const auto destroys = sentNamed(kDestroy);
  // One cloud is named and no job entry exists, yet kCloud gets a destroy request too.
  ASSERT_EQ(2u, destroys.size());
  EXPECT_EQ("cloud-x", XmlQuery(destroys[0].xmlData, "/message/cloudid"));
  EXPECT_EQ(kCloud, XmlQuery(destroys[1].xmlData, "/message/cloudid"));
  EXPECT_EQ(36u, requestIdOf(destroys[0]).size());
  EXPECT_NE(requestIdOf(destroys[0]), requestIdOf(destroys[1]));
  EXPECT_NE(instanceId(), requestIdOf(destroys[1]));
}

TEST_F(ProcessorJobLifecycleTest, TheLaunchOptimisationReEnablesTheActiveJobOnlyWhenItWasOff) {
  Access::setJob(*processor, kCloud, "paused", false);
  processor->MirlProcessOptimisationOnLaunch("on");  // the preference reads ""
  EXPECT_TRUE(sentNamed(kEnable).empty());

  // Makes the host report "off" for every stored value it is asked for; other messages get an
  // empty reply.
  FakeHost::Get().SetScript([](const MessageObject& message) {
    return FakeHost::Reply{message.message == "GetValue" ? "off" : ""};
  });
  // The stored "off" alone is not enough; the passed preference must also be "on" before the job
  // is enabled.
  processor->MirlProcessOptimisationOnLaunch("paused");
  EXPECT_TRUE(sentNamed(kEnable).empty());
  processor->MirlProcessOptimisationOnLaunch("on");
  EXPECT_EQ(1u, sentNamed(kEnable).size());
  // The script never answers the enable, so "on" is recorded when the request goes out.
  EXPECT_EQ("on", Access::jobs(*processor).at(kCloud));
}

TEST_F(ProcessorJobLifecycleTest, ThePreferencesSyncSwitchTurnsTheJobOnAndOff) {
  Access::setJob(*processor, kCloud, "paused", false);
  answerInsideSend(kEnable, "sync.out.response.job.enable", "success");
  answerInsideSend(kDestroy, "sync.out.response.job.destroy", "success");
  const std::string on = std::string("<data><userAction>SyncOn</userAction><value>true</value><cloudID>") +
                         kCloud + "</cloudID></data>";
  EXPECT_EQ("Success", deliverMessage("HandlePrefMessagesFromUI", on));
  EXPECT_EQ(1u, sentNamed(kEnable).size());
  EXPECT_EQ("on", syncPreference());

  std::string off = on;
  // Only the value changes and the action stays "SyncOn", so the value alone decides the
  // direction. The first "true" in the text is that value.
  off.replace(off.find("true"), 4, "false");
  EXPECT_EQ("Success", deliverMessage("HandlePrefMessagesFromUI", off));
  EXPECT_EQ(1u, sentNamed(kDestroy).size());
  EXPECT_EQ("off", syncPreference());
  // Switching off here also forgets the job, unlike a plain turn-off without the forget flag.
  EXPECT_TRUE(Access::jobs(*processor).empty());
  EXPECT_TRUE(Access::jobDestroyed(*processor));
}

TEST_F(ProcessorJobLifecycleTest, SettingUpTheJobsWaitsAtMostTwoSecondsForTheDestructions) {
  clock.setWaitsTimeOutAtOnce(true);
  Access::setPanelFrozen(*processor, true);
  // A frozen panel stops the set-up before its first message.
  processor->initializeSyncOperations();
  EXPECT_TRUE(FakeHost::Get().Sent().empty());
  Access::setPanelFrozen(*processor, false);

  // Answered destructions: no wait; the active cloud is broadcast again.
  Access::setJob(*processor, kCloud, "on", false);
  answerInsideSend(kDestroy, "sync.out.response.job.destroy", "success");
  auto start = clock.now();
  processor->initializeSyncOperations();
  EXPECT_EQ(start, clock.now());
  EXPECT_TRUE(Access::jobs(*processor).empty());
  const auto destroys = sentNamed(kDestroy);
  ASSERT_EQ(1u, destroys.size());
  // The set-up's destroy carries an id of its own, like the forced destructions, and not the
  // instance id.
  EXPECT_NE(instanceId(), requestIdOf(destroys[0]));
  EXPECT_EQ(1u, sentNamed("any.vovc.app.UpdateActiveCloud").size());

  // Unanswered ones: the set-up and the re-creation each go on after 2 s.
  {
    // The scripted answers are shared with the code that answers sends, so they are changed under
    // their lock.
    std::lock_guard<std::mutex> lock(answersMutex);
    answers.clear();
  }
  start = clock.now();
  processor->initializeSyncOperations();
  // No entry is left by now, yet the wait runs its full length, because kCloud is sent a destroy
  // regardless of entries.
  EXPECT_EQ(std::chrono::seconds(2), clock.now() - start);
  Access::setJob(*processor, kCloud, "on", false);
  Access::setJob(*processor, "cloud-b", "paused", false);
  processor->resumeAllExistingJobs();
  // Measured from the same start: 2 seconds for the set-up plus 2 for this call. Two jobs share
  // one wait, otherwise the total would be 6.
  EXPECT_EQ(std::chrono::seconds(4), clock.now() - start);
  // The former entries were taken to be requested again; none could be.
  EXPECT_TRUE(Access::jobs(*processor).empty());
}

// A processor with a pending sync-folder move; it records what the engine
// had confirmed when the folders were moved.
class MovingProcessor : public TessalyBLMessageProcessor {
 public:
  bool moveSucceeds = true;
  int moves = 0;
  bool destroyedWhenMoved = false;

 private:
  // The move is pending until it has been tried once. A failed try counts as well, so it is not
  // offered again.
  bool isMoveOprPendingForCurrentUser(const std::list<std::string>& /*cloudIds*/,
                                      FolderMoveList& list) override {
    list = {{kPublicCloudId, "/new/parent"}};
    return moves == 0;
  }
  bool onOVFFolderMoveOpr(FolderMoveList& /*list*/) override {
    ++moves;
    // Recorded at the moment of the move, since a later look could not tell which came first.
    destroyedWhenMoved = JobLifecycleTestAccess::jobDestroyed(*this);
    return moveSucceeds;
  }
};

class FolderMoveOnEnableTest : public ProcessorJobLifecycleTest {
 protected:
  // Replacing the processor in the constructor puts it in place before googletest calls SetUp.
  FolderMoveOnEnableTest() {
    auto made = std::make_unique<MovingProcessor>();
    // Taken before ownership passes on, because made is null afterwards. The pointer does not own
    // the object and is valid only while processor holds it.
    moving = made.get();
    processor = std::move(made);
  }
  MovingProcessor* moving = nullptr;
};

TEST_F(FolderMoveOnEnableTest, FoldersMoveOnlyAfterTheEngineLetGoOfTheirJobs) {
  // A running job makes the order matter: its folder must not move while the engine still works on
  // it.
  Access::setJob(*processor, kCloud, "on", false);
  answerInsideSend(kDestroy, "sync.out.response.job.destroy", "success");

  EXPECT_TRUE(processor->enableSync(false, "Files", kCloud, false));
  EXPECT_EQ(1, moving->moves);
  EXPECT_TRUE(moving->destroyedWhenMoved);
  EXPECT_EQ(0u, clock.sleepCount());
}

TEST_F(FolderMoveOnEnableTest, AnUnansweredDestroyDelaysTheMoveByItsBoundAndAFailedMoveReportsFalse) {
  clock.setWaitsTimeOutAtOnce(true);
  Access::setJob(*processor, kCloud, "on", false);
  moving->moveSucceeds = false;

  const auto start = clock.now();
  EXPECT_FALSE(processor->enableSync(false, "Files", kCloud, false));
  // The move is tried even without a confirmation, once the wait has run out.
  EXPECT_EQ(1, moving->moves);
  EXPECT_FALSE(moving->destroyedWhenMoved);
  // This wait is bounded at 5 seconds, not the 10 of an enable after a turn-off. The exact total
  // also shows that no second wait follows the failed move.
  EXPECT_EQ(std::chrono::seconds(5), clock.now() - start);
}

}  // namespace
