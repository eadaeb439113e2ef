// The engine's answers to job requests ("sync.out.response.job.create",
// ".enable", ".disable", ".destroy", ".restart") and the enable-failure
// lists. An answer acts only on a request of its kind that is outstanding
// for the cloud it names (and, when it carries a request id, that id), while
// a user's sign-in tasks are done and the panel lists the cloud; a stray,
// late or repeated answer changes nothing.
#include <chrono>
#include <string>

#include "applet/container/ContainerClient.h"
#include "applet/runtime/AppletLog.h"
#include "applet/runtime/PeerApplets.h"
#include "panel/core/TessalyBLMessageProcessor.h"
#include "panel/engine/JobStateLock.h"
#include "platform/clock.h"
#include "store/db/FileSyncDataManager.h"
#include "utils/strings/StringEncodings.h"
#include "utils/xml/XMLParser2.h"
#include "utils/xml/XmlPayload.h"

using YarrowUtils::XMLParser2;

namespace {

constexpr char kComponent[] = "OstrelUIKestrunMessageProcessor";
constexpr AppletLog::Component kLog{kComponent};
constexpr AppletLog::Component kCreateLog{kComponent, "JobCreationResponse"};
constexpr AppletLog::Component kDestroyLog{kComponent, "JobDestroyResponse"};
constexpr AppletLog::Component kRestartLog{kComponent, "JobRestartResponse"};
constexpr char kFilesTrigger[] = "Files";

// The text `query` selects in `document`; "" without a match.
std::string TextOf(XMLParser2& document, const char* query) {
  std::string value;
  document.stringValueForXQuery(query, value);
  return value;
}

}  // namespace

// The answers here use the keys "connectivity", "unauthorized" and "generic". A list is created by
// its first entry and holds a cloud once, however often it fails. Adding to one list does not
// remove the cloud from another, so a cloud may be in several.
void TessalyBLMessageProcessor::addErrorTypeAndCloudIdInFailureList(const std::string& errorType,
                                                                    const std::string& cloudId) {
  JobStateLock lock(*this);
  lock.requests.enableFailureLists[errorType].insert(cloudId);
}

void TessalyBLMessageProcessor::removeCloudIdFromFailuresListIfInAny(const std::string& cloudId) {
  JobStateLock lock(*this);
  auto& lists = lock.requests.enableFailureLists;
  for (auto list = lists.begin(); list != lists.end();) {
    list->second.erase(cloudId);
    // Erasing from a map invalidates the erased iterator, so the loop goes on from the one erase
    // returns. Emptied lists are removed, so an empty map means that no cloud has a recorded
    // failure.
    list = list->second.empty() ? lists.erase(list) : std::next(list);
  }
}

// Returns "" both without a data manager and when no location is found; callers take "" as "no
// folder" and skip the icon and the favorite.
std::string TessalyBLMessageProcessor::storedSyncFolderLocation(const std::string& cloudId) {
  std::string path;
  if (!fileSyncDataManager ||
      !fileSyncDataManager->getCurrentUserSyncFolderLocationForCloudID(cloudId, path)) {
    return "";
  }
  return path;
}

// Used when a creation has finally failed and when a restart is refused. The lock covers just the
// map and is released before the ovePrivate calls; the error type is set before the scrim is
// shown.
void TessalyBLMessageProcessor::forgetJobAndShowErrorScreen(const std::string& cloudId) {
  {
    JobStateLock lock(*this);
    lock.jobs.cloudIdJobMap.erase(cloudId);
  }
  ovePrivate.setOvePrivateErrorTypeForCloudId(cloudId, OvePrivateErrorScreen);
  ovePrivate.showErrorScrimForCloudId(cloudId);
}

// Callers test this before takeJobAnswer, and the || between the two stops there. An answer turned
// down here is therefore never matched with a request. JobDestroyResponse does its own sign-in
// check instead, because it also accepts clouds that are not listed.
bool TessalyBLMessageProcessor::jobAnswerApplies(const char* answer, const std::string& cloudId) {
  if (!signInFlags.signInTasksDone) {
    kLog.warning("Ignoring %s while no user is signed in", answer);
    return false;
  }
  if (!isKnownCloud(cloudId)) {
    kLog.warning("Ignoring %s for cloudId : %s, which is not listed", answer, cloudId.c_str());
    return false;
  }
  return true;
}

