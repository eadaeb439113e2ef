// The engine's answers to job requests ("sync.out.response.job.create",
// ".enable", ".disable", ".destroy", ".restart") and the enable-failure
// lists.
#include <chrono>
#include <string>

#include "applet/runtime/AppletLog.h"
#include "panel/core/XmlText.h"
#include "panel/engine/JobLifecycle.h"
#include "platform/clock.h"
#include "utils/strings/StringEncodings.h"
#include "utils/xml/XMLParser2.h"

using YarrowUtils::XMLParser2;

namespace {

constexpr char kComponent[] = "OstrelUIKestrunMessageProcessor";
constexpr AppletLog::Component kLog{kComponent};
constexpr AppletLog::Component kCreateLog{kComponent, "JobCreationResponse"};
constexpr AppletLog::Component kDestroyLog{kComponent, "JobDestroyResponse"};
constexpr AppletLog::Component kRestartLog{kComponent, "JobRestartResponse"};
constexpr char kFilesTrigger[] = "Files";

using PanelXml::TextOf;

}  // namespace

// The set holds a cloud once, however often the same error repeats. A cloud can be in several
// lists at once, which is why the removal goes through all of them.
void JobLifecycle::addErrorTypeAndCloudIdInFailureList(const std::string& errorType,
                                                       const std::string& cloudId) {
  JobStateLock lock(jobState);
  lock.requests.enableFailureLists[errorType].insert(cloudId);
}

void JobLifecycle::removeCloudIdFromFailuresListIfInAny(const std::string& cloudId) {
  JobStateLock lock(jobState);
  auto& lists = lock.requests.enableFailureLists;
  for (auto list = lists.begin(); list != lists.end();) {
    list->second.erase(cloudId);
    // Erasing a map entry invalidates its iterator, so the loop goes on from the one that erase
    // returns. Emptied lists are dropped along the way.
    list = list->second.empty() ? lists.erase(list) : std::next(list);
  }
}

// With the entry gone, a later enableSync asks for a new job instead of enabling this one. The
// lock is released before the services are called.
void JobLifecycle::forgetJobAndShowErrorScreen(const std::string& cloudId) {
  {
    JobStateLock lock(jobState);
    lock.jobs.cloudIdJobMap.erase(cloudId);
  }
  services.setCloudErrorType(cloudId, OvePrivateErrorScreen);
  services.showErrorScrim(cloudId);
}

// The callers test this before takeJobAnswer, so an answer turned away here leaves its request
// listed.
bool JobLifecycle::jobAnswerApplies(const char* answer, const std::string& cloudId) {
  if (!services.isSignInTasksDone()) {
    kLog.warning("Ignoring %s while no user is signed in", answer);
    return false;
  }
  if (!services.isKnownCloud(cloudId)) {
    kLog.warning("Ignoring %s for cloudId : %s, which is not listed", answer, cloudId.c_str());
    return false;
  }
  return true;
}

// Validates the answer, matches it to a listed create, then hands over to jobCreated or
// jobCreationFailed. The checks come before the job state is changed, so an invalid or stray
// answer leaves the jobs as they were.
AppletMessageOutput JobLifecycle::JobCreationResponse(const std::string& xmlData) {
  kLog.info("JobCreationResponse....%s", xmlData.c_str());
  XMLParser2 document;
  if (!document.initWithXMLString(xmlData)) {
    kCreateLog.warning("Input XML is not valid!!!");
    return AppletMessageOutput::Constant("Failure");
  }
  if (!document.nodeExistsXQuery("//message/requestid")) {
    kCreateLog.warning("RequestID tag is missing in the input XML");
    return AppletMessageOutput::Constant("Failure");
  }
  const std::string status = TextOf(document, "//message/status");
  const std::string cloudId = TextOf(document, "//message/cloudid");
  if (cloudId.empty()) {
    // Without a cloud the answer names no job: nothing may become active.
    kCreateLog.warning("Cloud id is missing in the input XML");
    return AppletMessageOutput::Constant("Failure");
  }
  // Taking the request off is also what stops a repeated answer: the second one finds no such id
  // and is ignored.
  if (!jobAnswerApplies("JobCreationResponse", cloudId) ||
      !takeJobAnswer(JobRequestKind::Create, cloudId, TextOf(document, "//message/requestid"))) {
    kCreateLog.warning("No job creation of cloudId : %s awaits this answer; ignored", cloudId.c_str());
    return AppletMessageOutput::Constant("Failure");
  }
  {
    // Another cloud's creation may still await its answer.
    JobStateLock lock(jobState);
    // takeJobAnswer has already removed this request. With creates for clouds A and B outstanding,
    // the answer for A leaves B listed and the flag true; the answer for B removes the last one
    // and the flag turns false.
    lock.flags.jobCreationPending = lock.requests.outstandingRequests.count(JobRequestKind::Create) != 0;
  }
  services.setCloudErrorType(cloudId, OvePrivateErrorNone);

  // "already_exists" goes on like a success, so a job the engine already had is still brought to
  // the wished state.
  if (status != "success" && status != "already_exists") return jobCreationFailed(cloudId, status, xmlData);
  return jobCreated(cloudId);
}

