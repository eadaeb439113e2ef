// The job lifecycle: creating, enabling, pausing, turning off and destroying
// the engine's jobs, one per cloud, and the sync preference that goes with
// each change.
#include <chrono>
#include <string>

#include "applet/analytics/AnalyticsEvents.h"
#include "panel/core/PanelLog.h"
#include "panel/core/TessalyBLMessageProcessor.h"
#include "panel/engine/JobStateLock.h"
#include "platform/clock.h"
#include "store/cloud/CloudProperties.h"
#include "store/db/FileSyncDataManager.h"
#include "utils/strings/StringEncodings.h"

namespace {

constexpr char kFilesTrigger[] = "Files";
constexpr char kStateOn[] = "on";
constexpr char kStatePaused[] = "paused";

std::string FreshRequestId() {
  std::string id;
  StringUtils::GUIDString(id);
  return id;
}

}  // namespace

void TessalyBLMessageProcessor::sendSyncActionEvent(const char* trigger, const char* action) {
  Analytics::RQXEvent event;
  event.eventCode = "VOVC_SYNC_ACTION_AND_STATE";
  event.addEventAttribute("VOVC_Action_Triggered_From", trigger);
  event.addEventAttribute("VOVC_Sync_Action", action);
  event.addEventAttribute("VOVC_Action_Target", kFilesTrigger);
  sendAnalyticsEvent(event);
}

bool TessalyBLMessageProcessor::waitForJobDestroyed(int seconds) {
  for (int i = 0; i < seconds && !jobFlags.jobDestroyed; ++i) {
    platform::CurrentClock().sleepFor(std::chrono::seconds(1));
  }
  return jobFlags.jobDestroyed;
}

bool TessalyBLMessageProcessor::enableSync(bool resume, const char* trigger, const std::string& cloudId,
                                           bool openFolderWhenEnabled) {
  const std::list<std::string> cloudIds = ovePrivate.getCloudIDList();
  setUserPreferenceIsFileSyncOn(cloudId, kStateOn);
  {
    JobStateLock lock(*this);
    if (std::string* state = lock.jobState(cloudId)) *state = kStateOn;
  }

  FolderMoveList moves;
  if (isMoveOprPendingForCurrentUser(cloudIds, moves)) {
    // Each turn-off clears `jobDestroyed` before its destroy goes out. The
    // folders move only once the engine has let go of them (or the wait
    // ran out).
    if (destroyAllJobs(false) && !waitForJobDestroyed(5)) {
      PanelLog::kProcessor.warning("enableSync: the engine did not confirm the destruction; moving anyway");
    }
    if (!onOVFFolderMoveOpr(moves)) {
      handleFailureInMoveOpr("");
      jobFlags.jobDestroyed = true;
      return false;
    }
    resumeAllExistingJobs();
    return true;
  }

  if (trigger != nullptr) {
    setUserPreferenceIsFileSyncOn(cloudId, kStateOn);
    broadcastUpdatedCloudsList();
    sendSyncActionEvent(trigger, resume ? "Resume" : "TurnON");
  }
  {
    JobStateLock lock(*this);
    lock.requests.openFolderOnEnableMap[cloudId] = openFolderWhenEnabled;
  }
  // A destroy still outstanding is given 10 seconds to be answered.
  waitForJobDestroyed(10);

  bool hasJob = false;
  {
    // Marked pending before the request, so that an answer that comes at
    // once finds the mark and clears it.
    JobStateLock lock(*this);
    if (std::string* state = lock.jobState(cloudId)) {
      *state = kStateOn;
      hasJob = true;
    }
    lock.requests.syncRequestPendingMap[cloudId] = true;
  }
  if (hasJob) {
    jobManager.enableJob(cloudId, appletInstanceID);
  } else if (!createAndEnableJobForCloudId(cloudId, true, "")) {
    // Nothing went out, so no answer will clear the mark.
    JobStateLock lock(*this);
    lock.requests.syncRequestPendingMap.erase(cloudId);
  }

  if (trigger != nullptr && !resume) {
    updateViewState(cloudId, KestrunStateNone, "");
  }
  return true;
}

