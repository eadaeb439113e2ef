// The folder manager's wiring, the set-up at sign-in, sign-out, the failure
// list of the last move and the calls forwarded to the container and to the
// favorites requester.
#include "sync/folders/FolderManager.h"

#include "applet/analytics/AnalyticsEvents.h"
#include "applet/container/ContainerClient.h"
#include "store/db/FileSyncDataManager.h"
#include "sync/folders/FolderManagerLog.h"
#include "sync/folders/SyncFolderPaths.h"
#include "utils/files/FileUtils.h"

using FolderManagerLog::kFolders;
using YarrowUtils::FileUtils;

// The store and the container client stay null until initialize, which is why the operations below
// test them before use.
FolderManager::FolderManager(FolderManagerServices& services) : services(services), rates(services) {}

void FolderManager::initialize(FileSyncDataManager* store, ContainerClient* container,
                               CmdCntrClient* cmdCntr) {
  dataManager = store;
  containerClient = container;
  fsui.init(cmdCntr, store);
}

bool FolderManager::init(const VantrelUserProfileData& newProfile,
                         const std::map<std::string, std::string>& clouds,
                         const std::string& engineBucketId) {
  {
    // The lock ends with this block because steps further down, such as
    // getCloudListWithMoveFailure, take the same mutex, which is not recursive.
    std::lock_guard<std::mutex> guard(stateMutex);
    profile = newProfile;
  }
  if (newProfile.userId.empty()) {
    kFolders.info("Folder initialization failed due to empty user profile");
    return false;
  }

  std::list<std::string> cloudIds;
  for (const auto& cloud : clouds) {
    cloudIds.push_back(cloud.first);
  }
  FolderMoveList moves;
  // Moves come before the store update, since their outcome decides which clouds are updated. The
  // result is not needed here: the failures are read from the list below.
  if (isMoveOprPendingForCurrentUser(cloudIds, moves)) {
    onOVFFolderMoveOpr(moves, false);
  }

  // A cloud whose folder could not be moved keeps its records as they are,
  // so that the failure dialog's answer still finds them.
  std::map<std::string, std::string> toUpdate = clouds;
  for (const auto& failed : getCloudListWithMoveFailure()) {
    toUpdate.erase(failed.first);
  }
  if (dataManager == nullptr || !dataManager->updateCurrentUserCloudsData(toUpdate)) {
    kFolders.error("Failed in update Current user cloud data");
    return false;
  }
  if (!dataManager->updateBucketIdForCurrentUser(engineBucketId)) {
    kFolders.error("Failed in update bucket id for Current user");
    Analytics::RQXEvent event;
    event.eventCode = "VOVC_USER_UPDATE_BUCKET_FAILED";
    services.sendAnalyticsEvent(event);
    return false;
  }

  // Has to run before this user is recorded as the last signed-in one below; after that the two
  // ids would be equal and no favorites would be reset.
  isUserFavoriteRestoreRequired();

  const std::string active = services.activeCloudId();
  for (const std::string& cloudId : cloudIds) {
    std::string path;
    if (!dataManager->getCurrentUserSyncFolderLocationForCloudID(cloudId, path)) {
      continue;
    }
    // Undoes the hiding done by onSignOut.
    FileUtils::UnHideDirectoryAtPath(path);
    // A folder that is gone is not made here; getOVFFolderLocation creates it when it is asked
    // for.
    if (!FileUtils::PathExists(path)) {
      continue;
    }
    if (cloudId != active) {
      fsui.setCustomFolderIconAsOffline(path);
    }
    // Goes out only when the stored value is not "no"; onSignOut sets it to "yes", so the favorite
    // returns at the next sign-in.
    fsui.createFavorite(path, cloudId);
  }

  dataManager->setCurrentLoggedInUserIDInGlobalDataTable();

  // Comes last because the dialog empties the failure list, which the store update above still
  // needed. The empty id matches no listed cloud, so the active cloud is shown if it failed, else
  // the first failed one.
  if (!getCloudListWithMoveFailure().empty()) {
    handleFailureInMoveOpr(std::string());
  }
  return true;
}

