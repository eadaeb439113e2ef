// Finding, creating and opening a cloud's sync folder and the items in it.
#include <string>

#include "store/db/FileSyncDataManager.h"
#include "sync/folders/FolderManager.h"
#include "sync/folders/FolderManagerLog.h"
#include "sync/folders/SyncFolderPaths.h"
#include "utils/files/FileUtils.h"

using FolderManagerLog::kFolders;
using YarrowUtils::FileUtils;

namespace {

// Owner read, write and search only.
constexpr int kSyncFolderMode = 0700;

}  // namespace

// `path` is written only once a stored location is found, so a false for an unknown cloud leaves
// the caller's value alone, while a false for a failed creation or mode comes with `path` set.
bool FolderManager::getOVFFolderLocation(const std::string& cloudId, std::string& path) {
  std::string location;
  if (cloudId.empty() || dataManager == nullptr ||
      !dataManager->getCurrentUserSyncFolderLocationForCloudID(cloudId, location)) {
    return false;
  }
  path = location;
  bool exists = FileUtils::PathExists(location);
  // The favorite request has to follow the creation, since createFavorite sends nothing for a path
  // that does not exist.
  if (!exists && FileUtils::CreateDirectoryAtPath(location, false)) {
    exists = true;
    fsui.createFavorite(location, cloudId);
  }
  services.setSyncFolderLocationForCloudId(cloudId, location);
  // The mode is applied to a folder that was already there as well, so permissions loosened
  // meanwhile are narrowed again.
  return exists && FileUtils::SetMode(location, kSyncFolderMode);
}

bool FolderManager::openOVFFolder(const std::string& cloudId) {
  std::string location;
  if (cloudId.empty() || dataManager == nullptr ||
      !dataManager->getCurrentUserSyncFolderLocationForCloudID(cloudId, location)) {
    return false;
  }
  return FileUtils::OpenDirectoryAtPath(location);
}

// Both paths are resolved before they are compared, so ".." and links cannot hide where an item
// really lies: "docs/../../Orvane Files" ends beside the sync folder and is refused. The added "/"
// keeps "docs" from naming a sibling whose name merely starts with the folder's name. `folder` is
// handed back for the caller's own checks.
bool FolderManager::pathInsideSyncFolder(const std::string& cloudId, const std::string& relativePath,
                                         std::string& full, std::string& folder) {
  std::string location;
  if (cloudId.empty() || dataManager == nullptr ||
      !dataManager->getCurrentUserSyncFolderLocationForCloudID(cloudId, location)) {
    return false;
  }
  folder = sync_folders::ResolvedPath(location);
  full = sync_folders::ResolvedPath(location + "/" + relativePath);
  if (!sync_folders::IsWithinFolder(folder, full)) {
    kFolders.warning("Refusing the path %s outside the sync folder of cloudID: %s", relativePath.c_str(),
                     cloudId.c_str());
    return false;
  }
  return true;
}

bool FolderManager::openAPathInOVF(const std::string& cloudId, const std::string& relativePath) {
  std::string full, folder;
  if (!pathInsideSyncFolder(cloudId, relativePath, full, folder)) {
    return false;
  }
  if (FileUtils::OpenDirectoryAtPath(full)) {
    return true;
  }
  // A file, or an item that is gone: show the folder that holds it, as long
  // as that is still the sync folder or inside it.
  const std::string parent = sync_folders::ResolvedPath(sync_folders::ParentOf(full));
  // The check is needed again because the parent can lie outside: when the sync folder itself
  // cannot be opened, its parent is the folder above it, and the result is false.
  return sync_folders::IsWithinFolder(folder, parent) && FileUtils::OpenDirectoryAtPath(parent);
}

bool FolderManager::getFileType(const std::string& cloudId, const std::string& relativePath,
                                bool& isDirectory) {
  std::string full, folder;
  // The order matters: the disk is queried only for a path inside the folder, and a refused path
  // leaves `isDirectory` as the caller set it.
  return pathInsideSyncFolder(cloudId, relativePath, full, folder) &&
         FileUtils::PathExists(full, isDirectory);
}
