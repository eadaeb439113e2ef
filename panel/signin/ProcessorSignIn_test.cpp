#include <gtest/gtest.h>
#include <sqlite3.h>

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

// The engine's requests that only a signed-in user's workflow makes.
const char* const kWorkflowRequests[] = {"sync.in.request.observer.create", "sync.in.request.job.destroy",
                                         "sync.in.request.job.create", "UPDATE_VIEW"};

// A sign-out that the host delivers while the workflow waits for one of its
// sends ends the workflow there: nothing of it happens afterwards, and the
// next sign-in runs in full.
TEST_F(ProcessorSignInTest, ASignOutDuringASendOfTheWorkflowStopsIt) {
  // Nobody answers the forced destroy: its wait runs to its bound at once.
  clock.setWaitsTimeOutAtOnce(true);
  // The message (or the preference key) during whose send the user signs out.
  static const char* const triggers[] = {"GetUserProfileXml", "hasMigrated",
                                         "sync.in.request.observer.create", "sync.in.request.job.destroy"};
  for (const char* trigger : triggers) {
    SCOPED_TRACE(trigger);
    deliverMessage("SignedOut", "");
    deliverMessage("kestrunLaunched", "");
    deliverMessage("UserContextData",
                   "<c><feature-response><feature-entry id=\"ovd.files.preference.sync.default\" "
                   "state=\"ENABLED\"/></feature-response></c>");
    FakeHost::Get().Reset();
    std::atomic<size_t> signedOutAt{0};
    FakeHost::Get().SetScript([this, trigger, &signedOutAt](const MessageObject& message) {
      if (signedOutAt == 0 && (message.message == trigger || PreferenceKey(message) == trigger)) {
        signedOutAt = FakeHost::Get().Sent().size();
        DeliverMessage(*processor, "SigningOut", "");
        DeliverMessage(*processor, "SignedOut", "");
      }
      return HostAnswering({})(message);
    });
    deliverMessage("SignInComplete", "");
    deliverMessage("sync.out.response.app.getbucketid", BucketIdAnswer("b-1"));
    ASSERT_NE(0u, signedOutAt.load());
    EXPECT_FALSE(processor->isSignInTasksDone());
    EXPECT_EQ("", processor->getUserProfile().userId);
    EXPECT_EQ("", processor->getFileSyncDataManager()->getCurrentLoggedInUser().userId);
    const std::vector<MessageObject> sent = FakeHost::Get().Sent();
    for (size_t i = signedOutAt; i < sent.size(); ++i) {
      for (const char* request : kWorkflowRequests) EXPECT_NE(request, sent[i].message) << i;
    }

    // The sign-out made way for the next sign-in.
    FakeHost::Get().Reset();
    FakeHost::Get().SetScript(HostAnswering({}));
    deliverMessage("SignInComplete", "");
    deliverMessage("sync.out.response.app.getbucketid", BucketIdAnswer("b-2"));
    EXPECT_TRUE(processor->isSignInTasksDone());
    EXPECT_EQ(1u, sentNamed("sync.in.request.job.create").size());
  }
}

// A sign-in and a sign-out on two threads at once end either signed in or
// signed out, never in between: the sign-in flag, the profile and the
// store's current user always name the same user.
TEST_F(ProcessorSignInTest, ASignInRacingASignOutEndsInOneStateOrTheOther) {
  deliverMessage("SignInComplete", "");
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    deliverMessage("SigningOut", "");
    deliverMessage("SignedOut", "");
    deliverMessage("SignInComplete", "");
    std::atomic<bool> go{false};
    std::atomic<bool> signInDone{false};
    std::thread signIn([&] {
      while (!go) std::this_thread::yield();
      deliverMessage("sync.out.response.app.getbucketid", BucketIdAnswer("b-1"));
      signInDone = true;
    });
    std::thread signOut([&, round] {
      while (!go) std::this_thread::yield();
      for (int i = 0; i < round * 50; ++i) std::this_thread::yield();
      deliverMessage("SigningOut", "");
      deliverMessage("SignedOut", "");
    });
    go = true;
    signOut.join();
    // A sign-in that started after the sign-out waits for "SignInComplete"
    // until its bound.
    while (!signInDone) {
      clock.advance(std::chrono::milliseconds(maxTimeToWaitForSignInComplete));
      std::this_thread::yield();
    }
    signIn.join();
    const bool signedIn = processor->isSignInTasksDone();
    const std::string user = signedIn ? "user-1" : "";
    EXPECT_EQ(user, processor->getUserProfile().userId);
    EXPECT_EQ(user, processor->getFileSyncDataManager()->getCurrentLoggedInUser().userId);
  }
}

