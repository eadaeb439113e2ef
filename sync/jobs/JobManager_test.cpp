/*
 * Checks the job manager's requests one at a time, by what the fake host receives. A call on
 * `jobs` builds its document, asks the recording services whether authentication is granted, logs,
 * and sends through a real command-center client, so the tests can compare whole documents,
 * routing fields and log lines. Fake clocks count the sleeps of a waiting request instead of
 * spending the time. A test steers the wait through `authAnswer`, which runs on the requesting
 * thread in the middle of the request and can look at or change state there.
 */
#include "sync/jobs/JobManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "sync/jobs/JobManagerTestSupport_test.h"

namespace {

constexpr char kCloud[] = "6F1C2A44-1B2C-4D5E-8F90-123456789ABC";

// Expects "user-1", the user the fixture signs in, so it does not fit a request made after another
// `init`.
std::string Document(const std::string& type, const std::string& ownElements) {
  return RequestDocument(kCloud, kRequest, type, ownElements);
}

TEST_F(JobManagerTest, EachRequestSendsItsDocumentToTheEngineAndLogsIt) {
  // Only the restart case needs this: restartJob returns false and sends nothing for a cloud
  // without a sync folder.
  services.folders[kCloud] = "/home/u/Orvane Files (Acme)";
  struct Case {
    const char* name;
    std::function<bool(JobManager&)> call;
    const char* type;
    std::string ownElements;
    // 10 for each case but quota, which is logged at 30 with a line that leaves out the cloud id.
    int32_t level;
    std::string logLine;  // with "%DOC%" for the document
  } cases[] = {
      {"destroy", [](JobManager& j) { return j.destroyJob(kCloud, kRequest); }, "sync.in.request.job.destroy",
       "", 10, std::string("xml to kestrun for destroying job for cloudId : ") + kCloud + "  is : %DOC%"},
      {"enable", [](JobManager& j) { return j.enableJob(kCloud, kRequest); }, "sync.in.request.job.enable",
       "", 10, std::string("xml to kestrun for enabling job for cloudId : ") + kCloud + "  is : %DOC%"},
      {"disable", [](JobManager& j) { return j.disableJob(kCloud, kRequest); }, "sync.in.request.job.disable",
       "", 10, std::string("xml to kestrun for disabling job for cloudId : ") + kCloud + "  is : %DOC%"},
      {"metadata", [](JobManager& j) { return j.getMetaDataForJob(kCloud, kRequest); },
       "sync.in.request.job.getmetadata", "", 10,
       std::string("xml to kestrun for getting metadata for job for cloudId : ") + kCloud + "  is : %DOC%"},
      {"quota", [](JobManager& j) { return j.getQuotaForJob(kCloud, kRequest); },
       "sync.in.request.job.getquota", "", 30, "Sending sync.in.request.job.getquota to Kestrun: %DOC%"},
      {"status", [](JobManager& j) { return j.getStatusForJob(kCloud, kRequest); },
       "sync.in.request.job.getstatus", "", 10,
       std::string("xml to kestrun for getting status for job for cloudId : ") + kCloud + "  is : %DOC%"},
      {"restart", [](JobManager& j) { return j.restartJob(kCloud, kRequest, "recommence"); },
       "sync.in.request.job.restart", "<action>recommence</action>", 10,
       std::string("xml to kestrun for restarting job for cloudId : ") + kCloud + "  is : %DOC%"},
      {"url", [](JobManager& j) { return j.getURLForJob(kCloud, kRequest, "view", "/Docs/a b.txt"); },
       "sync.in.request.job.geturl", "<action>view</action><path>/Docs/a b.txt</path>", 10,
       std::string("xml to kestrun for getting url for job for cloudId : ") + kCloud + "  is : %DOC%"},
      {"url of the archive",
       [](JobManager& j) { return j.getURLForJob(kCloud, kRequest, "viewarchive", "/"); },
       "sync.in.request.job.geturl", "<action>viewarchive</action>", 10,
       std::string("xml to kestrun for getting url for job for cloudId : ") + kCloud + "  is : %DOC%"},
      {"path",
       [](JobManager& j) {
         // Each reserved character must come out percent-encoded: ":" as %3A, "/" as %2F, the
         // space as %20, "#" as %23, "&" as %26 and "=" as %3D. The "&" is therefore gone before
         // the XML document could escape it as "&amp;".
         return j.getPathForJob(kCloud, kRequest, "https://files.example/f/My Docs#1&x=2");
       },
       "sync.in.request.job.getpath", "<url>https%3A%2F%2Ffiles.example%2Ff%2FMy%20Docs%231%26x%3D2</url>",
       10,
       std::string("xml to kestrun for getting path requested by homePanel for job for cloudId : ") + kCloud +
           "  is : %DOC%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the previous case's request and log line, since the checks below expect exactly one of
    // each.
    FakeHost::Get().Reset();
    EXPECT_TRUE(c.call(jobs));
    const MessageObject sent = OnlyRequest();
    const std::string document = Document(c.type, c.ownElements);
    EXPECT_EQ(sent.xmlData, document);
    EXPECT_EQ(sent.message, c.type);
    EXPECT_EQ(sent.targetType, "CmdCtr");
    EXPECT_EQ(sent.targetID, "KEST");
    EXPECT_EQ(sent.targetVersion, "");
    EXPECT_EQ(sent.targetInstanceID, "");
    EXPECT_TRUE(sent.isAsync);
    EXPECT_EQ(sent.sourceID, "Tessaly_BL");
    const auto lines = JobManagerLines();
    ASSERT_EQ(lines.size(), 1u);
    std::string expectedLine = c.logLine;
    // 5 is the length of "%DOC%". A `logLine` without that marker makes `replace` throw
    // std::out_of_range.
    expectedLine.replace(expectedLine.find("%DOC%"), 5, document);
    EXPECT_EQ(lines[0].formatted, expectedLine);
    EXPECT_EQ(lines[0].level, c.level);
    EXPECT_EQ(lines[0].module, "OstrelsUI");
  }
}

TEST_F(JobManagerTest, ValuesAreEscapedByTheDocumentNotSplicedIntoIt) {
  jobs.init({"", "u<1>&", "", ""});
  jobs.getURLForJob("c&<d>", "r\"1", "view", "/a</path><evil>x</evil>");
  EXPECT_EQ(
      OnlyRequest().xmlData,
      "<?xml version=\"1.0\"?><message><userid>u&lt;1&gt;&amp;</userid><cloudid>c&amp;&lt;d&gt;</cloudid>"
      "<requestid>r\"1</requestid><job>files</job><type>sync.in.request.job.geturl</type>"
      "<action>view</action><path>/a&lt;/path&gt;&lt;evil&gt;x&lt;/evil&gt;</path></message>");
}

TEST_F(JobManagerTest, RequestsWaitAtMostTenSecondsForTheEnginesAuthenticationThenGoOut) {
  struct Case {
    const char* name;
    // Number of the authentication check that answers yes. The first check comes before any sleep,
    // so a grant at check 4 means 3 sleeps; 0 never matches because `checks` is incremented before
    // it is compared.
    int grantedAtCheck;  // 0: never
    std::size_t sleeps;
  } cases[] = {
      {"already granted", 1, 0},
      {"granted after three sleeps", 4, 3},
      {"never granted", 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeHost::Get().Reset();
    // A clock for each case, so that sleep counts do not add up across cases.
    tessaly::testing::FakeClock caseClock;
    tessaly::testing::ScopedClock scoped(caseClock);
    int checks = 0;
    bool sentDuringWait = false;
    // Captures locals of this iteration, so it must be replaced before a request is made outside
    // it.
    services.authAnswer = [&] {
      // Looks at the host on every check: a request sent too early would still leave the final
      // count at one.
      sentDuringWait = sentDuringWait || !EngineRequests().empty();
      return ++checks == c.grantedAtCheck;
    };
    EXPECT_TRUE(jobs.getStatusForJob(kCloud, kRequest));
    EXPECT_EQ(caseClock.sleepCount(), c.sleeps);
    for (const auto& sleep : caseClock.sleeps()) EXPECT_EQ(sleep, std::chrono::seconds(1));
    EXPECT_FALSE(sentDuringWait);
    EXPECT_EQ(EngineRequests().size(), 1u);
  }
}

TEST_F(JobManagerTest, TheDocumentCarriesTheProfileOfTheMomentTheRequestWasMade) {
  // Never given a profile, so its request carries an empty user id.
  JobManager fresh(services);
  fresh.enableJob(kCloud, kRequest);
  services.authGranted = false;
  services.authAnswer = [&] {
    // Replaces the profile from inside the wait. The document already holds "user-1", and holding
    // `profileMutex` across the wait would make this thread lock it twice.
    jobs.init({"", "user-2", "", ""});
    return false;
  };
  jobs.enableJob(kCloud, kRequest);
  // Now `authGranted`, false since above, decides: this request sleeps its ten fake seconds, then
  // goes out with "user-2".
  services.authAnswer = nullptr;
  jobs.enableJob(kCloud, kRequest);

  const auto sent = EngineRequests();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(Value(sent[0].xmlData, "/message/userid"), "") << "before any sign-in";
  EXPECT_EQ(Value(sent[1].xmlData, "/message/userid"), "user-1") << "changed while waiting";
  EXPECT_EQ(Value(sent[2].xmlData, "/message/userid"), "user-2");
}

TEST_F(JobManagerTest, RestartWithoutASyncFolderSendsNothingAndShowsNothing) {
  // `folders` starts empty, so the location lookup fails; the empty event list shows that no
  // dialog was asked for.
  EXPECT_FALSE(jobs.restartJob(kCloud, kRequest, "restorefiles"));
  EXPECT_TRUE(EngineRequests().empty());
  EXPECT_TRUE(services.events().empty());
  EXPECT_EQ(clock.sleepCount(), 0u);
}

}  // namespace
