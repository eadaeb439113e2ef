// The job lifecycle: creating, enabling, pausing, turning off and destroying
// the engine's jobs, one per cloud, and the sync preference that goes with
// each change.
#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <string>

#include "applet/analytics/AnalyticsEvents.h"
#include "panel/core/PanelLog.h"
#include "panel/core/TessalyBLMessageProcessor.h"
#include "panel/engine/JobStateLock.h"
#include "platform/clock.h"
#include "store/cloud/CloudProperties.h"
#include "store/db/FileSyncDataManager.h"
#include "utils/strings/StringEncodings.h"
#include "utils/xml/XMLParser2.h"

namespace {

constexpr char kFilesTrigger[] = "Files";
constexpr char kStateOn[] = "on";
constexpr char kStatePaused[] = "paused";

// The waits for the engine to confirm a destruction.
constexpr std::chrono::seconds kEnableDestroyWait(10);
constexpr std::chrono::seconds kMoveDestroyWait(5);
constexpr std::chrono::seconds kRecreateDestroyWait(2);

std::string FreshRequestId() {
  std::string id;
  StringUtils::GUIDString(id);
  return id;
}

// The kind of a job request whose answer is matched to it; false for the
// other requests.
bool AnsweredKindOf(const std::string& message, JobRequestKind& kind) {
  static const std::map<std::string, JobRequestKind> kinds = {
      {"sync.in.request.job.create", JobRequestKind::Create},
      {"sync.in.request.job.enable", JobRequestKind::Enable},
      {"sync.in.request.job.disable", JobRequestKind::Disable},
      {"sync.in.request.job.destroy", JobRequestKind::Destroy},
      {"sync.in.request.job.restart", JobRequestKind::Restart},
  };
  auto found = kinds.find(message);
  if (found == kinds.end()) return false;
  kind = found->second;
  return true;
}

// The cloud id and request id of a request document; false when it names no
// cloud.
bool RequestIdsOf(const std::string& xmlData, std::string& cloudId, std::string& requestId) {
  YarrowUtils::XMLParser2 document;
  if (!document.initWithXMLString(xmlData)) return false;
  document.stringValueForXQuery("/message/cloudid", cloudId);
  document.stringValueForXQuery("/message/requestid", requestId);
  return !cloudId.empty();
}

// Whether the cloud counts as being destroyed: a destroy of its job is
// outstanding or was refused. Call with `requests.mutex` held.
bool BeingDestroyed(const JobRequests& requests, const std::string& cloudId) {
  if (requests.destroyRefused.count(cloudId) != 0) return true;
  auto destroys = requests.outstandingRequests.find(JobRequestKind::Destroy);
  return destroys != requests.outstandingRequests.end() && destroys->second.count(cloudId) != 0;
}

}  // namespace

bool TessalyBLMessageProcessor::expectJobAnswer(const std::string& message, const std::string& xmlData) {
  JobRequestKind kind;
  std::string cloudId, requestId;
  if (!AnsweredKindOf(message, kind) || !RequestIdsOf(xmlData, cloudId, requestId)) return false;
  JobStateLock lock(*this);
  lock.requests.outstandingRequests[kind][cloudId].push_back(requestId);
  return true;
}

void TessalyBLMessageProcessor::withdrawJobRequest(const std::string& message, const std::string& xmlData) {
  JobRequestKind kind;
  std::string cloudId, requestId;
  if (!AnsweredKindOf(message, kind) || !RequestIdsOf(xmlData, cloudId, requestId)) return;
  takeJobAnswer(kind, cloudId, requestId);
  jobRequests.destroysAnswered.notify_all();
}

bool TessalyBLMessageProcessor::takeJobAnswer(JobRequestKind kind, const std::string& cloudId,
                                              const std::string& requestId) {
  JobStateLock lock(*this);
  auto ofKind = lock.requests.outstandingRequests.find(kind);
  if (ofKind == lock.requests.outstandingRequests.end()) return false;
  auto ofCloud = ofKind->second.find(cloudId);
  if (ofCloud == ofKind->second.end()) return false;
  std::deque<std::string>& ids = ofCloud->second;
  auto match = requestId.empty() ? ids.begin() : std::find(ids.begin(), ids.end(), requestId);
  if (match == ids.end()) return false;
  ids.erase(match);
  if (ids.empty()) ofKind->second.erase(ofCloud);
  if (ofKind->second.empty()) lock.requests.outstandingRequests.erase(ofKind);
  return true;
}

bool TessalyBLMessageProcessor::waitForJobsDestroyed(const std::set<std::string>& cloudIds,
                                                     platform::Clock::duration bound) {
  std::unique_lock<std::mutex> lock(jobRequests.mutex);
  return platform::CurrentClock().waitFor(lock, jobRequests.destroysAnswered, bound, [this, &cloudIds] {
    for (const std::string& cloudId : cloudIds) {
      if (BeingDestroyed(jobRequests, cloudId)) return false;
    }
    return true;
  });
}

bool TessalyBLMessageProcessor::areJobsDestroyed(const std::set<std::string>& cloudIds) {
  std::lock_guard<std::mutex> lock(jobRequests.mutex);
  for (const std::string& cloudId : cloudIds) {
    if (BeingDestroyed(jobRequests, cloudId)) return false;
  }
  return true;
}

void TessalyBLMessageProcessor::clearOutstandingJobRequests() {
  {
    JobStateLock lock(*this);
    lock.requests.outstandingRequests.clear();
    lock.requests.destroyRefused.clear();
  }
  jobRequests.destroysAnswered.notify_all();
}

void TessalyBLMessageProcessor::sendSyncActionEvent(const char* trigger, const char* action) {
  Analytics::RQXEvent event;
  event.eventCode = "VOVC_SYNC_ACTION_AND_STATE";
  event.addEventAttribute("VOVC_Action_Triggered_From", trigger);
  event.addEventAttribute("VOVC_Sync_Action", action);
  event.addEventAttribute("VOVC_Action_Target", kFilesTrigger);
  sendAnalyticsEvent(event);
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
    // The folders move only once the engine has let go of their jobs (or
    // the wait ran out). Each destroy is listed before it goes out, so an
    // answer during the send is not lost.
    std::set<std::string> moving;
    for (const auto& move : moves) moving.insert(move.first);
    if (destroyAllJobs(false) && !waitForJobsDestroyed(moving, kMoveDestroyWait)) {
      PanelLog::kProcessor.warning("enableSync: the engine did not confirm the destruction; moving anyway");
    }
    if (!onOVFFolderMoveOpr(moves)) {
      handleFailureInMoveOpr("");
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
  // A destroy of this cloud's job still outstanding is given 10 seconds to
  // be answered.
  waitForJobsDestroyed({cloudId}, kEnableDestroyWait);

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
    JobStateLock lock(*this);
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
  bool wasPending = false;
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
      wasPending = lock.flags.jobCreationPending.exchange(true);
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
  // Another cloud's creation may still await its answer.
  lock.flags.jobCreationPending = wasPending;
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
  destroyAllJobsForceFully(ovePrivate.getActiveCloudId(false));
  std::set<std::string> recreated;
  {
    JobStateLock lock(*this);
    for (const auto& entry : lock.jobs.cloudIdJobMap) recreated.insert(entry.first);
  }
  waitForJobsDestroyed(recreated, kRecreateDestroyWait);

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
  destroyAllJobsForceFully(ovePrivate.getActiveCloudId(false));
  const std::string activeCloudId = ovePrivate.getActiveCloudId(false);
  waitForJobsDestroyed({activeCloudId}, kRecreateDestroyWait);
  createJobForCloudId(activeCloudId);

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
