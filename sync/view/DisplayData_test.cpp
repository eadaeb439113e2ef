/*
 * Checks how engine status texts, engine states and space figures become what is displayed for a
 * cloud. The text lookups and state names come first, then setKestrunState, which stores an engine
 * state and a matching view state in the cloud's record, and last the figures and copies taken
 * from such records. Most tests walk a table of cases. A setKestrunState case needs a new
 * DisplayData, because the view already stored takes part in the result. Only the logging test
 * touches state shared by the process, so it clears the fake host first and unhooks the log
 * function afterwards.
 */
#include "sync/view/DisplayData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "applet/runtime/AppletLog.h"
#include "testsupport/FakeHost.h"

namespace {

// The tests can share this key because each one builds its own DisplayData, so records stored
// under it never meet.
constexpr const char kCloud[] = "11111111-2222-3333-4444-555555555555";

// The lookup is exact in case and blanks. An unknown text gives MajorStateDisabled, the same
// result as the real key "disabled", so a caller cannot tell the two apart by the result.
TEST(DisplayDataTest, MajorStateTextsAndUnknownTexts) {
  const struct {
    const char* text;
    MajorState expected;
  } cases[] = {
      {"disabled", MajorStateDisabled}, {"stopped", MajorStateStopped}, {"syncing", MajorStateSyncing},
      {"idle", MajorStateIdle},         {"error", MajorStateError},     {"Idle", MajorStateDisabled},
      {"", MajorStateDisabled},         {"idle ", MajorStateDisabled},
  };
  // Const, so the loop can call only const members. Three of the eight texts are unknown, and the
  // map must still hold five keys afterwards.
  const DisplayData data;
  for (const auto& c : cases) {
    EXPECT_EQ(data.majorState(c.text), c.expected) << '"' << c.text << '"';
  }
  // Reading unknown texts adds no key.
  EXPECT_EQ(data.majorStates().size(), 5u);
}

// Unknown texts read as MinorStateUnconfigured. Blanks are not trimmed: "too_many_jobs " is a key
// of its own beside "too_many_jobs", while "too_many_users " is no key. Trimming the input would
// turn that last case into MinorStateTooManyUsers and fail here.
TEST(DisplayDataTest, MinorStateTextsAndUnknownTexts) {
  const struct {
    const char* text;
    MinorState expected;
  } cases[] = {
      {"unconfigured", MinorStateUnconfigured},
      {"disabled", MinorStateDisabled},
      {"enabled", MinorStateEnabled},
      {"auth", MinorStateAuth},
      {"proxy", MinorStateProxy},
      {"connectivity", MinorStateConnectivity},
      {"repeated_errors", MinorStateRepeatedErrors},
      {"bad_server", MinorStateBadServer},
      {"db_inconsistent", MinorStateDbInconsistent},
      {"db_corrupt", MinorStateDbCorrupt},
      {"bad_server_ver", MinorStateBadServerVer},
      {"memory_full", MinorStateMemoryFull},
      {"access_denied", MinorStateAccessDenied},
      {"journal_too_large", MinorStateJournalTooLarge},
      {"failed_to_start", MinorStateFailedToStart},
      {"system_sleep", MinorStateSystemSleep},
      {"user_blacklisted", MinorStateUserBlacklisted},
      {"client_id_not_whitelisted", MinorStateClientIdNotWhitelisted},
      {"local_folder_missing", MinorStateLocalFolderMissing},
      {"local_folder_inaccessible", MinorStateLocalFolderInaccessible},
      {"starting", MinorStateStarting},
      {"analyzing", MinorStateAnalyzing},
      {"transferring", MinorStateTransferring},
      {"complete", MinorStateComplete},
      {"item_errors", MinorStateItemErrors},
      {"local_quota", MinorStateLocalQuota},
      {"remote_quota", MinorStateRemoteQuota},
      {"local_error", MinorStateLocalError},
      {"server_error", MinorStateServerError},
      {"unauthorized", MinorStateAuth},
      {"does_not_exist", MinorStateDoesNotExist},
      {"too_many_jobs ", MinorStateTooManyJobs},
      {"too_many_jobs", MinorStateTooManyJobs},
      {"too_many_users", MinorStateTooManyUsers},
      {"local_path_conflict", MinorStateLocalPathConflict},
      {"remote_path_conflict", MinorStateRemotePathConflict},
      {"local_folder_not_empty", MinorStateLocalQuota},
      {"failure", MinorStateFailure},
      {"proxy_auth_bad", MinorStateProxyAuthBad},
      {"temp_server_err", MinorStateTempServerErr},
      {"local_err", MinorStateLocalErr},
      {"server_err", MinorStateServerErr},
      {"user_stop", MinorStateUserStop},
      {"bad_server_err", MinorStateBadServerErr},
      {"disk_full", MinorStateDiskFull},
      // Not keys.
      {"", MinorStateUnconfigured},
      {"too_many_users ", MinorStateUnconfigured},
      {"Complete", MinorStateUnconfigured},
  };
  const DisplayData data;
  for (const auto& c : cases) {
    EXPECT_EQ(data.minorState(c.text), c.expected) << '"' << c.text << '"';
  }
  // The 45 keys give 42 different states, as "unauthorized" shares Auth, "local_folder_not_empty"
  // shares LocalQuota, and TooManyJobs has two spellings. A key added to the map needs a row above
  // and a higher count here.
  EXPECT_EQ(data.minorStates().size(), 45u);
}

// Numbers without a state of their own must still give a printable name. For the engine states, -2
// and 37 sit directly outside the named range of -1 to 36.
TEST(DisplayDataTest, StateTexts) {
  const struct {
    int32_t value;
    const char* expected;
  } engine[] = {
      {-2, "Undefined"},         {-1, "KestrunStateNone"},           {0, "KestrunStateSignedOut"},
      {9, "KestrunStateSyncOk"}, {24, "KestrunStateProxyAuthError"}, {36, "KestrunStateFailure"},
      {37, "Undefined"},         {INT32_MIN, "Undefined"},           {INT32_MAX, "Undefined"},
  };
  for (const auto& c : engine) {
    EXPECT_EQ(DisplayData::kestrunStateStr(static_cast<KestrunState>(c.value)), c.expected) << c.value;
  }
  // Apart from 0, view states are single bits, but the name belongs to the whole value. 3 (1 + 2)
  // and 80 (16 + 64) combine valid bits and still read "Undefined", as does 1024, the next bit
  // after 512.
  const struct {
    uint32_t value;
    const char* expected;
  } view[] = {
      {0, "OL_STATE_UNKNOWN"},     {1, "OL_STATE_UNDEFINED"},  {2, "OL_STATE_NOT_SYNCED"},
      {4, "OL_STATE_SYNCED"},      {8, "OL_STATE_SYNCING"},    {16, "OL_STATE_SYNC_PAUSED"},
      {32, "OL_STATE_SYNC_ERROR"}, {64, "OL_STATE_SYNC_OFF"},  {128, "OL_STATE_MIGRATING"},
      {256, "OL_STATE_DISABLED"},  {512, "OL_STATE_RESUMING"}, {3, "Undefined"},
      {80, "Undefined"},           {1024, "Undefined"},        {0xFFFFFFFFu, "Undefined"},
  };
  for (const auto& c : view) {
    EXPECT_EQ(DisplayData::ostrelViewStateStr(static_cast<OstrelViewState>(c.value)), c.expected) << c.value;
  }
}

// The stored view matters for four engine states only: 16, 17, 21 and 22. From SYNCED they leave
// the view alone, and from SYNC_OFF or SYNC_PAUSED they move it to SYNCING. In the other rows both
// columns agree.
TEST(DisplayDataTest, SetKestrunStateWithSyncOnDerivesTheViewFromTheEngineState) {
  // Every engine state, from a view that shows no resume (SYNCED) and from
  // the two views that do (SYNC_OFF, SYNC_PAUSED).
  constexpr OstrelViewState kUnchanged = OL_STATE_UNKNOWN;  // marks "the view stays"
  // UNKNOWN can serve as the marker because no row expects it as a real result. The last two rows,
  // 37 and -7, are no engine states and have to give UNDEFINED.
  const struct {
    int32_t state;
    OstrelViewState fromSynced;
    OstrelViewState fromOffOrPaused;
  } cases[] = {
      {-1, OL_STATE_UNDEFINED, OL_STATE_UNDEFINED},
      {0, OL_STATE_UNDEFINED, OL_STATE_UNDEFINED},
      {1, OL_STATE_NOT_SYNCED, OL_STATE_NOT_SYNCED},
      {2, OL_STATE_SYNCING, OL_STATE_SYNCING},
      {3, OL_STATE_SYNC_ERROR, OL_STATE_SYNC_ERROR},
      {4, OL_STATE_SYNC_ERROR, OL_STATE_SYNC_ERROR},
      {5, OL_STATE_SYNC_ERROR, OL_STATE_SYNC_ERROR},
      {6, OL_STATE_SYNC_ERROR, OL_STATE_SYNC_ERROR},
      {7, OL_STATE_SYNC_ERROR, OL_STATE_SYNC_ERROR},
      {8, OL_STATE_SYNC_ERROR, OL_STATE_SYNC_ERROR},
      {9, OL_STATE_SYNCED, OL_STATE_SYNCED},
      {10, OL_STATE_SYNC_ERROR, OL_STATE_SYNC_ERROR},
      {11, OL_STATE_NOT_SYNCED, OL_STATE_NOT_SYNCED},
      {12, OL_STATE_SYNC_ERROR, OL_STATE_SYNC_ERROR},
      {13, OL_STATE_SYNC_ERROR, OL_STATE_SYNC_ERROR},
      {14, OL_STATE_SYNCING, OL_STATE_SYNCING},
      {15, OL_STATE_SYNCING, OL_STATE_SYNCING},
      {16, kUnchanged, OL_STATE_SYNCING},
      {17, kUnchanged, OL_STATE_SYNCING},
      {18, OL_STATE_SYNC_ERROR, OL_STATE_SYNC_ERROR},
      {19, OL_STATE_NOT_SYNCED, OL_STATE_NOT_SYNCED},
      {20, OL_STATE_NOT_SYNCED, OL_STATE_NOT_SYNCED},
      {21, kUnchanged, OL_STATE_SYNCING},
      {22, kUnchanged, OL_STATE_SYNCING},
      {23, OL_STATE_SYNC_ERROR, OL_STATE_SYNC_ERROR},
      {24, OL_STATE_SYNC_ERROR, OL_STATE_SYNC_ERROR},
      {25, OL_STATE_SYNC_ERROR, OL_STATE_SYNC_ERROR},
      {26, OL_STATE_SYNC_ERROR, OL_STATE_SYNC_ERROR},
      {27, OL_STATE_SYNC_ERROR, OL_STATE_SYNC_ERROR},
      {28, OL_STATE_SYNC_ERROR, OL_STATE_SYNC_ERROR},
      {29, OL_STATE_MIGRATING, OL_STATE_MIGRATING},
      {30, OL_STATE_SYNC_ERROR, OL_STATE_SYNC_ERROR},
      {31, OL_STATE_SYNC_ERROR, OL_STATE_SYNC_ERROR},
      {32, OL_STATE_SYNC_ERROR, OL_STATE_SYNC_ERROR},
      {33, OL_STATE_SYNC_ERROR, OL_STATE_SYNC_ERROR},
      {34, OL_STATE_SYNC_ERROR, OL_STATE_SYNC_ERROR},
      {35, OL_STATE_SYNC_ERROR, OL_STATE_SYNC_ERROR},
      {36, OL_STATE_SYNC_ERROR, OL_STATE_SYNC_ERROR},
      {37, OL_STATE_UNDEFINED, OL_STATE_UNDEFINED},
      {-7, OL_STATE_UNDEFINED, OL_STATE_UNDEFINED},
  };
  for (const auto& c : cases) {
    const KestrunState state = static_cast<KestrunState>(c.state);
    for (const OstrelViewState before : {OL_STATE_SYNCED, OL_STATE_SYNC_OFF, OL_STATE_SYNC_PAUSED}) {
      // Built anew for each pair of state and starting view, since setKestrunState overwrites the
      // view that the next pass would otherwise start from.
      DisplayData data;
      // Writes the starting view straight into the record, so that it does not depend on the
      // derivation under test. update makes the record if the cloud has none.
      data.cloudDisplayMap.update(kCloud, [&](CloudDisplayRecord& record) { record.viewState = before; });
      data.setKestrunState(kCloud, state, true, "on");
      const OstrelViewState expected = before == OL_STATE_SYNCED ? c.fromSynced : c.fromOffOrPaused;
      const CloudDisplayRecord record = data.cloudDisplayMap.get(kCloud);
      // Resolves the marker to the starting view. Row 16 expects SYNCED when it began at SYNCED,
      // but SYNCING when it began at SYNC_OFF.
      EXPECT_EQ(record.viewState, expected == kUnchanged ? before : expected)
          << "state " << c.state << " from view " << before;
      // The engine state is stored as given, even when the view stays or the number is no known
      // state.
      EXPECT_EQ(record.kestrunState, state);
    }
  }
}

// With sync off, the view comes from the preference alone. Only the exact text "paused" gives
// SYNC_PAUSED; "Paused" and "paused " count as off. The engine state has no say in the view, but
// it is still stored.
TEST(DisplayDataTest, SetKestrunStateWithSyncOffFollowsThePreference) {
  const struct {
    const char* preference;
    OstrelViewState expected;
  } cases[] = {
      {"paused", OL_STATE_SYNC_PAUSED}, {"off", OL_STATE_SYNC_OFF},     {"", OL_STATE_SYNC_OFF},
      {"Paused", OL_STATE_SYNC_OFF},    {"paused ", OL_STATE_SYNC_OFF},
  };
  for (const auto& c : cases) {
    for (const KestrunState state : {KestrunStateNone, KestrunStateSyncOk, KestrunStateSyncing,
                                     KestrunStatePaused, KestrunStateFailure}) {
      DisplayData data;
      data.setKestrunState(kCloud, state, false, c.preference);
      EXPECT_EQ(data.cloudDisplayMap.get(kCloud).viewState, c.expected) << c.preference << ' ' << state;
      EXPECT_EQ(data.cloudDisplayMap.get(kCloud).kestrunState, state);
    }
  }
}

// A call with sync on logs one line and a call with sync off logs two, which makes three in this
// order. The leading blank in the first and third text is part of the message and is compared too.
TEST(DisplayDataTest, SetKestrunStateLogsTheNewView) {
  // The fake host is shared, so lines kept from an earlier test would spoil the count of three.
  FakeHost::Get().Reset();
  AppletLog::SetLogFunction(&FakeHost::Log);
  DisplayData data;
  data.setKestrunState(kCloud, KestrunStateSyncOk, true, "on");
  data.setKestrunState(kCloud, KestrunStateSyncOk, false, "paused");
  // Unhooked before the checks, because a failing ASSERT leaves the test at once and would skip
  // any cleanup placed after it.
  AppletLog::SetLogFunction(nullptr);

  const std::vector<FakeHost::LogLine> logs = FakeHost::Get().Logs();
  // An ASSERT, since the indexing below needs all three lines to exist.
  ASSERT_EQ(logs.size(), 3u);
  for (const FakeHost::LogLine& line : logs) {
    EXPECT_EQ(line.level, 30);
    EXPECT_EQ(line.component, "OvePrivate");
  }
  EXPECT_EQ(logs[0].formatted,
            " Inside setKestrunState: viewstate based on sync status from Kestrun: OL_STATE_SYNCED");
  EXPECT_EQ(
      logs[1].formatted,
      "Inside setKestrunState: changing viewstate based on sync status from Kestrun: OL_STATE_SYNC_PAUSED");
  EXPECT_EQ(logs[2].formatted,
            " Inside setKestrunState: viewstate based on sync status from Kestrun: OL_STATE_SYNC_PAUSED");
}

// The percentage is kept within 0 to 100: 150 of 100 gives 100, and -5 of 100 gives 0. A total of
// 0 gives 0 instead of a division, and so does a migrating cloud, whatever its figures. 1 of 3
// shows that the fraction is kept, and INT64_MAX that a huge value neither overflows nor wraps.
TEST(DisplayDataTest, PercentageUsedAndQuotaFull) {
  const struct {
    int64_t used;
    int64_t total;
    OstrelViewState view;
    double expected;
  } cases[] = {
      {50, 200, OL_STATE_SYNCED, 25.0}, {150, 100, OL_STATE_SYNCED, 100.0},
      {75, 100, OL_STATE_SYNCED, 75.0}, {1, 3, OL_STATE_SYNCING, 100.0 / 3.0},
      {5, 0, OL_STATE_SYNCED, 0.0},     {50, 100, OL_STATE_MIGRATING, 0.0},
      {-5, 100, OL_STATE_SYNCED, 0.0},  {INT64_MAX, 1, OL_STATE_SYNCED, 100.0},
  };
  for (const auto& c : cases) {
    DisplayData data;
    data.cloudDisplayMap.update(kCloud, [&](CloudDisplayRecord& record) {
      record.usedSpace = c.used;
      record.totalSpace = c.total;
      record.viewState = c.view;
    });
    EXPECT_DOUBLE_EQ(data.percentageUsed(kCloud), c.expected) << c.used << '/' << c.total;
    // The quota counts as full from 75 percent, inclusive. 75 of 100 pins that limit, while 50 of
    // 200 gives 25 and is not full.
    EXPECT_EQ(data.isQuotaFull(kCloud), c.expected >= 75.0) << c.used << '/' << c.total;
  }
  EXPECT_DOUBLE_EQ(DisplayData().percentageUsed("no such cloud"), 0.0);
}

// Looking at a cloud must not register it, or the mere query of an id would leave a record behind.
TEST(DisplayDataTest, ReadingAnUnknownCloudGivesTheDefaultsAndMakesNoRecord) {
  DisplayData data;
  const CloudDisplayRecord record = data.cloudDisplayMap.get(kCloud);
  EXPECT_EQ(record.viewState, OL_STATE_UNDEFINED);
  EXPECT_EQ(record.kestrunState, KestrunStateNone);
  EXPECT_EQ(record.totalSpace, 0);
  EXPECT_TRUE(record.changedFiles.empty());
  EXPECT_TRUE(record.statusText.empty());
  // The results are dropped on purpose; these calls are here only to show that they create no
  // record either.
  data.percentageUsed(kCloud);
  data.isQuotaFull(kCloud);
  EXPECT_FALSE(data.cloudDisplayMap.contains(kCloud));
  EXPECT_EQ(data.cloudDisplayMap.size(), 0u);

  // A conditional change that changes nothing makes no record either.
  EXPECT_FALSE(data.cloudDisplayMap.updateIf(kCloud, [](CloudDisplayRecord&) { return false; }));
  EXPECT_FALSE(data.cloudDisplayMap.contains(kCloud));
}

// Covers both the copy constructor and the assignment, which have to carry the records as well as
// the plain texts.
TEST(DisplayDataTest, CopiesCarryRecordsAndTextsAndStayIndependent) {
  DisplayData data;
  data.syncedStatusText = "All synced";
  data.setKestrunState(kCloud, KestrunStateSyncOk, true, "on");
  DisplayData copy = data;
  EXPECT_EQ(copy.syncedStatusText, "All synced");
  EXPECT_EQ(copy.cloudDisplayMap.get(kCloud).viewState, OL_STATE_SYNCED);
  EXPECT_EQ(copy.minorState("disk_full"), MinorStateDiskFull);

  // Resetting the cloud in the copy must not reach the original, which would still read SYNCED
  // only if the two share no records.
  copy.cloudDisplayMap.reset(kCloud);
  EXPECT_EQ(copy.cloudDisplayMap.get(kCloud).viewState, OL_STATE_UNDEFINED);
  EXPECT_EQ(data.cloudDisplayMap.get(kCloud).viewState, OL_STATE_SYNCED);
  // Assignment replaces the records already held, so the original's SYNCED gives way to the
  // default view.
  data = copy;
  EXPECT_EQ(data.cloudDisplayMap.get(kCloud).viewState, OL_STATE_UNDEFINED);
  data.cloudDisplayMap.clear();
  EXPECT_EQ(data.cloudDisplayMap.size(), 0u);
}

}  // namespace
