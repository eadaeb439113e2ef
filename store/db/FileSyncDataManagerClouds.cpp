// Bringing the current user's cloud records and folders in line with the
// cloud list, and moving the public cloud to the engine's bucket.
#include <map>
#include <string>

#include "store/db/FileSyncDataManager.h"
#include "store/db/StoreLog.h"
#include "store/folders/FileSyncUtils.h"
#include "utils/files/FileUtils.h"

using YarrowUtils::FileUtils;

namespace {

constexpr const char* kBucketStartEvent = "VOVC_USER_UPDATE_BUCKET_START";
constexpr const char* kBucketSuccessEvent = "VOVC_USER_UPDATE_BUCKET_SUCCESS";

// `parent` + "/" + `name`, as AppendPath joins them.
std::string Join(std::string parent, const std::string& name) {
  FileUtils::AppendPath(parent, name);
  return parent;
}

std::string ParentOf(std::string path) {
  FileUtils::GetParentDirectory(path);
  return path;
}

// The console user's home folder + "/Orvane Files"; empty when the home
// cannot be looked up.
std::string HomeSyncFolder() {
  std::string home;
  if (!FileUtils::GetDirectoryPath(FileUtils::kPathUserHome, home) || home.empty()) {
    return std::string();
  }
  return Join(home, FileSyncUtils::kFolderBaseName);
}

}  // namespace

bool FileSyncDataManager::updateCurrentUserCloudsData(const std::map<std::string, std::string>& clouds) {
  store_log::Write(AppletLog::kInfo, "Inside updateCurrentUserCloudsData");
  const bool knownUser = isCurrentUserDataExists();
  if (clouds.empty()) {
    return true;
  }
  const VantrelUserProfileData current = getCurrentLoggedInUser();
  for (const auto& [cloudId, cloudName] : clouds) {
    std::string storedPath, storedName;
    if (!knownUser) {
      std::string path;
      if (!addNewRecordinFoldersTable(cloudId, cloudName, path, "off")) {
        return false;
      }
      addNewRecordInUsersTable();
      std::string custom;
      if (getCurrentUserCustomFolderPathForCloudIDAndUserID(cloudId, current.authId, custom)) {
        addNewRecordInCustomFolderLocationsTableForCurrentUser(cloudId, custom);
      }
      continue;
    }
    if (!getCloudNameAndFolderPathForCloudIDAndCurrentUser(cloudId, storedPath, storedName)) {
      std::string path;
      if (!addNewRecordinFoldersTable(cloudId, cloudName, path, "off")) {
        return false;
      }
      continue;
    }
    std::string expected = Join(ParentOf(storedPath), FileSyncUtils::folderNameForCloud(cloudId, storedName));
    if (expected != storedPath && !renameExistingFolderLocationForFolderPath(expected, true)) {
      return false;
    }
    if (cloudId != kPublicCloudId && cloudName != storedName) {
      setCloudNameForCloudIdAndCurrentUser(cloudId, cloudName);
      expected = Join(ParentOf(expected), FileSyncUtils::folderNameForCloud(cloudId, cloudName));
    } else if (expected == storedPath) {
      continue;
    }
    if (!FileSyncUtils::itemExists(storedPath)) {
      setCurrentUserSyncFolderLocationForCloudID(cloudId, expected);
      continue;
    }
    std::string finalPath;
    if (!FileSyncUtils::RenamePathToPathUtils(storedPath, expected, finalPath, true)) {
      store_log::Write(AppletLog::kWarning, "Unable to rename user Orvane folder name for cloudID : %s",
                       cloudId.c_str());
      return false;
    }
    setCurrentUserSyncFolderLocationForCloudID(cloudId, finalPath);
  }
  return true;
}

bool FileSyncDataManager::updateBucketIdForCurrentUser(const std::string& engineBucketId) {
  store_log::Write(AppletLog::kInfo, "Inside updateBucketIdForCurrentUser %s", engineBucketId.c_str());
  std::string currentBucket;
  if (!getCurrentUserBucketIdFromCloudId(kPublicCloudId, currentBucket)) {
    return true;
  }
  const VantrelUserProfileData current = getCurrentLoggedInUser();
  std::string newBucket;
  if (engineBucketId.empty()) {
    newBucket = current.userId + "_" + kPublicCloudId;
    store_log::Write(AppletLog::kWarning, "Generated bucketid:%s", newBucket.c_str());
    mServices.sendFileSyncIngestEvent("log", "ovd_generated_bucketid", newBucket);
  } else {
    newBucket = engineBucketId + "_" + kPublicCloudId;
  }

  std::string folder;
  if (currentBucket == "x" && !getPathForBucketId(newBucket, folder)) {
    if (!setBucketIdForUserIdAndCloudID(current.userId, kPublicCloudId, newBucket)) {
      store_log::Write(AppletLog::kWarning, "Unable to update bucketId -[%s] for user: %s", newBucket.c_str(),
                       current.userId.c_str());
      return false;
    }
    std::string home = HomeSyncFolder();
    if (!home.empty()) {
      addNewRecordInBucketTable(newBucket, home);
    }
    return true;
  }
  if (engineBucketId.empty() || newBucket == currentBucket) {
    return true;
  }

  Analytics::RQXEvent event;
  event.eventCode = kBucketStartEvent;
  mServices.sendAnalyticsEvent(event);

  std::string target;
  bool placed = false;
  if (getPathForBucketId(newBucket, folder)) {
    std::string base;
    if (getCurrentUserCustomFolderPathForCloudID(kPublicCloudId, base)) {
      target = Join(base, FileSyncUtils::kFolderBaseName);
    } else {
      target = HomeSyncFolder();
    }
    placed = folder == target;
  } else {
    folder.clear();
    std::string existing;
    target = getExistingFolderPathForCurrentUser(existing)
                 ? Join(ParentOf(existing), FileSyncUtils::kFolderBaseName)
                 : HomeSyncFolder();
  }
  if (target.empty()) {
    return false;  // no home folder to place the bucket's folder in
  }

  if (!placed) {
    if (!renameExistingFolderLocationForFolderPath(target, false)) {
      store_log::Write(AppletLog::kWarning, "Unable to rename existing Orvane folder for path %s",
                       target.c_str());
      return false;
    }
    if (!folder.empty() && FileSyncUtils::itemExists(folder)) {
      std::string finalPath;
      if (!FileSyncUtils::RenamePathToPathUtils(folder, target, finalPath, true)) {
        store_log::Write(AppletLog::kWarning, "Unable to rename user Orvane folder : %s", folder.c_str());
        return false;
      }
      if (!setPathForBucketId(newBucket, finalPath)) {
        store_log::Write(AppletLog::kWarning, "Unable to set path for bucketId : %s", newBucket.c_str());
        return false;
      }
    } else if (!addNewRecordInBucketTable(newBucket, target)) {
      store_log::Write(AppletLog::kWarning, "Unable to add new record for bucketId : %s", newBucket.c_str());
      return false;
    }
  }

  if (!setBucketIdForUserIdAndCloudID(current.userId, kPublicCloudId, newBucket)) {
    store_log::Write(AppletLog::kWarning, "Unable to update bucketId -[%s] for user: %s", newBucket.c_str(),
                     current.userId.c_str());
    return false;
  }
  event.eventCode = kBucketSuccessEvent;
  mServices.sendAnalyticsEvent(event);
  return true;
}
