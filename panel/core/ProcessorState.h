// The processor's state, grouped by concern. Each group that holds more than
// flags sits beside the lock that guards it:
//   - the eight named locks (recursive YarrowUtils::NativeCriticalSection),
//     which the operations that own a group take around their work, and
//   - a leaf std::mutex for each group that has no named lock; a leaf lock is
//     held only to read or change its group and never across a send to the
//     host, a wait or a sleep, and no other lock is taken while it is held.
// A flag that one host thread writes and another reads is a std::atomic.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "panel/engine/JobLifecycleState.h"
#include "store/db/VantrelUserProfileData.h"
#include "utils/locks/EventUtils.h"
#include "utils/locks/NativeCriticalSection.h"

// ---- Types of the groups ----------------------------------------------------

// The view last sent to the UI applet for one cloud.
struct LastViewSent {
  int32_t viewState = 0;
  int64_t totalSpace = 0;
  int64_t usedSpace = 0;
};

// The context of a modal sync-error dialog, kept to show it again after a UI
// restart.
struct SyncErrorDialogContext {
  std::string cloudId;
  std::string name;
  std::string location;
  std::string errorType;
  std::string reason;
};

// ---- Sign-in and user context ------------------------------------------------

struct SignInFlags {
  std::atomic<bool> signInTasksDone{false};
  std::atomic<bool> engineAuthGranted{false};
  std::atomic<bool> postSignInStarted{false};
  std::atomic<bool> signInCompleteReceived{false};
  std::atomic<bool> panelEnabled{true};
  std::atomic<bool> panelHidden{false};
  std::atomic<bool> privateCloudsEnabled{false};
  std::atomic<bool> engineDecoupling{true};
  std::atomic<bool> panelMasked{false};
  std::atomic<bool> panelUIHidden{false};
};

// The signed-in user, the engine's bucket id, the sign-in generation and the
// wait of the post-sign-in work for "SignInComplete". Guarded by `mutex` (leaf).
// The wait runs on `signInComplete` under `mutex` with
// SignInFlags::signInCompleteReceived as its condition; whoever sets that flag
// or ends a sign-in (`generation`) does so under `mutex` and notifies, so a
// signal before, during or after the wait is never lost.
// `signInCompleteEvent` is kept for the processor's destruction and stays
// null: no event is made any more.
struct SignInData {
  // Held to hand the signed-in user over to the components (the profile, the
  // store's current user, the job manager's profile, signInTasksDone) after
  // testing the generation, and by a sign-out to change the generation and
  // take the user back, so that no sign-in that a sign-out ended hands its
  // user over afterwards. Taken before `mutex`; it takes the store's lock and
  // the job manager's profile lock inside, and is never held across a send,
  // a wait or a sleep.
  std::mutex handOver;
  std::mutex mutex;
  VantrelUserProfileData userProfile;
  std::string bucketId;
  Yarrow_Event_t signInCompleteEvent = nullptr;
  std::condition_variable signInComplete;
  // The sign-in generation: changed (under `handOver` and `mutex`) by every
  // sign-out. A sign-in's post-sign-in step and workflow take it when they
  // start and stop, without further effects, once it has changed.
  uint64_t generation = 0;
};

// ---- UI lifecycle and engine process ----------------------------------------------

struct UiFlags {
  std::atomic<bool> uiInitialized{false};
  std::atomic<bool> uiQuitSeen{false};
  std::atomic<bool> panelVisible{false};
  std::atomic<bool> engineRunning{false};
  std::atomic<bool> panelFrozen{false};
  std::atomic<bool> shuttingDown{false};
};

// Instance ids of the UI applets that sent "Init". Guarded by `mutex` (leaf).
struct UiInstances {
  std::mutex mutex;
  std::set<std::string> uiInstanceIds;
};

// ---- Engine status, view and tray state -----------------------------------------------

// The newest unprocessed status per cloud and the order of the clouds.
// Guarded by `kestrunStatusLock`. `statusQueueBusy` is set and cleared only
// by the drainer; the resets empty the queue and leave it alone.
struct EngineStatusQueue {
  YarrowUtils::NativeCriticalSection kestrunStatusLock{"Tessaly_Kestrun"};
  std::map<std::string, std::string> pendingStatusMap;
  std::deque<std::string> pendingStatusQueue;
  bool statusQueueBusy = false;
  // The sign-in generation (SignInData::generation) of the queued statuses:
  // the newest one the queue has seen. A status of an earlier sign-in is not
  // queued, and a drainer drops a status whose sign-in has ended.
  uint64_t signInGeneration = 0;
};

// The view last sent per cloud and the item errors of the error-details view.
// Guarded by `mutex` (leaf).
struct ViewRecords {
  std::mutex mutex;
  std::map<std::string, LastViewSent> lastViewSentMap;
  std::map<std::string, std::vector<std::string>> cloudErrorListMap;
};

struct ViewFlags {
  std::atomic<bool> statusBarShown{false};
  std::atomic<bool> pinErrorShown{false};
  std::atomic<bool> noNetworkScrimShown{false};
  std::atomic<bool> quotaFullNotified{false};
  std::atomic<bool> localSpaceFullNotified{false};
  std::atomic<bool> offlineNoticeOnGetStatus{false};
  std::atomic<bool> quotaNearFullNotified{false};
};

// The quota texts. Guarded by `updateQuotaStringLock`.
struct QuotaTexts {
  YarrowUtils::NativeCriticalSection updateQuotaStringLock{"VOVC.FILES.BL.UpdateQuotaString.LOCK.ID"};
};

// ---- Sync jobs ----------------------------------------------------------------------

// The job maps live in the job lifecycle (panel/engine/JobLifecycleState.h).

// The file events' state lives in their concern object (panel/files/FileEvents.h).

// ---- Dialogs, sync package, requests and retry ---------------------------------------

// Which clouds show one kind of modal sync-error dialog. Guarded by `lock`.
struct DialogShownMap {
  explicit DialogShownMap(const char* lockName) : lock(lockName) {}
  YarrowUtils::NativeCriticalSection lock;
  std::map<std::string, bool> shown;
};

// The dialogs to show again after a UI restart. Guarded by `mutex` (leaf).
struct PendingDialogs {
  std::mutex mutex;
  std::map<std::string, SyncErrorDialogContext> pendingDialogContextMap;
};

// The sync-package screen's state lives in its concern object
// (panel/syncpackage/SyncPackageScreens.h).
