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

// The signed-in user, the bucket id, the sign-in generation and the wait for
// "SignInComplete" live in the sign-in flow (panel/signin/SignInFlow.h),
// which owns the flags above too.

// ---- UI lifecycle and engine process ----------------------------------------------

struct UiFlags {
  std::atomic<bool> uiInitialized{false};
  std::atomic<bool> uiQuitSeen{false};
  std::atomic<bool> panelVisible{false};
  std::atomic<bool> engineRunning{false};
  std::atomic<bool> panelFrozen{false};
  std::atomic<bool> shuttingDown{false};
};

// The instance ids of the UI applets that sent "Init" live in the UI session
// (panel/ui/UISession.h), which owns the flags above too.

// ---- Engine status, view and tray state -----------------------------------------------

// The status queue lives in its concern object (panel/engine/EngineStatusIntake.h).

// The view flags, the views last sent, the error lists and the quota lock
// live in the view state's concern object (panel/view/ViewState.h).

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
