// Moving the sync folders into their parent folders: deciding which clouds
// must move, and the move itself.
#include <string>
#include <vector>

#include "store/db/FileSyncDataManager.h"
#include "store/folders/FileSyncUtils.h"
#include "sync/folders/FolderManager.h"
#include "sync/folders/FolderManagerLog.h"
#include "sync/folders/SyncFolderPaths.h"

using FolderManagerLog::kFolders;
using sync_folders::IsSameFolder;
using sync_folders::JoinPath;
using sync_folders::NormalisedPath;
using sync_folders::ParentOf;

namespace {

// The name of the cloud's folder: decided by its id for the public cloud,
// by its name for the others; "" for a private cloud without a name. One
// safe path component.
std::string FolderNameOfCloud(const std::string& cloudId, const std::string& cloudName) {
  if (cloudId != FileSyncDataManager::kPublicCloudId && cloudName.empty()) {
    return std::string();
  }
  return FileSyncUtils::folderNameForCloud(cloudId, cloudName);
}

}  // namespace

bool FolderManager::isMoveOprPendingForCurrentUserHelper(const std::string& cloudId,
                                                         const std::string& parent) {
  std::string location;
  if (dataManager == nullptr || !dataManager->getCurrentUserSyncFolderLocationForCloudID(cloudId, location)) {
    return false;
  }
  return !IsSameFolder(ParentOf(location), parent);
}

bool FolderManager::isMoveOprPendingForCurrentUser(const std::list<std::string>& cloudIds,
                                                   FolderMoveList& moves) {
  moves.clear();
  for (const std::string& cloudId : cloudIds) {
    const std::string target = targetParentForCloud(cloudId);
    if (target.empty() || !isMoveOprPendingForCurrentUserHelper(cloudId, target)) {
      continue;
    }
    std::string current;
    dataManager->getCurrentUserSyncFolderLocationForCloudID(cloudId, current);
    if (FileSyncUtils::itemExists(current) && !moves.empty()) {
      moves.emplace_front(cloudId, target);
    } else {
      moves.emplace_back(cloudId, target);
    }
  }
  return !moves.empty();
}

void FolderManager::storeParentForCloud(const std::string& cloudId, const std::string& parent,
                                        const std::string& home) {
  if (IsSameFolder(parent, home)) {
    dataManager->deleteARecordFromCustomFolderLocationsTableForCurrentUser(cloudId);
  } else {
    dataManager->addNewRecordInCustomFolderLocationsTableForCurrentUser(cloudId, parent);
  }
}

bool FolderManager::storeUserTargets(FolderMoveList& moves, const std::string& home) {
  for (auto entry = moves.begin(); entry != moves.end();) {
    const std::string& cloudId = entry->first;
    entry->second = NormalisedPath(entry->second);
    const std::string& target = entry->second;
    if (IsSameFolder(target, home)) {
      // The result does not matter: without a record the cloud's place is
      // the home folder either way.
      dataManager->deleteARecordFromCustomFolderLocationsTableForCurrentUser(cloudId);
    } else if (!dataManager->addNewRecordInCustomFolderLocationsTableForCurrentUser(cloudId, target)) {
      addMoveFailure(cloudId, target);
      return false;
    }
    if (!isMoveOprPendingForCurrentUserHelper(cloudId, target)) {
      kFolders.info("OVF folder for cloudID: %s already existing at path: %s ", cloudId.c_str(),
                    target.c_str());
      entry = moves.erase(entry);
    } else {
      ++entry;
    }
  }
  return true;
}

void FolderManager::dropSettledMoves(FolderMoveList& moves) {
  for (auto entry = moves.begin(); entry != moves.end();) {
    const std::string& cloudId = entry->first;
    if (!IsSameFolder(entry->second, targetParentForCloud(cloudId)) ||
        !isMoveOprPendingForCurrentUserHelper(cloudId, entry->second)) {
      kFolders.info("Sync folder of cloudID: %s no longer has to move to %s", cloudId.c_str(),
                    entry->second.c_str());
      entry = moves.erase(entry);
    } else {
      entry->second = NormalisedPath(entry->second);
      ++entry;
    }
  }
}

