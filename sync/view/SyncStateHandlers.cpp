#include "sync/view/SyncStateHandlers.h"

#include <optional>

#include "applet/runtime/AppletLog.h"

namespace {

using Decision = std::optional<KestrunState>;

// Each rule maps a minor state, seen with the cloud's current view state, to
// the new engine state or to no change.

Decision DisabledRule(MinorState minor, OstrelViewState view) {
  switch (minor) {
    case MinorStateDisabled:
      if (view == OL_STATE_SYNC_ERROR || view == OL_STATE_SYNC_PAUSED) return std::nullopt;
      return KestrunStateWelcome;
    case MinorStateUnconfigured:
      if (view == OL_STATE_SYNC_ERROR) return std::nullopt;
      return KestrunStateWelcome;
    default:
      return std::nullopt;
  }
}

// The reasons of a stopped or failed job, one table for both major states.
// A row names the majors it holds for; the reasons outside the table leave
// the state as it is.
enum class Majors { Both, StoppedOnly, ErrorOnly };

struct ReasonRow {
  MinorState minor;
  KestrunState state;
  Majors majors;
};

constexpr ReasonRow kReasonRows[] = {
    {MinorStateAuth, KestrunStateAuthError, Majors::Both},
    {MinorStateConnectivity, KestrunStateOffline, Majors::Both},
    {MinorStateBadServer, KestrunStateSyncServerError, Majors::Both},
    {MinorStateBadServerVer, KestrunStateSyncServerError, Majors::Both},
    {MinorStateDbInconsistent, KestrunStateDbCorrupt, Majors::Both},
    {MinorStateDbCorrupt, KestrunStateDbCorrupt, Majors::Both},
    {MinorStateMemoryFull, KestrunStateLocalSpaceLimited, Majors::Both},
    {MinorStateAccessDenied, KestrunStateLocalFolderInaccessible, Majors::Both},
    {MinorStateLocalFolderInaccessible, KestrunStateLocalFolderInaccessible, Majors::Both},
    {MinorStateUserBlacklisted, KestrunStateUserDenied, Majors::Both},
    {MinorStateClientIdNotWhitelisted, KestrunStateClientIdNotAllowed, Majors::Both},
    {MinorStateLocalFolderMissing, KestrunStateLocalFolderMissing, Majors::Both},
    // A stopped job names its proxy, server and local failures by other
    // reasons than a failed one.
    {MinorStateProxy, KestrunStateProxyAuthError, Majors::StoppedOnly},
    {MinorStateServerError, KestrunStateSyncServerError, Majors::StoppedOnly},
    {MinorStateLocalError, KestrunStateSyncLocalError, Majors::StoppedOnly},
    {MinorStateProxyAuthBad, KestrunStateProxyAuthError, Majors::ErrorOnly},
    {MinorStateTempServerErr, KestrunStateSyncServerError, Majors::ErrorOnly},
    {MinorStateServerErr, KestrunStateSyncServerError, Majors::ErrorOnly},
    {MinorStateUserStop, KestrunStateSyncServerError, Majors::ErrorOnly},
    {MinorStateBadServerErr, KestrunStateSyncServerError, Majors::ErrorOnly},
    {MinorStateLocalErr, KestrunStateSyncLocalError, Majors::ErrorOnly},
    // A local quota stops the job as a full disk; the engine's full disk is
    // the remote storage running out.
    {MinorStateLocalQuota, KestrunStateLocalSpaceLimited, Majors::ErrorOnly},
    {MinorStateDiskFull, KestrunStateQuotaLimited, Majors::ErrorOnly},
    {MinorStateDoesNotExist, KestrunStateJobDoesNotExist, Majors::ErrorOnly},
    {MinorStateTooManyJobs, KestrunStateTooManyJobs, Majors::ErrorOnly},
    {MinorStateTooManyUsers, KestrunStateTooManyUsers, Majors::ErrorOnly},
    {MinorStateLocalPathConflict, KestrunStateLocalPathConflict, Majors::ErrorOnly},
    {MinorStateRemotePathConflict, KestrunStateRemotePathConflict, Majors::ErrorOnly},
    {MinorStateFailure, KestrunStateFailure, Majors::ErrorOnly},
};

Decision ReasonRule(MinorState minor, Majors major) {
  for (const ReasonRow& row : kReasonRows) {
    if (row.minor == minor && (row.majors == Majors::Both || row.majors == major)) return row.state;
  }
  return std::nullopt;
}

// The one override of the table: a job stopped as "enabled" welcomes the
// user again, unless its view is paused or failing.
Decision StoppedRule(MinorState minor, OstrelViewState view) {
  if (minor == MinorStateEnabled) {
    if (view == OL_STATE_SYNC_PAUSED || view == OL_STATE_SYNC_ERROR) return std::nullopt;
    return KestrunStateWelcome;
  }
  return ReasonRule(minor, Majors::StoppedOnly);
}

Decision SyncingRule(MinorState minor, OstrelViewState) {
  switch (minor) {
    case MinorStateTransferring:
      return KestrunStateSyncing;
    case MinorStateAnalyzing:
      return KestrunStateAnalyzing;
    case MinorStateStarting:
      return KestrunStateNotYetAnalyzed;
    default:
      return std::nullopt;
  }
}

// "complete" is handled by the idle handler itself.
Decision IdleRule(MinorState minor, OstrelViewState) {
  switch (minor) {
    case MinorStateItemErrors:
      return KestrunStateSyncItemError;
    case MinorStateLocalQuota:
      return KestrunStateSyncLocalQuotaError;
    case MinorStateRemoteQuota:
      return KestrunStateSyncRemoteQuotaError;
    default:
      return std::nullopt;
  }
}

Decision ErrorRule(MinorState minor, OstrelViewState) { return ReasonRule(minor, Majors::ErrorOnly); }

// Applies the rule to the cloud's record under the display lock, so that the
// view state read and the engine state written belong to one record state.
bool Apply(DisplayData& displayData, const std::string& cloudId, MinorState minor,
           Decision (*rule)(MinorState, OstrelViewState)) {
  return displayData.cloudDisplayMap.updateIf(cloudId, [&](CloudDisplayRecord& record) {
    const Decision decision = rule(minor, record.viewState);
    if (!decision) {
      return false;
    }
    record.kestrunState = *decision;
    return true;
  });
}

}  // namespace

