// Accessors for folders, buckets, users, favorites, custom folder locations
// and the global data, and the store's text operations.
#include <string>
#include <vector>

#include "store/db/FileSyncDataManager.h"
#include "store/db/StoreLog.h"
#include "store/sqlite/SqliteWriteTransaction.h"

using YarrowUtils::AutoAcquireCriticalSection;

namespace {

constexpr const char* kCloudTable = "user_bucket_mapping";
constexpr const char* kFolderTable = "folders";
constexpr const char* kUserTable = "users";
constexpr const char* kCustomTable = "custom_folder_locations";

constexpr const char* kFolderOfUserQuery =
    "SELECT path FROM folders WHERE bucket_id = (SELECT bucket_id FROM user_bucket_mapping WHERE user_id = "
    "?)";
constexpr const char* kCustomFolderQuery =
    "SELECT path FROM custom_folder_locations WHERE cloud_id = ? AND user_id = ?";
constexpr const char* kSetActiveUser = "UPDATE global_data SET value = ? WHERE key = 'active_userID'";
constexpr const char* kActiveUserQuery = "SELECT value FROM global_data WHERE key ='active_userID'";

// The wrapper's code for a select that found no row.
constexpr int kNoRowCode = -1;

}  // namespace

bool FileSyncDataManager::getExistingFolderPathForCurrentUser(std::string& path) {
  AutoAcquireCriticalSection hold(mStoreLock);
  SqliteValueList values;
  if (!isOpen() || !queryValues(kFolderOfUserQuery, {mCurrentUser.userId}, values) || values.empty()) {
    return false;
  }
  path = values.front();
  return true;
}

bool FileSyncDataManager::getBucketIdForPath(const std::string& path, std::string& bucketId) {
  store_log::Write(AppletLog::kInfo, "Inside getBucketIdForPath");
  AutoAcquireCriticalSection hold(mStoreLock);
  return isOpen() && selectOrLog("bucket_id", {{"path", path}}, kFolderTable,
                                 "Not able to get the Bucket Id from local db for key (%s). Error msg - %s",
                                 path, true, bucketId);
}

bool FileSyncDataManager::getPathForBucketId(const std::string& bucketId, std::string& path) {
  store_log::Write(AppletLog::kInfo, "Inside getPathForBucketId");
  AutoAcquireCriticalSection hold(mStoreLock);
  return isOpen() && selectOrLog("path", {{"bucket_id", bucketId}}, kFolderTable,
                                 "Not able to get the path from local db for key (%s). Error msg - %s",
                                 bucketId, true, path);
}

bool FileSyncDataManager::addNewRecordInBucketTable(const std::string& bucketId, const std::string& path) {
  store_log::Write(AppletLog::kInfo, "Inside addNewRecordInBucketTable");
  AutoAcquireCriticalSection hold(mStoreLock);
  return isOpen() && runWrite([&] { return insertBucketRecord(bucketId, path); }, [] {});
}

bool FileSyncDataManager::insertBucketRecord(const std::string& bucketId, const std::string& path) {
  if (mDbWrapper->insertOrReplaceQuery(SqliteColumnMap{{"bucket_id", bucketId}, {"path", path}},
                                       kFolderTable)) {
    return true;
  }
  store_log::Write(AppletLog::kWarning,
                   "Not able to add record in bucket table. Error code : %d, and Error msg : %s",
                   mDbWrapper->getErrCode(), store_log::ErrorText(*mDbWrapper).c_str());
  return false;
}

bool FileSyncDataManager::lastReadFoundNothing() {
  AutoAcquireCriticalSection hold(mStoreLock);
  if (!isOpen()) {
    return false;
  }
  int code = mDbWrapper->getErrCode();
  return code == kNoRowCode || code == 0;
}

