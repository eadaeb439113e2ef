#include "panel/core/ProcessorJobLifecycleServices.h"

#include "applet/container/ContainerClient.h"
#include "panel/core/TessalyBLMessageProcessor.h"
#include "store/db/FileSyncDataManager.h"

bool ProcessorJobLifecycleServices::isPanelOperational() { return processor.isPanelOperational(); }

uint64_t ProcessorJobLifecycleServices::signInGeneration() { return processor.currentSignInGeneration(); }

bool ProcessorJobLifecycleServices::isSignInTasksDone() { return processor.isSignInTasksDone(); }

bool ProcessorJobLifecycleServices::isKnownCloud(const std::string& cloudId) {
  return processor.isKnownCloud(cloudId);
}

std::list<std::string> ProcessorJobLifecycleServices::cloudIds() {
  return processor.ovePrivate.getCloudIDList();
}

CloudList ProcessorJobLifecycleServices::cloudDataList() { return processor.ovePrivate.getCloudDataList(); }

std::string ProcessorJobLifecycleServices::activeCloudId() {
  return processor.ovePrivate.getActiveCloudId(false);
}

std::string ProcessorJobLifecycleServices::cloudName(const std::string& cloudId) {
  std::string name;
  processor.ovePrivate.getCloudNameForCloudID(cloudId, name);
  return name;
}

std::string ProcessorJobLifecycleServices::updateActiveCloudRequestCloudId() {
  std::string cloudId;
  std::string requestId;
  processor.ovePrivate.getUpdateActiveCloudRequestInfo(cloudId, requestId);
  return cloudId;
}

void ProcessorJobLifecycleServices::sendUpdateCloudSignal(const std::string& cloudId) {
  processor.ovePrivate.sendUpdateCloudSignal(cloudId, true);
}

void ProcessorJobLifecycleServices::handlePrivateCloudSpecialCases() {
  const SignInFlags& flags = processor.signInFlags;
  if (flags.panelMasked) {
    processor.ovePrivate.handleOVEPrivateSpecialCases(true, false);
  } else {
    processor.ovePrivate.handleOVEPrivateSpecialCases(!flags.panelEnabled, flags.privateCloudsEnabled);
  }
}

void ProcessorJobLifecycleServices::setCloudErrorType(const std::string& cloudId, OvePrivateErrors type) {
  processor.ovePrivate.setOvePrivateErrorTypeForCloudId(cloudId, type);
}

void ProcessorJobLifecycleServices::showErrorScrim(const std::string& cloudId) {
  processor.ovePrivate.showErrorScrimForCloudId(cloudId);
}

void ProcessorJobLifecycleServices::setSyncPreference(const std::string& cloudId,
                                                      const std::string& preference) {
  processor.setUserPreferenceIsFileSyncOn(cloudId, preference);
}

std::string ProcessorJobLifecycleServices::syncPreference(const std::string& cloudId) {
  return processor.preferencesData.findCloudPreference(cloudId).syncPreference;
}

void ProcessorJobLifecycleServices::setActiveCloud(const std::string& cloudId, const std::string& cloudName) {
  processor.setUserPreferenceActiveCloud(cloudId, cloudName);
}

std::string ProcessorJobLifecycleServices::filesPreference(const std::string& key) {
  return processor.getPreference("com.vantrel.vov.files", key, "", false);
}

bool ProcessorJobLifecycleServices::storedSyncStatus(const std::string& cloudId, std::string& status) {
  FileSyncDataManager* store = processor.getFileSyncDataManager();
  return store != nullptr && store->getCurrentUserSyncStatusForCloudID(cloudId, status);
}

void ProcessorJobLifecycleServices::broadcastUpdatedCloudsList() { processor.broadcastUpdatedCloudsList(); }

void ProcessorJobLifecycleServices::sendAnalyticsEvent(Analytics::RQXEvent& event) {
  processor.sendAnalyticsEvent(event);
}

void ProcessorJobLifecycleServices::sendResponseToExternalPP(RequestType type, bool failed,
                                                             const std::string& cloudId) {
  processor.sendResponseToExternalPP(type, failed, cloudId);
}

