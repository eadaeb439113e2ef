#include "sync/view/DisplayData.h"

#include <algorithm>
#include <iterator>

#include "applet/runtime/AppletLog.h"

namespace {

// Indexed by the state's value + 1.
constexpr const char* kKestrunStateNames[] = {
    "KestrunStateNone",
    "KestrunStateSignedOut",
    "KestrunStateSignedIn",
    "KestrunStateSyncing",
    "KestrunStateSyncError",
    "KestrunStateSyncItemError",
    "KestrunStateSyncRemoteQuotaError",
    "KestrunStateSyncLocalQuotaError",
    "KestrunStateSyncLocalError",
    "KestrunStateSyncServerError",
    "KestrunStateSyncOk",
    "KestrunStateOffline",
    "KestrunStateWelcome",
    "KestrunStateQuotaLimited",
    "KestrunStateAuthError",
    "KestrunStateAnalyzing",
    "KestrunStateNotYetAnalyzed",
    "KestrunStateSyncDisabled",
    "KestrunStateSyncStopped",
    "KestrunStateLocalSpaceLimited",
    "KestrunStateGoingOnline",
    "KestrunStateOnline",
    "KestrunStatePaused",
    "KestrunStateStopped",
    "KestrunStateSyncNeedsAttention",
    "KestrunStateProxyAuthError",
    "KestrunStateLocalFolderMissing",
    "KestrunStateLocalFolderInaccessible",
    "KestrunStateUserDenied",
    "KestrunStateClientIdNotAllowed",
    "KestrunStateMigrating",
    "KestrunStateJobDoesNotExist",
    "KestrunStateDbCorrupt",
    "KestrunStateTooManyUsers",
    "KestrunStateTooManyJobs",
    "KestrunStateLocalPathConflict",
    "KestrunStateRemotePathConflict",
    "KestrunStateFailure",
};
static_assert(std::size(kKestrunStateNames) == 38, "one name for each value from -1 to 36");

// A resume is under way while the view still shows a paused or turned-off
// sync.
constexpr uint32_t kPausedOrOffMask = OL_STATE_SYNC_PAUSED | OL_STATE_SYNC_OFF;

// The view state that the engine state gives while sync is on.
OstrelViewState ViewStateWhileSyncOn(KestrunState state, OstrelViewState current) {
  switch (state) {
    case KestrunStateSignedIn:
    case KestrunStateWelcome:
    case KestrunStateGoingOnline:
    case KestrunStateOnline:
      return OL_STATE_NOT_SYNCED;
    case KestrunStateSyncing:
    case KestrunStateAnalyzing:
    case KestrunStateNotYetAnalyzed:
      return OL_STATE_SYNCING;
    case KestrunStateSyncOk:
      return OL_STATE_SYNCED;
    case KestrunStateMigrating:
      return OL_STATE_MIGRATING;
    case KestrunStateSyncDisabled:
    case KestrunStateSyncStopped:
    case KestrunStatePaused:
    case KestrunStateStopped:
      return (current & kPausedOrOffMask) != 0 ? OL_STATE_SYNCING : current;
    case KestrunStateSyncError:
    case KestrunStateSyncItemError:
    case KestrunStateSyncRemoteQuotaError:
    case KestrunStateSyncLocalQuotaError:
    case KestrunStateSyncLocalError:
    case KestrunStateSyncServerError:
    case KestrunStateOffline:
    case KestrunStateQuotaLimited:
    case KestrunStateAuthError:
    case KestrunStateLocalSpaceLimited:
    case KestrunStateSyncNeedsAttention:
    case KestrunStateProxyAuthError:
    case KestrunStateLocalFolderMissing:
    case KestrunStateLocalFolderInaccessible:
    case KestrunStateUserDenied:
    case KestrunStateClientIdNotAllowed:
    case KestrunStateJobDoesNotExist:
    case KestrunStateDbCorrupt:
    case KestrunStateTooManyUsers:
    case KestrunStateTooManyJobs:
    case KestrunStateLocalPathConflict:
    case KestrunStateRemotePathConflict:
    case KestrunStateFailure:
      return OL_STATE_SYNC_ERROR;
    case KestrunStateNone:
    case KestrunStateSignedOut:
      break;
  }
  return OL_STATE_UNDEFINED;
}

}  // namespace

