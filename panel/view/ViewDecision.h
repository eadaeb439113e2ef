// The pure steps of a cloud's view-state update: the view the user context
// and the sync preference impose, what the view does to the panel before the
// error procedure, the kind of error procedure an engine state takes, and
// the kind of one item error. Each is a function of its inputs only.
#pragma once

#include <optional>
#include <string>

#include "applet/records/NotificationIconData.h"
#include "sync/view/EngineState.h"
#include "sync/view/ViewState.h"

// The inputs of the view override.
struct ViewOverrideInputs {
  // The user context disables the view (masked, or no cloud to show).
  bool disabled = false;
  // The cloud's sync preference: "on", "paused", anything else is off.
  std::string preference;
  // An enable or disable request of the cloud is on its way to the engine.
  bool syncRequestPending = false;
};

// The view the record gets: DISABLED, or by the preference SYNC_PAUSED,
// SYNC_OFF or, with sync on, the derived view (RESUMING or UNDEFINED while a
// request is pending).
OstrelViewState OverrideView(OstrelViewState current, const ViewOverrideInputs& inputs);

// The status line a view sets in the cloud's record.
enum class StatusLine { Keep, Syncing, Paused, Synced, Migrating, Resuming, SyncError };

// What the status bar does.
enum class StatusBarStep { None, ShowSyncing, ShowPaused, ShowMigrating, Hide };

// What one view does to the panel, in this order: the quota lines, the
// record's texts, the status bar, the no-network scrim; the icon is sent by
// the closing steps.
struct ViewDecision {
  bool quotaStrings = false;
  StatusLine statusLine = StatusLine::Keep;
  // The percentage and quota lines become the migrating texts.
  bool migratingTexts = false;
  StatusBarStep statusBar = StatusBarStep::None;
  // The new value of the "syncing status bar shown" flag, when it changes.
  std::optional<bool> statusBarShown;
  bool hideScrim = false;
  NotificationIconData::NotificationIconType icon = NotificationIconData::kIconNormal;
  // The view is SYNC_ERROR: the error procedure follows.
  bool errorProcedure = false;

  bool operator==(const ViewDecision& other) const;
};

// The decision for the view with the engine's state, the flag as it stands
// and the panel's readiness.
ViewDecision DecideView(OstrelViewState view, KestrunState state, bool statusBarShown, bool operational);

// The error procedure's step for an engine state in SYNC_ERROR.
enum class ErrorStep {
  // Nothing beyond the common part.
  None,
  // The out-of-storage entry.
  QuotaFull,
  // The offline icon at once, then the item errors.
  AuthError,
  // The disk-full entry.
  DiskFull,
  ProxyDialog,
  FolderMissing,
  FolderInaccessible,
  // The item errors of the status.
  ItemErrors,
};

ErrorStep ErrorStepOf(KestrunState state);

// What one item error of a status does to the visit.
enum class ItemErrorKind {
  // A transient local error: no entry, no notification, no view; the visit stops.
  Transient,
  // The remote storage is full: an entry with "forceOpenWeb"; the visit stops after it.
  StorageFull,
  // The local disk is full: an entry; the visit stops after it.
  DiskFull,
  // An entry; the visit goes on.
  Plain,
};

ItemErrorKind ClassifyItemError(const std::string& type, const std::string& code);
