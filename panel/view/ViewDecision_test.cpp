#include "panel/view/ViewDecision.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const std::vector<OstrelViewState> kViews = {OL_STATE_UNKNOWN,    OL_STATE_UNDEFINED, OL_STATE_NOT_SYNCED,
                                             OL_STATE_SYNCED,     OL_STATE_SYNCING,   OL_STATE_SYNC_PAUSED,
                                             OL_STATE_SYNC_ERROR, OL_STATE_SYNC_OFF,  OL_STATE_MIGRATING,
                                             OL_STATE_DISABLED,   OL_STATE_RESUMING};

TEST(ViewOverrideTest, TheUserContextAndThePreferenceOverrideTheDerivedView) {
  struct Row {
    OstrelViewState current;
    ViewOverrideInputs inputs;
    OstrelViewState expected;
  };
  const std::vector<Row> rows = {
      {OL_STATE_SYNCING, {true, "on", true}, OL_STATE_DISABLED},
      {OL_STATE_SYNCED, {false, "paused", false}, OL_STATE_SYNC_PAUSED},
      {OL_STATE_SYNCED, {false, "off", false}, OL_STATE_SYNC_OFF},
      // A missing or unknown preference reads as off.
      {OL_STATE_SYNCED, {false, "", false}, OL_STATE_SYNC_OFF},
      {OL_STATE_SYNC_ERROR, {false, "on", false}, OL_STATE_SYNC_ERROR},
      // A request on its way: a paused or resuming view resumes, a syncing
      // one stays, any other becomes undefined.
      {OL_STATE_SYNC_PAUSED, {false, "on", true}, OL_STATE_RESUMING},
      {OL_STATE_RESUMING, {false, "on", true}, OL_STATE_RESUMING},
      {OL_STATE_SYNCING, {false, "on", true}, OL_STATE_SYNCING},
      {OL_STATE_SYNCED, {false, "on", true}, OL_STATE_UNDEFINED},
      {OL_STATE_SYNC_ERROR, {false, "on", true}, OL_STATE_UNDEFINED},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(row.expected, OverrideView(row.current, row.inputs))
        << row.current << " " << row.inputs.preference << " " << row.inputs.syncRequestPending;
  }
}

TEST(ViewDecisionTest, PropertiesHoldForEveryViewStateAndReadiness) {
  for (const OstrelViewState view : kViews) {
    for (int state = KestrunStateNone; state <= KestrunStateFailure; ++state) {
      for (const bool shown : {false, true}) {
        for (const bool operational : {false, true}) {
          const ViewDecision d = DecideView(view, static_cast<KestrunState>(state), shown, operational);
          SCOPED_TRACE(testing::Message() << view << " " << state << " " << shown << " " << operational);
          // Only the error view runs the error procedure.
          EXPECT_EQ(view == OL_STATE_SYNC_ERROR, d.errorProcedure);
          // A status bar is shown only on an operational panel.
          if (!operational) {
            EXPECT_TRUE(d.statusBar == StatusBarStep::None || d.statusBar == StatusBarStep::Hide);
          }
          // The flag is set only together with the syncing bar.
          EXPECT_EQ(d.statusBar == StatusBarStep::ShowSyncing, d.statusBarShown.value_or(false));
          // The engine state matters only to the syncing view's status bar.
          if (view != OL_STATE_SYNCING) {
            EXPECT_EQ(DecideView(view, KestrunStateNone, shown, operational), d);
          }
        }
      }
    }
  }
}