// Checks the payload, then matches it with an outstanding create request, and only then changes
// state. On success it makes the cloud active, enables or disables its job and prepares its
// folder; every other status goes to jobCreationFailed.
AppletMessageOutput TessalyBLMessageProcessor::JobCreationResponse(const std::string& xmlData) {
  kLog.info("JobCreationResponse....%s", xmlData.c_str());
  XMLParser2 document;
  if (!document.initWithXMLString(xmlData)) {
    kCreateLog.warning("Input XML is not valid!!!");
    return AppletMessageOutput::Constant("Failure");
  }
  // Only the presence of the tag is tested here; its text is compared later by takeJobAnswer.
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
  if (!jobAnswerApplies("JobCreationResponse", cloudId) ||
      !takeJobAnswer(JobRequestKind::Create, cloudId, TextOf(document, "//message/requestid"))) {
    kCreateLog.warning("No job creation of cloudId : %s awaits this answer; ignored", cloudId.c_str());
    return AppletMessageOutput::Constant("Failure");
  }
  {
    // Another cloud's creation may still await its answer.
    JobStateLock lock(*this);
    // Recomputed from what is still outstanding instead of simply cleared: if cloud-b is answered
    // while cloud-c waits, the flag stays true. The count looks at the entry for the kind, not at
    // its contents, so an emptied entry has to be removed from the map.
    lock.flags.jobCreationPending = lock.requests.outstandingRequests.count(JobRequestKind::Create) != 0;
  }
  ovePrivate.setOvePrivateErrorTypeForCloudId(cloudId, OvePrivateErrorNone);

  // "already_exists" is handled like "success", since the engine has a job for the cloud in both
  // cases.
  if (status != "success" && status != "already_exists") {
    return jobCreationFailed(cloudId, status, xmlData);
  }

  bool enableWished = false;
  {
    JobStateLock lock(*this);
    // The counter is shared by all clouds, so a success of any cloud allows the next path conflict
    // one retry again.
    lock.jobs.remotePathConflictRetries = 0;
    // The wish is used up by this success: it is copied out and reset under one lock, so it cannot
    // enable the job twice. find is used so that a cloud without a wish gets no entry.
    auto wish = lock.requests.jobEnableOnCreateMap.find(cloudId);
    if (wish != lock.requests.jobEnableOnCreateMap.end() && wish->second) {
      enableWished = true;
      wish->second = false;
    }
  }
  std::string cloudName;
  ovePrivate.getCloudNameForCloudID(cloudId, cloudName);
  setUserPreferenceActiveCloud(cloudId, cloudName);
  // The new job is not left as the engine made it: without a wish it is disabled explicitly.
  if (enableWished) {
    enableSync(false, kFilesTrigger, cloudId, false);
  } else {
    disableSync(true, kFilesTrigger, cloudId, true);
  }
  getQuotaInfo(cloudId);

  sendUpdateActiveCloudCompleted(cloudName, cloudId);

  const std::string folder = storedSyncFolderLocation(cloudId);
  if (!folder.empty()) {
    setCustomFolderIconAsOnline(folder);
    createFavorite(folder, cloudId);
  }
  return AppletMessageOutput::Constant("Success");
}

// Either retries a first path conflict or drops the job and shows the error screen. Both ways
// return "Failure", so the result does not tell that a retry has been started.
AppletMessageOutput TessalyBLMessageProcessor::jobCreationFailed(const std::string& cloudId,
                                                                 const std::string& status,
                                                                 const std::string& payload) {
  kCreateLog.warning("Received error code : %s from KEST", status.c_str());
  bool enableWished = false;
  bool retry = false;
  {
    JobStateLock lock(*this);
    enableWished = JobStateLock::flagOf(lock.requests.jobEnableOnCreateMap, cloudId);
    // With the counter at 0 a conflict raises it to 1 and is retried. A second conflict, even of
    // another cloud, finds 1 and goes to the error screen; a successful creation sets it back to
    // 0.
    if (status == "remote_path_conflict" && lock.jobs.remotePathConflictRetries <= 0) {
      retry = true;
      ++lock.jobs.remotePathConflictRetries;
    }
    // The job is forgotten either way; a retry requests it again below.
    lock.jobs.cloudIdJobMap.erase(cloudId);
  }
  // The wish is stored as the cloud's preference on both paths, so it outlasts the failed
  // creation.
  if (enableWished) setUserPreferenceIsFileSyncOn(cloudId, "on");

  if (retry) {
    kCreateLog.warning("This is first time we got rempte_path_conflict and therfore retrying  one more time");
    std::string requestId;
    StringUtils::GUIDString(requestId);
    // The conflicting job is destroyed under a fresh request id, then the thread waits two seconds
    // before it asks for the job again. The lock has been released by now, so the pause does not
    // hold up other users of the job state.
    jobManager.destroyJob(cloudId, requestId);
    platform::CurrentClock().sleepFor(std::chrono::seconds(2));
    createAndEnableJobForCloudId(cloudId, enableWished, "");
    return AppletMessageOutput::Constant("Failure");
  }

  const auto& minorStates = displayData.minorStates();
  // Only a status with a known minor state is passed to the view; for an unknown one the error
  // screen below is the only sign.
  auto minor = minorStates.find(status);
  if (minor != minorStates.end()) {
    handleStatusesFromKestrun(cloudId, displayData.majorState("error"), minor->second, payload);
  }
  if (containerClient) containerClient->hideStatusBar();
  forgetJobAndShowErrorScreen(cloudId);
  return AppletMessageOutput::Constant("Failure");
}

