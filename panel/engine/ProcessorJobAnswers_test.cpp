#include <gtest/gtest.h>

#include <set>
#include <string>

#include "panel/engine/JobLifecycleTestSupport_test.h"

namespace {

constexpr char kCreateAnswer[] = "sync.out.response.job.create";
constexpr char kEnableAnswer[] = "sync.out.response.job.enable";
constexpr char kDisableAnswer[] = "sync.out.response.job.disable";
constexpr char kRestartAnswer[] = "sync.out.response.job.restart";
constexpr char kDestroyAnswer[] = "sync.out.response.job.destroy";

class ProcessorJobAnswersTest : public JobLifecycleTest {
 protected:
  std::string answer(const std::string& name, const std::string& status,
                     const std::string& cloudId = kCloud) {
    return deliverMessage(name, JobAnswer(name, status, cloudId));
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
    processor->setUserPreferenceActiveCloud("cloud-b", "B");
    Access::setJob(*processor, kCloud, "paused", c.enable);
    EXPECT_EQ("Success", answer(kCreateAnswer, c.status)) << c.status;
    EXPECT_EQ(1u, sentNamed(c.request).size()) << c.status;
    EXPECT_EQ(c.state, Access::jobs(*processor).at(kCloud)) << c.status;
    EXPECT_EQ(kCloud, processor->getOvePrivate().getActiveCloudId(true)) << c.status;
    const auto completed = sentNamed("UpdateActiveCloudCompleted");
    ASSERT_EQ(1u, completed.size()) << c.status;
    EXPECT_EQ("Tessaly_UI", completed[0].targetID);
    EXPECT_EQ("Orvane", XmlQuery(completed[0].xmlData, "/data/selectedCloudName"));
    EXPECT_EQ(kCloud, XmlQuery(completed[0].xmlData, "/data/selectedCloudId"));
    EXPECT_FALSE(Access::creationPending(*processor));
  }
}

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

TEST_F(ProcessorJobAnswersTest, AFirstRemotePathConflictIsRetriedOnceUntilACreationSucceeds) {
  Access::setJob(*processor, kCloud, "paused", true);
  EXPECT_EQ("Failure", answer(kCreateAnswer, "remote_path_conflict"));
  const auto destroys = sentNamed("sync.in.request.job.destroy");
  ASSERT_EQ(1u, destroys.size());
  EXPECT_NE(instanceId(), XmlQuery(destroys[0].xmlData, "/message/requestid"));
  ASSERT_EQ(1u, clock.sleeps().size());
  EXPECT_EQ(std::chrono::seconds(2), clock.sleeps()[0]);
  EXPECT_EQ(1, Access::conflictRetries(*processor));
  // The enable wish made the preference "on".
  EXPECT_EQ("on", processor->getPreferencesData().findCloudPreference(kCloud).syncPreference);

  // A second conflict, also for another cloud, is not retried: error screen.
  forgetTraffic();
  Access::setJob(*processor, "cloud-b", "paused", false);
  EXPECT_EQ("Failure", answer(kCreateAnswer, "remote_path_conflict", "cloud-b"));
  EXPECT_TRUE(sentNamed("sync.in.request.job.destroy").empty());
  // The cloud's reset and its error view each take the status bar down.
  EXPECT_GE(sentNamed("HideStatusBar").size(), 1u);
  EXPECT_EQ(0u, Access::jobs(*processor).count("cloud-b"));
  EXPECT_EQ(1u, clock.sleepCount());

  Access::setJob(*processor, kCloud, "paused", false);
  EXPECT_EQ("Success", answer(kCreateAnswer, "success"));
  EXPECT_EQ(0, Access::conflictRetries(*processor));
}

TEST_F(ProcessorJobAnswersTest, EnableAnswersKeepTheFailureListsByKind) {
  static const struct {
    const char* status;
    const char* list;
  } cases[] = {{"connectivity", "connectivity"}, {"unauthorized", "unauthorized"}, {"quota", "generic"}};
  for (const auto& c : cases) {
    EXPECT_EQ("Success", answer(kEnableAnswer, c.status)) << c.status;
    EXPECT_EQ(1u, Access::failureLists(*processor).at(c.list).count(kCloud)) << c.status;
  }
  EXPECT_EQ(3u, Access::failureLists(*processor).size());
  // A failed disable joins no list; a successful enable leaves every list.
  EXPECT_EQ("Success", answer(kDisableAnswer, "connectivity", "cloud-b"));
  EXPECT_EQ("Success", answer(kEnableAnswer, "success"));
  EXPECT_TRUE(Access::failureLists(*processor).empty());
  // An unparsable answer is still "Success".
  EXPECT_EQ("Success", deliverMessage(kEnableAnswer, "<message"));
}

TEST_F(ProcessorJobAnswersTest, AnEnableOrDisableAnswerEndsTheCloudsPendingRequest) {
  Access::setJob(*processor, kCloud, "paused", false);
  processor->enableSync(false, nullptr, kCloud, false);
  EXPECT_TRUE(Access::pendingMap(*processor).at(kCloud));
  EXPECT_EQ("Success", answer(kEnableAnswer, "success"));
  EXPECT_EQ(0u, Access::pendingMap(*processor).count(kCloud));
}

TEST_F(ProcessorJobAnswersTest, ARestartReEnablesOnlyAGenericFailureWhoseSyncIsOn) {
  processor->addErrorTypeAndCloudIdInFailureList("generic", kCloud);
  Access::setJob(*processor, kCloud, "paused", false);
  processor->getPreferencesData().setSyncPreference(kCloud, "paused");
  EXPECT_EQ("Success", answer(kRestartAnswer, "success"));
  EXPECT_TRUE(sentNamed("sync.in.request.job.enable").empty());

  processor->getPreferencesData().setSyncPreference(kCloud, "on");
  EXPECT_EQ("Success", answer(kRestartAnswer, "success"));
  EXPECT_EQ(1u, sentNamed("sync.in.request.job.enable").size());

  EXPECT_EQ("Success", answer(kRestartAnswer, "failed"));
  EXPECT_EQ(0u, Access::jobs(*processor).count(kCloud));
  EXPECT_EQ("Failure", deliverMessage(kRestartAnswer, "<message"));
}

TEST_F(ProcessorJobAnswersTest, OnlySuccessOrAMissingJobConfirmsADestruction) {
  static const struct {
    const char* status;
    bool confirmed;
  } cases[] = {{"success", true}, {"does_not_exist", true}, {"in_use", false}};
  for (const auto& c : cases) {
    Access::setJobDestroyed(*processor, false);
    EXPECT_EQ("Success", answer(kDestroyAnswer, c.status)) << c.status;
    EXPECT_EQ(c.confirmed, Access::jobDestroyed(*processor)) << c.status;
  }
  Access::setJobDestroyed(*processor, false);
  EXPECT_EQ("Failure", deliverMessage(kDestroyAnswer, "not xml"));
  EXPECT_FALSE(Access::jobDestroyed(*processor));
}

}  // namespace