bool TessalyBLMessageProcessor::disableSync(bool pause, const char* trigger, const std::string& cloudId,
                                            bool forgetJob) {
  if (trigger != nullptr) {
    setUserPreferenceIsFileSyncOn(cloudId, pause ? kStatePaused : "off");
    broadcastUpdatedCloudsList();
    sendSyncActionEvent(trigger, pause ? "Pause" : "TurnOFF");
  }

  if (pause) {
    bool hasJob = false;
    {
      JobStateLock lock(*this);
      if (std::string* state = lock.jobState(cloudId)) {
        *state = kStatePaused;
        hasJob = true;
      }
      auto pending = lock.requests.syncRequestPendingMap.find(cloudId);
      if (pending != lock.requests.syncRequestPendingMap.end()) pending->second = true;
    }
    if (hasJob) jobManager.disableJob(cloudId, appletInstanceID);
    return true;
  }

  ovePrivate.setOvePrivateErrorTypeForCloudId(cloudId, OvePrivateErrorNone);
  {
    // Cleared before the destroy goes out: a fast answer sets it again.
    JobStateLock lock(*this);
    lock.flags.jobDestroyed = false;
    if (forgetJob) lock.jobs.cloudIdJobMap.erase(cloudId);
    auto pending = lock.requests.syncRequestPendingMap.find(cloudId);
    if (pending != lock.requests.syncRequestPendingMap.end()) pending->second = true;
  }
  jobManager.destroyJob(cloudId, appletInstanceID);
  if (trigger != nullptr) {
    updateViewState(cloudId, KestrunStateNone, "");
  }
  return true;
}

bool TessalyBLMessageProcessor::createAndEnableJobForCloudId(const std::string& cloudId, bool enable,
                                                             std::string requestId) {
  if (!isPanelOperational()) {
    PanelLog::kProcessor.info("We can not create job right now as tessaly is not yet operational");
    return false;
  }
  enum class Next { AsWished, Enable, Pause, Create } next = Next::Create;
  {
    JobStateLock lock(*this);
    if (const std::string* state = lock.jobState(cloudId)) {
      if ((enable && *state == kStateOn) || (!enable && *state == kStatePaused)) {
        next = Next::AsWished;
      } else {
        next = enable ? Next::Enable : Next::Pause;
      }
    } else {
      // Set before the request: the create answer clears the pending flag.
      lock.requests.jobEnableOnCreateMap[cloudId] = enable;
      lock.jobs.cloudIdJobMap.emplace(cloudId, makeDefaultJobState());
      lock.flags.jobCreationPending = true;
    }
  }
  switch (next) {
    case Next::AsWished:
      return true;
    case Next::Enable:
      enableSync(false, kFilesTrigger, cloudId, false);
      return true;
    case Next::Pause:
      disableSync(true, kFilesTrigger, cloudId, true);
      return true;
    case Next::Create:
      break;
  }

  if (requestId.empty()) requestId = FreshRequestId();
  std::string syncUrl;
  std::string viewUrl;
  if (cloudId != kPublicCloudId) {
    const CloudList clouds = ovePrivate.getCloudDataList();
    auto found = clouds.find(cloudId);
    if (found != clouds.end()) {
      syncUrl = found->second.syncUri;
      viewUrl = found->second.fileViewUri;
    }
  }
  if (jobManager.createJob(cloudId, requestId, syncUrl, viewUrl, true, true, "default")) {
    return true;
  }
  // No sync-folder location: the folder-creation-failed dialog is shown and
  // its retry asks again.
  JobStateLock lock(*this);
  lock.jobs.cloudIdJobMap.erase(cloudId);
  lock.flags.jobCreationPending = false;
  return false;
}