TEST(ViewDecisionTest, RowsWhereTheMappingSurprises) {
  // Syncing with the bar not yet shown, for a state outside a running pass:
  // the bar is hidden, the flag stays.
  ViewDecision d = DecideView(OL_STATE_SYNCING, KestrunStateOffline, false, true);
  EXPECT_EQ(StatusBarStep::Hide, d.statusBar);
  EXPECT_FALSE(d.statusBarShown.has_value());
  EXPECT_TRUE(d.hideScrim);
  EXPECT_EQ(NotificationIconData::kIconSync, d.icon);
  // Syncing with the bar shown: nothing to the bar, the scrim still goes.
  d = DecideView(OL_STATE_SYNCING, KestrunStateSyncing, true, true);
  EXPECT_EQ(StatusBarStep::None, d.statusBar);
  EXPECT_TRUE(d.hideScrim);
  // Syncing while not operational, in a running pass: no bar, no hide.
  d = DecideView(OL_STATE_SYNCING, KestrunStateStopped, false, false);
  EXPECT_EQ(StatusBarStep::None, d.statusBar);
  EXPECT_TRUE(d.quotaStrings);
  // Paused while not operational does nothing at all, not even the icon.
  EXPECT_EQ(ViewDecision(), DecideView(OL_STATE_SYNC_PAUSED, KestrunStateNone, true, false));
  d = DecideView(OL_STATE_SYNC_PAUSED, KestrunStateNone, true, true);
  EXPECT_EQ(StatusBarStep::ShowPaused, d.statusBar);
  EXPECT_EQ(false, d.statusBarShown);
  EXPECT_EQ(NotificationIconData::kIconSyncPaused, d.icon);
  // Migrating shows its bar without touching the flag.
  d = DecideView(OL_STATE_MIGRATING, KestrunStateNone, false, true);
  EXPECT_EQ(StatusBarStep::ShowMigrating, d.statusBar);
  EXPECT_FALSE(d.statusBarShown.has_value());
  EXPECT_TRUE(d.migratingTexts);
  // Resuming only sets its line; the error view starts its procedure
  // without clearing the flag.
  d = DecideView(OL_STATE_RESUMING, KestrunStateNone, true, true);
  EXPECT_EQ(StatusLine::Resuming, d.statusLine);
  EXPECT_EQ(StatusBarStep::None, d.statusBar);
  d = DecideView(OL_STATE_SYNC_ERROR, KestrunStateNone, true, true);
  EXPECT_EQ(StatusBarStep::Hide, d.statusBar);
  EXPECT_FALSE(d.statusBarShown.has_value());
  EXPECT_EQ(StatusLine::SyncError, d.statusLine);
}

TEST(ErrorStepTest, EveryEngineStateHasAStepAndOnlyTheNamedOnesSkipTheItemErrors) {
  const std::vector<std::pair<KestrunState, ErrorStep>> named = {
      {KestrunStateQuotaLimited, ErrorStep::QuotaFull},
      {KestrunStateAuthError, ErrorStep::AuthError},
      {KestrunStateLocalSpaceLimited, ErrorStep::DiskFull},
      {KestrunStateProxyAuthError, ErrorStep::ProxyDialog},
      {KestrunStateLocalFolderMissing, ErrorStep::FolderMissing},
      {KestrunStateLocalFolderInaccessible, ErrorStep::FolderInaccessible},
      {KestrunStateSyncLocalError, ErrorStep::None},
      {KestrunStateSyncServerError, ErrorStep::None},
      {KestrunStateOffline, ErrorStep::None},
      {KestrunStateUserDenied, ErrorStep::None},
      {KestrunStateClientIdNotAllowed, ErrorStep::None},
      {KestrunStateJobDoesNotExist, ErrorStep::None},
      {KestrunStateTooManyUsers, ErrorStep::None},
      {KestrunStateTooManyJobs, ErrorStep::None},
      {KestrunStateLocalPathConflict, ErrorStep::None},
      {KestrunStateRemotePathConflict, ErrorStep::None},
  };
  for (int value = KestrunStateNone; value <= KestrunStateFailure; ++value) {
    const KestrunState state = static_cast<KestrunState>(value);
    ErrorStep expected = ErrorStep::ItemErrors;
    for (const auto& row : named) {
      if (row.first == state) expected = row.second;
    }
    EXPECT_EQ(expected, ErrorStepOf(state)) << value;
  }
}

TEST(ItemErrorKindTest, TheKindOfAnItemErrorFollowsItsTypeAndCode) {
  EXPECT_EQ(ItemErrorKind::Transient, ClassifyItemError("local_err", "transient_error"));
  EXPECT_EQ(ItemErrorKind::StorageFull, ClassifyItemError("disk_full", "none"));
  // disk_full with another code is no storage error, and memory_full or the
  // local-disk code is a full disk whatever the other half says.
  EXPECT_EQ(ItemErrorKind::Plain, ClassifyItemError("disk_full", "other"));
  EXPECT_EQ(ItemErrorKind::DiskFull, ClassifyItemError("memory_full", "none"));
  EXPECT_EQ(ItemErrorKind::DiskFull, ClassifyItemError("local_err", "out_of_local_disk_space"));
  EXPECT_EQ(ItemErrorKind::Plain, ClassifyItemError("local_err", "other"));
  EXPECT_EQ(ItemErrorKind::Plain, ClassifyItemError("", ""));
}

}  // namespace
