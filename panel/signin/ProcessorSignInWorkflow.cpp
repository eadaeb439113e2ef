// The processor's steps of the sign-in workflow (SignInFlow runs it): the
// per-user reset, the sync-preference migration, the per-cloud defaults, and
// the engine's observer registration.
#include <map>
#include <mutex>
#include <string>

#include "applet/cmdcenter/CmdCntrClient.h"
#include "panel/core/PanelLog.h"
#include "panel/core/TessalyBLMessageProcessor.h"
#include "panel/signin/SignInLog.h"
#include "store/db/FileSyncDataManager.h"
#include "utils/xml/XMLParser2.h"
#include "utils/xml/XmlPayload.h"

using YarrowUtils::XMLParser2;

namespace {

constexpr char kFilesDomain[] = "com.vantrel.vov.files";
constexpr char kObserverRequest[] = "sync.in.request.observer.create";

const char* const kObservedNotifications[] = {
    "sync.out.notify.job.status",    "sync.out.notify.job.progress",     "sync.out.notify.job.quota",
    "sync.out.notify.job.fileevent", "sync.out.notify.job.fileprogress", "sync.out.notify.job.menuselected",
};

}  // namespace

void TessalyBLMessageProcessor::performTaskAfterSignInComplete() {
  signInFlow.runWorkflow(signInFlow.generation());
}

void TessalyBLMessageProcessor::clearJobAndStatusState() {
  jobLifecycle.forgetJobsAndFailures();
  viewState.clearErrorLists();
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
  if (signInFlow.ended(generation) || (hasMigrated != "false" && currentUserHasData)) {
    return;
  }
  SignInLog::kTessaly.info("We are doing the migration activity for sync preference");
  setPreference(kFilesDomain, "hasMigrated", "true", false, true);
  std::string value;
  if (!getFileSyncPrefValIfExists(value)) {
    value = preferencesData.syncOnByPolicy() ? "on" : "off";
  }
  const CloudList clouds = ovePrivate.getCloudDataList();
  if (signInFlow.ended(generation)) {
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
