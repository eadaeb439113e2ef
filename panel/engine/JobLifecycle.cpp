// The job lifecycle: creating, enabling, pausing, turning off and destroying
// the engine's jobs, one per cloud, the sync preference that goes with each
// change, and the requests whose answers are outstanding.
#include "panel/engine/JobLifecycle.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <string>

#include "panel/core/PanelLog.h"
#include "store/cloud/CloudProperties.h"
#include "utils/strings/StringEncodings.h"
#include "utils/xml/XMLParser2.h"

namespace {

// Trigger passed by the enables and pauses that this code starts itself. Because it is not null,
// those calls also store the preference, broadcast the clouds list and send an analytics event.
constexpr char kFilesTrigger[] = "Files";
constexpr char kStateOn[] = "on";
constexpr char kStatePaused[] = "paused";

// The waits for the engine to confirm a destruction.
constexpr std::chrono::seconds kEnableDestroyWait(10);
// Each bound is an upper limit, not a delay: the wait ends as soon as the destroys are confirmed.
// When it runs out, the move, the enable or the recreation goes ahead anyway.
constexpr std::chrono::seconds kMoveDestroyWait(5);
constexpr std::chrono::seconds kRecreateDestroyWait(2);

// Gives a request an id of its own, so that takeJobAnswer can tell its answer from those of other
// requests for the same cloud.
std::string FreshRequestId() {
  std::string id;
  StringUtils::GUIDString(id);
  return id;
}

// The kind of a job request whose answer is matched to it; false for the
// other requests.
bool AnsweredKindOf(const std::string& message, JobRequestKind& kind) {
  // Built once and then only read, so host threads can share it without a lock. A request name
  // missing here is not listed, and takeJobAnswer would then turn its answer away as a stray one.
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
  // Without a cloud there is no entry to list the request under, so the callers skip it. A missing
  // request id does not count as a failure.
  return !cloudId.empty();
}

}  // namespace

// Takes no lock, because it also runs inside the wait predicate, where the mutex is already held.
// A refusal weighs as much as a missing answer: waits for that cloud run to their bound until a
// later destroy is confirmed or the requests are cleared.
bool JobLifecycle::isBeingDestroyed(const std::string& cloudId) {
  const JobRequests& requests = jobState.requests;
  if (requests.destroyRefused.count(cloudId) != 0) return true;
  auto destroys = requests.outstandingRequests.find(JobRequestKind::Destroy);
  return destroys != requests.outstandingRequests.end() && destroys->second.count(cloudId) != 0;
}

// Files the id under its kind and cloud, where takeJobAnswer looks it up. If the request were sent
// first, a fast answer would find nothing listed and be ignored.
bool JobLifecycle::expectJobAnswer(const std::string& message, const std::string& xmlData) {
  JobRequestKind kind;
  std::string cloudId, requestId;
  if (!AnsweredKindOf(message, kind) || !RequestIdsOf(xmlData, cloudId, requestId)) return false;
  JobStateLock lock(jobState);
  // Appending keeps the oldest id at the front. Duplicates stay: two destroys with the same
  // instance id make two entries, and each needs an answer unless a confirmed destroy clears the
  // rest.
  lock.requests.outstandingRequests[kind][cloudId].push_back(requestId);
  return true;
}

// Undoes expectJobAnswer by taking the request off as if it had been answered. The wake-up matters
// for a destroy: a thread in waitForJobsDestroyed would otherwise sleep to its bound for an answer
// that cannot come.
void JobLifecycle::withdrawJobRequest(const std::string& message, const std::string& xmlData) {
  JobRequestKind kind;
  std::string cloudId, requestId;
  if (!AnsweredKindOf(message, kind) || !RequestIdsOf(xmlData, cloudId, requestId)) return;
  takeJobAnswer(kind, cloudId, requestId);
  jobState.requests.destroysAnswered.notify_all();
}

bool JobLifecycle::takeJobAnswer(JobRequestKind kind, const std::string& cloudId,
                                 const std::string& requestId) {
  JobStateLock lock(jobState);
  auto ofKind = lock.requests.outstandingRequests.find(kind);
  if (ofKind == lock.requests.outstandingRequests.end()) return false;
  auto ofCloud = ofKind->second.find(cloudId);
  if (ofCloud == ofKind->second.end()) return false;
  std::deque<std::string>& ids = ofCloud->second;
  // A create carries an id of its own, so its answer must name it; the
  // other kinds carry the applet's instance id, and an answer without an id
  // answers the cloud's oldest request of its kind.
  if (requestId.empty() && kind == JobRequestKind::Create) return false;
  // With the ids a, b, a listed, an answer naming a removes the first a and leaves b, a. An answer
  // without an id also removes the front one, and an answer naming c matches nothing.
  auto match = requestId.empty() ? ids.begin() : std::find(ids.begin(), ids.end(), requestId);
  if (match == ids.end()) return false;
  ids.erase(match);
  // Emptied entries are removed, so a key that is present means something is outstanding.
  // JobCreationResponse relies on this when it counts the Create key, and isBeingDestroyed when it
  // counts the cloud.
  if (ids.empty()) ofKind->second.erase(ofCloud);
  if (ofKind->second.empty()) lock.requests.outstandingRequests.erase(ofKind);
  return true;
}