// Brings the job to the state recorded when it was requested, then announces the cloud and sets up
// its folder. enableSync or disableSync normally finds the entry made at the request and sends an
// enable or a disable, whose own answer goes to EnableDisableSyncResponse.
AppletMessageOutput JobLifecycle::jobCreated(const std::string& cloudId) {
  bool enableWished = false;
  {
    JobStateLock lock(jobState);
    // A created job gives the next path conflict its one retry back.
    lock.jobs.remotePathConflictRetries = 0;
    auto wish = lock.requests.jobEnableOnCreateMap.find(cloudId);
    if (wish != lock.requests.jobEnableOnCreateMap.end() && wish->second) {
      enableWished = true;
      // The wish is used up here; a later create records its own.
      wish->second = false;
    }
  }
  const std::string cloudName = services.cloudName(cloudId);
  services.setActiveCloud(cloudId, cloudName);
  if (enableWished) {
    // Can block for up to 10 seconds while a destroy of this cloud is unanswered, which delays the
    // steps below. Its result is not used, so they run in either case.
    enableSync(false, kFilesTrigger, cloudId, false);
  } else {
    disableSync(true, kFilesTrigger, cloudId, true);
  }
  services.requestQuota(cloudId);

  services.sendUpdateActiveCloudCompleted(cloudName, cloudId);

  const std::string folder = services.storedSyncFolderLocation(cloudId);
  // A cloud without a stored folder gets neither the icon nor the favorite.
  if (!folder.empty()) {
    services.setFolderIconOnline(folder);
    services.createFavorite(folder, cloudId);
  }
  return AppletMessageOutput::Constant("Success");
}

// Tries the create once more after a path conflict; another failure, or a second conflict, forgets
// the job and shows the error screen. Both ways return "Failure", even when the retry has been
// sent.
AppletMessageOutput JobLifecycle::jobCreationFailed(const std::string& cloudId, const std::string& status,
                                                    const std::string& payload) {
  kCreateLog.warning("Received error code : %s from KEST", status.c_str());
  bool enableWished = false;
  bool retry = false;
  {
    JobStateLock lock(jobState);
    // Copied under the lock, because the preference and the retry need the value after its
    // release.
    enableWished = JobStateLock::flagOf(lock.requests.jobEnableOnCreateMap, cloudId);
    // The first conflict finds the count at 0, raises it to 1 and retries. If the retry also ends
    // in a conflict, the count of 1 fails this test and the error path follows. jobCreated and
    // forgetSignIn set it back to 0.
    if (status == "remote_path_conflict" && lock.jobs.remotePathConflictRetries <= 0) {
      retry = true;
      ++lock.jobs.remotePathConflictRetries;
    }
    // The job is forgotten either way; a retry requests it again below.
    lock.jobs.cloudIdJobMap.erase(cloudId);
  }
  if (enableWished) services.setSyncPreference(cloudId, "on");

  if (retry) {
    kCreateLog.warning("This is first time we got rempte_path_conflict and therfore retrying  one more time");
    std::string requestId;
    StringUtils::GUIDString(requestId);
    // The destroy goes out before the new create, and the sleep between them holds this host
    // thread for 2 seconds.
    services.destroyJob(cloudId, requestId);
    const uint64_t generation = services.signInGeneration();
    platform::CurrentClock().sleepFor(std::chrono::seconds(2));
    // The entry was erased above, so this normally takes the create path. If the sign-in changed
    // during the sleep, the cloud belonged to the earlier user and nothing is created.
    if (services.signInGeneration() == generation) createAndEnableJobForCloudId(cloudId, enableWished, "");
    return AppletMessageOutput::Constant("Failure");
  }

  const DisplayData& display = services.displayData();
  const auto& minorStates = display.minorStates();
  auto minor = minorStates.find(status);
  // A status without a listed minor state is not passed on as a status; the error screen below is
  // shown in both cases.
  if (minor != minorStates.end()) {
    services.handleStatusesFromKestrun(cloudId, display.majorState("error"), minor->second, payload);
  }
  services.hideStatusBar();
  forgetJobAndShowErrorScreen(cloudId);
  return AppletMessageOutput::Constant("Failure");
}

