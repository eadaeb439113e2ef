#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "panel/core/ProcessorTestSupport.h"
#include "panel/engine/EngineStatusTestSupport_test.h"
#include "store/db/FileSyncDataManager.h"
#include "testsupport/FakeClock.h"

// Reaches the per-user state of a processor under the locks that guard it.
class SignInTestAccess {
 public:
  static void addUiInstance(TessalyBLMessageProcessor& p, const std::string& id) {
    p.uiSession.addInstance(id);
  }
  // Gives `cloudId` an entry in every per-user structure the sign-out empties.
  static void fillPerUserState(TessalyBLMessageProcessor& p, const std::string& cloudId) {
    p.displayData.cloudDisplayMap.set(cloudId, CloudDisplayRecord());
    p.preferencesData.setSyncPreference(cloudId, "on");
    p.viewState.addCloud(cloudId);
    p.viewState.setLastViewSent(cloudId, LastViewSent{8, 1, 1});
    {
      JobStateLock lock(p.jobLifecycle.state());
      lock.requests.syncRequestPendingMap[cloudId] = true;
      lock.requests.jobEnableOnCreateMap[cloudId] = true;
      lock.requests.enableFailureLists["generic"].insert(cloudId);
      lock.jobs.cloudIdJobMap[cloudId] = "on";
    }
    {
      std::lock_guard<std::mutex> lock(p.pendingDialogs.mutex);
      p.pendingDialogs.pendingDialogContextMap[cloudId] = SyncErrorDialogContext();
    }
    EngineStatusIntakeTestAccess::queueWithoutDraining(p.engineStatusIntake, cloudId, "<status/>");
  }
  // The number of entries left in those structures.
  static size_t perUserEntries(TessalyBLMessageProcessor& p) {
    size_t n = p.displayData.cloudDisplayMap.size() + p.preferencesData.cloudPreferences().size();
    n += p.viewState.recordEntries();
    {
      JobStateLock lock(p.jobLifecycle.state());
      n += lock.requests.syncRequestPendingMap.size() + lock.requests.jobEnableOnCreateMap.size() +
           lock.requests.enableFailureLists.size() + lock.jobs.cloudIdJobMap.size();
    }
    {
      std::lock_guard<std::mutex> lock(p.pendingDialogs.mutex);
      n += p.pendingDialogs.pendingDialogContextMap.size();
    }
    n += p.uiSession.instanceCount();
    const EngineStatusIntake::Snapshot queue = p.engineStatusIntake.snapshot();
    return n + queue.pending.size() + queue.order.size();
  }
  // The job state of a sign-in: the conflict-retry count and whether a
  // destruction is awaited.
  static void setJobStateOfSignIn(TessalyBLMessageProcessor& p, int32_t retries, bool destroyAwaited) {
    JobStateLock lock(p.jobLifecycle.state());
    lock.jobs.remotePathConflictRetries = retries;
    lock.requests.destroyRefused.clear();
    if (destroyAwaited) lock.requests.destroyRefused.insert("a-cloud");
  }
  static int32_t remotePathConflictRetries(TessalyBLMessageProcessor& p) {
    JobStateLock lock(p.jobLifecycle.state());
    return lock.jobs.remotePathConflictRetries;
  }
  static bool destroyAwaited(TessalyBLMessageProcessor& p) {
    JobStateLock lock(p.jobLifecycle.state());
    return !lock.requests.destroyRefused.empty() || !lock.requests.outstandingRequests.empty();
  }
  static bool panelUIHidden(TessalyBLMessageProcessor& p) { return p.signInFlags.panelUIHidden; }
  static bool engineDecoupling(TessalyBLMessageProcessor& p) { return p.signInFlags.engineDecoupling; }
  static bool panelHidden(TessalyBLMessageProcessor& p) { return p.signInFlags.panelHidden; }
};

namespace {

// A processor whose container answers the panel's visibility from `hidden`,
// counting the questions.
class VisibilityProcessor : public TessalyBLMessageProcessor {
 public:
  bool isPanelUIHidden() override {
    ++questions;
    return hidden;
  }
  std::atomic<bool> hidden{false};
  std::atomic<int> questions{0};
};

constexpr char kProfile[] = "<profileData><UserID>user-1</UserID><AuthID>auth-1</AuthID></profileData>";

class ProcessorSignOutTest : public ProcessorTest {
 protected:
  ProcessorSignOutTest() {
    processor = std::make_unique<VisibilityProcessor>();
    home.makeYarrowFolder();
  }
  void SetUp() override {
    ProcessorTest::SetUp();
    resetHost();
  }
  // Forgets what was sent; the container hands out the profile.
  static void resetHost() {
    FakeHost::Get().Reset();
    FakeHost::Get().SetScript([](const MessageObject& message) {
      return FakeHost::Reply{message.message == "GetUserProfileXml" ? kProfile : ""};
    });
  }
  VisibilityProcessor& visibility() { return static_cast<VisibilityProcessor&>(*processor); }