void TessalyBLMessageProcessor::passJobErrorToView(const std::string& cloudId, const std::string& status,
                                                   const std::string& payload) {
  handleStatusesFromKestrun(cloudId, displayData.majorState("error"), displayData.minorState(status),
                            payload);
}

// Takes the answers to both enable and disable and returns "Success" on every path, also when the
// answer is ignored. The status decides which replies go out, then the last part opens the folder
// or updates the view.
AppletMessageOutput TessalyBLMessageProcessor::EnableDisableSyncResponse(const std::string& xmlData) {
  kLog.detail("Recieved EnableDisableSyncResponse response from Kestrun: %s", xmlData.c_str());
  // A successful enable and a failed disable end in OpenFolder; a failed enable and a successful
  // disable keep View.
  enum class Final { OpenFolder, View } final = Final::View;
  std::string cloudId;
  XMLParser2 document;
  if (!document.initWithXMLString(xmlData)) {
    // It names no cloud and so answers no request.
    kLog.warning("Ignoring an EnableDisableSyncResponse that is not valid XML");
    return AppletMessageOutput::Constant("Success");
  }
  {
    const std::string type = TextOf(document, "/message/type");
    const std::string status = TextOf(document, "/message/status");
    cloudId = TextOf(document, "/message/cloudid");
    // Every type other than the enable answer counts as a disable, so a new message routed here
    // would be matched with disable requests.
    const JobRequestKind kind =
        type == "sync.out.response.job.enable" ? JobRequestKind::Enable : JobRequestKind::Disable;
    if (!jobAnswerApplies("EnableDisableSyncResponse", cloudId) ||
        !takeJobAnswer(kind, cloudId, TextOf(document, "/message/requestid"))) {
      kLog.warning("No enable or disable of cloudId : %s awaits this answer; ignored", cloudId.c_str());
      return AppletMessageOutput::Constant("Success");
    }
    {
      JobStateLock lock(*this);
      // The request is over whether it succeeded or failed, so the pending entry goes before the
      // status is looked at.
      lock.requests.syncRequestPendingMap.erase(cloudId);
    }
    if (type == "sync.out.response.job.enable") {
      if (status == "success") {
        removeCloudIdFromFailuresListIfInAny(cloudId);
        sendResponseToExternalPP(RequestTypeOn, false, cloudId);
        sendUpdatePrefResponse(cloudId, "on");
        final = Final::OpenFolder;
      } else {
        // Statuses without a list of their own are filed as "generic": "quota" lands there, while
        // "unauthorized" keeps its name. The difference matters later, because JobRestartResponse
        // enables again only the clouds in "generic".
        const bool named = status == "connectivity" || status == "unauthorized";
        addErrorTypeAndCloudIdInFailureList(named ? status : "generic", cloudId);
        passJobErrorToView(cloudId, status, xmlData);
        sendResponseToExternalPP(RequestTypeOn, true, cloudId);
      }
    } else if (status == "success") {
      sendResponseToExternalPP(RequestTypeOff, false, cloudId);
      sendUpdatePrefResponse(cloudId, "off");
    } else {
      passJobErrorToView(cloudId, status, xmlData);
      final = Final::OpenFolder;
    }
  }

  // Reached for each answer that was accepted, failed ones included; ignored answers have returned
  // before this.
  refreshAllInfoFromKestrun(true, cloudId);
  if (final == Final::OpenFolder) {
    bool open = false;
    {
      JobStateLock lock(*this);
      // The wish to open the folder is good for one opening. It is reset under the lock, and the
      // folder is opened after the lock is released.
      auto found = lock.requests.openFolderOnEnableMap.find(cloudId);
      if (found != lock.requests.openFolderOnEnableMap.end() && found->second) {
        open = true;
        found->second = false;
      }
    }
    if (open) openOVFolder(cloudId, "");
  } else if (preferencesData.findCloudPreference(cloudId).syncPreference != "on") {
    // A failed enable whose preference is still "on" skips this, so the error passed to the view
    // above is not replaced by the empty state.
    updateViewState(cloudId, KestrunStateNone, "");
  }
  return AppletMessageOutput::Constant("Success");
}

