// The sign-in workflow that prepares the signed-in user's store, folders,
// clouds and first job, the per-cloud defaults, and the engine's observer
// registration.
#include <map>
#include <mutex>
#include <string>

#include "applet/cmdcenter/CmdCntrClient.h"
#include "applet/container/ContainerClient.h"
#include "panel/core/PanelLog.h"
#include "panel/core/TessalyBLMessageProcessor.h"
#include "panel/signin/SignInLog.h"
#include "platform/clock.h"
#include "store/db/FileSyncDataManager.h"
#include "utils/xml/XMLParser2.h"
#include "utils/xml/XmlPayload.h"

using YarrowUtils::XMLParser2;

namespace {

constexpr char kFilesDomain[] = "com.vantrel.vov.files";
constexpr char kObserverRequest[] = "sync.in.request.observer.create";
constexpr std::chrono::seconds kDestroyWait(2);

const char* const kObservedNotifications[] = {
    "sync.out.notify.job.status",    "sync.out.notify.job.progress",     "sync.out.notify.job.quota",
    "sync.out.notify.job.fileevent", "sync.out.notify.job.fileprogress", "sync.out.notify.job.menuselected",
};

}  // namespace

VantrelUserProfileData TessalyBLMessageProcessor::getUserProfile() {
  std::lock_guard<std::mutex> lock(signInData.mutex);
  return signInData.userProfile;
}

std::string TessalyBLMessageProcessor::getBucketId() {
  std::lock_guard<std::mutex> lock(signInData.mutex);
  return signInData.bucketId;
}

void TessalyBLMessageProcessor::parseProfileDataXml(VantrelUserProfileData& profile,
                                                    const std::string& profileXml) {
  XMLParser2 document;
  if (!document.initWithXMLString(profileXml)) {
    return;
  }
  // A missing element leaves its field as it was.
  document.stringValueForXQuery("//profileData/AccountType", profile.accountType);
  document.stringValueForXQuery("//profileData/Email", profile.email);
  document.stringValueForXQuery("//profileData/UserID", profile.userId);
  document.stringValueForXQuery("//profileData/AuthID", profile.authId);
}

void TessalyBLMessageProcessor::performTaskAfterSignInComplete() {
  runSignInWorkflow(currentSignInGeneration());
}

void TessalyBLMessageProcessor::runSignInWorkflow(uint64_t generation) {
  PanelLog::kContainer.info("Inside performTaskAfterSignInComplete");
  std::string profileXml;
  const bool answered = containerClient != nullptr && containerClient->getProfileDataXml(profileXml);
  // A sign-out while the container answered: the answer, empty or not, is
  // not this sign-in's any more, and neither is the global error screen.
  if (signInEnded(generation)) {
    return;
  }
  if (!answered) {
    PanelLog::kContainer.info("User profile is empty");
    showGlobalErrorScreen();
    return;
  }
  PanelLog::kContainer.info("User profile received successfully");
  // A fresh profile: a field the answer lacks is empty, never the earlier
  // user's.
  VantrelUserProfileData profile;
  parseProfileDataXml(profile, profileXml);
  if (profile.userId.empty()) {
    PanelLog::kContainer.warning("User profile has no UserID");
    showGlobalErrorScreen();
    return;
  }
  const bool handedOver = handOverForSignIn(generation, [&] {
    {
      std::lock_guard<std::mutex> lock(signInData.mutex);
      signInData.userProfile = profile;
    }
    if (fileSyncDataManager != nullptr) fileSyncDataManager->setCurrentLoggedInUser(profile);
  });
  if (!handedOver) {
    signInEnded(generation);
    return;
  }
  bool currentUserHasData = false;
  bool migratedUser = false;
  if (fileSyncDataManager != nullptr) {
    currentUserHasData = fileSyncDataManager->isCurrentUserDataExists();
    migratedUser = fileSyncDataManager->isUserExistsWithUserID(profile.authId) && !currentUserHasData;
  }
  PanelLog::kContainer.info("isMigratedUser: %d", migratedUser ? 1 : 0);

  const bool foldersReady =
      folderManager.init(profile, ovePrivate.getCloudIDVsCloudNameList(), getBucketId());
  if (signInEnded(generation)) {
    return;
  }
  if (!foldersReady) {
    showGlobalErrorScreen();
    return;
  }
  const bool cloudEventsSent =
      ovePrivate.sendCloudEvents(isTessalyEnabledinUserContext(), isOVEPEnabledinUserContext());
  if (!handOverForSignIn(generation, [&] {
        jobManager.init(profile);
        signInFlags.signInTasksDone = true;
      })) {
    signInEnded(generation);
    return;
  }
  initializeAllStructures();
  clearJobAndStatusState();

  if (isTessalyEnabledinUserContext()) {
    migrateSyncPreference(currentUserHasData, migratedUser, generation);
  }
  if (signInEnded(generation)) {
    return;
  }
  refreshPreferencesAndSetSyncState();
  if (signInEnded(generation)) {
    return;
  }

  if (!uiFlags.engineRunning) {
    SignInLog::kTessaly.info("Kestrun is not launched when we received signin complete");
    return;
  }
  SignInLog::kTessaly.info("Registering observers with kestrun from signin complete");
  registerObserversWithKestrun();
  if (signInEnded(generation)) {
    return;
  }

  destroyAllJobsForceFully(ovePrivate.getActiveCloudId(false));
  waitForJobsDestroyed({ovePrivate.getActiveCloudId(false)}, kDestroyWait);
  if (signInEnded(generation)) {
    return;
  }
  createJobForCloudId(ovePrivate.getActiveCloudId(false));
  if (signInEnded(generation)) {
    return;
  }

  const std::string activeCloudId = ovePrivate.getActiveCloudId(false);
  if (!activeCloudId.empty() && !cloudEventsSent) {
    ovePrivate.sendUpdateCloudSignal(activeCloudId, true);
    if (signInEnded(generation)) {
      return;
    }
  }
  updateView(activeCloudId);
}

