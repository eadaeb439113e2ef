#include "panel/core/ProcessorSignInServices.h"

#include "applet/container/ContainerClient.h"
#include "panel/core/TessalyBLMessageProcessor.h"
#include "store/db/FileSyncDataManager.h"

namespace {

constexpr char kFilesDomain[] = "com.vantrel.vov.files";

}  // namespace

std::string ProcessorSignInServices::getFilesPreference(const std::string& key,
                                                        const std::string& defaultValue) {
  return processor.getPreference(kFilesDomain, key, defaultValue, false);
}

void ProcessorSignInServices::setFilesPreference(const std::string& key, const std::string& value) {
  processor.setPreference(kFilesDomain, key, value, false, true);
}

bool ProcessorSignInServices::profileXml(std::string& out) {
  ContainerClient* container = processor.getContainerClient();
  return container != nullptr && container->getProfileDataXml(out);
}

void ProcessorSignInServices::setStoreUser(const VantrelUserProfileData& profile) {
  if (FileSyncDataManager* store = processor.getFileSyncDataManager()) store->setCurrentLoggedInUser(profile);
}

bool ProcessorSignInServices::storeHasCurrentUserData() {
  FileSyncDataManager* store = processor.getFileSyncDataManager();
  return store != nullptr && store->isCurrentUserDataExists();
}

bool ProcessorSignInServices::storeHasUser(const std::string& authId) {
  FileSyncDataManager* store = processor.getFileSyncDataManager();
  return store != nullptr && store->isUserExistsWithUserID(authId);
}

bool ProcessorSignInServices::initFolders(const VantrelUserProfileData& profile,
                                          const std::string& bucketId) {
  return processor.getFolderManager().init(profile, processor.getOvePrivate().getCloudIDVsCloudNameList(),
                                           bucketId);
}

void ProcessorSignInServices::initJobManager(const VantrelUserProfileData& profile) {
  processor.getJobManager().init(profile);
}

bool ProcessorSignInServices::sendCloudEvents() {
  return processor.getOvePrivate().sendCloudEvents(processor.isTessalyEnabledinUserContext(),
                                                   processor.isOVEPEnabledinUserContext());
}

void ProcessorSignInServices::prepareCloudStructures() {
  processor.initializeAllStructures();
  processor.clearJobAndStatusState();
}

bool ProcessorSignInServices::isTessalyEnabledInUserContext() {
  return processor.isTessalyEnabledinUserContext();
}

void ProcessorSignInServices::migrateSyncPreference(bool currentUserHasData, bool migratedUser,
                                                    uint64_t generation) {
  processor.migrateSyncPreference(currentUserHasData, migratedUser, generation);
}

void ProcessorSignInServices::refreshPreferences() { processor.refreshPreferencesAndSetSyncState(); }

void ProcessorSignInServices::showGlobalErrorScreen() { processor.showGlobalErrorScreen(); }

void ProcessorSignInServices::updateView(const std::string& cloudId) { processor.updateView(cloudId); }

bool ProcessorSignInServices::isEngineRunning() { return processor.uiFlags.engineRunning; }

void ProcessorSignInServices::registerEngineObservers() { processor.registerObserversWithKestrun(); }

std::string ProcessorSignInServices::activeCloudId() {
  return processor.getOvePrivate().getActiveCloudId(false);
}

void ProcessorSignInServices::destroyAllJobsForceFully(const std::string& cloudId) {
  processor.destroyAllJobsForceFully(cloudId);
}

void ProcessorSignInServices::waitForJobDestroyed(const std::string& cloudId, std::chrono::seconds bound) {
  // The forced destruction went to every listed cloud as well as the active
  // one: a job created before the engine carried out its destroy would be
  // destroyed after it.
  std::set<std::string> destroyed{cloudId};
  for (const auto& listed : processor.getOvePrivate().getCloudDataList()) destroyed.insert(listed.first);
  processor.waitForJobsDestroyed(destroyed, bound);
}

void ProcessorSignInServices::createJobForCloudId(const std::string& cloudId) {
  processor.createJobForCloudId(cloudId);
}

void ProcessorSignInServices::sendUpdateCloudSignal(const std::string& cloudId) {
  processor.getOvePrivate().sendUpdateCloudSignal(cloudId, true);
}