void JobLifecycle::passJobErrorToView(const std::string& cloudId, const std::string& status,
                                      const std::string& payload) {
  const DisplayData& display = services.displayData();
  services.handleStatusesFromKestrun(cloudId, display.majorState("error"), display.minorState(status),
                                     payload);
}

// Reports the outcome to the waiting requesters and the view. True, for a successful enable or a
// failed disable, sends EnableDisableSyncResponse on to the open-folder check; false, for a failed
// enable or a successful disable, sends it on to the preference check.
bool JobLifecycle::actOnEnableDisable(const std::string& type, const std::string& status,
                                      const std::string& cloudId, const std::string& payload) {
  if (type == "sync.out.response.job.enable") {
    if (status == "success") {
      // Clearing the cloud from the failure lists also keeps a later restart answer from enabling
      // it again.
      removeCloudIdFromFailuresListIfInAny(cloudId);
      services.sendResponseToExternalPP(RequestTypeOn, false, cloudId);
      services.sendUpdatePrefResponse(cloudId, "on");
      return true;
    }
    // Two statuses have lists of their own; another one, say "timeout", goes into "generic".
    // JobRestartResponse looks at "generic" alone, so a "connectivity" failure does not by itself
    // lead to a new enable there.
    const bool named = status == "connectivity" || status == "unauthorized";
    addErrorTypeAndCloudIdInFailureList(named ? status : "generic", cloudId);
    passJobErrorToView(cloudId, status, payload);
    services.sendResponseToExternalPP(RequestTypeOn, true, cloudId);
    return false;
  }
  if (status == "success") {
    services.sendResponseToExternalPP(RequestTypeOff, false, cloudId);
    services.sendUpdatePrefResponse(cloudId, "off");
    return false;
  }
  passJobErrorToView(cloudId, status, payload);
  return true;
}

// Ignored and handled answers alike return "Success", so the result does not tell whether the
// answer had an effect.
AppletMessageOutput JobLifecycle::EnableDisableSyncResponse(const std::string& xmlData) {
  kLog.detail("Recieved EnableDisableSyncResponse response from Kestrun: %s", xmlData.c_str());
  XMLParser2 document;
  if (!document.initWithXMLString(xmlData)) {
    // It names no cloud and so answers no request.
    kLog.warning("Ignoring an EnableDisableSyncResponse that is not valid XML");
    return AppletMessageOutput::Constant("Success");
  }
  const std::string type = TextOf(document, "/message/type");
  const std::string status = TextOf(document, "/message/status");
  const std::string cloudId = TextOf(document, "/message/cloudid");
  // A type other than the enable answer is taken as a disable, and it then has to match a listed
  // disable to have an effect.
  const JobRequestKind kind =
      type == "sync.out.response.job.enable" ? JobRequestKind::Enable : JobRequestKind::Disable;
  if (!jobAnswerApplies("EnableDisableSyncResponse", cloudId) ||
      !takeJobAnswer(kind, cloudId, TextOf(document, "/message/requestid"))) {
    kLog.warning("No enable or disable of cloudId : %s awaits this answer; ignored", cloudId.c_str());
    return AppletMessageOutput::Constant("Success");
  }
  {
    JobStateLock lock(jobState);
    // Removes the mark that enableSync set before its request. This comes before the refreshes
    // below, so code they run can see the request as answered.
    lock.requests.syncRequestPendingMap.erase(cloudId);
  }
  const bool openFolderStep = actOnEnableDisable(type, status, cloudId, xmlData);

  services.refreshAllInfo(cloudId);
  if (openFolderStep) {
    bool open = false;
    {
      // The choice is read and reset under one lock, so a folder asked for once is opened once,
      // even if two answers are handled at the same time.
      JobStateLock lock(jobState);
      auto found = lock.requests.openFolderOnEnableMap.find(cloudId);
      if (found != lock.requests.openFolderOnEnableMap.end() && found->second) {
        open = true;
        found->second = false;
      }
    }
    if (open) services.openSyncFolder(cloudId);
  } else if (services.syncPreference(cloudId) != "on") {
    services.refreshViewState(cloudId);
  }
  return AppletMessageOutput::Constant("Success");
}

