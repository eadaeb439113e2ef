#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "panel/core/ProcessorTestSupport.h"
#include "store/db/FileSyncDataManager.h"
#include "testsupport/FakeClock.h"

namespace {

using tessaly::testing::FakeClock;
using tessaly::testing::ScopedClock;

constexpr char kProfile[] =
    "<profileData><Email>ann@example.com</Email><UserID>user-1</UserID><AuthID>auth-1</AuthID>"
    "<AccountType>paid</AccountType></profileData>";

std::string BucketIdAnswer(const std::string& bucketId) {
  return "<message><status>success</status><bucketid>" + bucketId + "</bucketid></message>";
}

// The key of a preference request ("GetValue" or "SetValue"); "" for others.
std::string PreferenceKey(const MessageObject& message) {
  return message.message == "GetValue" || message.message == "SetValue" ? XmlQuery(message.xmlData, "//key")
                                                                        : std::string();
}

// The container hands out the profile; the preferences applet answers from
// `preferences` (key to value; a key it lacks gets no answer).
FakeHost::Script HostAnswering(std::map<std::string, std::string> preferences) {
  return [preferences](const MessageObject& message) {
    if (message.message == "GetUserProfileXml") return FakeHost::Reply{kProfile};
    if (message.message == "GetValue") {
      const auto found = preferences.find(PreferenceKey(message));
      if (found != preferences.end()) return FakeHost::Reply{found->second};
    }
    return FakeHost::Reply{};
  };
}

class ProcessorSignInTest : public ProcessorTest {
 protected:
  ProcessorSignInTest() { home.makeYarrowFolder(); }

  void SetUp() override {
    ProcessorTest::SetUp();
    FakeHost::Get().SetScript(HostAnswering({}));
  }

  // How often the sign-in workflow has started: its first step asks the
  // container for the profile.
  static size_t workflowRuns() { return sentNamed("GetUserProfileXml").size(); }

  static std::vector<std::string> preferenceWrites(const std::string& key) {
    std::vector<std::string> values;
    for (const MessageObject& message : sentNamed("SetValue")) {
      if (PreferenceKey(message) == key) values.push_back(XmlQuery(message.xmlData, "//value"));
    }
    return values;
  }

  FakeClock clock;
  ScopedClock useClock{clock};
};

TEST_F(ProcessorSignInTest, GrantedAsksForTheBucketIdOfTheGrantedUser) {
  EXPECT_EQ("Success",
            deliverMessage("sync.out.response.auth.getstatus",
                           "<message><authstate>granted</authstate><userid>u-9</userid></message>"));
  const auto requests = sentNamed("sync.in.request.app.getbucketid");
  ASSERT_EQ(1u, requests.size());
  EXPECT_EQ("u-9", XmlQuery(requests[0].xmlData, "/message/userid"));
  EXPECT_EQ("sync.in.request.app.getbucketid", XmlQuery(requests[0].xmlData, "/message/type"));
  EXPECT_EQ("KEST", requests[0].targetID);
  EXPECT_EQ(0u, workflowRuns());
}

TEST_F(ProcessorSignInTest, AuthAnswersTheirReplies) {
  static const struct {
    const char* name;
    const char* payload;
    const char* reply;
    bool granted;
  } cases[] = {
      {"sync.out.response.app.ping", "<message", "Success", false},  // before the sign-in work
      {"sync.out.response.auth.getstatus", "not xml", "Failure", false},
      {"sync.out.response.auth.getstatus", "<message/>", "Success", false},
      {"sync.out.response.auth.grant", "<message><status>success</status></message>", "Success", true},
      {"sync.out.response.auth.invalidate", "<message><status>success</status></message>", "Success", false},
      {"sync.out.response.auth.grant", "<message", "Failure", false},
      {"sync.out.response.app.getbucketid", "<message", "Failure", false},
      {"sync.out.broadcast.auth.failed", "<message", "Failure", false},
      {"sync.out.response.app.ping", "<message", "Failure", false},  // signed in
      {"vovc.tessaly.BL.Notifications.Migration", "<data/>", "Failure", false},
  };
  deliverMessage("SignInComplete", "");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.payload);
    EXPECT_EQ(c.reply, deliverMessage(c.name, c.payload));
    EXPECT_EQ(c.granted, processor->isEngineAuthGranted());
  }
}

TEST_F(ProcessorSignInTest, AnEmptyBucketIdWithDecouplingStartsNothing) {
  EXPECT_EQ("Failure", deliverMessage("sync.out.response.app.getbucketid", BucketIdAnswer("")));
  EXPECT_EQ(1u, sentNamed("vovc.analytics.ingest.sendEvent").size());
  EXPECT_EQ(0u, workflowRuns());
}

