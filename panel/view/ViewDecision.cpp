/*
 * OverrideView settles the view a record gets, DecideView turns that view into a ViewDecision, and
 * for an error view ErrorStepOf and ClassifyItemError pick the handling. ViewState::Update::run
 * drives them in that order: the first two inside one update of the cloud's record, the others
 * only when errorProcedure is set. Nothing here keeps state or sends anything; the caller passes
 * in the status-bar flag and stores a new value when the decision carries one.
 */
#include "panel/view/ViewDecision.h"

#include <tuple>

// The order of the tests is the precedence: disabled beats the preference, and the preference
// beats a pending request.
OstrelViewState OverrideView(OstrelViewState current, const ViewOverrideInputs& inputs) {
  if (inputs.disabled) return OL_STATE_DISABLED;
  if (inputs.preference == "paused") return OL_STATE_SYNC_PAUSED;
  if (inputs.preference != "on") return OL_STATE_SYNC_OFF;
  if (!inputs.syncRequestPending) return current;
  // The result is written back to the record and comes in as current next time, so the RESUMING
  // bit keeps a resuming view in place while the request stays pending.
  if ((current & (OL_STATE_SYNC_PAUSED | OL_STATE_RESUMING)) != 0) return OL_STATE_RESUMING;
  if ((current & OL_STATE_SYNCING) == 0) return OL_STATE_UNDEFINED;
  return current;
}

bool ViewDecision::operator==(const ViewDecision& other) const {
  // A field added to ViewDecision must join both lists, or decisions differing only in it compare
  // equal.
  return std::tie(quotaStrings, statusLine, migratingTexts, statusBar, statusBarShown, hideScrim, icon,
                  errorProcedure) == std::tie(other.quotaStrings, other.statusLine, other.migratingTexts,
                                              other.statusBar, other.statusBarShown, other.hideScrim,
                                              other.icon, other.errorProcedure);
}

namespace {

// The syncing view: the status bar shows once per spell, for the engine
// states of a running pass, and only on an operational panel.
ViewDecision SyncingDecision(KestrunState state, bool statusBarShown, bool operational) {
  ViewDecision decision;
  decision.quotaStrings = true;
  decision.statusLine = StatusLine::Syncing;
  decision.icon = NotificationIconData::kIconSync;
  decision.hideScrim = true;
  if (statusBarShown) return decision;
  if (state == KestrunStateSyncing || state == KestrunStateAnalyzing || state == KestrunStateStopped) {
    // When the panel is not ready the flag stays unset, so a later call can still show the bar.
    if (operational) {
      decision.statusBar = StatusBarStep::ShowSyncing;
      decision.statusBarShown = true;
    }
  } else {
    // The flag needs no clearing, as the early return above leaves only false here.
    decision.statusBar = StatusBarStep::Hide;
  }
  return decision;
}

}  // namespace

ViewDecision DecideView(OstrelViewState view, KestrunState state, bool statusBarShown, bool operational) {
  ViewDecision decision;
  switch (view) {
    case OL_STATE_SYNCING:
      return SyncingDecision(state, statusBarShown, operational);
    case OL_STATE_SYNC_PAUSED:
      if (operational) {
        decision.quotaStrings = true;
        decision.statusLine = StatusLine::Paused;
        decision.statusBar = StatusBarStep::ShowPaused;
        // Clearing the flag lets the next syncing view show its bar again.
        decision.statusBarShown = false;
        decision.icon = NotificationIconData::kIconSyncPaused;
      }
      break;
    case OL_STATE_SYNCED:
      decision.quotaStrings = true;
      decision.statusLine = StatusLine::Synced;
      decision.statusBar = StatusBarStep::Hide;
      decision.statusBarShown = false;
      break;
    case OL_STATE_UNDEFINED:
    case OL_STATE_NOT_SYNCED:
    case OL_STATE_SYNC_OFF:
    case OL_STATE_DISABLED:
      decision.statusBar = StatusBarStep::Hide;
      decision.statusBarShown = false;
      break;
    case OL_STATE_MIGRATING:
      decision.migratingTexts = true;
      decision.statusLine = StatusLine::Migrating;
      decision.icon = NotificationIconData::kIconSync;
      if (operational) decision.statusBar = StatusBarStep::ShowMigrating;
      break;
    case OL_STATE_RESUMING:
      decision.statusLine = StatusLine::Resuming;
      break;
    case OL_STATE_SYNC_ERROR:
      // The error procedure's common part: quota lines, status bar hidden,
      // the error line.
      decision.errorProcedure = true;
      decision.quotaStrings = true;
      decision.statusLine = StatusLine::SyncError;
      // The flag is not part of this decision; errorStep clears it once past the offline step.
      decision.statusBar = StatusBarStep::Hide;
      break;
    default:
      break;
  }
  return decision;
}

ErrorStep ErrorStepOf(KestrunState state) {
  switch (state) {
    case KestrunStateSyncLocalError:
    case KestrunStateSyncServerError:
    case KestrunStateOffline:
    case KestrunStateUserDenied:
    case KestrunStateClientIdNotAllowed:
    case KestrunStateJobDoesNotExist:
    case KestrunStateTooManyUsers:
    case KestrunStateTooManyJobs:
    case KestrunStateLocalPathConflict:
    case KestrunStateRemotePathConflict:
      return ErrorStep::None;
    case KestrunStateQuotaLimited:
      return ErrorStep::QuotaFull;
    case KestrunStateAuthError:
      return ErrorStep::AuthError;
    case KestrunStateLocalSpaceLimited:
      return ErrorStep::DiskFull;
    case KestrunStateProxyAuthError:
      return ErrorStep::ProxyDialog;
    case KestrunStateLocalFolderMissing:
      return ErrorStep::FolderMissing;
    case KestrunStateLocalFolderInaccessible:
      return ErrorStep::FolderInaccessible;
    // Any state not named above lands here, and then updateViewState returns false if the status
    // text is not XML.
    default:
      return ErrorStep::ItemErrors;
  }
}

ItemErrorKind ClassifyItemError(const std::string& type, const std::string& code) {
  if (type == "local_err" && code == "transient_error") return ItemErrorKind::Transient;
  if (type == "disk_full" && code == "none") return ItemErrorKind::StorageFull;
  // Either half is enough: "disk_full" with "out_of_local_disk_space" fails the test above on its
  // code and becomes DiskFull here.
  if (code == "out_of_local_disk_space" || type == "memory_full") return ItemErrorKind::DiskFull;
  return ItemErrorKind::Plain;
}
