/*
 * Drives the sign-in flow on one thread against a recording fake of its services and a fake clock,
 * and judges it by the sequence of calls it makes. The fake can start a sign-out from inside a
 * call, so a sign-out lands at an exact step without a second thread. One test fixes the full
 * order of a successful run, one interrupts the run step by step, and one checks the reset between
 * two sign-ins. The fake's answers are chosen so that an uninterrupted run reaches the last step.
 */
#include "panel/signin/SignInFlow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "testsupport/FakeClock.h"

namespace {

using tessaly::testing::FakeClock;
using tessaly::testing::ScopedClock;

// Records every call by name; during the call named `signOutDuring` the user
// signs out (the sign-in flow's first sign-out step, as "SigningOut" runs it).
class FakeSignInServices final : public SignInFlowServices {
 public:
  SignInFlow* flow = nullptr;
  // Must not name setStoreUser or initJobManager: both run inside handOverFor, which holds the
  // flow's handOver mutex, and beginSignOut would lock that non-recursive mutex again on the same
  // thread.
  std::string signOutDuring;
  std::vector<std::string> calls;
  // The marker differs from an empty user id, so a hand-over that never happened can be told from
  // one with an empty profile.
  std::string userOfStore = "<none>";
  std::string userOfJobs = "<none>";

  std::string getFilesPreference(const std::string&, const std::string&) override {
    return call("getFilesPreference", "public");
  }
  void setFilesPreference(const std::string&, const std::string&) override { call("setFilesPreference"); }
  bool profileXml(std::string& out) override {
    call("profileXml");
    // UserID must be present, since the workflow shows the error screen and stops when it is
    // empty. AccountType and Email are left out, so those fields stay empty in the fresh profile.
    out = "<profileData><UserID>u-1</UserID><AuthID>a-1</AuthID></profileData>";
    return true;
  }
  void setStoreUser(const VantrelUserProfileData& profile) override {
    call("setStoreUser");
    userOfStore = profile.userId;
  }
  bool storeHasCurrentUserData() override { return call("storeHasCurrentUserData", false); }
  bool storeHasUser(const std::string&) override { return call("storeHasUser", false); }
  bool initFolders(const VantrelUserProfileData&, const std::string&) override {
    return call("initFolders", true);
  }
  void initJobManager(const VantrelUserProfileData& profile) override {
    call("initJobManager");
    userOfJobs = profile.userId;
  }
  // False makes finishWorkflow call sendUpdateCloudSignal, which it skips when the cloud events
  // were already sent.
  bool sendCloudEvents() override { return call("sendCloudEvents", false); }
  void prepareCloudStructures() override { call("prepareCloudStructures"); }
  bool isTessalyEnabledInUserContext() override { return call("isTessalyEnabledInUserContext", true); }
  void migrateSyncPreference(bool, bool, uint64_t) override { call("migrateSyncPreference"); }
  void refreshPreferences() override { call("refreshPreferences"); }
  void showGlobalErrorScreen() override { call("showGlobalErrorScreen"); }
  void updateView(const std::string&) override { call("updateView"); }
  // True is needed to get past startJobs: with false it returns before the observers are
  // registered, and finishWorkflow does not run.
  bool isEngineRunning() override { return call("isEngineRunning", true); }
  void registerEngineObservers() override { call("registerEngineObservers"); }
  std::string activeCloudId() override { return call("activeCloudId", std::string("c-1")); }
  void destroyAllJobsForceFully(const std::string&) override { call("destroyAllJobsForceFully"); }
  void waitForJobDestroyed(const std::string&, std::chrono::seconds) override { call("waitForJobDestroyed"); }
  void createJobForCloudId(const std::string&) override { call("createJobForCloudId"); }
  void sendUpdateCloudSignal(const std::string&) override { call("sendUpdateCloudSignal"); }

 private:
  // T defaults to bool so that the void overrides can call this without an answer; the others have
  // T deduced from the answer they pass.
  template <typename T = bool>
  T call(const std::string& name, T answer = T()) {
    calls.push_back(name);
    // Runs after the name is recorded and before the answer is returned, so the flow sees the new
    // generation as soon as the call returns, and whatever is recorded behind this name happened
    // after the sign-out.
    if (name == signOutDuring) flow->beginSignOut();
    return answer;
  }
};

// The calls that change something for the user: none may follow a sign-out.
const std::set<std::string> kEffects = {"setFilesPreference",
                                        "setStoreUser",
                                        "initFolders",
                                        "initJobManager",
                                        "sendCloudEvents",
                                        "prepareCloudStructures",
                                        "migrateSyncPreference",
                                        "refreshPreferences",
                                        "showGlobalErrorScreen",
                                        "registerEngineObservers",
                                        "destroyAllJobsForceFully",
                                        "createJobForCloudId",
                                        "sendUpdateCloudSignal",
                                        "updateView"};

// The member order matters: the clock is built before the ScopedClock that refers to it, and the
// services before the flow that keeps a reference to them. Destruction runs in reverse, so neither
// reference outlives its target.
class SignInFlowTest : public ::testing::Test {
 protected:
  FakeClock clock;
  ScopedClock scopedClock{clock};
  FakeSignInServices services;
  SignInFlow flow{services};