bool FileSyncDataManager::setPathForBucketId(const std::string& bucketId, const std::string& path) {
  store_log::Write(AppletLog::kInfo, "Inside setPathForBucketId");
  AutoAcquireCriticalSection hold(mStoreLock);
  return isOpen() &&
         updateOrLog({{"path", path}}, {{"bucket_id", bucketId}}, kFolderTable,
                     "Not able to set the sync folder location for bucket id in local db. Error code - %d, "
                     "and Error msg - %s");
}

bool FileSyncDataManager::deleteARecordFromFolderTableForPath(const std::string& path) {
  AutoAcquireCriticalSection hold(mStoreLock);
  if (!isOpen()) {
    return false;
  }
  std::string bucketId;
  if (!getBucketIdForPath(path, bucketId)) {
    // No row, or a NULL bucket: nothing to delete. Any other failure (a busy
    // or damaged file) is not "done".
    if (!lastReadFoundNothing()) {
      return false;
    }
  } else {
    bool deleted = runWrite(
        [&] {
          if (!mDbWrapper->deleteRecordquery({{"bucket_id", bucketId}}, kCloudTable, " = ")) {
            store_log::Write(AppletLog::kInfo,
                             "Unable to delete record from user_bucket_mapping table for path - %s",
                             path.c_str());
            return false;
          }
          if (!mDbWrapper->deleteRecordquery({{"bucket_id", bucketId}}, kFolderTable, " = ")) {
            store_log::Write(AppletLog::kInfo, "Unable to delete record from folder table for path - %s",
                             path.c_str());
            return false;
          }
          return true;
        },
        [] {});
    if (!deleted) {
      return false;
    }
  }
  mDbWrapper->queryNoReturn("VACUUM");
  return true;
}

bool FileSyncDataManager::deleteRecordFromFolderTableForBucketId(const std::string& bucketId) {
  store_log::Write(AppletLog::kInfo, "Inside deleteRecordFromFolderTableForBucketId");
  AutoAcquireCriticalSection hold(mStoreLock);
  if (!isOpen()) {
    return false;
  }
  bool deleted = runWrite(
      [&] {
        return mDbWrapper->deleteRecordquery({{"bucket_id", bucketId}}, kCloudTable, " = ");
      },
      [&] {
        store_log::Write(AppletLog::kInfo, "Unable to delete record for BucketId - %s", bucketId.c_str());
      });
  if (deleted) {
    mDbWrapper->queryNoReturn("VACUUM");
  }
  return deleted;
}

bool FileSyncDataManager::setCloudNameForCloudIdAndCurrentUser(const std::string& cloudId,
                                                               const std::string& cloudName) {
  AutoAcquireCriticalSection hold(mStoreLock);
  return isOpen() &&
         updateOrLog({{"cloud_name", cloudName}}, {{"user_id", mCurrentUser.userId}, {"cloud_id", cloudId}},
                     kCloudTable,
                     "Not able to insert cloudName in local db. Error code - %d, and Error msg - %s");
}

bool FileSyncDataManager::setBucketIdForUserIdAndCloudID(const std::string& userId,
                                                         const std::string& cloudId,
                                                         const std::string& bucketId) {
  store_log::Write(AppletLog::kInfo, "Inside setBucketIdForUserIdAndCloudID");
  AutoAcquireCriticalSection hold(mStoreLock);
  return isOpen() &&
         updateOrLog({{"bucket_id", bucketId}}, {{"user_id", userId}, {"cloud_id", cloudId}}, kCloudTable,
                     "Not able to set the bucket id for requested user in local db. Error code - %d, and "
                     "Error msg - %s");
}

bool FileSyncDataManager::getCurrentUserBucketIdFromCloudId(const std::string& cloudId,
                                                            std::string& bucketId) {
  AutoAcquireCriticalSection hold(mStoreLock);
  return isOpen() && getBucketIdForUserIdAndCloudID(mCurrentUser.userId, cloudId, bucketId);
}

