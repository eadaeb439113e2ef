/*
 * Tests the status queue on a single thread, with a fake in place of the processor. A caller that
 * arrives while another drains is imitated by re-entry: the `during` hook runs inside
 * handleStatus, so a status delivered from it finds the drainer's flag set and is queued. The
 * `handled` list then shows what was processed, and in which order.
 */
#include "panel/engine/EngineStatusIntake.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Both states need text: if either were empty, the intake would report an error built from the
// status word instead.
std::string Status(const std::string& cloudId, const std::string& major, const std::string& minor) {
  return "<message><cloudid>" + cloudId + "</cloudid><majorstate>" + major + "</majorstate><minorstate>" +
         minor + "</minorstate></message>";
}

// Services whose listed clouds, generation and readiness the test sets, and
// which record every status handed over.
class FakeServices final : public EngineStatusServices {
 public:
  // Above the intake's initial 0, so the first status taken moves the queue to this generation.
  uint64_t generation = 1;
  bool operational = true;
  std::string active = "a";
  std::set<std::string> listed{"a", "b"};
  bool offlineNotice = false;
  // Each handed-over status: cloud, major, minor and whether the text
  // carried doNotNotify.
  struct Handled {
    std::string cloudId;
    MajorState major;
    MinorState minor;
    bool doNotNotify;
  };
  std::vector<Handled> handled;
  // Runs inside each handleStatus, on the drainer's thread.
  std::function<void(const std::string&)> during;

  uint64_t currentSignInGeneration() override { return generation; }
  bool isPanelOperational() override { return operational; }
  std::string activeCloudId() override { return active; }
  bool isKnownCloud(const std::string& cloudId) override { return listed.count(cloudId) != 0; }
  MajorState majorState(const std::string& text) override {
    return text == "syncing" ? MajorStateSyncing : (text == "error" ? MajorStateError : MajorState(0));
  }
  // The text's length serves as the state, so a test can tell statuses apart by number: "333"
  // gives 3.
  MinorState minorState(const std::string& text) override {
    return static_cast<MinorState>(static_cast<int32_t>(text.size()));
  }
  bool offlineNoticeOnGetStatus() override { return offlineNotice; }
  void clearOfflineNoticeOnGetStatus() override { offlineNotice = false; }
  void handleStatus(const std::string& cloudId, MajorState major, MinorState minor,
                    const std::string& statusXml) override {
    // Recorded before the hook runs, so a status whose hook throws still counts as handled.
    handled.push_back({cloudId, major, minor, statusXml.find("<doNotNotify>true") != std::string::npos});
    if (during) during(cloudId);
  }
};

class EngineStatusIntakeUnitTest : public ::testing::Test {
 protected:
  FakeServices services;
  EngineStatusIntake intake{services};
};

// While "a" is processed, b(1), a(22) and b(333) arrive. The running "a" has already left the
// queue, so its new status queues again; the second "b" replaces the first but keeps its place.
// The drainer then handles b with 3 and a with 2.
TEST_F(EngineStatusIntakeUnitTest, BurstsQueuedWhileDrainingKeepTheNewestPerCloudInArrivalOrder) {
  bool once = true;
  services.during = [&](const std::string&) {
    // The hook also runs for the statuses it queued; without this guard they would queue more, and
    // draining would not end.
    if (!once) return;
    once = false;
    EXPECT_TRUE(intake.statusNotification(Status("b", "x", "1")));
    EXPECT_TRUE(intake.statusNotification(Status("a", "x", "22")));
    EXPECT_TRUE(intake.statusNotification(Status("b", "x", "333")));
    const EngineStatusIntake::Snapshot queued = intake.snapshot();
    EXPECT_EQ((std::vector<std::string>{"b", "a"}), queued.order);
    EXPECT_TRUE(queued.busy);
  };
  EXPECT_TRUE(intake.statusNotification(Status("a", "syncing", "0")));
  ASSERT_EQ(3u, services.handled.size());
  EXPECT_EQ("b", services.handled[1].cloudId);
  EXPECT_EQ(MinorState(3), services.handled[1].minor);
  EXPECT_EQ("a", services.handled[2].cloudId);
  EXPECT_EQ(MinorState(2), services.handled[2].minor);
  EXPECT_FALSE(intake.snapshot().busy);
}