// Compares the recorded last user with the current one. When A signed in last and B signs in now,
// A's favorites are reset and the result is true; when A returns, or no last user is recorded,
// nothing changes and the result is false.
bool FolderManager::isUserFavoriteRestoreRequired() {
  std::string lastUserId;
  if (dataManager == nullptr || !dataManager->getActiveUserIDFromGlobalDataTable(lastUserId) ||
      lastUserId.empty()) {
    kFolders.info(
        "Ignore the resetting of favorites as we are updating from GM to tindle therefore we can't have "
        "lastloggedinuserid");
    return false;
  }
  std::string currentUserId;
  {
    // Only the id is copied under the lock, so the store calls run without holding it.
    std::lock_guard<std::mutex> guard(stateMutex);
    currentUserId = profile.userId;
  }
  if (lastUserId == currentUserId) {
    kFolders.info("Ignore the creation of favorites as the same user has been signedIn again");
    return false;
  }
  dataManager->resetFavoriteValForAUserID(lastUserId);
  return true;
}

bool FolderManager::onSignOut(const std::map<std::string, std::string>& clouds) {
  if (dataManager == nullptr) {
    return false;
  }
  for (const auto& cloud : clouds) {
    std::string path;
    // A cloud without a stored folder is skipped and does not make the sign-out fail.
    if (!dataManager->getCurrentUserSyncFolderLocationForCloudID(cloud.first, path)) {
      continue;
    }
    FileUtils::HideDirectoryAtPath(path);
    // Passing true marks the favorite for re-creation; otherwise the stored "no" would keep the
    // next sign-in from requesting it.
    fsui.destroyFavorite(path, cloud.first, true);
  }
  return true;
}

// Returns a copy, so a caller can walk it while another thread changes the list.
std::map<std::string, std::string> FolderManager::getCloudListWithMoveFailure() {
  std::lock_guard<std::mutex> guard(stateMutex);
  return cloudsWithMoveFailure;
}

void FolderManager::cleanUpClouldListWithMoveFailure() {
  std::lock_guard<std::mutex> guard(stateMutex);
  cloudsWithMoveFailure.clear();
}

void FolderManager::addMoveFailure(const std::string& cloudId, const std::string& target) {
  std::lock_guard<std::mutex> guard(stateMutex);
  // A cloud that is already listed keeps its first target, since emplace does not overwrite.
  cloudsWithMoveFailure.emplace(cloudId, target);
}

bool FolderManager::renameExistingOVFFolder(const std::string& path) {
  return dataManager != nullptr && dataManager->renameExistingFolderLocationForFolderPath(path, true);
}

void FolderManager::disableSignOutAndQuit() {
  // Without a container client this does nothing, so moves also work before one is set.
  if (containerClient != nullptr) {
    containerClient->disableSignOut();
    containerClient->disableQuit();
  }
}

void FolderManager::enableSignOutAndQuit() {
  if (containerClient != nullptr) {
    containerClient->enableSignOut();
    containerClient->enableQuit();
  }
}

bool FolderManager::setCustomFolderIconAsOnline(const std::string& path) {
  return fsui.setCustomFolderIconAsOnline(path);
}

bool FolderManager::setCustomFolderIconAsOffline(const std::string& path) {
  return fsui.setCustomFolderIconAsOffline(path);
}

bool FolderManager::destroyCustomFolderIcon(const std::string& path) {
  return fsui.destroyCustomFolderIcon(path);
}

std::string FolderManager::targetParentForCloud(const std::string& cloudId) {
  std::string custom;
  // An empty stored path counts as no choice and falls back to the home folder, so the folder is
  // not aimed at an empty parent.
  if (dataManager != nullptr && dataManager->getCurrentUserCustomFolderPathForCloudID(cloudId, custom) &&
      !custom.empty()) {
    return custom;
  }
  return sync_folders::HomeFolder();
}