bool FolderManager::clearPlaceForFolder(const std::string& newPath) {
  if (!FileSyncUtils::itemExists(newPath)) {
    return true;
  }
  if (!dataManager->renameExistingFolderLocationForFolderPath(newPath, true) &&
      !dataManager->isUserExistsForPath(newPath)) {
    FileSyncUtils::tryRenamingExistingOVFolderForceFully(newPath);
  }
  // Whatever still stands there is never merged with the moving folder.
  return !FileSyncUtils::itemExists(newPath);
}

bool FolderManager::moveOneFolder(const std::string& cloudId, const std::string& target,
                                  const std::string& home, bool resultSoFar,
                                  std::vector<MovedFolder>& moved) {
  std::string currentPath, cloudName;
  if (!dataManager->getCloudNameAndFolderPathForCloudIDAndCurrentUser(cloudId, currentPath, cloudName)) {
    // Nothing stored to move: not a failure.
    return true;
  }
  const std::string folderName = FolderNameOfCloud(cloudId, cloudName);
  const std::string newPath = JoinPath(target, folderName);
  bool renamed = false;
  bool done = false;
  bool cleanUpFailed = false;
  if (!folderName.empty() && !target.empty() && clearPlaceForFolder(newPath)) {
    renamed = FileSyncUtils::RenameCurrentDirectoryToDirectory(currentPath, newPath, cleanUpFailed, true);
    // A folder that was already gone counts as moved: it is made again at
    // its new place when the job needs it.
    done = renamed || (resultSoFar && !FileSyncUtils::itemExists(currentPath));
  }
  if (done && !dataManager->setCurrentUserSyncFolderLocationForCloudID(cloudId, newPath)) {
    // The store still names the old place: the folder goes back there, so
    // that the job does not find an empty folder in its stead.
    kFolders.warning("Unable to record the new location %s of cloudID: %s", newPath.c_str(), cloudId.c_str());
    bool ignored = false;
    if (renamed && !FileSyncUtils::RenameCurrentDirectoryToDirectory(newPath, currentPath, ignored, true)) {
      kFolders.error("Unable to move the sync folder back from %s to %s", newPath.c_str(),
                     currentPath.c_str());
    }
    done = false;
  }
  if (!done) {
    addMoveFailure(cloudId, target);
    kFolders.warning("Unable to move folder - %s for CloudID - %s", currentPath.c_str(), cloudId.c_str());
    return false;
  }

  services.setSyncFolderLocationForCloudId(cloudId, newPath);
  storeParentForCloud(cloudId, ParentOf(newPath), home);
  kFolders.info("Successfully moved sync folder from %s to %s ", currentPath.c_str(), target.c_str());
  moved.push_back({cloudId, currentPath, newPath, cleanUpFailed});
  return true;
}

bool FolderManager::onOVFFolderMoveOpr(FolderMoveList& moves, bool requestedByUser) {
  disableSignOutAndQuit();
  if (dataManager == nullptr) {
    cleanUpClouldListWithMoveFailure();
    kFolders.error("No local store to move the sync folders with");
    enableSignOutAndQuit();
    return false;
  }
  const std::string home = sync_folders::HomeFolder();

  bool result = true;
  std::vector<MovedFolder> moved;
  {
    // Only the decision and the renames pass the gate; the sends below wait
    // until it is left.
    FolderMoveGate::Passage passage(gate);
    cleanUpClouldListWithMoveFailure();
    if (!passage.entered()) {
      kFolders.warning("Another sync-folder move did not end within %d s; this move fails",
                       static_cast<int>(FolderMoveGate::kEnterWait.count()));
      for (const auto& [cloudId, target] : moves) addMoveFailure(cloudId, target);
      result = false;
    } else {
      if (requestedByUser) {
        result = storeUserTargets(moves, home);
      } else {
        dropSettledMoves(moves);
      }
    }
    if (passage.entered() && result) {
      for (const auto& [cloudId, target] : moves) {
        if (!moveOneFolder(cloudId, target, home, result, moved)) {
          result = false;
        }
      }
    }
  }
  for (const MovedFolder& folder : moved) {
    fsui.destroyFavorite(folder.from, folder.cloudId, true);
    fsui.createFavorite(folder.to, folder.cloudId);
    if (folder.cleanUpFailed) {
      services.showCleanUpFailedDialogAfterMove(folder.from);
    }
  }
  enableSignOutAndQuit();
  return result;
}