void TessalyBLMessageProcessor::clearJobAndStatusState() {
  {
    std::lock_guard<std::mutex> lock(jobRequests.mutex);
    jobRequests.syncRequestPendingMap.clear();
    jobRequests.enableFailureLists.clear();
  }
  viewState.clearErrorLists();
  {
    YarrowUtils::AutoAcquireCriticalSection guard(cloudJobs.cloudIdJobMapLock);
    cloudJobs.cloudIdJobMap.clear();
  }
  {
    std::lock_guard<std::mutex> lock(pendingDialogs.mutex);
    pendingDialogs.pendingDialogContextMap.clear();
  }
  emptyStatusQueue();
}

void TessalyBLMessageProcessor::migrateSyncPreference(bool currentUserHasData, bool migratedUser,
                                                      uint64_t generation) {
  // A read that got no answer is "", which is neither "false" nor a reason to
  // migrate: only the stored "false" (or the default applied by the
  // preferences applet) is.
  const std::string hasMigrated = getPreference(kFilesDomain, "hasMigrated", "false", false);
  if (signInEnded(generation) || (hasMigrated != "false" && currentUserHasData)) {
    return;
  }
  SignInLog::kTessaly.info("We are doing the migration activity for sync preference");
  setPreference(kFilesDomain, "hasMigrated", "true", false, true);
  std::string value;
  if (!getFileSyncPrefValIfExists(value)) {
    value = preferencesData.syncOnByPolicy() ? "on" : "off";
  }
  const CloudList clouds = ovePrivate.getCloudDataList();
  if (signInEnded(generation)) {
    return;
  }
  if (!clouds.empty()) {
    std::string chosen = ovePrivate.getActiveCloudId(false);
    if (chosen.empty() || clouds.count(chosen) == 0) {
      chosen = clouds.begin()->first;
    }
    if (migratedUser && fileSyncDataManager != nullptr) {
      std::string earlier;
      if (fileSyncDataManager->getUserSyncStatusForCloudIDAndUserID(chosen, getUserProfile().authId,
                                                                    earlier)) {
        value = earlier;
      }
    }
    if (fileSyncDataManager != nullptr) {
      for (const auto& cloud : clouds) {
        // A failed write leaves that cloud's stored status as it was.
        fileSyncDataManager->setCurrentUserSyncStatusForCloudID(cloud.first,
                                                                cloud.first == chosen ? value : "off");
      }
    }
  }
  SignInLog::kTessaly.info("Migration activity is completed for sync preference");
}

void TessalyBLMessageProcessor::initializeAllStructures() {
  for (const auto& cloud : ovePrivate.getCloudDataList()) {
    const std::string& cloudId = cloud.first;
    if (!displayData.cloudDisplayMap.contains(cloudId)) {
      displayData.cloudDisplayMap.set(cloudId, CloudDisplayRecord());
    }
    // A lookup gives a cloud without a record the default one ("off", no
    // folder).
    preferencesData.cloudPreference(cloudId);
    viewState.addCloud(cloudId);
    fileEvents.prepareCloud(cloudId);
    ovePrivate.initOvePrivateErrorTypeForCloudId(cloudId);
    for (DialogShownMap* dialogs :
         {&folderMissingDialogs, &folderRestoreFailedDialogs, &folderCreationFailedDialogs}) {
      YarrowUtils::AutoAcquireCriticalSection guard(dialogs->lock);
      dialogs->shown[cloudId] = false;
    }
  }
}

void TessalyBLMessageProcessor::addObserveNode(XMLParser2& document, void* parent, const std::string& type,
                                               const std::string& attributeName,
                                               const std::string& attributeValue) {
  void* node = nullptr;
  if (!document.addChildToNode("observe", "", parent, node) || node == nullptr) {
    return;
  }
  document.addAttributeToNode(node, "type", type);
  if (!attributeName.empty()) {
    document.addAttributeToNode(node, attributeName, attributeValue);
  }
}

bool TessalyBLMessageProcessor::registerObserversWithKestrun() {
  YarrowUtils::XmlPayload request("<message/>");
  request.child("filteruserid", getUserProfile().userId)
      .child("type", kObserverRequest)
      .child("requestid", appletInstanceID)
      .child("filterjob", "files");
  if (request.ok()) {
    for (const char* notification : kObservedNotifications) {
      addObserveNode(request.document(), request.root(), notification);
    }
  }
  const std::string text = request.text();
  if (const CmdCntrClient* client = getCmdCntrClient()) {
    client->sendMessageToKestrun(kObserverRequest, text);
  }
  return true;
}