// Records whether the engine confirmed the destroy, wakes the threads waiting for it, and then
// updates the folder icon and the other applets. A refused destroy also returns "Success": the
// answer was accepted, even though the job remains.
AppletMessageOutput TessalyBLMessageProcessor::JobDestroyResponse(const std::string& xmlData) {
  kLog.trace("JobDestroyResponse....%s", xmlData.c_str());
  XMLParser2 document;
  if (!document.initWithXMLString(xmlData)) {
    kDestroyLog.warning("Input XML is not valid!!!");
    return AppletMessageOutput::Constant("Failure");
  }
  const std::string status = TextOf(document, "//message/status");
  const std::string cloudId = TextOf(document, "//message/cloudid");
  // Listing is deliberately not required here, so the destroy request of a cloud no longer listed
  // can still be answered.
  if (!signInFlags.signInTasksDone ||
      !takeJobAnswer(JobRequestKind::Destroy, cloudId, TextOf(document, "//message/requestid"))) {
    kDestroyLog.warning("No destroy of cloudId : %s awaits this answer; ignored", cloudId.c_str());
    return AppletMessageOutput::Constant("Failure");
  }
  // "does_not_exist" confirms as well, since no job is left in either case. The offline icon
  // further down is set for "success" alone.
  const bool confirmed = status == "success" || status == "does_not_exist";
  {
    // A refused destroy leaves the cloud among those being destroyed, so
    // the waits for it run to their bound.
    JobStateLock lock(*this);
    if (confirmed) {
      // The engine holds no job for the cloud any more: earlier destroys of
      // it that went unanswered no longer keep it among those being
      // destroyed.
      lock.requests.destroyRefused.erase(cloudId);
      auto destroys = lock.requests.outstandingRequests.find(JobRequestKind::Destroy);
      if (destroys != lock.requests.outstandingRequests.end()) {
        destroys->second.erase(cloudId);
        // Keeps the rule that a kind without outstanding requests has no entry in the map.
        if (destroys->second.empty()) lock.requests.outstandingRequests.erase(destroys);
      }
    } else {
      lock.requests.destroyRefused.insert(cloudId);
    }
  }
  // Wakes the waiters for both outcomes and after the lock is released, so they can take it at
  // once. All of them wake, whichever cloud was answered, so each has to check its own condition
  // again.
  jobRequests.destroysAnswered.notify_all();
  // A cloud the panel does not list only has its request answered.
  if (status == "success" && isKnownCloud(cloudId)) {
    const std::string folder = storedSyncFolderLocation(cloudId);
    if (!folder.empty()) setCustomFolderIconAsOffline(folder);
  }
  // A turn-off is confirmed by the destroy answer: it answers the other
  // applets waiting for this cloud's sync to go off.
  if (confirmed && isKnownCloud(cloudId)) sendResponseToExternalPP(RequestTypeOff, false, cloudId);
  return AppletMessageOutput::Constant("Success");
}

AppletMessageOutput TessalyBLMessageProcessor::JobRestartResponse(const std::string& xmlData) {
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
  // A refused restart drops the job and shows the error screen, yet returns "Success" because the
  // answer was accepted and dealt with.
  if (status != "success") {
    forgetJobAndShowErrorScreen(cloudId);
    return AppletMessageOutput::Constant("Success");
  }
  bool genericFailure = false;
  {
    JobStateLock lock(*this);
    auto generic = lock.requests.enableFailureLists.find("generic");
    genericFailure = generic != lock.requests.enableFailureLists.end() && generic->second.count(cloudId) > 0;
  }
  // Both conditions are needed: a "generic" failure with the preference "paused" stays off, and so
  // does an "unauthorized" one with "on". The cloud stays in the list here; a successful enable
  // answer removes it.
  if (genericFailure && preferencesData.findCloudPreference(cloudId).syncPreference == "on") {
    enableSync(false, kFilesTrigger, cloudId, false);
  }
  return AppletMessageOutput::Constant("Success");
}