// Checks all the clouds again at each wake-up, so one confirmed cloud does not end the wait while
// another is outstanding. An empty set is satisfied at once. Do not call it with the job-map lock
// held, since the answers need that lock to change the requests.
bool JobLifecycle::waitForJobsDestroyed(const std::set<std::string>& cloudIds,
                                        platform::Clock::duration bound) {
  std::unique_lock<std::mutex> lock(jobState.requests.mutex);
  return platform::CurrentClock().waitFor(lock, jobState.requests.destroysAnswered, bound, [this, &cloudIds] {
    for (const std::string& cloudId : cloudIds) {
      if (isBeingDestroyed(cloudId)) return false;
    }
    return true;
  });
}

bool JobLifecycle::areJobsDestroyed(const std::set<std::string>& cloudIds) {
  std::lock_guard<std::mutex> lock(jobState.requests.mutex);
  for (const std::string& cloudId : cloudIds) {
    if (isBeingDestroyed(cloudId)) return false;
  }
  return true;
}

void JobLifecycle::clearOutstandingJobRequests() {
  {
    JobStateLock lock(jobState);
    lock.requests.outstandingRequests.clear();
    lock.requests.destroyRefused.clear();
  }
  // With both collections empty, a waiting thread finds its clouds free and returns before its
  // bound. Callers that must stop at a sign-out therefore compare signInGeneration after the wait
  // instead of relying on its result.
  jobState.requests.destroysAnswered.notify_all();
}

std::map<std::string, std::string> JobLifecycle::jobStates() {
  JobStateLock lock(jobState);
  // The caller gets a copy, so it can go through the states after the lock is released while other
  // threads change the map.
  return lock.jobs.cloudIdJobMap;
}

bool JobLifecycle::hasJob(const std::string& cloudId) {
  JobStateLock lock(jobState);
  return lock.jobState(cloudId) != nullptr;
}

bool JobLifecycle::isSyncRequestPending(const std::string& cloudId) {
  std::lock_guard<std::mutex> lock(jobState.requests.mutex);
  return JobStateLock::flagOf(jobState.requests.syncRequestPendingMap, cloudId);
}

std::set<std::string> JobLifecycle::enableFailures(const std::string& kind) {
  std::lock_guard<std::mutex> lock(jobState.requests.mutex);
  auto found = jobState.requests.enableFailureLists.find(kind);
  return found == jobState.requests.enableFailureLists.end() ? std::set<std::string>() : found->second;
}

void JobLifecycle::clearJobCreationPending() {
  JobStateLock lock(jobState);
  lock.flags.jobCreationPending = false;
}

// Changes a job that is in the map but does not add one; a state for a cloud without a job is
// dropped, and false tells the caller so.
bool JobLifecycle::setJobState(const std::string& cloudId, const std::string& state) {
  JobStateLock lock(jobState);
  std::string* job = lock.jobState(cloudId);
  if (job == nullptr) return false;
  *job = state;
  return true;
}

void JobLifecycle::forgetJob(const std::string& cloudId) {
  JobStateLock lock(jobState);
  lock.jobs.cloudIdJobMap.erase(cloudId);
}

void JobLifecycle::forgetJobs() {
  JobStateLock lock(jobState);
  lock.jobs.cloudIdJobMap.clear();
}

void JobLifecycle::clearSyncRequestsPending(bool alsoEnableWishes) {
  JobStateLock lock(jobState);
  lock.requests.syncRequestPendingMap.clear();
  if (alsoEnableWishes) lock.requests.jobEnableOnCreateMap.clear();
}

void JobLifecycle::forgetEnableWishes() {
  JobStateLock lock(jobState);
  lock.requests.jobEnableOnCreateMap.clear();
}

void JobLifecycle::forgetJobsAndFailures() {
  JobStateLock lock(jobState);
  lock.requests.syncRequestPendingMap.clear();
  lock.requests.enableFailureLists.clear();
  lock.jobs.cloudIdJobMap.clear();
}