void ProcessorJobLifecycleServices::sendUpdatePrefResponse(const std::string& cloudId,
                                                           const std::string& sync) {
  processor.sendUpdatePrefResponse(cloudId, sync);
}

void ProcessorJobLifecycleServices::sendUpdateActiveCloudCompleted(const std::string& cloudName,
                                                                   const std::string& cloudId) {
  processor.sendUpdateActiveCloudCompleted(cloudName, cloudId);
}

std::string ProcessorJobLifecycleServices::instanceId() { return processor.getAppletInstanceID(); }

void ProcessorJobLifecycleServices::enableJob(const std::string& cloudId) {
  processor.jobManager.enableJob(cloudId, processor.getAppletInstanceID());
}

void ProcessorJobLifecycleServices::disableJob(const std::string& cloudId) {
  processor.jobManager.disableJob(cloudId, processor.getAppletInstanceID());
}

void ProcessorJobLifecycleServices::destroyJob(const std::string& cloudId, const std::string& requestId) {
  processor.jobManager.destroyJob(cloudId, requestId);
}

bool ProcessorJobLifecycleServices::createJob(const std::string& cloudId, const std::string& requestId,
                                              const std::string& syncUrl, const std::string& viewUrl) {
  return processor.jobManager.createJob(cloudId, requestId, syncUrl, viewUrl, true, true, "default");
}

void ProcessorJobLifecycleServices::registerObserversWithKestrun() {
  processor.registerObserversWithKestrun();
}

void ProcessorJobLifecycleServices::resetAllStructures() { processor.resetAllStructures(false); }

void ProcessorJobLifecycleServices::refreshPreferencesAndSetSyncState() {
  processor.refreshPreferencesAndSetSyncState();
}

bool ProcessorJobLifecycleServices::isMoveOprPending(const std::list<std::string>& cloudIds,
                                                     FolderMoveList& moves) {
  return processor.isMoveOprPendingForCurrentUser(cloudIds, moves);
}

bool ProcessorJobLifecycleServices::moveSyncFolders(FolderMoveList& moves) {
  return processor.onOVFFolderMoveOpr(moves);
}

void ProcessorJobLifecycleServices::handleFailureInMoveOpr() { processor.handleFailureInMoveOpr(""); }

std::string ProcessorJobLifecycleServices::storedSyncFolderLocation(const std::string& cloudId) {
  FileSyncDataManager* store = processor.getFileSyncDataManager();
  std::string path;
  if (store == nullptr || !store->getCurrentUserSyncFolderLocationForCloudID(cloudId, path)) return "";
  return path;
}

void ProcessorJobLifecycleServices::setFolderIconOnline(const std::string& path) {
  processor.setCustomFolderIconAsOnline(path);
}

void ProcessorJobLifecycleServices::setFolderIconOffline(const std::string& path) {
  processor.setCustomFolderIconAsOffline(path);
}

void ProcessorJobLifecycleServices::createFavorite(const std::string& path, const std::string& cloudId) {
  processor.createFavorite(path, cloudId);
}

void ProcessorJobLifecycleServices::openSyncFolder(const std::string& cloudId) {
  processor.openOVFolder(cloudId, "");
}

const DisplayData& ProcessorJobLifecycleServices::displayData() { return processor.getDisplayData(); }

void ProcessorJobLifecycleServices::handleStatusesFromKestrun(const std::string& cloudId, MajorState major,
                                                              MinorState minor, const std::string& payload) {
  processor.handleStatusesFromKestrun(cloudId, major, minor, payload);
}

void ProcessorJobLifecycleServices::refreshViewState(const std::string& cloudId) {
  processor.updateViewState(cloudId, KestrunStateNone, "");
}

void ProcessorJobLifecycleServices::hideStatusBar() {
  if (ContainerClient* container = processor.getContainerClient()) container->hideStatusBar();
}

void ProcessorJobLifecycleServices::requestQuota(const std::string& cloudId) {
  processor.getQuotaInfo(cloudId);
}

void ProcessorJobLifecycleServices::refreshAllInfo(const std::string& cloudId) {
  processor.refreshAllInfoFromKestrun(true, cloudId);
}