// A "SignInComplete" before, during (from a second thread) or after the wait
// of the post-sign-in step is never lost, and the workflow runs once.
TEST_F(ProcessorSignInTest, SignInCompleteBeforeDuringOrAfterTheWait) {
  enum When { kBefore, kDuring, kAfterTimeout };
  for (When when : {kBefore, kDuring, kAfterTimeout}) {
    SCOPED_TRACE(when);
    deliverMessage("SigningOut", "");
    deliverMessage("SignedOut", "");
    FakeHost::Get().Reset();
    FakeHost::Get().SetScript(HostAnswering({}));
    const auto start = clock.now();
    if (when == kBefore) deliverMessage("SignInComplete", "");
    std::thread engine([&] { deliverMessage("sync.out.response.app.getbucketid", BucketIdAnswer("b-1")); });
    if (when != kBefore) {
      ASSERT_TRUE(clock.awaitWaiters(1));
      if (when == kDuring) deliverMessage("SignInComplete", "");
      if (when == kAfterTimeout) clock.advance(std::chrono::milliseconds(maxTimeToWaitForSignInComplete));
    }
    engine.join();
    EXPECT_EQ(1u, workflowRuns());
    EXPECT_EQ("b-1", processor->getBucketId());
    EXPECT_EQ("user-1", processor->getUserProfile().userId);
    EXPECT_TRUE(processor->isSignInTasksDone());
    if (when != kAfterTimeout) {
      EXPECT_EQ(start, clock.now());
    }
    // A late "SignInComplete" does not start it again.
    deliverMessage("SignInComplete", "");
    EXPECT_EQ(1u, workflowRuns());
  }
}

TEST_F(ProcessorSignInTest, ASignOutDuringTheWaitEndsItWithoutTheWorkflow) {
  std::thread engine([&] { deliverMessage("sync.out.response.auth.grant", BucketIdAnswer("b-1")); });
  ASSERT_TRUE(clock.awaitWaiters(1));
  deliverMessage("SigningOut", "");
  engine.join();
  EXPECT_EQ(0u, workflowRuns());
  EXPECT_EQ("", processor->getBucketId());
}

TEST_F(ProcessorSignInTest, TwoAnswersOnTwoThreadsStartTheWorkOnce) {
  deliverMessage("SignInComplete", "");
  for (int round = 0; round < 20; ++round) {
    deliverMessage("SignedOut", "");
    FakeHost::Get().Reset();
    FakeHost::Get().SetScript(HostAnswering({}));
    std::atomic<bool> go{false};
    std::thread bucket([&] {
      while (!go) std::this_thread::yield();
      deliverMessage("sync.out.response.app.getbucketid", BucketIdAnswer("b-2"));
    });
    std::thread grant([&] {
      while (!go) std::this_thread::yield();
      deliverMessage("sync.out.response.auth.grant", BucketIdAnswer("b-2"));
    });
    deliverMessage("SignInComplete", "");
    go = true;
    bucket.join();
    grant.join();
    ASSERT_EQ(1u, workflowRuns()) << round;
  }
}

TEST_F(ProcessorSignInTest, ThePublicActiveCloudIdBecomesTheAllZeroId) {
  FakeHost::Get().SetScript(HostAnswering({{"activeCloudId", "public"}}));
  deliverMessage("SignInComplete", "");
  deliverMessage("sync.out.response.app.getbucketid", BucketIdAnswer("b"));
  EXPECT_EQ(std::vector<std::string>{"00000000-0000-0000-0000-000000000000"},
            preferenceWrites("activeCloudId"));
  deliverMessage("SignedOut", "");
  FakeHost::Get().Reset();
  FakeHost::Get().SetScript(HostAnswering({{"activeCloudId", "Public"}}));
  deliverMessage("SignInComplete", "");
  deliverMessage("sync.out.response.app.getbucketid", BucketIdAnswer("b"));
  EXPECT_TRUE(preferenceWrites("activeCloudId").empty());
}