void JobLifecycle::forgetSignIn() {
  {
    // The inner scope releases the lock before clearOutstandingJobRequests, which takes it again
    // itself.
    JobStateLock lock(jobState);
    lock.jobs.remotePathConflictRetries = 0;
  }
  clearOutstandingJobRequests();
}

void JobLifecycle::forgetAllJobs() {
  JobStateLock lock(jobState);
  lock.requests.syncRequestPendingMap.clear();
  lock.requests.jobEnableOnCreateMap.clear();
  lock.requests.enableFailureLists.clear();
  lock.jobs.cloudIdJobMap.clear();
}

void JobLifecycle::sendSyncActionEvent(const char* trigger, const char* action) {
  Analytics::RQXEvent event;
  event.eventCode = "VOVC_SYNC_ACTION_AND_STATE";
  event.addEventAttribute("VOVC_Action_Triggered_From", trigger);
  event.addEventAttribute("VOVC_Sync_Action", action);
  event.addEventAttribute("VOVC_Action_Target", kFilesTrigger);
  services.sendAnalyticsEvent(event);
}

// Destroys the jobs but keeps their entries, moves the folders, then lets resumeAllExistingJobs
// create the jobs again from those entries. A failed move is handed to the services and skips the
// recreation.
bool JobLifecycle::enableWithPendingMove(FolderMoveList& moves) {
  // The folders move only once the engine has let go of their jobs (or the
  // wait ran out). Each destroy is listed before it goes out, so an answer
  // during the send is not lost.
  std::set<std::string> moving;
  for (const auto& move : moves) moving.insert(move.first);
  // destroyAllJobs returns false when there was no job, and the wait is then skipped. Its argument
  // false keeps the job map, without which resumeAllExistingJobs would have nothing to recreate.
  if (destroyAllJobs(false) && !waitForJobsDestroyed(moving, kMoveDestroyWait)) {
    PanelLog::kProcessor.warning("enableSync: the engine did not confirm the destruction; moving anyway");
  }
  if (!services.moveSyncFolders(moves)) {
    services.handleFailureInMoveOpr();
    return false;
  }
  resumeAllExistingJobs();
  return true;
}

// Gives way to a pending folder move, waits out an old destroy, then enables the job or asks for a
// new one. False means that the move failed or the sign-in changed during the wait; true does not
// prove that a request went out, since the create may have been declined. The change is completed
// later by EnableDisableSyncResponse, for a new job after JobCreationResponse.
bool JobLifecycle::enableSync(bool resume, const char* trigger, const std::string& cloudId,
                              bool openFolderWhenEnabled) {
  const std::list<std::string> cloudIds = services.cloudIds();
  services.setSyncPreference(cloudId, kStateOn);
  {
    JobStateLock lock(jobState);
    // Set before the move check, because enableWithPendingMove recreates jobs by their recorded
    // state: a job still marked "paused" would come back paused.
    if (std::string* state = lock.jobState(cloudId)) *state = kStateOn;
  }

  FolderMoveList moves;
  if (services.isMoveOprPending(cloudIds, moves)) return enableWithPendingMove(moves);

  if (trigger != nullptr) {
    services.setSyncPreference(cloudId, kStateOn);
    services.broadcastUpdatedCloudsList();
    sendSyncActionEvent(trigger, resume ? "Resume" : "TurnON");
  }
  {
    JobStateLock lock(jobState);
    // Kept until EnableDisableSyncResponse reads and resets it. A later enable of the same cloud
    // overwrites the choice.
    lock.requests.openFolderOnEnableMap[cloudId] = openFolderWhenEnabled;
  }
  // A destroy of this cloud's job still outstanding is given 10 seconds to
  // be answered; a sign-out meanwhile ends the enable.
  const uint64_t generation = services.signInGeneration();
  waitForJobsDestroyed({cloudId}, kEnableDestroyWait);
  if (services.signInGeneration() != generation) return false;

  bool hasJob = false;
  {
    // Marked pending before the request, so that an answer that comes at
    // once finds the mark and clears it.
    JobStateLock lock(jobState);
    // The job is looked up again, since answers handled during the wait may have removed or added
    // it.
    if (std::string* state = lock.jobState(cloudId)) {
      *state = kStateOn;
      hasJob = true;
    }
    lock.requests.syncRequestPendingMap[cloudId] = true;
  }
  if (hasJob) {
    services.enableJob(cloudId);
  } else if (!createAndEnableJobForCloudId(cloudId, true, "")) {
    // Nothing went out, so no answer will clear the mark.
    JobStateLock lock(jobState);
    lock.requests.syncRequestPendingMap.erase(cloudId);
  }

  if (trigger != nullptr && !resume) services.refreshViewState(cloudId);
  return true;
}