DisplayData::DisplayData()
    : majorStateMap{
          {"disabled", MajorStateDisabled},
          {"stopped", MajorStateStopped},
          {"syncing", MajorStateSyncing},
          {"idle", MajorStateIdle},
          {"error", MajorStateError},
      },
      minorStateMap{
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
          // The engine's key carries a trailing blank; the same text without
          // it means the same.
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
      } {}

MajorState DisplayData::majorState(const std::string& text) const {
  auto found = majorStateMap.find(text);
  return found != majorStateMap.end() ? found->second : MajorStateDisabled;
}

MinorState DisplayData::minorState(const std::string& text) const {
  auto found = minorStateMap.find(text);
  return found != minorStateMap.end() ? found->second : MinorStateUnconfigured;
}

std::string DisplayData::kestrunStateStr(KestrunState state) {
  const int64_t index = static_cast<int64_t>(state) + 1;
  if (index < 0 || index >= static_cast<int64_t>(std::size(kKestrunStateNames))) {
    return "Undefined";
  }
  return kKestrunStateNames[index];
}

std::string DisplayData::ostrelViewStateStr(OstrelViewState state) {
  switch (state) {
    case OL_STATE_UNKNOWN:
      return "OL_STATE_UNKNOWN";
    case OL_STATE_UNDEFINED:
      return "OL_STATE_UNDEFINED";
    case OL_STATE_NOT_SYNCED:
      return "OL_STATE_NOT_SYNCED";
    case OL_STATE_SYNCED:
      return "OL_STATE_SYNCED";
    case OL_STATE_SYNCING:
      return "OL_STATE_SYNCING";
    case OL_STATE_SYNC_PAUSED:
      return "OL_STATE_SYNC_PAUSED";
    case OL_STATE_SYNC_ERROR:
      return "OL_STATE_SYNC_ERROR";
    case OL_STATE_SYNC_OFF:
      return "OL_STATE_SYNC_OFF";
    case OL_STATE_MIGRATING:
      return "OL_STATE_MIGRATING";
    case OL_STATE_DISABLED:
      return "OL_STATE_DISABLED";
    case OL_STATE_RESUMING:
      return "OL_STATE_RESUMING";
  }
  return "Undefined";
}

void DisplayData::setKestrunState(const std::string& cloudId, KestrunState state, bool syncOn,
                                  const std::string& syncPreference) {
  OstrelViewState view = OL_STATE_UNDEFINED;
  cloudDisplayMap.update(cloudId, [&](CloudDisplayRecord& record) {
    record.kestrunState = state;
    if (syncOn) {
      record.viewState = ViewStateWhileSyncOn(state, record.viewState);
    } else {
      record.viewState = syncPreference == "paused" ? OL_STATE_SYNC_PAUSED : OL_STATE_SYNC_OFF;
    }
    view = record.viewState;
  });
  // Logged after the record's lock is released.
  const std::string viewText = ostrelViewStateStr(view);
  if (!syncOn) {
    AppletLog::Write(AppletLog::kInfo, "OvePrivate", "",
                     "Inside setKestrunState: changing viewstate based on sync status from Kestrun: %s",
                     viewText.c_str());
  }
  AppletLog::Write(AppletLog::kInfo, "OvePrivate", "",
                   " Inside setKestrunState: viewstate based on sync status from Kestrun: %s",
                   viewText.c_str());
}

double DisplayData::percentageUsed(const std::string& cloudId) const {
  return cloudDisplayMap.read(cloudId,
                              [](const CloudDisplayRecord& record) { return percentageUsedOf(record); });
}

double DisplayData::percentageUsedOf(const CloudDisplayRecord& record) {
  if (record.viewState == OL_STATE_MIGRATING || record.totalSpace == 0) {
    return 0.0;
  }
  const double percentage =
      static_cast<double>(record.usedSpace) / static_cast<double>(record.totalSpace) * 100.0;
  return std::min(100.0, std::max(0.0, percentage));
}

bool DisplayData::isQuotaFull(const std::string& cloudId) const { return percentageUsed(cloudId) >= 75.0; }
