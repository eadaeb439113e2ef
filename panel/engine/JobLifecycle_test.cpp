// The job lifecycle on its own, against a fake of its services: the job-map
// lock is never held across a call of the services, and the bookkeeping of
// outstanding destroys that the per-cloud waits read.
#include "panel/engine/JobLifecycle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/FakeClock.h"

namespace {

// Drives a real job lifecycle by hand: a test makes a request, then delivers the engine's answer
// as XML, or writes the job state directly under the job-map lock. The fake services stand in for
// the processor and log what the lifecycle asks of them, and they list each job request so that an
// answer with the same cloud and request id is accepted. The fixture ties the two together, since
// each needs the other. Time comes from a fake clock, so waits for outstanding destroys end
// without real delay.
constexpr char kCloud[] = "cloud-a";
constexpr char kOther[] = "cloud-b";

// Records every call; each call first checks, from another thread, that
// the job maps' leaf lock (held by every JobStateLock) is free. Job
// requests are listed with the lifecycle before they "go out", as the
// processor's job services do.
class FakeServices final : public JobLifecycleServices {
 public:
  // Set by the fixture's SetUp, because the lifecycle is built from this object and so cannot
  // exist yet when it is constructed. call() dereferences it, so it must be set before a service
  // is used.
  JobLifecycle* lifecycle = nullptr;
  std::vector<std::string> calls;
  // Sticky: once set it is not cleared, so one check at the end of a test covers the calls made
  // through call() up to then.
  bool lockHeldAcrossCall = false;
  std::string preference = "on";
  // Atomic because the sign-out test changes it while the enabling thread may be reading it.
  std::atomic<uint64_t> generation{1};

  // The probe needs its own thread: try_lock on a std::mutex the calling thread already holds is
  // undefined behaviour. Joining before `free` is read makes the plain bool sufficient. `calls`
  // has no lock of its own, so a test must not let two threads in here at once, nor read `calls`
  // while another thread may be adding to it.
  void call(const std::string& what) {
    std::mutex& leaf = lifecycle->state().requests.mutex;
    bool free = false;
    std::thread([&leaf, &free] {
      if (leaf.try_lock()) {
        free = true;
        leaf.unlock();
      }
    }).join();
    if (!free) lockHeldAcrossCall = true;
    calls.push_back(what);
  }
  // Probes the lock first and lists the request after, so the listing itself cannot upset the
  // probe. The log entry holds message and cloud, such as "sync.in.request.job.create cloud-a",
  // while the request id goes only into the XML that the lifecycle matches answers against.
  void send(const std::string& message, const std::string& cloudId, const std::string& requestId) {
    call(message + " " + cloudId);
    lifecycle->expectJobAnswer(message, "<message><cloudid>" + cloudId + "</cloudid><requestid>" + requestId +
                                            "</requestid></message>");
  }