// A pause keeps the job and asks the engine to disable it; a turn-off asks for its destruction. A
// null trigger leaves out the preference, the broadcast, the analytics event and the final
// refresh.
bool JobLifecycle::disableSync(bool pause, const char* trigger, const std::string& cloudId, bool forgetJob) {
  if (trigger != nullptr) {
    services.setSyncPreference(cloudId, pause ? kStatePaused : "off");
    services.broadcastUpdatedCloudsList();
    sendSyncActionEvent(trigger, pause ? "Pause" : "TurnOFF");
  }

  if (pause) {
    bool hasJob = false;
    {
      JobStateLock lock(jobState);
      if (std::string* state = lock.jobState(cloudId)) {
        *state = kStatePaused;
        hasJob = true;
      }
      auto pending = lock.requests.syncRequestPendingMap.find(cloudId);
      if (pending != lock.requests.syncRequestPendingMap.end()) pending->second = true;
    }
    // Without a job no request goes out, and the call still returns true.
    if (hasJob) services.disableJob(cloudId);
    return true;
  }

  services.setCloudErrorType(cloudId, OvePrivateErrorNone);
  {
    JobStateLock lock(jobState);
    // destroyAllJobs passes false here, so the entry and its state survive for a later recreation.
    if (forgetJob) lock.jobs.cloudIdJobMap.erase(cloudId);
    auto pending = lock.requests.syncRequestPendingMap.find(cloudId);
    if (pending != lock.requests.syncRequestPendingMap.end()) pending->second = true;
  }
  // Sent whether or not the map holds a job. Turn-offs share the applet's instance id, so the ids
  // do not tell several of them for one cloud apart.
  services.destroyJob(cloudId, services.instanceId());
  if (trigger != nullptr) services.refreshViewState(cloudId);
  return true;
}

