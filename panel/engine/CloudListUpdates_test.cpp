#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "panel/engine/JobLifecycleTestSupport_test.h"

namespace {

constexpr char kCreate[] = "sync.in.request.job.create";
constexpr char kEnable[] = "sync.in.request.job.enable";
constexpr char kDisable[] = "sync.in.request.job.disable";
constexpr char kDestroy[] = "sync.in.request.job.destroy";
constexpr char kQuota[] = "sync.in.request.job.getquota";
constexpr char kRates[] = "sync.in.request.preferences.get";
constexpr char kCompleted[] = "UpdateActiveCloudCompleted";

class CloudListUpdatesTest : public JobLifecycleTest {
 protected:
  // One "cloud" element of an update.
  static std::string Cloud(const std::string& id, const std::string& preference, bool active = false) {
    return "<cloud id=\"" + id + "\" activeCloud=\"" + (active ? "true" : "false") + "\" syncPreference=\"" +
           preference + "\"/>";
  }
  std::string update(const std::string& clouds) {
    return deliverMessage("UpdateCloudsInfo", "<clouds>" + clouds + "</clouds>");
  }
  // The names of the engine requests sent since the last reset, in order.
  static std::vector<std::string> engineRequests() {
    std::vector<std::string> names;
    for (const MessageObject& message : FakeHost::Get().Sent()) {
      if (message.message.rfind("sync.in.request.job.", 0) == 0) names.push_back(message.message);
    }
    return names;
  }
  // Gives the cloud a folder record, so that its job can be created.
  void addFolder(const std::string& cloudId) {
    std::string folder = home.path() + "/" + cloudId + " Files";
    ASSERT_TRUE(
        processor->getFileSyncDataManager()->addNewRecordinFoldersTable(cloudId, cloudId, folder, "off"));
  }
  std::string syncPreference(const std::string& cloudId) {
    return processor->getPreferencesData().findCloudPreference(cloudId).syncPreference;
  }
};

TEST_F(CloudListUpdatesTest, JobsAreTurnedOffFirstAndTheRestCreatedAfterABoundedWait) {
  addFolder("cloud-a");
  addFolder("cloud-b");
  Access::setJob(*processor, kCloud, "on", false);

  // The engine does not answer the destroy: 5 one-second polls, then the
  // creates go out in cloud-id order, not in document order.
  EXPECT_EQ("Success",
            update(Cloud("cloud-b", "on", true) + Cloud(kCloud, "off") + Cloud("cloud-a", "paused")));
  EXPECT_EQ((std::vector<std::string>{kDestroy, kCreate, kCreate}), engineRequests());
  const auto creates = sentNamed(kCreate);
  EXPECT_EQ("cloud-a", XmlQuery(creates[0].xmlData, "/message/cloudid"));
  EXPECT_EQ("cloud-b", XmlQuery(creates[1].xmlData, "/message/cloudid"));
  EXPECT_EQ(std::vector<tessaly::testing::FakeClock::duration>(5, std::chrono::seconds(1)), clock.sleeps());
  EXPECT_EQ(0u, Access::jobs(*processor).count(kCloud));
  EXPECT_EQ("off", syncPreference(kCloud));
  EXPECT_EQ("on", syncPreference("cloud-b"));
  EXPECT_EQ("paused", syncPreference("cloud-a"));
  EXPECT_EQ("cloud-b", processor->getOvePrivate().getActiveCloudId(true));
  EXPECT_EQ(1u, sentNamed("any.vovc.app.UpdateActiveCloud").size());
  // The create answer, not the update, tells the UI.
  EXPECT_TRUE(sentNamed(kCompleted).empty());
  EXPECT_TRUE(Access::creationPending(*processor));

  // A destroy confirmed inside its send ends the wait at once.
  forgetTraffic();
  const size_t sleepsBefore = clock.sleepCount();
  Access::setJob(*processor, kCloud, "on", false);
  answerInsideSend(kDestroy, "sync.out.response.job.destroy", "success");
  EXPECT_EQ("Success", update(Cloud(kCloud, "off")));
  EXPECT_EQ((std::vector<std::string>{kDestroy}), engineRequests());
  EXPECT_EQ(sleepsBefore, clock.sleepCount());
}

TEST_F(CloudListUpdatesTest, WithoutACreateRequestTheUIHearsAtOnceThatTheSwitchIsComplete) {
  static const struct {
    const char* what;
    std::string clouds;
    std::vector<std::string> requests;
    const char* selectedId;
    const char* selectedName;
    bool withJobs;  // the public cloud's job "on", cloud-a's "paused"
  } cases[] = {
      {"every cloud off, none with a job",
       Cloud(kCloud, "off", true) + Cloud("cloud-a", "off"),
       {},
       kCloud,
       "Orvane",
       false},
      {"jobs already as wished",
       Cloud(kCloud, "on", true) + Cloud("cloud-a", "paused"),
       {},
       kCloud,
       "Orvane",
       true},
      {"jobs re-stated",
       Cloud(kCloud, "paused", true) + Cloud("cloud-a", "on"),
       {kDisable, kEnable},
       kCloud,
       "Orvane",
       true},
      {"a creation refused for want of a folder", Cloud("cloud-c", "on", true), {}, "cloud-c", "", false},
      {"an empty list", "", {}, "", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* cloudId : {kCloud, "cloud-a", "cloud-c"}) processor->forgetJobForCloudId(cloudId);
    if (c.withJobs) {
      Access::setJob(*processor, kCloud, "on", false);
      Access::setJob(*processor, "cloud-a", "paused", false);
    }
    forgetTraffic();
    EXPECT_EQ("Success", update(c.clouds));
    EXPECT_EQ(c.requests, engineRequests());
    const auto completed = sentNamed(kCompleted);
    ASSERT_EQ(1u, completed.size());
    EXPECT_EQ("Tessaly_UI", completed[0].targetID);
    EXPECT_EQ(c.selectedName, XmlQuery(completed[0].xmlData, "/data/selectedCloudName"));
    EXPECT_EQ(c.selectedId, XmlQuery(completed[0].xmlData, "/data/selectedCloudId"));
    EXPECT_FALSE(Access::creationPending(*processor));
  }
}

TEST_F(CloudListUpdatesTest, TheLaterActiveCloudWinsAndAPayloadThatIsNotXmlChangesNothing) {
  Access::setJob(*processor, "cloud-a", "on", false);
  Access::setJob(*processor, "cloud-b", "on", false);
  EXPECT_EQ("Success", update(Cloud("cloud-a", "on", true) + Cloud("cloud-b", "on", true)));
  EXPECT_EQ("cloud-b", processor->getOvePrivate().getActiveCloudId(true));
  EXPECT_EQ(2u, sentNamed("any.vovc.app.UpdateActiveCloud").size());
  EXPECT_EQ("cloud-b", XmlQuery(sentNamed(kCompleted).at(0).xmlData, "/data/selectedCloudId"));

  forgetTraffic();
  EXPECT_EQ("Failure", deliverMessage("UpdateCloudsInfo", "<clouds><cloud id="));
  EXPECT_TRUE(FakeHost::Get().Sent().empty());
}

TEST_F(CloudListUpdatesTest, TheViewIsRefreshedFromTheEngineForTheCloudsThatSync) {
  Access::setJob(*processor, kCloud, "on", false);
  Access::setJob(*processor, "cloud-a", "paused", false);

  // Shown: the quota of every cloud with a job, no transfer rates.
  EXPECT_EQ("Success", deliverMessage("ShowView", "<data><isvisible>1</isvisible></data>"));
  const auto quotas = sentNamed(kQuota);
  ASSERT_EQ(2u, quotas.size());
  EXPECT_EQ(kCloud, XmlQuery(quotas[0].xmlData, "/message/cloudid"));
  EXPECT_EQ("cloud-a", XmlQuery(quotas[1].xmlData, "/message/cloudid"));
  EXPECT_TRUE(sentNamed(kRates).empty());

  // An enable answer: the transfer rates and the quota of its cloud, only
  // while its sync is on.
  static const struct {
    const char* preference;
    size_t requests;
  } cases[] = {{"on", 1}, {"paused", 0}};
  for (const auto& c : cases) {
    processor->getPreferencesData().setSyncPreference(kCloud, c.preference);
    forgetTraffic();
    Access::expectAnswer(*processor, JobRequestKind::Enable, kCloud, instanceId());
    EXPECT_EQ("Success", deliverMessage("sync.out.response.job.enable",
                                        InstanceAnswer("sync.out.response.job.enable", "success", kCloud)));
    EXPECT_EQ(c.requests, sentNamed(kRates).size()) << c.preference;
    EXPECT_EQ(c.requests, sentNamed(kQuota).size()) << c.preference;
  }
}

}  // namespace