  // The comma operator logs the call and then yields the value after it; the other one-line fakes
  // that return a value through call() work the same way.
  bool isPanelOperational() override { return call("operational"), true; }
  // Does not go through call(), so it leaves no log entry and makes no lock probe.
  uint64_t signInGeneration() override { return generation; }
  bool isSignInTasksDone() override { return call("signedIn"), true; }
  bool isKnownCloud(const std::string&) override { return call("known"), true; }
  std::list<std::string> cloudIds() override { return call("cloudIds"), std::list<std::string>{kCloud}; }
  CloudList cloudDataList() override { return call("cloudDataList"), CloudList{}; }
  std::string activeCloudId() override { return call("active"), kCloud; }
  std::string cloudName(const std::string&) override { return call("name"), "A"; }
  std::string updateActiveCloudRequestCloudId() override { return call("updateActive"), ""; }
  void sendUpdateCloudSignal(const std::string&) override { call("signal"); }
  void handlePrivateCloudSpecialCases() override { call("specialCases"); }
  void setCloudErrorType(const std::string&, OvePrivateErrors) override { call("errorType"); }
  void showErrorScrim(const std::string&) override { call("scrim"); }
  // The value becomes part of the log entry and is kept, so a later syncPreference() returns what
  // was last set instead of the initial "on".
  void setSyncPreference(const std::string&, const std::string& value) override {
    call("preference " + value);
    preference = value;
  }
  std::string syncPreference(const std::string&) override { return call("syncPreference"), preference; }
  void setActiveCloud(const std::string&, const std::string&) override { call("setActive"); }
  std::string filesPreference(const std::string&) override { return call("filesPreference"), ""; }
  bool storedSyncStatus(const std::string&, std::string&) override { return call("storedStatus"), false; }
  void broadcastUpdatedCloudsList() override { call("broadcast"); }
  void sendAnalyticsEvent(Analytics::RQXEvent&) override { call("analytics"); }
  void sendResponseToExternalPP(RequestType, bool, const std::string&) override { call("external"); }
  void sendUpdatePrefResponse(const std::string&, const std::string&) override { call("updatePref"); }
  void sendUpdateActiveCloudCompleted(const std::string&, const std::string&) override { call("completed"); }
  std::string instanceId() override { return call("instanceId"), "instance"; }
  // Listed under "instance", the id instanceId() returns, so a test can answer an enable or a
  // disable without looking the id up.
  void enableJob(const std::string& cloudId) override {
    send("sync.in.request.job.enable", cloudId, "instance");
  }
  void disableJob(const std::string& cloudId) override {
    send("sync.in.request.job.disable", cloudId, "instance");
  }
  void destroyJob(const std::string& cloudId, const std::string& requestId) override {
    send("sync.in.request.job.destroy", cloudId, requestId);
  }
  // Reports the request as sent, which tells the lifecycle to expect an answer; the id is the one
  // the lifecycle passed in.
  bool createJob(const std::string& cloudId, const std::string& requestId, const std::string&,
                 const std::string&) override {
    send("sync.in.request.job.create", cloudId, requestId);
    return true;
  }
  void registerObserversWithKestrun() override { call("observers"); }
  void resetAllStructures() override { call("reset"); }
  void refreshPreferencesAndSetSyncState() override { call("refreshPreferences"); }
  bool isMoveOprPending(const std::list<std::string>&, FolderMoveList&) override {
    return call("movePending"), false;
  }
  bool moveSyncFolders(FolderMoveList&) override { return call("move"), true; }
  void handleFailureInMoveOpr() override { call("moveFailed"); }
  std::string storedSyncFolderLocation(const std::string&) override { return call("folder"), "/sync/A"; }
  void setFolderIconOnline(const std::string&) override { call("iconOnline"); }
  void setFolderIconOffline(const std::string&) override { call("iconOffline"); }
  void createFavorite(const std::string&, const std::string&) override { call("favorite"); }
  void openSyncFolder(const std::string&) override { call("openFolder"); }
  const DisplayData& displayData() override { return call("display"), display; }
  void handleStatusesFromKestrun(const std::string&, MajorState, MinorState, const std::string&) override {
    call("status");
  }
  void refreshViewState(const std::string&) override { call("view"); }
  void hideStatusBar() override { call("hideStatusBar"); }
  void requestQuota(const std::string&) override { call("quota"); }
  void refreshAllInfo(const std::string&) override { call("refresh"); }

  DisplayData display;
};

class JobLifecycleTest : public ::testing::Test {
 protected:
  // Runs before each test body, when both members exist.
  void SetUp() override { services.lifecycle = &lifecycle; }

  static std::string Answer(const std::string& type, const std::string& status, const std::string& cloudId,
                            const std::string& requestId) {
    return "<message><type>" + type + "</type><requestid>" + requestId + "</requestid><status>" + status +
           "</status><cloudid>" + cloudId + "</cloudid></message>";
  }
  // Compares whole entries, so a job request is found only with its cloud appended. The log is not
  // cleared between steps: a match shows that the call happened at some point so far, not which
  // step made it.
  bool called(const std::string& what) const {
    return std::find(services.calls.begin(), services.calls.end(), what) != services.calls.end();
  }