  void signIn() {
    deliverMessage("SignInComplete", "");
    deliverMessage("sync.out.response.app.getbucketid",
                   "<message><status>success</status><bucketid>b</bucketid></message>");
    ASSERT_TRUE(processor->isSignInTasksDone());
  }

  tessaly::testing::FakeClock clock;
  tessaly::testing::ScopedClock useClock{clock};
};

TEST_F(ProcessorSignOutTest, SignOutClearsEveryPerUserStructure) {
  // "SigningOut" ends the sign-in; "SignedOut", which the host sends after
  // it, empties the per-user structures as well.
  for (const char* message : {"SigningOut", "SignedOut"}) {
    SCOPED_TRACE(message);
    signIn();
    SignInTestAccess::addUiInstance(*processor, "ui-1");
    SignInTestAccess::fillPerUserState(*processor, "cloud-a");
    EXPECT_EQ("Success", deliverMessage(message, ""));
    EXPECT_FALSE(processor->isSignInTasksDone());
    EXPECT_EQ("", processor->getBucketId());
    if (std::string(message) == "SigningOut") {
      EXPECT_FALSE(processor->isEngineAuthGranted());
      deliverMessage("SignedOut", "");
    }
    EXPECT_EQ(0u, SignInTestAccess::perUserEntries(*processor));
    // The next sign-in starts afresh.
    resetHost();
    signIn();
    EXPECT_EQ(1u, sentNamed("GetUserProfileXml").size());
    deliverMessage("SignedOut", "");
  }
}

// Either sign-out message takes the user back from the components: a job
// request made afterwards names nobody, and the job state of the sign-in is
// gone.
TEST_F(ProcessorSignOutTest, SignOutTakesTheUserBackFromTheComponents) {
  for (const char* message : {"SigningOut", "SignedOut"}) {
    SCOPED_TRACE(message);
    signIn();
    ASSERT_EQ("user-1", processor->getFileSyncDataManager()->getCurrentLoggedInUser().userId);
    SignInTestAccess::setJobStateOfSignIn(*processor, 1, true);
    deliverMessage(message, "");
    resetHost();
    processor->getJobManager().getStatusForJob("cloud-a", "r-1");
    const auto requests = sentNamed("sync.in.request.job.getstatus");
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ("", XmlQuery(requests[0].xmlData, "/message/userid"));
    EXPECT_EQ("", processor->getFileSyncDataManager()->getCurrentLoggedInUser().userId);
    EXPECT_EQ("", processor->getUserProfile().userId);
    EXPECT_EQ(0, SignInTestAccess::remotePathConflictRetries(*processor));
    EXPECT_FALSE(SignInTestAccess::destroyAwaited(*processor));
    deliverMessage("SigningOut", "");
    deliverMessage("SignedOut", "");
  }
}

// A switch of the active cloud that waits behind the one being stored when
// the user signs out is not stored for them afterwards.
TEST_F(ProcessorSignOutTest, AQueuedSwitchOfTheActiveCloudIsDroppedAtSignOut) {
  signIn();
  FakeHost::Get().Reset();
  FakeHost::Get().SetScript([this](const MessageObject& message) {
    if (message.message == "SetValue" && XmlQuery(message.xmlData, "//value") == "cloud-x") {
      // Queued behind the pair being stored, then the sign-out.
      processor->getOvePrivate().setActiveCloud("cloud-y", "Y");
      DeliverMessage(*processor, "SigningOut", "");
      DeliverMessage(*processor, "SignedOut", "");
    }
    return FakeHost::Reply{};
  });
  processor->getOvePrivate().setActiveCloud("cloud-x", "X");
  bool storedX = false;
  for (const MessageObject& write : sentNamed("SetValue")) {
    storedX = storedX || XmlQuery(write.xmlData, "//value") == "cloud-x";
    EXPECT_NE("cloud-y", XmlQuery(write.xmlData, "//value"));
    EXPECT_NE("Y", XmlQuery(write.xmlData, "//value"));
  }
  EXPECT_TRUE(storedX);
}

TEST_F(ProcessorSignOutTest, SigningOutRestoresTheUserContextSwitches) {
  deliverMessage("UserContextData",
                 "<c><feature-response><feature-entry id=\"ovd.fw.tessalyEnabled\" state=\"false\"/>"
                 "<feature-entry id=\"ovd.fw.ovePrivate\" state=\"ENABLED\"/>"
                 "<feature-entry id=\"ovd.fw.loading.OVDCloudSync\" state=\"OFF\"/></feature-response></c>");
  ASSERT_FALSE(processor->isTessalyEnabledinUserContext());
  ASSERT_TRUE(SignInTestAccess::panelHidden(*processor));
  deliverMessage("SigningOut", "");
  EXPECT_TRUE(processor->isTessalyEnabledinUserContext());
  EXPECT_FALSE(processor->isOVEPEnabledinUserContext());
  EXPECT_FALSE(SignInTestAccess::panelHidden(*processor));
  EXPECT_EQ(1u, sentNamed("HideStatusBar").size());
}

TEST_F(ProcessorSignOutTest, PanelsDataAsksTheContainerOnceAndFollowsTheAnswer) {
  EXPECT_EQ("Success", deliverMessage("PanelsXRKData", ""));
  EXPECT_EQ(0, visibility().questions.load());  // before the sign-in work: nothing
  signIn();
  const int afterSignIn = visibility().questions.load();
  for (bool hidden : {true, true, false}) {
    visibility().hidden = hidden;
    const int before = visibility().questions.load();
    EXPECT_EQ("Success", deliverMessage("PanelsXRKData", ""));
    EXPECT_EQ(before + 1, visibility().questions.load());
    EXPECT_EQ(hidden, SignInTestAccess::panelUIHidden(*processor));
  }
  EXPECT_GT(visibility().questions.load(), afterSignIn);
}

TEST_F(ProcessorSignOutTest, IsPanelMaskedIsAskedAtStartUp) {
  FakeHost::Get().Reset();
  FakeHost::Get().SetScript([](const MessageObject& message) {
    return FakeHost::Reply{message.message == "IsPanelMasked" ? "true" : ""};
  });
  TessalyBLMessageProcessor masked;
  InitializationStructure record = FakeHost::Record(false);
  masked.initialize("<CommandLineArguments><appletID>Tessaly_BL</appletID></CommandLineArguments>", &record);
  const auto questions = sentNamed("IsPanelMasked");
  ASSERT_EQ(1u, questions.size());
  EXPECT_EQ("Q7Container_BL", questions[0].targetID);
  EXPECT_EQ("Tessaly_UI", questions[0].xmlData);
  EXPECT_FALSE(masked.isTessalyEnabledinUserContext());
}

// The tab's name from the server goes in as element text: a cloud named
// "A&B<" gives valid XML that reads back as the name.
TEST_F(ProcessorSignOutTest, TheTabNameOfTheUIIsEscaped) {
  SignInTestAccess::addUiInstance(*processor, "ui-1");
  const std::string cloudList =
      "<feature-data><grv-response><status>200</status><payload>[{\"id\": \"esc-1\", \"etag\": \"1\", "
      "\"name\": \"A&amp;B&lt;\", \"private\": true}]</payload></grv-response></feature-data>";
  const std::string context =
      "<c><feature-response><feature-entry id=\"ovd.fw.ovePrivate\" state=\"ENABLED\"><data><![CDATA[" +
      cloudList + "]]></data></feature-entry></feature-response></c>";
  // The sign-in work makes the delivered list the current one.
  deliverMessage("UserContextData", context);
  signIn();
  processor->setUserPreferenceActiveCloud("esc-1", "A&B<");
  resetHost();
  deliverMessage("UserContextData", context);
  const auto enabled = sentNamed("EnableOVEPFeature");
  ASSERT_EQ(1u, enabled.size());
  EXPECT_EQ("Tessaly_UI", enabled[0].targetID);
  const std::string name = XmlQuery(enabled[0].xmlData, "/data/tabDisplayName");
  EXPECT_EQ("A&B<", name) << enabled[0].xmlData;
  EXPECT_TRUE(sentNamed("DisableOVEPFeature").empty());
}

TEST_F(ProcessorSignOutTest, TheFeatureTableSetsTheCouplingAndTheSyncDefault) {
  static const struct {
    const char* couplingState;
    bool decoupling;
  } cases[] = {{"ENABLED", false}, {"enabled", true}, {nullptr, true}};
  for (const auto& c : cases) {
    const std::string coupling =
        c.couplingState
            ? std::string("<feature-entry id=\"ovd.fw.kestCouplingV2\" state=\"") + c.couplingState + "\"/>"
            : std::string();
    deliverMessage("UserContextData",
                   "<c><feature-response><feature-entry id=\"ovd.files.preference.sync.default\" "
                   "state=\"ENABLED\"/>" +
                       coupling + "</feature-response></c>");
    EXPECT_EQ(c.decoupling, SignInTestAccess::engineDecoupling(*processor));
    EXPECT_TRUE(processor->getPreferencesData().syncOnByPolicy());
  }
  // Without entries nothing changes.
  deliverMessage("UserContextData",
                 "<c><feature-response><feature-entry id=\"ovd.fw.kestCouplingV2\" "
                 "state=\"ENABLED\"/></feature-response></c>");
  deliverMessage("UserContextData", "<c/>");
  EXPECT_FALSE(SignInTestAccess::engineDecoupling(*processor));
}

}  // namespace
