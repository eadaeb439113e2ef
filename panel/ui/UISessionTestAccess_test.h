// Test tooling for the UI session and the panel lifecycle: access to the
// processor's flags and records that these handlers set and read.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "panel/core/TessalyBLMessageProcessor.h"
#include "utils/locks/NativeCriticalSection.h"

class UISessionTestAccess {
 public:
  using Processor = TessalyBLMessageProcessor;

  static std::string InitUI(Processor& p) { return p.InitUI(); }

  static SignInFlags& signIn(Processor& p) { return p.signInFlags; }
  static UiFlags& ui(Processor& p) { return p.uiFlags; }
  static ViewState& view(Processor& p) { return p.getViewState(); }
  static JobFlags& jobs(Processor& p) { return p.jobLifecycle.state().flags; }
  static std::atomic<bool>& globalErrorShown(Processor& p) { return p.globalErrorShown; }
  static std::atomic<bool>& selfUpdateAllowed(Processor& p) { return p.selfUpdateAllowed; }

  static std::map<std::string, LastViewSent> lastViewSent(Processor& p) {
    return p.getViewState().lastViewsSent();
  }
  static void setLastViewSent(Processor& p, const std::string& cloudId, const LastViewSent& view) {
    p.getViewState().setLastViewSent(cloudId, view);
  }
  static void setDialogShown(Processor& p, const std::string& cloudId, bool shown) {
    for (DialogShownMap* dialogs :
         {&p.folderMissingDialogs, &p.folderRestoreFailedDialogs, &p.folderCreationFailedDialogs}) {
      YarrowUtils::AutoAcquireCriticalSection guard(dialogs->lock);
      dialogs->shown[cloudId] = shown;
    }
  }
  // How many of the three dialog kinds are marked shown for the cloud.
  static int dialogsShown(Processor& p, const std::string& cloudId) {
    int shown = 0;
    for (DialogShownMap* dialogs :
         {&p.folderMissingDialogs, &p.folderRestoreFailedDialogs, &p.folderCreationFailedDialogs}) {
      YarrowUtils::AutoAcquireCriticalSection guard(dialogs->lock);
      const auto entry = dialogs->shown.find(cloudId);
      if (entry != dialogs->shown.end() && entry->second) ++shown;
    }
    return shown;
  }
  static void setJob(Processor& p, const std::string& cloudId, const std::string& state) {
    JobStateLock lock(p.jobLifecycle.state());
    lock.jobs.cloudIdJobMap[cloudId] = state;
  }
  static void eraseJob(Processor& p, const std::string& cloudId) { p.jobLifecycle.forgetJob(cloudId); }
  static std::string job(Processor& p, const std::string& cloudId) {
    JobStateLock lock(p.jobLifecycle.state());
    const std::string* state = lock.jobState(cloudId);
    return state == nullptr ? "<none>" : *state;
  }
  static void setObserverId(Processor& p, const std::string& id) { p.engineLookups.setObserverId(id); }
  static std::string observerId(Processor& p) { return p.engineLookups.observerId(); }
};