  // The fake and the flow refer to each other, so the pointer back can only be set once both
  // exist.
  void SetUp() override { services.flow = &flow; }
};

TEST_F(SignInFlowTest, TheWholeWorkflowRunsInItsOrderAndHandsTheUserOver) {
  // With the signal already in, postSignIn skips its wait and the 20000 ms bound plays no part.
  flow.signInCompleted();
  flow.postSignIn(20000);
  const std::vector<std::string> expected = {"getFilesPreference",
                                             "setFilesPreference",
                                             "profileXml",
                                             "setStoreUser",
                                             "storeHasCurrentUserData",
                                             "storeHasUser",
                                             "initFolders",
                                             "sendCloudEvents",
                                             "initJobManager",
                                             "prepareCloudStructures",
                                             "isTessalyEnabledInUserContext",
                                             "migrateSyncPreference",
                                             "refreshPreferences",
                                             "isEngineRunning",
                                             "registerEngineObservers",
                                             "activeCloudId",
                                             "destroyAllJobsForceFully",
                                             "activeCloudId",
                                             "waitForJobDestroyed",
                                             "activeCloudId",
                                             "createJobForCloudId",
                                             "activeCloudId",
                                             "sendUpdateCloudSignal",
                                             "updateView"};
  EXPECT_EQ(expected, services.calls);
  // The flag is set together with initJobManager, well before the last step, so it is the call
  // list above that shows the run got to updateView.
  EXPECT_TRUE(flow.flags().signInTasksDone);
  EXPECT_EQ("u-1", flow.userProfile().userId);
  EXPECT_EQ("u-1", services.userOfStore);
  EXPECT_EQ("u-1", services.userOfJobs);
  // Once per sign-in.
  flow.postSignIn(20000);
  // The second call returns at the postSignInStarted flag, before it even reads the preference, so
  // the count stays at 24.
  EXPECT_EQ(expected.size(), services.calls.size());
}

// A sign-out during any send or wait of the post-sign-in step or the
// workflow stops it there: nothing after it changes anything, and the
// sign-in's tasks are not done.
TEST_F(SignInFlowTest, ASignOutDuringAnyStepStopsTheWorkflowThere) {
  for (const char* step :
       {"getFilesPreference", "setFilesPreference", "profileXml", "initFolders", "sendCloudEvents",
        "migrateSyncPreference", "refreshPreferences", "registerEngineObservers", "destroyAllJobsForceFully",
        "waitForJobDestroyed", "createJobForCloudId", "sendUpdateCloudSignal"}) {
    for (bool signalledBefore : {true, false}) {
      SCOPED_TRACE(std::string(step) + (signalledBefore ? " signalled" : " waiting"));
      // Clears the flags left by the previous round. Without it postSignInStarted would still be
      // set, postSignIn would return at once and the step would not be found below.
      flow.endSignIn([] {});
      services.calls.clear();
      services.signOutDuring = step;
      if (signalledBefore) flow.signInCompleted();
      // In the rounds without a signal the wait ends by its bound, and the workflow then runs as
      // it does after a signal.
      clock.setWaitsTimeOutAtOnce(true);
      flow.postSignIn(20000);
      const auto at = std::find(services.calls.begin(), services.calls.end(), step);
      // Shows that the step was reached at all, and keeps the loop below from advancing past the
      // end iterator.
      ASSERT_NE(services.calls.end(), at);
      for (auto later = at + 1; later != services.calls.end(); ++later) {
        // Calls outside kEffects may still follow. After a sign-out in destroyAllJobsForceFully,
        // for example, activeCloudId and waitForJobDestroyed are recorded before the next
        // generation test stops the flow.
        EXPECT_EQ(0u, kEffects.count(*later)) << *later;
      }
      // For steps after initJobManager the flag had already been set, so this checks that
      // beginSignOut cleared it; for earlier steps it checks that the hand-over did not run.
      EXPECT_FALSE(flow.flags().signInTasksDone);
    }
  }
}

TEST_F(SignInFlowTest, TheEndOfASignInTakesTheUserBackAndMakesWayForTheNext) {
  flow.signInCompleted();
  flow.setBucketId("b-1");
  flow.postSignIn(20000);
  // Nothing in a sign-in changes the generation, so this is still 0 here; endSignIn raises it to
  // 1, which is why the old value counts as ended below.
  const uint64_t signedIn = flow.generation();
  bool tookBack = false;
  flow.endSignIn([&] { tookBack = true; });
  EXPECT_TRUE(tookBack);
  EXPECT_EQ("", flow.userProfile().userId);
  EXPECT_EQ("", flow.bucketId());
  EXPECT_FALSE(flow.flags().postSignInStarted);
  EXPECT_FALSE(flow.flags().signInCompleteReceived);
  EXPECT_TRUE(flow.ended(signedIn));
  EXPECT_FALSE(flow.handOverFor(signedIn, [] { ADD_FAILURE() << "handed over after the sign-out"; }));

  // The next sign-in waits for its own "SignInComplete", to the bound.
  services.calls.clear();
  clock.setWaitsTimeOutAtOnce(true);
  const auto start = clock.now();
  flow.postSignIn(20000);
  // A signal left over from the first sign-in would skip the wait and give a difference of 0. The
  // wait for the destroyed job adds nothing, because the fake only records it.
  EXPECT_EQ(std::chrono::milliseconds(20000), clock.now() - start);
  EXPECT_TRUE(flow.flags().signInTasksDone);
}

}  // namespace