// Compares the recorded job with the wish: nothing is sent if they agree, an enable or pause
// follows if they differ, and a create if there is no job. A create does not finish here;
// jobCreated later reads the recorded wish and enables or pauses the job.
bool JobLifecycle::createAndEnableJobForCloudId(const std::string& cloudId, bool enable,
                                                std::string requestId) {
  if (!services.isPanelOperational()) {
    PanelLog::kProcessor.info("We can not create job right now as tessaly is not yet operational");
    return false;
  }
  // The choice is made under the lock and acted on after its release, because enableSync and
  // disableSync take the lock again and call the services.
  enum class Next { AsWished, Enable, Pause, Create } next = Next::Create;
  bool wasPending = false;
  {
    JobStateLock lock(jobState);
    if (const std::string* state = lock.jobState(cloudId)) {
      if ((enable && *state == kStateOn) || (!enable && *state == kStatePaused)) {
        next = Next::AsWished;
      } else {
        next = enable ? Next::Enable : Next::Pause;
      }
    } else {
      // Set before the request: the create answer clears the pending flag.
      lock.requests.jobEnableOnCreateMap[cloudId] = enable;
      // The entry exists from the request on, so the enableSync in jobCreated finds a job and
      // sends an enable instead of a second create.
      lock.jobs.cloudIdJobMap.emplace(cloudId, makeDefaultJobState());
      // exchange hands back the earlier value. If another cloud's creation was pending it is true,
      // and a failed send below puts true back instead of clearing the flag.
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

  // takeJobAnswer turns away a create answer without an id, so the request must carry one.
  if (requestId.empty()) requestId = FreshRequestId();
  std::string syncUrl;
  std::string viewUrl;
  // The public cloud goes out with empty URLs, and so does a cloud that is not in the list.
  if (cloudId != kPublicCloudId) {
    const CloudList clouds = services.cloudDataList();
    auto found = clouds.find(cloudId);
    if (found != clouds.end()) {
      syncUrl = found->second.syncUri;
      viewUrl = found->second.fileViewUri;
    }
  }
  if (services.createJob(cloudId, requestId, syncUrl, viewUrl)) return true;
  // No sync-folder location: the folder-creation-failed dialog is shown and
  // its retry asks again.
  JobStateLock lock(jobState);
  lock.jobs.cloudIdJobMap.erase(cloudId);
  // Another cloud's creation may still await its answer.
  lock.flags.jobCreationPending = wasPending;
  return false;
}

// The stored status decides: "on" creates the job enabled, "paused" creates it paused, and another
// value, such as "off", creates none and refreshes the view. A missing or empty status does
// nothing.
void JobLifecycle::createJobForCloudId(const std::string& cloudId) {
  if (cloudId.empty()) return;
  std::string status;
  if (!services.storedSyncStatus(cloudId, status) || status.empty()) return;
  if (status == kStateOn) {
    createAndEnableJobForCloudId(cloudId, true, "");
  } else if (status == kStatePaused) {
    createAndEnableJobForCloudId(cloudId, false, "");
  } else {
    services.refreshViewState(cloudId);
  }
}

// The given cloud goes first and is skipped in the list, so it does not get two requests. The job
// map is not consulted, so this also reaches jobs of listed clouds that the panel has no record
// of.
void JobLifecycle::destroyAllJobsForceFully(const std::string& cloudId) {
  if (!cloudId.empty()) services.destroyJob(cloudId, FreshRequestId());
  for (const auto& [listed, properties] : services.cloudDataList()) {
    (void)properties;
    if (listed != cloudId) services.destroyJob(listed, FreshRequestId());
  }
}

// Works on a copy, because disableSync takes the lock itself for each job. Each call also stores
// the preference "off"; the result tells whether there was any job.
bool JobLifecycle::destroyAllJobs(bool forgetJobs) {
  std::map<std::string, std::string> jobs;
  {
    JobStateLock lock(jobState);
    jobs = lock.jobs.cloudIdJobMap;
  }
  for (const auto& [cloudId, state] : jobs) {
    (void)state;
    disableSync(false, kFilesTrigger, cloudId, false);
  }
  if (forgetJobs) {
    JobStateLock lock(jobState);
    lock.jobs.cloudIdJobMap.clear();
  }
  return !jobs.empty();
}

void JobLifecycle::resumeAllExistingJobs() {
  destroyAllJobsForceFully(services.activeCloudId());
  std::set<std::string> recreated;
  {
    JobStateLock lock(jobState);
    for (const auto& entry : lock.jobs.cloudIdJobMap) recreated.insert(entry.first);
  }
  const uint64_t generation = services.signInGeneration();
  waitForJobsDestroyed(recreated, kRecreateDestroyWait);
  // The jobs belonged to a user who signed out during the wait.
  if (services.signInGeneration() != generation) return;

  std::map<std::string, std::string> jobs;
  {
    JobStateLock lock(jobState);
    // Emptying the map is what lets the recreation happen: with an entry still "on",
    // createAndEnableJobForCloudId would find the wish met and send nothing. The swapped-out copy
    // supplies the states, and a job in a state other than "on" or "paused" is dropped.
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

// Starts over with an empty job map: asks for a destroy of the listed clouds' jobs, waits up to 2
// seconds for the active cloud alone, and creates that cloud's job from its stored status.
void JobLifecycle::initializeSyncOperations() {
  if (!services.isPanelOperational()) return;
  services.registerObserversWithKestrun();
  services.resetAllStructures();
  bool creationPending = false;
  {
    JobStateLock lock(jobState);
    // A left-over entry would make createJobForCloudId treat a job that is about to be destroyed
    // as existing.
    lock.jobs.cloudIdJobMap.clear();
    creationPending = lock.flags.jobCreationPending;
  }
  services.refreshPreferencesAndSetSyncState();

  // Chosen before the destroys and the wait, so what happens during them does not change which
  // cloud the final signal names.
  const std::string rememberedCloudId =
      creationPending ? services.updateActiveCloudRequestCloudId() : services.activeCloudId();
  destroyAllJobsForceFully(services.activeCloudId());
  const std::string activeCloudId = services.activeCloudId();
  const uint64_t generation = services.signInGeneration();
  waitForJobsDestroyed({activeCloudId}, kRecreateDestroyWait);
  // A sign-out can also end the wait, and then no job may be created for the user who left.
  if (services.signInGeneration() != generation) return;
  createJobForCloudId(activeCloudId);

  if (!rememberedCloudId.empty()) {
    services.sendUpdateCloudSignal(rememberedCloudId);
  } else {
    services.handlePrivateCloudSpecialCases();
  }
}

// Sends an enable for a job that is already in the map and creates none. It acts when the files
// preference is not "off" and the given sync preference is "on".
void JobLifecycle::MirlProcessOptimisationOnLaunch(const std::string& syncPreference) {
  if (services.filesPreference("MirlOptimisationPref") != "off" || syncPreference != kStateOn) return;
  services.broadcastUpdatedCloudsList();
  const std::string activeCloudId = services.activeCloudId();
  if (setJobState(activeCloudId, kStateOn)) services.enableJob(activeCloudId);
}