// The e-mail and account type filesync.db keeps for `userId`; "<none>" when
// it holds no record of the user.
std::string StoredUser(const std::string& databasePath, const std::string& userId) {
  sqlite3* db = nullptr;
  std::string stored = "<none>";
  if (sqlite3_open_v2(databasePath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT user_email, user_account_type FROM users WHERE user_id = ?", -1,
                           &statement, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(statement, 1, userId.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char* email = sqlite3_column_text(statement, 0);
        const unsigned char* type = sqlite3_column_text(statement, 1);
        stored = std::string(email ? reinterpret_cast<const char*>(email) : "") + "|" +
                 (type ? reinterpret_cast<const char*>(type) : "");
      }
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return stored;
}

// A second user signs in after the first signed out, with a profile that
// lacks the e-mail and the account type: the store keeps those empty, and
// nothing the applet sends names the first user.
TEST_F(ProcessorSignInTest, ASecondSignInKeepsNothingOfTheFirstUser) {
  // Nobody answers the forced destroy: its wait runs to its bound at once.
  clock.setWaitsTimeOutAtOnce(true);
  const std::string database = home.yarrowFolder() + "/filesync.db";
  const std::string syncOnByDefault =
      "<c><feature-response><feature-entry id=\"ovd.files.preference.sync.default\" "
      "state=\"ENABLED\"/></feature-response></c>";
  deliverMessage("kestrunLaunched", "");
  deliverMessage("UserContextData", syncOnByDefault);
  deliverMessage("SignInComplete", "");
  deliverMessage("sync.out.response.app.getbucketid", BucketIdAnswer("b-1"));
  ASSERT_TRUE(processor->isSignInTasksDone());
  ASSERT_EQ("ann@example.com|paid", StoredUser(database, "user-1"));
  deliverMessage("SigningOut", "");
  deliverMessage("SignedOut", "");

  FakeHost::Get().Reset();
  FakeHost::Get().SetScript([](const MessageObject& message) {
    if (message.message == "GetUserProfileXml") {
      return FakeHost::Reply{"<profileData><UserID>user-2</UserID><AuthID>auth-2</AuthID></profileData>"};
    }
    return FakeHost::Reply{};
  });
  deliverMessage("UserContextData", syncOnByDefault);
  deliverMessage("SignInComplete", "");
  deliverMessage("sync.out.response.app.getbucketid", BucketIdAnswer("b-2"));
  ASSERT_TRUE(processor->isSignInTasksDone());
  EXPECT_EQ("|", StoredUser(database, "user-2"));
  for (const MessageObject& message : FakeHost::Get().Sent()) {
    for (const char* trace : {"user-1", "ann@example.com", "auth-1", "b-1"}) {
      EXPECT_EQ(std::string::npos, message.xmlData.find(trace)) << message.message << ": " << message.xmlData;
    }
  }
  const auto observers = sentNamed("sync.in.request.observer.create");
  ASSERT_EQ(1u, observers.size());
  EXPECT_EQ("user-2", XmlQuery(observers[0].xmlData, "/message/filteruserid"));
  const auto creates = sentNamed("sync.in.request.job.create");
  ASSERT_EQ(1u, creates.size());
  EXPECT_EQ("user-2", XmlQuery(creates[0].xmlData, "/message/userid"));
}

// A profile without a user id is a failed sign-in: the workflow stops before
// the user is handed to the store, the job manager and the rest.
TEST_F(ProcessorSignInTest, AProfileWithoutUserIdFailsTheSignIn) {
  deliverMessage("kestrunLaunched", "");
  FakeHost::Get().SetScript([](const MessageObject& message) {
    if (message.message == "GetUserProfileXml") {
      return FakeHost::Reply{"<profileData><Email>e@example.com</Email><AuthID>a</AuthID></profileData>"};
    }
    return FakeHost::Reply{};
  });
  deliverMessage("SignInComplete", "");
  deliverMessage("sync.out.response.app.getbucketid", BucketIdAnswer("b-1"));
  EXPECT_EQ(1u, workflowRuns());
  EXPECT_FALSE(processor->isSignInTasksDone());
  EXPECT_EQ("", processor->getUserProfile().email);
  EXPECT_EQ("", processor->getFileSyncDataManager()->getCurrentLoggedInUser().email);
  EXPECT_EQ("<none>", StoredUser(home.yarrowFolder() + "/filesync.db", ""));
  for (const char* request : kWorkflowRequests) EXPECT_TRUE(sentNamed(request).empty()) << request;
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