bool FileSyncDataManager::setCurrentUserFavoriteForCloudID(const std::string& cloudId,
                                                           const std::string& favorite) {
  AutoAcquireCriticalSection hold(mStoreLock);
  if (!isOpen()) {
    return false;
  }
  return runWrite(
      [&] {
        return mDbWrapper->updateQueryWithEqualPredicate(
            {{"favorite", favorite}}, {{"user_id", mCurrentUser.userId}, {"cloud_id", cloudId}}, kCloudTable,
            " = ");
      },
      [&] {
        store_log::Write(
            AppletLog::kWarning,
            "Not able to update favorite in local db for cloudID = %s. Error code - %d, and Error msg - "
            "%s",
            cloudId.c_str(), mDbWrapper->getErrCode(), store_log::ErrorText(*mDbWrapper).c_str());
      });
}

bool FileSyncDataManager::getCurrentUserFavoriteForCloudID(const std::string& cloudId,
                                                           std::string& favorite) {
  AutoAcquireCriticalSection hold(mStoreLock);
  return isOpen() &&
         selectOrLog("favorite", {{"user_id", mCurrentUser.userId}, {"cloud_id", cloudId}}, kCloudTable,
                     "Not able to get the favorite from local db for cloudID (%s). Error msg - %s", cloudId,
                     false, favorite);
}

bool FileSyncDataManager::resetFavoriteValForAUserID(const std::string& /*userId*/) {
  AutoAcquireCriticalSection hold(mStoreLock);
  if (!isOpen()) {
    return false;
  }
  runWrite(
      [&] {
        return mDbWrapper->updateQueryWithEqualPredicate(
            {{"favorite", "yes"}}, {{"user_id", mCurrentUser.userId}}, kCloudTable, " = ");
      },
      [] {});
  return true;
}

bool FileSyncDataManager::setSyncStatusForExistingClouds(const std::string& syncStatus) {
  AutoAcquireCriticalSection hold(mStoreLock);
  return isOpen() &&
         updateOrLog({{"sync_status", syncStatus}}, {{"user_id", mCurrentUser.userId}}, kCloudTable,
                     "Not able to update sync status in local db. Error code - %d, and Error msg - %s");
}

bool FileSyncDataManager::addNewRecordInUsersTable() {
  AutoAcquireCriticalSection hold(mStoreLock);
  if (!isOpen()) {
    return false;
  }
  SqliteColumnMap columns{{"user_id", mCurrentUser.userId},
                          {"user_email", mCurrentUser.email},
                          {"user_account_type", mCurrentUser.accountType}};
  return runWrite([&] { return mDbWrapper->insertOrReplaceQuery(columns, kUserTable); },
                  [&] {
                    store_log::Write(
                        AppletLog::kWarning,
                        "Not able to add record in Users table. Error code : %d, and Error msg : %s",
                        mDbWrapper->getErrCode(), store_log::ErrorText(*mDbWrapper).c_str());
                  });
}

bool FileSyncDataManager::addNewRecordInCustomFolderLocationsTableForCurrentUser(const std::string& cloudId,
                                                                                 const std::string& path) {
  AutoAcquireCriticalSection hold(mStoreLock);
  if (!isOpen()) {
    return false;
  }
  // The helper joins this transaction and logs its own failures.
  return runWrite(
      [&] { return addNewRecordInCustomFolderLocationsTableHelper(cloudId, mCurrentUser.userId, path); },
      [] {});
}

bool FileSyncDataManager::addNewRecordInCustomFolderLocationsTableHelper(const std::string& cloudId,
                                                                         const std::string& userId,
                                                                         const std::string& path) {
  if (cloudId.empty() || userId.empty() || path.empty()) {
    store_log::Write(
        AppletLog::kWarning,
        "addNewRecordInCustomFolderLocationsTableHelper: Cannot insert empty data in DB. Input cloudID = "
        "%s, userID = %s, syncFolderPath = %s",
        cloudId.c_str(), userId.c_str(), path.c_str());
    return false;
  }
  AutoAcquireCriticalSection hold(mStoreLock);
  if (!isOpen()) {
    return false;
  }
  auto insert = [&] {
    bool inserted = mDbWrapper->insertOrReplaceQuery(
        SqliteColumnMap{{"cloud_id", cloudId}, {"user_id", userId}, {"path", path}}, kCustomTable);
    if (!inserted) {
      store_log::Write(AppletLog::kWarning,
                       "Not able to add record in Custom Folder table. Error code : %d, and Error msg : %s",
                       mDbWrapper->getErrCode(), store_log::ErrorText(*mDbWrapper).c_str());
    }
    return inserted;
  };
  return mDbWrapper->inTransaction() ? insert() : runWrite(insert, [] {});
}