// A dropped status still returns true; false is kept for a payload that is not XML.
TEST_F(EngineStatusIntakeUnitTest, DropsWhatHasNobodyToShowItTo) {
  services.listed.erase("b");
  EXPECT_TRUE(intake.statusNotification(Status("b", "syncing", "x")));  // not listed
  services.active.clear();
  EXPECT_TRUE(intake.statusNotification("<message><majorstate>syncing</majorstate></message>"));
  services.operational = false;
  EXPECT_TRUE(intake.statusNotification(Status("a", "syncing", "x")));
  EXPECT_TRUE(intake.statusNotification("<message>"));  // not looked at while not operational
  services.operational = true;
  EXPECT_FALSE(intake.statusNotification("<message>"));
  // An answer is parsed before it is passed on, so bad XML is reported here.
  EXPECT_FALSE(intake.statusAnswer("not xml"));
  EXPECT_TRUE(services.handled.empty());
  EXPECT_TRUE(intake.snapshot().order.empty());
}

TEST_F(EngineStatusIntakeUnitTest, AStatusWithoutStatesIsAnErrorOfItsStatusWord) {
  intake.statusNotification("<message><cloudid>a</cloudid><status>four</status></message>");
  ASSERT_EQ(1u, services.handled.size());
  EXPECT_EQ(MajorStateError, services.handled[0].major);
  EXPECT_EQ(MinorState(4), services.handled[0].minor);
}

TEST_F(EngineStatusIntakeUnitTest, StatusesOfAnEndedSignInAreDropped) {
  // Queued during a sign-in that a sign-out ends while the drainer works.
  services.during = [&](const std::string& cloudId) {
    if (cloudId != "a") return;
    intake.statusNotification(Status("b", "syncing", "x"));
    // Changed after "b" was queued under generation 1, so the drainer finds 1 against 2 and drops
    // it.
    services.generation = 2;
  };
  intake.statusNotification(Status("a", "syncing", "x"));
  ASSERT_EQ(1u, services.handled.size());
  // A status that read the old generation after the queue saw the new one.
  services.during = nullptr;
  // Moves the queue to generation 2, which makes the next status, read under 1, too old to be
  // queued.
  intake.emptyQueue();
  services.generation = 1;
  intake.statusNotification(Status("a", "syncing", "x"));
  EXPECT_EQ(1u, services.handled.size());
  services.generation = 2;
  intake.statusNotification(Status("a", "syncing", "x"));
  EXPECT_EQ(2u, services.handled.size());
}

// If the flag stayed set, the second status would be queued with nobody to drain it, and the count
// would stay at 1.
TEST_F(EngineStatusIntakeUnitTest, AThrowingStatusReleasesTheDrainer) {
  services.during = [](const std::string&) { throw std::runtime_error("boom"); };
  EXPECT_THROW(intake.statusNotification(Status("a", "syncing", "x")), std::runtime_error);
  EXPECT_FALSE(intake.snapshot().busy);
  services.during = nullptr;
  intake.statusNotification(Status("a", "syncing", "x"));
  EXPECT_EQ(2u, services.handled.size());
}

// The order matters: the first answer leaves the notice set, "idle" clears it, and so the third is
// marked silent although its text equals the first.
TEST_F(EngineStatusIntakeUnitTest, GetstatusAnswersAreSilentUnlessOfflineAfterTheUIQuit) {
  services.offlineNotice = true;
  intake.statusAnswer(Status("a", "stopped", "connectivity"));
  intake.statusAnswer(Status("a", "idle", "complete"));
  intake.statusAnswer(Status("a", "stopped", "connectivity"));
  ASSERT_EQ(3u, services.handled.size());
  EXPECT_FALSE(services.handled[0].doNotNotify);
  EXPECT_TRUE(services.handled[1].doNotNotify);
  EXPECT_TRUE(services.handled[2].doNotNotify);
  EXPECT_FALSE(services.offlineNotice);
}

}  // namespace
