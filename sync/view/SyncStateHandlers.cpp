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

Decision StoppedRule(MinorState minor, OstrelViewState view) {
  switch (minor) {
    case MinorStateEnabled:
      if (view == OL_STATE_SYNC_PAUSED || view == OL_STATE_SYNC_ERROR) return std::nullopt;
      return KestrunStateWelcome;
    case MinorStateAuth:
      return KestrunStateAuthError;
    case MinorStateProxy:
      return KestrunStateProxyAuthError;
    case MinorStateConnectivity:
      return KestrunStateOffline;
    case MinorStateBadServer:
    case MinorStateBadServerVer:
    case MinorStateServerError:
      return KestrunStateSyncServerError;
    case MinorStateDbInconsistent:
    case MinorStateDbCorrupt:
      return KestrunStateDbCorrupt;
    case MinorStateMemoryFull:
      return KestrunStateLocalSpaceLimited;
    case MinorStateAccessDenied:
    case MinorStateLocalFolderInaccessible:
      return KestrunStateLocalFolderInaccessible;
    case MinorStateUserBlacklisted:
      return KestrunStateUserDenied;
    case MinorStateClientIdNotWhitelisted:
      return KestrunStateClientIdNotAllowed;
    case MinorStateLocalFolderMissing:
      return KestrunStateLocalFolderMissing;
    case MinorStateLocalError:
      return KestrunStateSyncLocalError;
    default:
      return std::nullopt;
  }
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

Decision ErrorRule(MinorState minor, OstrelViewState) {
  switch (minor) {
    case MinorStateAuth:
      return KestrunStateAuthError;
    case MinorStateConnectivity:
      return KestrunStateOffline;
    case MinorStateBadServer:
    case MinorStateBadServerVer:
    case MinorStateTempServerErr:
    case MinorStateServerErr:
    case MinorStateUserStop:
    case MinorStateBadServerErr:
      return KestrunStateSyncServerError;
    case MinorStateDbInconsistent:
    case MinorStateDbCorrupt:
      return KestrunStateDbCorrupt;
    case MinorStateMemoryFull:
    case MinorStateLocalQuota:
      return KestrunStateLocalSpaceLimited;
    case MinorStateAccessDenied:
    case MinorStateLocalFolderInaccessible:
      return KestrunStateLocalFolderInaccessible;
    case MinorStateUserBlacklisted:
      return KestrunStateUserDenied;
    case MinorStateClientIdNotWhitelisted:
      return KestrunStateClientIdNotAllowed;
    case MinorStateLocalFolderMissing:
      return KestrunStateLocalFolderMissing;
    case MinorStateDoesNotExist:
      return KestrunStateJobDoesNotExist;
    case MinorStateTooManyJobs:
      return KestrunStateTooManyJobs;
    case MinorStateTooManyUsers:
      return KestrunStateTooManyUsers;
    case MinorStateLocalPathConflict:
      return KestrunStateLocalPathConflict;
    case MinorStateRemotePathConflict:
      return KestrunStateRemotePathConflict;
    case MinorStateFailure:
      return KestrunStateFailure;
    case MinorStateProxyAuthBad:
      return KestrunStateProxyAuthError;
    case MinorStateLocalErr:
      return KestrunStateSyncLocalError;
    case MinorStateDiskFull:
      return KestrunStateQuotaLimited;
    default:
      return std::nullopt;
  }
}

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