bool FileSyncDataManager::getCurrentUserCustomFolderPathForCloudID(const std::string& cloudId,
                                                                   std::string& path) {
  AutoAcquireCriticalSection hold(mStoreLock);
  return isOpen() && getCurrentUserCustomFolderPathForCloudIDAndUserID(cloudId, mCurrentUser.userId, path);
}

bool FileSyncDataManager::getCurrentUserCustomFolderPathForCloudIDAndUserID(const std::string& cloudId,
                                                                            const std::string& userId,
                                                                            std::string& path) {
  AutoAcquireCriticalSection hold(mStoreLock);
  SqliteValueList values;
  if (!isOpen() || !queryValues(kCustomFolderQuery, {cloudId, userId}, values) || values.empty()) {
    return false;
  }
  path = values.front();
  return true;
}

bool FileSyncDataManager::deleteARecordFromCustomFolderLocationsTableForCurrentUser(
    const std::string& cloudId) {
  AutoAcquireCriticalSection hold(mStoreLock);
  if (!isOpen()) {
    return false;
  }
  bool deleted = runWrite(
      [&] {
        return mDbWrapper->deleteRecordquery({{"cloud_id", cloudId}, {"user_id", mCurrentUser.userId}},
                                             kCustomTable, " = ");
      },
      [&] {
        store_log::Write(AppletLog::kInfo, "Unable to delete record for cloudID - %s", cloudId.c_str());
      });
  if (deleted) {
    mDbWrapper->queryNoReturn("VACUUM");
  }
  return deleted;
}

bool FileSyncDataManager::setCurrentLoggedInUserIDInGlobalDataTable() {
  AutoAcquireCriticalSection hold(mStoreLock);
  if (!isOpen()) {
    return false;
  }
  runWrite([&] { return mDbWrapper->executeWithValues(kSetActiveUser, {mCurrentUser.userId}) == 0; }, [] {});
  return true;
}

bool FileSyncDataManager::removeLoggedInUserIDFromGlobalDataTable() {
  AutoAcquireCriticalSection hold(mStoreLock);
  if (!isOpen()) {
    return false;
  }
  runWrite([&] { return mDbWrapper->executeWithValues(kSetActiveUser, {""}) == 0; }, [] {});
  return true;
}

bool FileSyncDataManager::getActiveUserIDFromGlobalDataTable(std::string& userId) {
  AutoAcquireCriticalSection hold(mStoreLock);
  SqliteValueList values;
  if (!isOpen() || !queryValues(kActiveUserQuery, {}, values) || values.empty()) {
    return false;
  }
  userId = values.front();
  return true;
}

void FileSyncDataManager::replaceStr(std::string& text, const std::string& search,
                                     const std::string& replacement) {
  if (search.empty()) {
    return;
  }
  std::string::size_type position = text.find(search);
  while (position != std::string::npos) {
    text.replace(position, search.size(), replacement);
    position = text.find(search, position + replacement.size());
  }
}

void FileSyncDataManager::escapeSpecialChars(std::string& text) {
  replaceStr(text, "%", "%%");
  replaceStr(text, "'", "''");
}

void FileSyncDataManager::escapeSpecialChars(std::vector<std::string>& texts) {
  for (std::string& text : texts) {
    escapeSpecialChars(text);
  }
}

void FileSyncDataManager::escapeSpecialChars(SqliteColumnMap& columns) {
  for (auto& entry : columns) {
    escapeSpecialChars(entry.second);
  }
}
