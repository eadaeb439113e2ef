/*
 * Feeds engine status texts to the state handlers and checks the engine state left in the cloud's
 * record. The large table goes the whole way: DisplayData turns the texts into states, the
 * dispatcher picks a handler by major state, and the handler's rule decides with the help of the
 * stored view. The other tests mostly call handlers directly, for repeated states, clouds without
 * a record and the end of a sync. The listener refers to the display data and the handlers refer
 * to both, so the objects are declared in that order and destroyed in reverse.
 */
#include "sync/view/SyncStateHandlers.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "applet/runtime/AppletLog.h"
#include "testsupport/FakeHost.h"

namespace {

// Shared by the tests without conflict, as each run has its own DisplayData.
constexpr const char kCloud[] = "11111111-2222-3333-4444-555555555555";
// Lies outside the engine states, which run from -1 to 36, so it cannot be mistaken for an
// expected state.
constexpr int32_t kNoChange = -100;
// The engine state every case starts from; no rule assigns it.
constexpr KestrunState kBefore = KestrunStateOnline;

// Notes not only that it was called but also which engine state was stored at that moment, which
// is how the order of storing and telling can be checked. Reading the map inside the callback
// relies on the rule that no display lock is held during the call.
class RecordingListener : public SyncCompletionListener {
 public:
  explicit RecordingListener(const DisplayData& data) : data(data) {}
  void onSyncComplete(const std::string& cloudId) override {
    calls.push_back(cloudId);
    stateWhenCalled = data.cloudDisplayMap.get(cloudId).kestrunState;
  }
  // A reference, so the display data must outlive the listener. Being const, it lets the listener
  // look at records without changing them.
  const DisplayData& data;
  std::vector<std::string> calls;
  // Starts as a state other than SyncOk, so that a call that never came cannot pass for a correct
  // one.
  KestrunState stateWhenCalled = KestrunStateNone;
};

// One status as the engine words it, with the view the cloud has when it arrives. Texts are used
// instead of enum values so that the lookups, with their shared keys and fallbacks, are tested
// along with the rules.
struct Case {
  const char* major;
  const char* minor;
  OstrelViewState view;
  // A plain integer, because it must hold either an engine state or the marker -100.
  int32_t expected;  // a KestrunState, or kNoChange
};

// The engine's state texts, read through DisplayData's maps, through the
// handlers, for each view state that matters.
const Case kCases[] = {
    // disabled
    {"disabled", "disabled", OL_STATE_SYNCED, KestrunStateWelcome},
    {"disabled", "disabled", OL_STATE_SYNC_ERROR, kNoChange},
    {"disabled", "disabled", OL_STATE_SYNC_PAUSED, kNoChange},
    {"disabled", "unconfigured", OL_STATE_UNDEFINED, KestrunStateWelcome},
    {"disabled", "unconfigured", OL_STATE_SYNC_PAUSED, KestrunStateWelcome},
    {"disabled", "unconfigured", OL_STATE_SYNC_ERROR, kNoChange},
    {"disabled", "enabled", OL_STATE_SYNCED, kNoChange},
    {"disabled", "not a reason", OL_STATE_SYNCED, KestrunStateWelcome},  // reads as unconfigured
    {"not a major", "disabled", OL_STATE_SYNCED, KestrunStateWelcome},   // reads as disabled
    // stopped
    {"stopped", "enabled", OL_STATE_SYNCED, KestrunStateWelcome},
    {"stopped", "enabled", OL_STATE_SYNC_PAUSED, kNoChange},
    {"stopped", "enabled", OL_STATE_SYNC_ERROR, kNoChange},
    {"stopped", "auth", OL_STATE_SYNC_ERROR, KestrunStateAuthError},
    {"stopped", "unauthorized", OL_STATE_SYNCED, KestrunStateAuthError},
    {"stopped", "proxy", OL_STATE_SYNCED, KestrunStateProxyAuthError},
    {"stopped", "connectivity", OL_STATE_SYNCED, KestrunStateOffline},
    {"stopped", "bad_server", OL_STATE_SYNCED, KestrunStateSyncServerError},
    {"stopped", "bad_server_ver", OL_STATE_SYNCED, KestrunStateSyncServerError},
    {"stopped", "server_error", OL_STATE_SYNCED, KestrunStateSyncServerError},
    {"stopped", "db_inconsistent", OL_STATE_SYNCED, KestrunStateDbCorrupt},
    {"stopped", "db_corrupt", OL_STATE_SYNCED, KestrunStateDbCorrupt},
    {"stopped", "memory_full", OL_STATE_SYNCED, KestrunStateLocalSpaceLimited},
    {"stopped", "access_denied", OL_STATE_SYNCED, KestrunStateLocalFolderInaccessible},
    {"stopped", "local_folder_inaccessible", OL_STATE_SYNCED, KestrunStateLocalFolderInaccessible},
    {"stopped", "user_blacklisted", OL_STATE_SYNCED, KestrunStateUserDenied},
    {"stopped", "client_id_not_whitelisted", OL_STATE_SYNCED, KestrunStateClientIdNotAllowed},
    {"stopped", "local_folder_missing", OL_STATE_SYNCED, KestrunStateLocalFolderMissing},
    {"stopped", "local_error", OL_STATE_SYNCED, KestrunStateSyncLocalError},
    {"stopped", "repeated_errors", OL_STATE_SYNCED, kNoChange},
    {"stopped", "disabled", OL_STATE_SYNCED, kNoChange},
    {"stopped", "disk_full", OL_STATE_SYNCED, kNoChange},
    // syncing
    {"syncing", "transferring", OL_STATE_SYNCED, KestrunStateSyncing},
    {"syncing", "analyzing", OL_STATE_SYNC_ERROR, KestrunStateAnalyzing},
    {"syncing", "starting", OL_STATE_SYNC_PAUSED, KestrunStateNotYetAnalyzed},
    {"syncing", "complete", OL_STATE_SYNCED, kNoChange},
    // idle ("complete" has its own test)
    {"idle", "item_errors", OL_STATE_SYNCED, KestrunStateSyncItemError},
    {"idle", "local_quota", OL_STATE_SYNCED, KestrunStateSyncLocalQuotaError},
    {"idle", "local_folder_not_empty", OL_STATE_SYNCED, KestrunStateSyncLocalQuotaError},
    {"idle", "remote_quota", OL_STATE_SYNCED, KestrunStateSyncRemoteQuotaError},
    {"idle", "transferring", OL_STATE_SYNCED, kNoChange},
    // error
    {"error", "auth", OL_STATE_SYNCED, KestrunStateAuthError},
    {"error", "connectivity", OL_STATE_SYNCED, KestrunStateOffline},
    {"error", "bad_server", OL_STATE_SYNCED, KestrunStateSyncServerError},
    {"error", "bad_server_ver", OL_STATE_SYNCED, KestrunStateSyncServerError},
    {"error", "temp_server_err", OL_STATE_SYNCED, KestrunStateSyncServerError},
    {"error", "server_err", OL_STATE_SYNCED, KestrunStateSyncServerError},
    {"error", "user_stop", OL_STATE_SYNCED, KestrunStateSyncServerError},
    {"error", "bad_server_err", OL_STATE_SYNCED, KestrunStateSyncServerError},
    {"error", "db_inconsistent", OL_STATE_SYNCED, KestrunStateDbCorrupt},
    {"error", "db_corrupt", OL_STATE_SYNCED, KestrunStateDbCorrupt},
    {"error", "memory_full", OL_STATE_SYNCED, KestrunStateLocalSpaceLimited},
    {"error", "local_quota", OL_STATE_SYNCED, KestrunStateLocalSpaceLimited},
    {"error", "local_folder_not_empty", OL_STATE_SYNCED, KestrunStateLocalSpaceLimited},
    {"error", "access_denied", OL_STATE_SYNCED, KestrunStateLocalFolderInaccessible},
    {"error", "local_folder_inaccessible", OL_STATE_SYNCED, KestrunStateLocalFolderInaccessible},
    {"error", "user_blacklisted", OL_STATE_SYNCED, KestrunStateUserDenied},
    {"error", "client_id_not_whitelisted", OL_STATE_SYNCED, KestrunStateClientIdNotAllowed},
    {"error", "local_folder_missing", OL_STATE_SYNCED, KestrunStateLocalFolderMissing},
    {"error", "does_not_exist", OL_STATE_SYNCED, KestrunStateJobDoesNotExist},
    {"error", "too_many_jobs ", OL_STATE_SYNCED, KestrunStateTooManyJobs},
    {"error", "too_many_jobs", OL_STATE_SYNCED, KestrunStateTooManyJobs},
    {"error", "too_many_users", OL_STATE_SYNCED, KestrunStateTooManyUsers},
    {"error", "local_path_conflict", OL_STATE_SYNCED, KestrunStateLocalPathConflict},
    {"error", "remote_path_conflict", OL_STATE_SYNCED, KestrunStateRemotePathConflict},
    {"error", "failure", OL_STATE_SYNCED, KestrunStateFailure},
    {"error", "proxy_auth_bad", OL_STATE_SYNCED, KestrunStateProxyAuthError},
    {"error", "local_err", OL_STATE_SYNCED, KestrunStateSyncLocalError},
    {"error", "disk_full", OL_STATE_SYNCED, KestrunStateQuotaLimited},
    {"error", "proxy", OL_STATE_SYNCED, kNoChange},
    {"error", "local_error", OL_STATE_SYNCED, kNoChange},
    {"error", "server_error", OL_STATE_SYNCED, kNoChange},
    {"error", "complete", OL_STATE_SYNCED, kNoChange},
    {"error", "not a reason", OL_STATE_SYNCED, kNoChange},
};

// The same reason can mean different things under different majors. "local_folder_not_empty" reads
// as LocalQuota, which gives SyncLocalQuotaError when idle but LocalSpaceLimited on error. "proxy"
// gives ProxyAuthError when stopped and changes nothing on error, as its table row holds for
// stopped jobs only.
TEST(SyncStateHandlersTest, EngineStateTextsGiveTheCloudsEngineState) {
  for (const Case& c : kCases) {
    DisplayData data;
    RecordingListener listener(data);
    SyncStateHandlers handlers(data, listener);
    // Sets the view that the rules read and a known engine state, so that a case without change
    // can be told from one that wrote something.
    data.cloudDisplayMap.update(kCloud, [&](CloudDisplayRecord& record) {
      record.viewState = c.view;
      record.kestrunState = kBefore;
    });
    const bool assigned =
        handlers.syncStateHandlerForCloudId(kCloud, data.majorState(c.major), data.minorState(c.minor));
    const CloudDisplayRecord record = data.cloudDisplayMap.get(kCloud);
    const std::string label =
        std::string(c.major) + "/" + c.minor + " from " + DisplayData::ostrelViewStateStr(c.view);
    // The caller derives the view only after a true result, so the result has to agree with what
    // was stored.
    EXPECT_EQ(assigned, c.expected != kNoChange) << label;
    // Without a change the record must still hold the starting state. This catches a handler that
    // writes a state and then returns false.
    EXPECT_EQ(record.kestrunState, c.expected != kNoChange ? c.expected : kBefore) << label;
    EXPECT_EQ(record.viewState, c.view) << label;  // the handlers never touch the view
    // The table has no idle and complete pair, the only one that tells the listener. "complete"
    // under syncing or error must stay silent.
    EXPECT_TRUE(listener.calls.empty()) << label;
  }
}

// The results of one handler over every minor state, from a synced view.
std::set<int32_t> Results(bool (SyncStateHandlers::*handler)(const std::string&, MinorState)) {
  // A set, because several reasons share a state: DbInconsistent and DbCorrupt both end in
  // KestrunStateDbCorrupt.
  std::set<int32_t> results;
  // Relies on Unconfigured being the first minor state and DiskFull the last. A state added after
  // DiskFull is not visited until this bound and the one in the test below are moved.
  for (int32_t minor = MinorStateUnconfigured; minor <= MinorStateDiskFull; ++minor) {
    DisplayData data;
    RecordingListener listener(data);
    SyncStateHandlers handlers(data, listener);
    // The synced view matters for "enabled": a stopped job gets its Welcome only if the view is
    // neither paused nor failing, and the test below counts on finding it.
    data.cloudDisplayMap.update(kCloud,
                                [](CloudDisplayRecord& record) { record.viewState = OL_STATE_SYNCED; });
    // Only states that a handler assigned are collected, so the default engine state of the new
    // record does not slip into the set.
    if ((handlers.*handler)(kCloud, static_cast<MinorState>(minor))) {
      results.insert(data.cloudDisplayMap.get(kCloud).kestrunState);
    }
  }
  return results;
}

// Guards two tables against drifting apart from the enum and from each other: the text map must
// reach each minor state, and the reason table must not give stopped jobs a failure that error
// jobs lack.
TEST(SyncStateHandlersTest, EveryMinorStateIsReachableByATextAndStoppedFailuresAreErrorFailures) {
  DisplayData data;
  std::set<int32_t> reached;
  for (const auto& entry : data.minorStates()) reached.insert(entry.second);
  for (int32_t minor = MinorStateUnconfigured; minor <= MinorStateDiskFull; ++minor) {
    EXPECT_EQ(1u, reached.count(minor)) << minor;
  }
  // A stopped job gets no engine state a failed one cannot get, except the
  // welcome of a stopped "enabled" job.
  std::set<int32_t> stopped = Results(&SyncStateHandlers::stoppedStateHandler);
  // The sets compare engine states, not reasons. ProxyAuthError is in both, although a stopped job
  // gets it from Proxy and a failed one from ProxyAuthBad.
  const std::set<int32_t> failed = Results(&SyncStateHandlers::errorStateHandler);
  // Does two things: erase returns 1 only if Welcome was there, and its removal leaves just the
  // states that must also occur for errors.
  EXPECT_EQ(1u, stopped.erase(KestrunStateWelcome));
  for (const int32_t state : stopped) EXPECT_EQ(1u, failed.count(state)) << state;
}

// True means that a rule assigned a state, not that the value differs from before. The second call
// finds AuthError already stored and must still report true, or the caller would not derive the
// view for that status.
TEST(SyncStateHandlersTest, AssigningTheStoredStateStillReportsTrue) {
  DisplayData data;
  RecordingListener listener(data);
  SyncStateHandlers handlers(data, listener);
  EXPECT_TRUE(handlers.errorStateHandler(kCloud, MinorStateAuth));
  EXPECT_TRUE(handlers.errorStateHandler(kCloud, MinorStateAuth));
  EXPECT_EQ(data.cloudDisplayMap.get(kCloud).kestrunState, KestrunStateAuthError);
}

// Proxy has no row for failed jobs, so the error handler decides nothing and no record may appear.
TEST(SyncStateHandlersTest, NoChangeLeavesAnUnknownCloudWithoutRecord) {
  DisplayData data;
  RecordingListener listener(data);
  SyncStateHandlers handlers(data, listener);
  EXPECT_FALSE(handlers.errorStateHandler(kCloud, MinorStateProxy));
  // 5 and -1 lie directly outside the valid majors 0 to 4. Auth would give AuthError for a stopped
  // or failed job, so the false result comes from the major state.
  EXPECT_FALSE(handlers.syncStateHandlerForCloudId(kCloud, static_cast<MajorState>(5), MinorStateAuth));
  EXPECT_FALSE(handlers.syncStateHandlerForCloudId(kCloud, static_cast<MajorState>(-1), MinorStateAuth));
  EXPECT_FALSE(data.cloudDisplayMap.contains(kCloud));
  // An unknown cloud reads as UNDEFINED, so "disabled"/"disabled" applies.
  EXPECT_TRUE(handlers.disabledStateHandler(kCloud, MinorStateDisabled));
  // Once a rule does decide, the record is made and the state is kept in it.
  EXPECT_EQ(data.cloudDisplayMap.get(kCloud).kestrunState, KestrunStateWelcome);
}

// Completion bypasses the rules: it always stores SyncOk and returns true. The log line, the
// stored state and the listener call are each checked below.
TEST(SyncStateHandlersTest, IdleCompleteLogsStoresSyncOkAndThenTellsTheListener) {
  // Drops lines left by earlier tests, as exactly one is expected.
  FakeHost::Get().Reset();
  AppletLog::SetLogFunction(&FakeHost::Log);
  DisplayData data;
  RecordingListener listener(data);
  SyncStateHandlers handlers(data, listener);
  // Syncing makes the step to SyncOk visible. The failing view, which holds back Welcome in the
  // disabled and stopped rules, must not hold back completion.
  data.cloudDisplayMap.update(kCloud, [](CloudDisplayRecord& record) {
    record.kestrunState = KestrunStateSyncing;
    record.viewState = OL_STATE_SYNC_ERROR;
  });
  EXPECT_TRUE(handlers.syncStateHandlerForCloudId(kCloud, MajorStateIdle, MinorStateComplete));
  // Unhooked before the checks, so that a failing ASSERT cannot leave the hook in place for later
  // tests.
  AppletLog::SetLogFunction(nullptr);

  EXPECT_EQ(data.cloudDisplayMap.get(kCloud).kestrunState, KestrunStateSyncOk);
  EXPECT_EQ(listener.calls, std::vector<std::string>{kCloud});
  // Proves the order: the listener already saw SyncOk in the record when it was called.
  EXPECT_EQ(listener.stateWhenCalled, KestrunStateSyncOk);
  const auto logs = FakeHost::Get().Logs();
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0].level, 20);
  EXPECT_EQ(logs[0].component, "StateManager");
  EXPECT_EQ(logs[0].formatted, "Received idle+complete state from kestrun");
}

}  // namespace
