// Freeing a sync-folder location and recording a cloud with its folder for
// the current user.
#include <string>

#include "store/db/FileSyncDataManager.h"
#include "store/db/StoreLog.h"
#include "store/folders/FileSyncUtils.h"
#include "utils/files/FileUtils.h"
#include "utils/files/PathComponent.h"
#include "utils/validation/SHA256Validator.h"

using YarrowUtils::AutoAcquireCriticalSection;
using YarrowUtils::FileUtils;

namespace {

constexpr const char* kPublicBucketPlaceholder = "x";
// A path, its separator and a terminating zero fit in this many bytes.
constexpr std::size_t kMaxPathBytes = 1024;

bool TooLong(const std::string& parent, const std::string& component) {
  return parent.size() + component.size() + 2 > kMaxPathBytes;
}

// Splits at the last "/": the parent before it, the name after it; a path
// without "/" is both.
void SplitPath(const std::string& path, std::string& parent, std::string& name) {
  std::string::size_type slash = path.find_last_of('/');
  if (slash == std::string::npos) {
    parent = path;
    name = path;
    return;
  }
  parent = path.substr(0, slash);
  name = path.substr(slash + 1);
}

}  // namespace

std::string FileSyncDataManager::movedAsidePath(const std::string& parent, const std::string& name,
                                                const std::string& email, const std::string& bucketId) {
  std::string digest;
  std::string component;
  if (YarrowUtils::SHA256Validator::HexDigestOfText(bucketId, digest)) {
    store_log::Write(AppletLog::kInfo, "Using bucket hash %s for bucket id %s", digest.c_str(),
                     bucketId.c_str());
    component = YarrowUtils::SanitizedPathComponent(name + " " + email + " " + digest);
    if (TooLong(parent, component)) {
      store_log::Write(AppletLog::kInfo, "MAX PATH is exceeded while using both email_id and bucket_hash");
      component = YarrowUtils::SanitizedPathComponent(name + " " + digest);
      if (TooLong(parent, component)) {
        store_log::Write(AppletLog::kInfo, "MAX PATH is exceeded while using bucket_hash");
        component = YarrowUtils::SanitizedPathComponent(name + " " + email);
      }
    }
  } else {
    store_log::Write(AppletLog::kInfo, "bucket hash not generated, using email id");
    component = YarrowUtils::SanitizedPathComponent(name + " " + email);
  }
  return parent + "/" + component;
}

bool FileSyncDataManager::renameExistingFolderLocationForFolderPath(const std::string& path,
                                                                    bool checkCurrentUser) {
  store_log::Write(AppletLog::kInfo, "Inside renameExistingFolderLocationForFolderPath");
  std::string bucketId;
  if (!getBucketIdForPath(path, bucketId)) {
    // A location the store does not know is free when nothing stands there.
    // A store that could not be read tells nothing: not free.
    return lastReadFoundNothing() && !FileSyncUtils::itemExists(path);
  }
  std::string ownerCloud, email, accountType, owner;
  if (!getUserDataForSyncFolderLocation(path, ownerCloud, email, accountType, owner)) {
    return false;
  }
  std::string parent, name;
  SplitPath(path, parent, name);

  std::string target;
  const VantrelUserProfileData current = getCurrentLoggedInUser();
  if (checkCurrentUser && owner == current.userId) {
    // The current user's own folder takes its proper name, decided by the
    // cloud id; a private cloud without a stored name has none, and its
    // folder is moved aside like any other.
    std::string cloudName;
    if (ownerCloud == kPublicCloudId || getCloudNameForCloudIdAndCurrentUser(ownerCloud, cloudName)) {
      std::string proper = FileSyncUtils::folderNameForCloud(ownerCloud, cloudName);
      if (proper == name) {
        return true;
      }
      target = parent + "/" + proper;
    }
  }
  if (target.empty()) {
    target = movedAsidePath(parent, name, email, bucketId);
  }
  store_log::Write(AppletLog::kDetail, "Renaming folder: %s to %s", path.c_str(), target.c_str());

  if (!FileSyncUtils::itemExists(path)) {
    store_log::Write(AppletLog::kInfo, "Source folder not present so creating it at location : %s",
                     path.c_str());
    if (!FileUtils::CreateDirectoryAtPath(path, false)) {
      store_log::Write(AppletLog::kWarning, "Not able to create source folder at location : %s",
                       path.c_str());
      return setPathForBucketId(bucketId, target);
    }
    FileUtils::SetMode(path, 0700);
    FileUtils::HideDirectoryAtPath(path);
  }
  std::string finalPath;
  if (!FileSyncUtils::RenamePathToPathUtils(path, target, finalPath, true)) {
    store_log::Write(AppletLog::kWarning, "Unable to rename existing folder : %s to %s", path.c_str(),
                     target.c_str());
    return false;
  }
  return setPathForBucketId(bucketId, finalPath);
}

bool FileSyncDataManager::addNewRecordinFoldersTable(const std::string& cloudId, const std::string& cloudName,
                                                     std::string& path, const std::string& syncStatus) {
  const VantrelUserProfileData current = getCurrentLoggedInUser();
  {
    AutoAcquireCriticalSection hold(mStoreLock);
    if (!isOpen() || cloudId.empty()) {
      return false;
    }
  }
  const bool isPublic = cloudId == kPublicCloudId;
  const std::string bucketId =
      isPublic ? std::string(kPublicBucketPlaceholder) : current.userId + "_" + cloudId;

  if (path.empty()) {
    std::string parent;
    if (getExistingFolderPathForCurrentUser(parent)) {
      FileUtils::GetParentDirectory(parent);
    } else if (!FileUtils::GetDirectoryPath(FileUtils::kPathUserHome, parent) || parent.empty()) {
      return false;  // no folder to build the default location on
    }
    FileUtils::AppendPath(parent, FileSyncUtils::folderNameForCloud(cloudId, cloudName));
    path = parent;
  }

  if (!renameExistingFolderLocationForFolderPath(path, true)) {
    bool freed = false;
    if (isUserExistsForPath(path)) {
      freed = renameExistingFolderLocationForFolderPath(path, true);
    } else {
      // Nothing standing there needs archiving: only the stale record goes.
      freed = !FileSyncUtils::itemExists(path) || FileSyncUtils::tryRenamingExistingOVFolderForceFully(path);
      deleteARecordFromFolderTableForPath(path);
    }
    if (!freed) {
      return false;
    }
  }

  AutoAcquireCriticalSection hold(mStoreLock);
  if (!isOpen()) {
    return false;
  }
  return runWrite(
      [&] {
        SqliteColumnMap columns{{"cloud_id", cloudId},
                                {"user_id", current.userId},
                                {"bucket_id", bucketId},
                                {"cloud_name", cloudName},
                                {"sync_status", syncStatus}};
        if (!mDbWrapper->insertOrReplaceQuery(columns, "user_bucket_mapping")) {
          store_log::Write(AppletLog::kWarning,
                           "Not able to add record in folder table. Error code : %d, and Error msg : %s",
                           mDbWrapper->getErrCode(), store_log::ErrorText(*mDbWrapper).c_str());
          return false;
        }
        // The public cloud's folder is recorded under its real bucket id
        // once the engine reports it.
        if (!isPublic) {
          store_log::Write(AppletLog::kInfo, "Inside addNewRecordInBucketTable");
          return insertBucketRecord(bucketId, path);
        }
        return true;
      },
      [] {});
}
