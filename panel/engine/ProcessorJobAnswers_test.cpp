/*
 * Delivers job answers to the processor as messages and checks the messages it sends, the jobs,
 * the failure lists and the active cloud. A test usually sets a job, registers an outstanding
 * request with expectAnswer and then delivers the answer, because an answer without a matching
 * request is ignored. The fixture lists two private clouds beside the public one, so that effects
 * on the wrong cloud show. A fake clock records the retry pause and lets the destroy wait be
 * observed without real time passing.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <thread>

#include "panel/engine/JobLifecycleTestSupport_test.h"

namespace {

constexpr char kCreateAnswer[] = "sync.out.response.job.create";
constexpr char kEnableAnswer[] = "sync.out.response.job.enable";
constexpr char kDisableAnswer[] = "sync.out.response.job.disable";
constexpr char kRestartAnswer[] = "sync.out.response.job.restart";
constexpr char kDestroyAnswer[] = "sync.out.response.job.destroy";

using Kind = JobRequestKind;

class ProcessorJobAnswersTest : public JobLifecycleTest {
 protected:
  void SetUp() override {
    JobLifecycleTest::SetUp();
    // The private clouds "cloud-b" and "cloud-c" are listed beside the
    // public cloud.
    deliverMessage("UserContextData", PrivateCloudsContext({"cloud-b", "cloud-c"}));
    ASSERT_EQ(1u, processor->getOvePrivate().getCloudDataList().count("cloud-b"));
    // Listing the clouds may itself cause requests and messages; dropping them lets each test
    // count from zero.
    Access::forgetRequests(*processor);
    forgetTraffic();
  }
  void TearDown() override {
    // The private clouds are taken off the list before the base fixture is torn down.
    deliverMessage("UserContextData", PrivateCloudsContext({}));
    JobLifecycleTest::TearDown();
  }

  // Delivers an answer whose request id can be chosen. The text from JobAnswer must contain "r-1",
  // and its first occurrence must be the id: if it were missing, replace would throw
  // std::out_of_range.
  std::string answer(const std::string& name, const std::string& status, const std::string& cloudId = kCloud,
                     const std::string& requestId = "r-1") {
    std::string payload = JobAnswer(name, status, cloudId);
    payload.replace(payload.find("r-1"), 3, requestId);
    return deliverMessage(name, payload);
  }
  // What the engine was sent and what the job state is, to show that an
  // answer changed nothing.
  struct Trace {
    // Just the number of messages is kept, which is enough because the count grows with any
    // message sent.
    std::size_t sent;
    std::map<std::string, std::string> jobs;
    std::map<std::string, std::set<std::string>> failures;
    std::string activeCloudId;
  };
  // Takes copies, so a trace made before an answer can be compared with one made after it.
  Trace trace() {
    return {FakeHost::Get().Sent().size(), Access::jobs(*processor), Access::failureLists(*processor),
            processor->getOvePrivate().getActiveCloudId(true)};
  }
  void expectUnchanged(const Trace& before, const std::string& what) {
    const Trace after = trace();
    EXPECT_EQ(before.sent, after.sent) << what;
    EXPECT_EQ(before.jobs, after.jobs) << what;
    EXPECT_EQ(before.failures, after.failures) << what;
    EXPECT_EQ(before.activeCloudId, after.activeCloudId) << what;
  }
};

TEST_F(ProcessorJobAnswersTest, ACreatedJobIsEnabledOrPausedAsWishedAndItsCloudMadeActive) {
  static const struct {
    const char* status;
    bool enable;
    const char* request;
    const char* state;
  } cases[] = {{"success", true, "sync.in.request.job.enable", "on"},
               {"already_exists", true, "sync.in.request.job.enable", "on"},
               {"success", false, "sync.in.request.job.disable", "paused"}};
  for (const auto& c : cases) {
    forgetTraffic();
    // Moves the active cloud away before each round; otherwise the cloud left active by the
    // previous round would satisfy the check below.
    processor->setUserPreferenceActiveCloud("cloud-b", "B");
    Access::setJob(*processor, kCloud, "paused", c.enable);
    Access::expectAnswer(*processor, Kind::Create, kCloud);
    EXPECT_EQ("Success", answer(kCreateAnswer, c.status)) << c.status;
    EXPECT_EQ(1u, sentNamed(c.request).size()) << c.status;
    EXPECT_EQ(c.state, Access::jobs(*processor).at(kCloud)) << c.status;
    EXPECT_EQ(kCloud, processor->getOvePrivate().getActiveCloudId(true)) << c.status;
    const auto completed = sentNamed("UpdateActiveCloudCompleted");
    ASSERT_EQ(1u, completed.size()) << c.status;
    EXPECT_EQ("Tessaly_UI", completed[0].targetID);
    EXPECT_EQ("Orvane", XmlQuery(completed[0].xmlData, "/data/selectedCloudName"));
    EXPECT_EQ(kCloud, XmlQuery(completed[0].xmlData, "/data/selectedCloudId"));
    // The only outstanding creation has been answered, so the pending flag must be down.
    EXPECT_FALSE(Access::creationPending(*processor));
  }
}

// The payloads are, in order, broken XML, one without a request id, one without a cloud id and one
// with an empty cloud id. The active cloud is set to "cloud-b" beforehand, so a wrong activation
// would show.
TEST_F(ProcessorJobAnswersTest, ACreateAnswerThatNamesNoJobFailsAndChangesNothing) {
  Access::setJob(*processor, kCloud, "paused", true);
  processor->setUserPreferenceActiveCloud("cloud-b", "B");
  forgetTraffic();
  for (const std::string& payload :
       {std::string("<message"),
        std::string("<message><status>success</status><cloudid>") + kCloud + "</cloudid></message>",
        std::string("<message><requestid>r</requestid><status>success</status></message>"),
        std::string("<message><requestid>r</requestid><status>success</status><cloudid/></message>")}) {
    EXPECT_EQ("Failure", deliverMessage(kCreateAnswer, payload)) << payload;
  }
  EXPECT_EQ("cloud-b", processor->getOvePrivate().getActiveCloudId(true));
  EXPECT_EQ("paused", Access::jobs(*processor).at(kCloud));
  EXPECT_TRUE(sentNamed("sync.in.request.job.enable").empty());
  EXPECT_TRUE(sentNamed("UpdateActiveCloudCompleted").empty());
}

// Follows the shared retry counter: the first conflict raises it from 0 to 1 and is retried, the
// conflict of cloud-b finds 1 and fails for good, and a success sets it back to 0.
TEST_F(ProcessorJobAnswersTest, AFirstRemotePathConflictIsRetriedOnceUntilACreationSucceeds) {
  Access::setJob(*processor, kCloud, "paused", true);
  Access::expectAnswer(*processor, Kind::Create, kCloud);
  EXPECT_EQ("Failure", answer(kCreateAnswer, "remote_path_conflict"));
  const auto destroys = sentNamed("sync.in.request.job.destroy");
  ASSERT_EQ(1u, destroys.size());
  // The retry's destroy carries an id of its own, not the instance id.
  EXPECT_NE(instanceId(), XmlQuery(destroys[0].xmlData, "/message/requestid"));
  ASSERT_EQ(1u, clock.sleeps().size());
  EXPECT_EQ(std::chrono::seconds(2), clock.sleeps()[0]);
  EXPECT_EQ(1, Access::conflictRetries(*processor));
  // The enable wish made the preference "on".
  EXPECT_EQ("on", processor->getPreferencesData().findCloudPreference(kCloud).syncPreference);

  // A second conflict, also for another cloud, is not retried: error screen.
  forgetTraffic();
  Access::setJob(*processor, "cloud-b", "paused", false);
  Access::expectAnswer(*processor, Kind::Create, "cloud-b");
  EXPECT_EQ("Failure", answer(kCreateAnswer, "remote_path_conflict", "cloud-b"));
  EXPECT_TRUE(sentNamed("sync.in.request.job.destroy").empty());
  // The cloud's reset and its error view each take the status bar down.
  EXPECT_GE(sentNamed("HideStatusBar").size(), 1u);
  EXPECT_EQ(0u, Access::jobs(*processor).count("cloud-b"));
  // Still the one pause of the first conflict: the second did not wait.
  EXPECT_EQ(1u, clock.sleepCount());

  Access::setJob(*processor, kCloud, "paused", false);
  Access::expectAnswer(*processor, Kind::Create, kCloud);
  EXPECT_EQ("Success", answer(kCreateAnswer, "success"));
  EXPECT_EQ(0, Access::conflictRetries(*processor));
}

// Each failure adds the cloud to one list and leaves the earlier ones alone, so three statuses
// give three lists. "quota" has no list of its own and goes to "generic".
TEST_F(ProcessorJobAnswersTest, EnableAnswersKeepTheFailureListsByKind) {
  static const struct {
    const char* status;
    const char* list;
  } cases[] = {{"connectivity", "connectivity"}, {"unauthorized", "unauthorized"}, {"quota", "generic"}};
  for (const auto& c : cases) {
    Access::expectAnswer(*processor, Kind::Enable, kCloud);
    EXPECT_EQ("Success", answer(kEnableAnswer, c.status)) << c.status;
    EXPECT_EQ(1u, Access::failureLists(*processor).at(c.list).count(kCloud)) << c.status;
  }
  EXPECT_EQ(3u, Access::failureLists(*processor).size());
  // A failed disable joins no list; a successful enable leaves every list.
  Access::expectAnswer(*processor, Kind::Disable, "cloud-b");
  EXPECT_EQ("Success", answer(kDisableAnswer, "connectivity", "cloud-b"));
  Access::expectAnswer(*processor, Kind::Enable, kCloud);
  EXPECT_EQ("Success", answer(kEnableAnswer, "success"));
  // The one successful enable takes the cloud out of all three lists, and lists left empty are
  // removed, so the whole map is empty.
  EXPECT_TRUE(Access::failureLists(*processor).empty());
  // An unparsable answer is still "Success".
  EXPECT_EQ("Success", deliverMessage(kEnableAnswer, "<message"));
}

TEST_F(ProcessorJobAnswersTest, AnEnableOrDisableAnswerEndsTheCloudsPendingRequest) {
  Access::setJob(*processor, kCloud, "paused", false);
  processor->enableSync(false, nullptr, kCloud, false);
  EXPECT_TRUE(Access::pendingMap(*processor).at(kCloud));
  // The request was made by enableSync itself, so the answer has to carry the instance id instead
  // of the default "r-1".
  EXPECT_EQ("Success", answer(kEnableAnswer, "success", kCloud, instanceId()));
  EXPECT_EQ(0u, Access::pendingMap(*processor).count(kCloud));
}

// Runs the same successful restart twice with the cloud in "generic", changing only the
// preference: "paused" sends no enable, "on" sends one. A failed restart then removes the job but
// still returns "Success"; only the unparsable answer returns "Failure".
TEST_F(ProcessorJobAnswersTest, ARestartReEnablesOnlyAGenericFailureWhoseSyncIsOn) {
  processor->addErrorTypeAndCloudIdInFailureList("generic", kCloud);
  Access::setJob(*processor, kCloud, "paused", false);
  processor->getPreferencesData().setSyncPreference(kCloud, "paused");
  Access::expectAnswer(*processor, Kind::Restart, kCloud);
  EXPECT_EQ("Success", answer(kRestartAnswer, "success"));
  EXPECT_TRUE(sentNamed("sync.in.request.job.enable").empty());

  processor->getPreferencesData().setSyncPreference(kCloud, "on");
  Access::expectAnswer(*processor, Kind::Restart, kCloud);
  EXPECT_EQ("Success", answer(kRestartAnswer, "success"));
  EXPECT_EQ(1u, sentNamed("sync.in.request.job.enable").size());

  Access::expectAnswer(*processor, Kind::Restart, kCloud);
  EXPECT_EQ("Success", answer(kRestartAnswer, "failed"));
  EXPECT_EQ(0u, Access::jobs(*processor).count(kCloud));
  EXPECT_EQ("Failure", deliverMessage(kRestartAnswer, "<message"));
}

TEST_F(ProcessorJobAnswersTest, OnlySuccessOrAMissingJobConfirmsADestruction) {
  // The refused case has to stay last: the check after the loop starts from the refused state it
  // leaves behind.
  static const struct {
    const char* status;
    bool confirmed;
  } cases[] = {{"success", true}, {"does_not_exist", true}, {"in_use", false}};
  for (const auto& c : cases) {
    // Clears the outstanding and refused destroys of the round before, so each status is judged
    // alone.
    Access::forgetRequests(*processor);
    Access::expectAnswer(*processor, Kind::Destroy, kCloud);
    EXPECT_EQ("Success", answer(kDestroyAnswer, c.status)) << c.status;
    EXPECT_EQ(c.confirmed, Access::jobDestroyed(*processor)) << c.status;
  }
  // A refused destroy keeps the cloud among those being destroyed until one
  // of its destroys is confirmed.
  Access::expectAnswer(*processor, Kind::Destroy, kCloud);
  EXPECT_EQ("Success", answer(kDestroyAnswer, "success"));
  EXPECT_TRUE(Access::jobDestroyed(*processor));

  Access::expectAnswer(*processor, Kind::Destroy, kCloud);
  EXPECT_EQ("Failure", deliverMessage(kDestroyAnswer, "not xml"));
  // The unparsable answer was not matched with the request, which is therefore still waiting.
  EXPECT_FALSE(Access::jobDestroyed(*processor));
}

// Tries each answer three times: with nothing outstanding, with requests of another kind or cloud,
// and with the right kind and cloud but another id. None may send a message or change the jobs,
// failure lists or active cloud.
TEST_F(ProcessorJobAnswersTest, StrayLateOrRepeatedAnswersChangeNothing) {
  static const struct {
    const char* name;
    const char* status;
  } answers[] = {{kCreateAnswer, "success"},  {kCreateAnswer, "quota_exceeded"},
                 {kEnableAnswer, "success"},  {kEnableAnswer, "unauthorized"},
                 {kDisableAnswer, "success"}, {kRestartAnswer, "failed"},
                 {kDestroyAnswer, "success"}};
  processor->setUserPreferenceActiveCloud("cloud-b", "B");
  // The job has to exist beforehand, since a failed create or restart that was wrongly accepted
  // would show by erasing it.
  Access::setJob(*processor, kCloud, "on", true);
  Access::setJob(*processor, "cloud-c", "paused", false);
  forgetTraffic();
  for (const auto& a : answers) {
    const std::string what = std::string(a.name) + " " + a.status;
    // No request of the cloud awaits it.
    Trace before = trace();
    answer(a.name, a.status);
    expectUnchanged(before, "stray " + what);
    // A request of another cloud, or of another kind, does not make it one.
    Access::expectAnswer(*processor, a.name == std::string(kCreateAnswer) ? Kind::Restart : Kind::Create,
                         kCloud);
    // These two make requests of the tested kind outstanding for another cloud when the answer is
    // a create or a restart.
    Access::expectAnswer(*processor, Kind::Create, "cloud-c");
    Access::expectAnswer(*processor, Kind::Restart, "cloud-c");
    before = trace();
    answer(a.name, a.status);
    expectUnchanged(before, "other request " + what);
    // An id that none of the cloud's requests of that kind has.
    const Kind kind = a.name == std::string(kCreateAnswer)    ? Kind::Create
                      : a.name == std::string(kEnableAnswer)  ? Kind::Enable
                      : a.name == std::string(kDisableAnswer) ? Kind::Disable
                      : a.name == std::string(kRestartAnswer) ? Kind::Restart
                                                              : Kind::Destroy;
    // Kind and cloud now match the answer, so the id is the only thing that can turn it down.
    Access::expectAnswer(*processor, kind, kCloud, "awaited-id");
    before = trace();
    deliverMessage(a.name, "<message><type>" + std::string(a.name) +
                               "</type><requestid>late-id</requestid><status>" + a.status +
                               "</status><cloudid>" + kCloud + "</cloudid></message>");
    expectUnchanged(before, "unknown id " + what);
    // The wrong id must not use up the request: the real answer can still arrive.
    EXPECT_EQ(1u, Access::outstanding(*processor, kind, kCloud)) << what;
    Access::forgetRequests(*processor);
  }
  // A failed restart answer for a cloud that awaits no restart keeps its job.
  EXPECT_EQ("on", Access::jobs(*processor).at(kCloud));
}

// The first answer uses up the only create request, so the identical second one finds none and
// returns "Failure". The active cloud is moved to "cloud-b" in between to show that it is not
// switched back.
TEST_F(ProcessorJobAnswersTest, AnAnswerActsOnceOnTheRequestItAnswers) {
  processor->setUserPreferenceActiveCloud("cloud-b", "B");
  Access::setJob(*processor, kCloud, "paused", true);
  Access::expectAnswer(*processor, Kind::Create, kCloud);
  EXPECT_EQ("Success", answer(kCreateAnswer, "success"));
  EXPECT_EQ(1u, sentNamed("sync.in.request.job.enable").size());
  EXPECT_EQ(kCloud, processor->getOvePrivate().getActiveCloudId(true));

  // The same answer again: no second enable, the active cloud stays.
  processor->setUserPreferenceActiveCloud("cloud-b", "B");
  forgetTraffic();
  // The absence of "SetValue" messages below also shows that no preference was written through the
  // host.
  EXPECT_EQ("Failure", answer(kCreateAnswer, "success"));
  EXPECT_TRUE(sentNamed("sync.in.request.job.enable").empty());
  EXPECT_TRUE(sentNamed("SetValue").empty());
  EXPECT_EQ("cloud-b", processor->getOvePrivate().getActiveCloudId(true));
}

TEST_F(ProcessorJobAnswersTest, AnswersWaitForASignedInUserAndAListedCloud) {
  for (const char* cloudId : {kCloud, "unlisted-x"}) {
    // Gives two cases that each break one condition: the public cloud is listed but sign-in is not
    // done, while "unlisted-x" comes with sign-in done but is not listed.
    const bool signedIn = std::string(cloudId) != kCloud;
    processor->setUserPreferenceActiveCloud("cloud-b", "B");
    Access::setSignInTasksDone(*processor, signedIn);
    Access::setJob(*processor, cloudId, "paused", true);
    for (Kind kind : {Kind::Create, Kind::Enable, Kind::Restart, Kind::Destroy}) {
      Access::expectAnswer(*processor, kind, cloudId);
    }
    forgetTraffic();
    const Trace before = trace();
    EXPECT_EQ("Failure", answer(kCreateAnswer, "success", cloudId)) << cloudId;
    EXPECT_EQ("Success", answer(kEnableAnswer, "quota", cloudId)) << cloudId;
    EXPECT_EQ("Failure", answer(kRestartAnswer, "failed", cloudId)) << cloudId;
    expectUnchanged(before, cloudId);
    // An ignored answer must not add a display entry for a cloud the panel does not know.
    EXPECT_FALSE(processor->getDisplayData().cloudDisplayMap.contains("unlisted-x"));
    // A destroy answer of an unlisted cloud only answers its request.
    answer(kDestroyAnswer, "success", cloudId);
    // The destroy is confirmed for the unlisted cloud, whose user is signed in, and stays
    // outstanding for the listed one, whose sign-in tasks are not done.
    EXPECT_EQ(signedIn, Access::jobDestroyed(*processor)) << cloudId;
    Access::forgetRequests(*processor);
  }
}

// A thread enabling the public cloud waits for that cloud's destroy. The answer for cloud-b must
// leave it waiting, and the answer for its own cloud must let it send the enable.
TEST_F(ProcessorJobAnswersTest, OneCloudsDestroyAnswerDoesNotEndTheWaitForAnother) {
  Access::setJob(*processor, kCloud, "paused", false);
  Access::expectAnswer(*processor, Kind::Destroy, kCloud, "destroy-a");
  Access::expectAnswer(*processor, Kind::Destroy, "cloud-b", "destroy-b");
  const auto start = clock.now();
  std::thread enabling([this] { processor->enableSync(false, nullptr, kCloud, false); });
  // Makes sure the thread is really waiting before the first answer is delivered; otherwise the
  // test could pass without any wait.
  ASSERT_TRUE(clock.awaitWaiters(1));
  deliverMessage(kDestroyAnswer,
                 "<message><requestid>destroy-b</requestid><status>success</status><cloudid>"
                 "cloud-b</cloudid></message>");
  EXPECT_TRUE(sentNamed("sync.in.request.job.enable").empty());
  // The thread is still waiting after the other cloud's answer.
  EXPECT_EQ(1, clock.waiters());
  deliverMessage(kDestroyAnswer,
                 std::string("<message><requestid>destroy-a</requestid><status>success</status>"
                             "<cloudid>") +
                     kCloud + "</cloudid></message>");
  enabling.join();
  EXPECT_EQ(1u, sentNamed("sync.in.request.job.enable").size());
  // The fake clock has not moved, so the wait was ended by the answer and not by its time limit.
  EXPECT_EQ(start, clock.now());
}

}  // namespace