// With the engine running and the public cloud active, the workflow destroys
// every job by force before it requests the active cloud's job: it waits for
// the engine's answer, at most 2 s.
TEST_F(ProcessorSignInTest, TheWorkflowWaitsForTheForcedDestructionOfTheActiveCloudsJob) {
  for (bool answered : {true, false}) {
    SCOPED_TRACE(answered);
    deliverMessage("SignedOut", "");
    FakeHost::Get().Reset();
    FakeHost::Get().SetScript(HostAnswering({{"activeCloudId", "public"}}));
    deliverMessage("kestrunLaunched", "");
    deliverMessage("SignInComplete", "");
    std::thread engine([&] { deliverMessage("sync.out.response.app.getbucketid", BucketIdAnswer("b-1")); });
    ASSERT_TRUE(clock.awaitWaiters(1));
    const auto destroys = sentNamed("sync.in.request.job.destroy");
    ASSERT_EQ(1u, destroys.size());
    EXPECT_EQ(kPublicCloudId, XmlQuery(destroys[0].xmlData, "/message/cloudid"));
    const auto start = clock.now();
    if (answered) {
      deliverMessage("sync.out.response.job.destroy",
                     "<message><requestid>" + XmlQuery(destroys[0].xmlData, "/message/requestid") +
                         "</requestid><status>success</status><cloudid>" + kPublicCloudId +
                         "</cloudid></message>");
    } else {
      clock.advance(std::chrono::seconds(2));
    }
    engine.join();
    EXPECT_EQ(std::chrono::seconds(2), clock.waits().back());
    // The answer ended the wait before its bound.
    if (answered) {
      EXPECT_EQ(start, clock.now());
    }
    EXPECT_TRUE(processor->isSignInTasksDone());
  }
}

// The sync-preference migration runs for "false" or for a user without
// data; a read that got no answer ("") does not start it for a known user.
TEST_F(ProcessorSignInTest, TheMigrationRunsOnlyForFalseOrAnUnknownUser) {
  static const struct {
    const char* hasMigrated;  // null: the preferences applet does not answer
    bool userHasData;
    bool migrates;
  } cases[] = {
      {"false", true, true},
      {nullptr, true, false},
      {"true", true, false},
      {nullptr, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.hasMigrated ? c.hasMigrated : "<none>") + (c.userHasData ? " known" : " new"));
    deliverMessage("SignedOut", "");
    FileSyncDataManager* store = processor->getFileSyncDataManager();
    ASSERT_NE(nullptr, store);
    store->setCurrentLoggedInUser({"ann@example.com", c.userHasData ? "user-1" : "other", "auth-1", "paid"});
    if (c.userHasData) store->addNewRecordInUsersTable();
    std::map<std::string, std::string> preferences;
    if (c.hasMigrated != nullptr) preferences["hasMigrated"] = c.hasMigrated;
    FakeHost::Get().Reset();
    FakeHost::Get().SetScript(HostAnswering(preferences));
    if (!c.userHasData) {
      // The stored user is another one: the profile's user has no data.
      FakeHost::Get().SetScript([preferences](const MessageObject& message) {
        if (message.message == "GetUserProfileXml") {
          return FakeHost::Reply{
              "<profileData><UserID>fresh-user</UserID><AuthID>auth-2</AuthID></profileData>"};
        }
        return HostAnswering(preferences)(message);
      });
    }
    deliverMessage("SignInComplete", "");
    deliverMessage("sync.out.response.app.getbucketid", BucketIdAnswer("b"));
    ASSERT_EQ(1u, workflowRuns());
    EXPECT_EQ(c.migrates ? std::vector<std::string>{"true"} : std::vector<std::string>{},
              preferenceWrites("hasMigrated"));
  }
}

TEST_F(ProcessorSignInTest, SignInCompleteRegistersForTheMigrationNotice) {
  EXPECT_EQ("Success", deliverMessage("SignInComplete", "ignored"));
  const auto registrations = sentNamed("RegisterObservers");
  ASSERT_EQ(1u, registrations.size());
  EXPECT_EQ("WQMEngine", registrations[0].targetID);
  EXPECT_EQ("vxl.migration.status", XmlQuery(registrations[0].xmlData, "//observersList/subtype"));
  EXPECT_EQ("vovc.tessaly.BL.Notifications.Migration", XmlQuery(registrations[0].xmlData, "//namespace"));
}

TEST_F(ProcessorSignInTest, OnlyACompletedMigrationIsStored) {
  static const struct {
    const char* json;
    bool stored;
  } cases[] = {
      {"{\"status\": \"COMPLETED\"}", true},
      {"{\"status\": \"completed\"}", false},
      {"[\"COMPLETED\"]", false},
      {"{\"status\": 1}", false},
  };
  for (const auto& c : cases) {
    FakeHost::Get().Reset();
    const std::string payload = std::string("<data><notifications><notification><payload><![CDATA[") +
                                c.json + "]]></payload></notification></notifications></data>";
    EXPECT_EQ("Success", deliverMessage("vovc.tessaly.BL.Notifications.Migration", payload)) << c.json;
    EXPECT_EQ(c.stored ? 1u : 0u, preferenceWrites("QZMigrationStatus").size()) << c.json;
  }
}

}  // namespace