bool SyncStateHandlers::syncStateHandlerForCloudId(const std::string& cloudId, MajorState major,
                                                   MinorState minor) {
  switch (major) {
    case MajorStateDisabled:
      return disabledStateHandler(cloudId, minor);
    case MajorStateStopped:
      return stoppedStateHandler(cloudId, minor);
    case MajorStateSyncing:
      return syncingStateHandler(cloudId, minor);
    case MajorStateIdle:
      return idleStateHandler(cloudId, minor);
    case MajorStateError:
      return errorStateHandler(cloudId, minor);
  }
  return false;
}

bool SyncStateHandlers::disabledStateHandler(const std::string& cloudId, MinorState minor) {
  return Apply(displayData, cloudId, minor, DisabledRule);
}

bool SyncStateHandlers::stoppedStateHandler(const std::string& cloudId, MinorState minor) {
  return Apply(displayData, cloudId, minor, StoppedRule);
}

bool SyncStateHandlers::syncingStateHandler(const std::string& cloudId, MinorState minor) {
  return Apply(displayData, cloudId, minor, SyncingRule);
}

bool SyncStateHandlers::idleStateHandler(const std::string& cloudId, MinorState minor) {
  if (minor != MinorStateComplete) {
    return Apply(displayData, cloudId, minor, IdleRule);
  }
  AppletLog::Write(AppletLog::kTrace, "StateManager", "", "Received idle+complete state from kestrun");
  displayData.cloudDisplayMap.update(
      cloudId, [](CloudDisplayRecord& record) { record.kestrunState = KestrunStateSyncOk; });
  listener.onSyncComplete(cloudId);
  return true;
}

bool SyncStateHandlers::errorStateHandler(const std::string& cloudId, MinorState minor) {
  return Apply(displayData, cloudId, minor, ErrorRule);
}