void TessalyBLMessageProcessor::createJobForCloudId(const std::string& cloudId) {
  if (cloudId.empty() || !fileSyncDataManager) return;
  std::string status;
  if (!fileSyncDataManager->getCurrentUserSyncStatusForCloudID(cloudId, status) || status.empty()) return;
  if (status == kStateOn) {
    createAndEnableJobForCloudId(cloudId, true, "");
  } else if (status == kStatePaused) {
    createAndEnableJobForCloudId(cloudId, false, "");
  } else {
    updateViewState(cloudId, KestrunStateNone, "");
  }
}

void TessalyBLMessageProcessor::destroyAllJobsForceFully(const std::string& cloudId) {
  if (!cloudId.empty()) jobManager.destroyJob(cloudId, FreshRequestId());
  for (const auto& [listed, properties] : ovePrivate.getCloudDataList()) {
    (void)properties;
    if (listed != cloudId) jobManager.destroyJob(listed, FreshRequestId());
  }
}

bool TessalyBLMessageProcessor::destroyAllJobs(const bool& forgetJobs) {
  std::map<std::string, std::string> jobs;
  {
    JobStateLock lock(*this);
    jobs = lock.jobs.cloudIdJobMap;
  }
  for (const auto& [cloudId, state] : jobs) {
    (void)state;
    disableSync(false, kFilesTrigger, cloudId, false);
  }
  if (forgetJobs) {
    JobStateLock lock(*this);
    lock.jobs.cloudIdJobMap.clear();
  }
  return !jobs.empty();
}

void TessalyBLMessageProcessor::resumeAllExistingJobs() {
  jobFlags.jobDestroyed = false;
  destroyAllJobsForceFully(ovePrivate.getActiveCloudId(false));
  waitForJobDestroyed(2);

  std::map<std::string, std::string> jobs;
  {
    JobStateLock lock(*this);
    jobs.swap(lock.jobs.cloudIdJobMap);
  }
  for (const auto& [cloudId, state] : jobs) {
    if (state == kStateOn) {
      createAndEnableJobForCloudId(cloudId, true, "");
    } else if (state == kStatePaused) {
      createAndEnableJobForCloudId(cloudId, false, "");
    }
  }
}

void TessalyBLMessageProcessor::initializeSyncOperations() {
  if (!isPanelOperational()) return;
  registerObserversWithKestrun();
  resetAllStructures(false);
  bool creationPending = false;
  {
    JobStateLock lock(*this);
    lock.jobs.cloudIdJobMap.clear();
    creationPending = lock.flags.jobCreationPending;
  }
  refreshPreferencesAndSetSyncState();

  std::string rememberedCloudId;
  if (creationPending) {
    std::string requestId;
    ovePrivate.getUpdateActiveCloudRequestInfo(rememberedCloudId, requestId);
  } else {
    rememberedCloudId = ovePrivate.getActiveCloudId(false);
  }
  jobFlags.jobDestroyed = false;
  destroyAllJobsForceFully(ovePrivate.getActiveCloudId(false));
  waitForJobDestroyed(2);
  createJobForCloudId(ovePrivate.getActiveCloudId(false));

  if (!rememberedCloudId.empty()) {
    ovePrivate.sendUpdateCloudSignal(rememberedCloudId, true);
  } else if (signInFlags.panelMasked) {
    ovePrivate.handleOVEPrivateSpecialCases(true, false);
  } else {
    ovePrivate.handleOVEPrivateSpecialCases(!signInFlags.panelEnabled, signInFlags.privateCloudsEnabled);
  }
}

void TessalyBLMessageProcessor::MirlProcessOptimisationOnLaunch(std::string syncPreference) {
  if (getPreference("com.vantrel.vov.files", "MirlOptimisationPref", "", false) != "off" ||
      syncPreference != kStateOn) {
    return;
  }
  broadcastUpdatedCloudsList();
  const std::string activeCloudId = ovePrivate.getActiveCloudId(false);
  bool hasJob = false;
  {
    JobStateLock lock(*this);
    if (std::string* state = lock.jobState(activeCloudId)) {
      *state = kStateOn;
      hasJob = true;
    }
  }
  if (hasJob) jobManager.enableJob(activeCloudId, appletInstanceID);
}
