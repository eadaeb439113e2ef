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

// The job state a cloud gets when its entry is made by a lookup.
inline std::string makeDefaultJobState() { return "paused"; }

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

// The status queue lives in its concern object (panel/engine/EngineStatusIntake.h).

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

// The job of each cloud ("on", "paused", ...). Guarded by `cloudIdJobMapLock`.
struct CloudJobs {
  YarrowUtils::NativeCriticalSection cloudIdJobMapLock{"VOVC.FILES.BL.CloudIDJobMap.LOCK.ID"};
  std::map<std::string, std::string> cloudIdJobMap;
  // Retries made for "remote_path_conflict" create answers since the last
  // successful creation, one count for all clouds.
  int32_t remotePathConflictRetries = 0;

  // The cloud's entry, made with makeDefaultJobState when missing. Call with
  // the lock held.
  std::string& jobStateFor(const std::string& cloudId) {
    return cloudIdJobMap.emplace(cloudId, makeDefaultJobState()).first->second;
  }
};

// The kinds of job requests whose engine answers are matched to them.
enum class JobRequestKind : int32_t { Create, Enable, Disable, Destroy, Restart };

// The other job maps and the observer id. Guarded by `mutex` (leaf); the job
// lifecycle also holds `cloudIdJobMapLock` around them, so that the maps and
// `cloudIdJobMap` change together.
struct JobRequests {
  std::mutex mutex;
  std::map<std::string, bool> jobEnableOnCreateMap;
  std::map<std::string, bool> syncRequestPendingMap;
  std::map<std::string, bool> openFolderOnEnableMap;
  // Failure kind ("connectivity", "unauthorized", "generic") to cloud ids.
  std::map<std::string, std::set<std::string>> enableFailureLists;
  std::string observerId;
  // Per kind and cloud, the request ids of the job requests sent whose
  // answer has not come, oldest first. An engine answer acts only on a
  // request listed here.
  std::map<JobRequestKind, std::map<std::string, std::deque<std::string>>> outstandingRequests;
  // Clouds whose last destroy the engine refused: the engine may still hold
  // their job, so they count as being destroyed until a destroy of theirs is
  // confirmed.
  std::set<std::string> destroyRefused;
  // Notified, after a change under `mutex`, whenever a cloud may have left
  // the clouds whose destroy is outstanding.
  std::condition_variable destroysAnswered;
};

// Read on any thread; the job lifecycle writes `jobCreationPending` under
// `cloudIdJobMapLock`, together with the job entry it stands for.
struct JobFlags {
  std::atomic<bool> jobCreationPending{false};
};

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