// Settles a listed destroy and wakes the threads waiting for it, then updates the folder icon and
// the waiting applets. A confirmation frees the cloud, while a refusal keeps it held.
AppletMessageOutput JobLifecycle::JobDestroyResponse(const std::string& xmlData) {
  kLog.trace("JobDestroyResponse....%s", xmlData.c_str());
  XMLParser2 document;
  if (!document.initWithXMLString(xmlData)) {
    kDestroyLog.warning("Input XML is not valid!!!");
    return AppletMessageOutput::Constant("Failure");
  }
  const std::string status = TextOf(document, "//message/status");
  const std::string cloudId = TextOf(document, "//message/cloudid");
  // Unlike the other answers, this one does not need the cloud to be listed, because a thread may
  // still be waiting for the destroy of a cloud that has left the list.
  if (!services.isSignInTasksDone() ||
      !takeJobAnswer(JobRequestKind::Destroy, cloudId, TextOf(document, "//message/requestid"))) {
    kDestroyLog.warning("No destroy of cloudId : %s awaits this answer; ignored", cloudId.c_str());
    return AppletMessageOutput::Constant("Failure");
  }
  // A job the engine does not have needs no destroying, so "does_not_exist" frees the cloud as
  // well.
  const bool confirmed = status == "success" || status == "does_not_exist";
  {
    // A refused destroy leaves the cloud among those being destroyed, so the
    // waits for it run to their bound.
    JobStateLock lock(jobState);
    if (confirmed) {
      // The engine holds no job for the cloud any more: earlier destroys of
      // it that went unanswered no longer keep it among those being
      // destroyed.
      lock.requests.destroyRefused.erase(cloudId);
      auto destroys = lock.requests.outstandingRequests.find(JobRequestKind::Destroy);
      if (destroys != lock.requests.outstandingRequests.end()) {
        // With destroys x, y and z outstanding, a confirmed answer to y has y removed by
        // takeJobAnswer and x and z removed here. Answers to x and z that come later find nothing
        // listed and are ignored.
        destroys->second.erase(cloudId);
        if (destroys->second.empty()) lock.requests.outstandingRequests.erase(destroys);
      }
    } else {
      lock.requests.destroyRefused.insert(cloudId);
    }
  }
  // Also sent after a refusal: the threads waiting for this cloud check again, find it still held
  // and go on waiting.
  jobState.requests.destroysAnswered.notify_all();
  // A cloud the panel does not list only has its request answered.
  if (status == "success" && services.isKnownCloud(cloudId)) {
    // The offline icon is tied to "success" alone; "does_not_exist" leaves the icon as it is but
    // still confirms the turn-off below.
    const std::string folder = services.storedSyncFolderLocation(cloudId);
    if (!folder.empty()) services.setFolderIconOffline(folder);
  }
  // A turn-off is confirmed by the destroy answer: it answers the other
  // applets waiting for this cloud's sync to go off.
  if (confirmed && services.isKnownCloud(cloudId))
    services.sendResponseToExternalPP(RequestTypeOff, false, cloudId);
  return AppletMessageOutput::Constant("Success");
}

// A failed restart forgets the job and shows the error screen, yet returns "Success" because the
// answer was handled. After a successful one, sync is enabled again if an earlier enable had
// failed for a generic reason and the preference is still "on".
AppletMessageOutput JobLifecycle::JobRestartResponse(const std::string& xmlData) {
  kLog.trace("JobRestartResponse....%s", xmlData.c_str());
  XMLParser2 document;
  if (!document.initWithXMLString(xmlData)) {
    kRestartLog.warning("Input XML is not valid!!!");
    return AppletMessageOutput::Constant("Failure");
  }
  const std::string status = TextOf(document, "//message/status");
  const std::string cloudId = TextOf(document, "//message/cloudid");
  if (!jobAnswerApplies("JobRestartResponse", cloudId) ||
      !takeJobAnswer(JobRequestKind::Restart, cloudId, TextOf(document, "//message/requestid"))) {
    kRestartLog.warning("No restart of cloudId : %s awaits this answer; ignored", cloudId.c_str());
    return AppletMessageOutput::Constant("Failure");
  }
  if (status != "success") {
    forgetJobAndShowErrorScreen(cloudId);
    return AppletMessageOutput::Constant("Success");
  }
  bool genericFailure = false;
  {
    JobStateLock lock(jobState);
    // find is used because operator[] would add an empty "generic" list when there is none.
    auto generic = lock.requests.enableFailureLists.find("generic");
    genericFailure = generic != lock.requests.enableFailureLists.end() && generic->second.count(cloudId) > 0;
  }
  if (genericFailure && services.syncPreference(cloudId) == "on")
    enableSync(false, kFilesTrigger, cloudId, false);
  return AppletMessageOutput::Constant("Success");
}