  tessaly::testing::FakeClock clock;
  tessaly::testing::ScopedClock scopedClock{clock};
  // Declared before the lifecycle, which takes a reference to it: members are built in this order
  // and destroyed in reverse, so the services outlive their user.
  FakeServices services;
  JobLifecycle lifecycle{services};
};

TEST_F(JobLifecycleTest, NoServiceIsCalledWithTheJobMapsLocked) {
  // The set-up at the end waits for destroys nobody answers.
  clock.setWaitsTimeOutAtOnce(true);
  // Turned on without a job: the creation, its answer and the enable.
  EXPECT_TRUE(lifecycle.enableSync(false, "Files", kCloud, true));
  // Must stop the test on failure, because front() below is undefined on an empty deque.
  ASSERT_TRUE(called("sync.in.request.job.create cloud-a"));
  std::string createId;
  {
    // Confined to its own block so the lock is free before the answer is delivered; otherwise the
    // probe in call() would find it held.
    JobStateLock lock(lifecycle.state());
    createId = lock.requests.outstandingRequests[JobRequestKind::Create][kCloud].front();
  }
  lifecycle.JobCreationResponse(Answer("sync.out.response.job.create", "success", kCloud, createId));
  EXPECT_TRUE(called("sync.in.request.job.enable cloud-a"));
  lifecycle.EnableDisableSyncResponse(Answer("sync.out.response.job.enable", "success", kCloud, "instance"));
  EXPECT_TRUE(called("refresh"));
  // Paused, then turned off and the destroy confirmed.
  lifecycle.disableSync(true, "StatusBar", kCloud, false);
  // An error instead of a success, so the probe also covers the handling of a failed disable.
  lifecycle.EnableDisableSyncResponse(Answer("sync.out.response.job.disable", "error", kCloud, "instance"));
  lifecycle.disableSync(false, "Preferences", kCloud, true);
  lifecycle.JobDestroyResponse(Answer("sync.out.response.job.destroy", "success", kCloud, "instance"));
  EXPECT_TRUE(called("iconOffline"));
  lifecycle.initializeSyncOperations();
  EXPECT_TRUE(called("signal"));

  EXPECT_FALSE(services.lockHeldAcrossCall);
  EXPECT_TRUE(lifecycle.jobStates().empty());
}

// What is left of each part of the job state, for the reset table.
struct Parts {
  // Filled by position, both in the table rows and in `left` below, so a new or moved field has to
  // change in the same place there. True means that something of the part remains.
  bool job, pending, wish, failure, retries, requests;
  bool operator==(const Parts& o) const {
    return job == o.job && pending == o.pending && wish == o.wish && failure == o.failure &&
           retries == o.retries && requests == o.requests;
  }
};

TEST_F(JobLifecycleTest, EachResetForgetsOnlyItsOwnPartsOfTheJobState) {
  const struct {
    const char* name;
    void (*reset)(JobLifecycle&);
    Parts left;
  } cases[] = {
      {"forgetJobs", [](JobLifecycle& l) { l.forgetJobs(); }, {false, true, true, true, true, true}},
      {"clearSyncRequestsPending(false)",
       [](JobLifecycle& l) { l.clearSyncRequestsPending(false); },
       {true, false, true, true, true, true}},
      {"clearSyncRequestsPending(true)",
       [](JobLifecycle& l) { l.clearSyncRequestsPending(true); },
       {true, false, false, true, true, true}},
      {"forgetEnableWishes",
       [](JobLifecycle& l) { l.forgetEnableWishes(); },
       {true, true, false, true, true, true}},
      {"forgetJobsAndFailures",
       [](JobLifecycle& l) { l.forgetJobsAndFailures(); },
       {false, false, true, false, true, true}},
      {"forgetSignIn", [](JobLifecycle& l) { l.forgetSignIn(); }, {true, true, true, true, false, false}},
      {"forgetAllJobs", [](JobLifecycle& l) { l.forgetAllJobs(); }, {false, false, false, false, true, true}},
  };
  // All cases share one lifecycle, so each round refills every part first. The map and set writes
  // are repeatable, but "r-1" is appended again while earlier resets keep the requests: six copies
  // are queued by the time forgetSignIn clears them. That does not matter, as only emptiness is
  // compared.
  for (const auto& c : cases) {
    {
      JobStateLock lock(lifecycle.state());
      lock.jobs.cloudIdJobMap[kCloud] = "on";
      lock.jobs.remotePathConflictRetries = 2;
      lock.requests.syncRequestPendingMap[kCloud] = true;
      lock.requests.jobEnableOnCreateMap[kCloud] = true;
      lock.requests.enableFailureLists["generic"].insert(kCloud);
      lock.requests.outstandingRequests[JobRequestKind::Enable][kCloud].push_back("r-1");
      lock.requests.destroyRefused.insert(kOther);
    }
    c.reset(lifecycle);
    JobStateLock lock(lifecycle.state());
    // The last value is true only when the outstanding requests and the refused destroys both
    // survive, so a row expecting true fails if a reset drops either one.
    const Parts left{!lock.jobs.cloudIdJobMap.empty(),
                     !lock.requests.syncRequestPendingMap.empty(),
                     !lock.requests.jobEnableOnCreateMap.empty(),
                     !lock.requests.enableFailureLists.empty(),
                     lock.jobs.remotePathConflictRetries != 0,
                     !lock.requests.outstandingRequests.empty() && !lock.requests.destroyRefused.empty()};
    EXPECT_TRUE(c.left == left) << c.name;
  }
  // The resets change state without making a logged service call.
  EXPECT_TRUE(services.calls.empty());
}

TEST_F(JobLifecycleTest, AJobStateIsSetOnlyForACloudWithAJob) {
  // A refused set must not create an entry either, unlike jobStateFor, which adds a "paused" one
  // for a missing cloud.
  EXPECT_FALSE(lifecycle.setJobState(kCloud, "paused"));
  EXPECT_FALSE(lifecycle.hasJob(kCloud));
  {
    JobStateLock lock(lifecycle.state());
    lock.jobs.cloudIdJobMap[kCloud] = "on";
  }
  EXPECT_TRUE(lifecycle.setJobState(kCloud, "paused"));
  // The outer parentheses keep the commas of the template arguments and braces from splitting the
  // macro's arguments.
  EXPECT_EQ((std::map<std::string, std::string>{{kCloud, "paused"}}), lifecycle.jobStates());
}

TEST_F(JobLifecycleTest, EachCloudIsDestroyedOnlyOnceItsOwnDestroyIsConfirmed) {
  clock.setWaitsTimeOutAtOnce(true);
  // Called on the fake directly: this lists the destroy as outstanding without needing a job or a
  // turn-off first.
  services.destroyJob(kCloud, "a-1");
  services.destroyJob(kCloud, "a-2");
  services.destroyJob(kOther, "b-1");
  EXPECT_FALSE(lifecycle.areJobsDestroyed({kCloud}));

  // One confirmed destroy ends every outstanding destroy of its cloud, and
  // only of its cloud.
  lifecycle.JobDestroyResponse(Answer("", "does_not_exist", kCloud, "a-1"));
  EXPECT_TRUE(lifecycle.areJobsDestroyed({kCloud}));
  // "a-2" was never answered itself; the confirmation of "a-1" removed it, so there is nothing
  // left to take.
  EXPECT_FALSE(lifecycle.takeJobAnswer(JobRequestKind::Destroy, kCloud, "a-2"));
  const auto start = clock.now();
  // "b-1" is still outstanding, so one unfinished cloud makes the wait for both fail, after using
  // up the full two seconds of fake time.
  EXPECT_FALSE(lifecycle.waitForJobsDestroyed({kCloud, kOther}, std::chrono::seconds(2)));
  EXPECT_EQ(std::chrono::seconds(2), clock.now() - start);

  // A refused destroy keeps its cloud being destroyed; an answer nobody
  // awaits changes nothing; the next confirmed destroy ends it.
  lifecycle.JobDestroyResponse(Answer("", "error", kOther, "b-1"));
  EXPECT_FALSE(lifecycle.areJobsDestroyed({kOther}));
  // The error already used up "b-1", so this late success matches no request and cannot lift the
  // refusal.
  lifecycle.JobDestroyResponse(Answer("", "success", kOther, "b-1"));
  EXPECT_FALSE(lifecycle.areJobsDestroyed({kOther}));
  services.destroyJob(kOther, "b-2");
  lifecycle.JobDestroyResponse(Answer("", "success", kOther, "b-2"));
  // Succeeds although waits time out at once, because both clouds are already finished.
  EXPECT_TRUE(lifecycle.waitForJobsDestroyed({kCloud, kOther}, std::chrono::seconds(2)));
  EXPECT_FALSE(services.lockHeldAcrossCall);
}

// A sign-out while an enable waits for an earlier destroy ends the enable:
// nothing goes out for the user who left.
TEST_F(JobLifecycleTest, AnEnableWaitingForADestroyStopsAtASignOut) {
  {
    JobStateLock lock(lifecycle.state());
    // With a job entry present, turning sync on calls for an enable, the message checked for
    // below, and not a creation.
    lock.jobs.cloudIdJobMap[kCloud] = "paused";
  }
  services.destroyJob(kCloud, "d-1");
  std::thread enabling([this] { lifecycle.enableSync(true, nullptr, kCloud, false); });
  // The enable must be waiting before the generation changes; if it started later it could take 2
  // as its own generation and notice no sign-out.
  ASSERT_TRUE(clock.awaitWaiters(1));
  services.generation = 2;
  // "d-1" is never answered, so passing time has to end the wait; the advance must cover it or the
  // join would block.
  clock.advance(std::chrono::seconds(10));
  enabling.join();
  EXPECT_FALSE(called("sync.in.request.job.enable cloud-a"));
  // Giving up must also clear the pending mark, or the cloud would still count as having a request
  // under way.
  EXPECT_FALSE(lifecycle.isSyncRequestPending(kCloud));
}

}  // namespace
