// Accessors for bucket ids, sync states, cloud names and folder locations
// by cloud.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "store/db/FileSyncDataManager.h"
#include "store/db/StoreLog.h"
#include "store/folders/FileSyncUtils.h"
#include "utils/files/FileUtils.h"

using YarrowUtils::AutoAcquireCriticalSection;
using YarrowUtils::FileUtils;

namespace {

// A cloud and a user select a bucket id in this table, and the bucket id selects the path in the
// folders table. Most lookups here follow that chain in one direction or the other.
constexpr const char* kCloudTable = "user_bucket_mapping";
constexpr const char* kFolderTable = "folders";

// The owner of the bucket whose folder is the path: cloud id, user id.
constexpr const char* kOwnerOfFolderQuery =
    "SELECT cloud_id, user_id FROM user_bucket_mapping WHERE bucket_id = "
    "(SELECT bucket_id FROM folders WHERE path = ?)";
// Callers read the result by position, so e-mail must stay first and account type second.
constexpr const char* kUserDataQuery = "SELECT user_email, user_account_type FROM users WHERE user_id = ?";
// This query, the cloud name query and the folder query bind the cloud id first and the user id
// second. ReadValueAndFolder passes the same pair to each, so their order has to stay alike.
constexpr const char* kSyncStatusQuery =
    "SELECT sync_status FROM user_bucket_mapping WHERE cloud_id = ? AND user_id = ?";
constexpr const char* kCloudNameQuery =
    "SELECT cloud_name FROM user_bucket_mapping WHERE cloud_id = ? AND user_id = ?";
// If the mapping has a NULL bucket, the comparison is never true and the query returns no row,
// just as for an unknown cloud.
constexpr const char* kFolderOfCloudQuery =
    "SELECT path FROM folders WHERE bucket_id = "
    "(SELECT bucket_id FROM user_bucket_mapping WHERE cloud_id = ? AND user_id = ?)";

}  // namespace

// First step of the folder accessors that start from a cloud. The failure message names the user
// id, not the cloud id, as its key.
bool FileSyncDataManager::getBucketIdForUserIdAndCloudID(const std::string& userId,
                                                         const std::string& cloudId, std::string& bucketId) {
  store_log::Write(AppletLog::kInfo, "Inside getBucketIdForUserIdAndCloudID");
  AutoAcquireCriticalSection hold(mStoreLock);
  // The short-circuit after isOpen() keeps the query from running on a closed store; the other
  // guarded accessors use the same form.
  return isOpen() && selectOrLog("bucket_id", {{"user_id", userId}, {"cloud_id", cloudId}}, kCloudTable,
                                 "Not able to get the Bucket Id from local db for key (%s). Error msg - %s",
                                 userId, true, bucketId);
}

bool FileSyncDataManager::getCurrentUserSyncFolderLocationForCloudID(const std::string& cloudId,
                                                                     std::string& path) {
  // The lock is taken again inside getBucketIdForUserIdAndCloudID, so it must stay re-entrant for
  // the same thread. Holding it here keeps both reads under one lock.
  AutoAcquireCriticalSection hold(mStoreLock);
  std::string bucketId;
  // The log tells which step failed: a missing bucket is reported by the inner call, a missing
  // folder by the message below.
  return isOpen() && getBucketIdForUserIdAndCloudID(mCurrentUser.userId, cloudId, bucketId) &&
         selectOrLog("path", {{"bucket_id", bucketId}}, kFolderTable,
                     "Not able to get the sync folder location from local db for key (%s). Error msg - %s",
                     cloudId, false, path);
}

namespace {

// Takes the numeric error code first and the error text second; the placeholders have to keep that
// order and those types.
constexpr const char* kSetLocationFailure =
    "Not able to set the sync folder location in local db. Error code - %d, and Error msg - %s";
constexpr const char* kSetLocationForUserFailure =
    "Not able to set the sync folder location for requested user in local db. Error code - %d, and Error msg "
    "- %s";

}  // namespace

bool FileSyncDataManager::setCurrentUserSyncFolderLocationForCloudID(const std::string& cloudId,
                                                                     const std::string& path) {
  AutoAcquireCriticalSection hold(mStoreLock);
  return isOpen() && setFolderOfCloud(mCurrentUser.userId, cloudId, path, kSetLocationFailure);
}

// Differs from the current-user setter in whose mapping is used and in the failure text; both
// share setFolderOfCloud.
bool FileSyncDataManager::setSyncFolderLocationForUserIdAndCloudId(const std::string& userId,
                                                                   const std::string& cloudId,
                                                                   const std::string& path) {
  AutoAcquireCriticalSection hold(mStoreLock);
  return isOpen() && setFolderOfCloud(userId, cloudId, path, kSetLocationForUserFailure);
}

// Checks neither isOpen() nor takes the lock for the whole operation, so callers must do both
// first. Otherwise the lock taken by the bucket lookup is released before the update. An update
// that matches no folders row still returns true; a missing bucket returns false.
bool FileSyncDataManager::setFolderOfCloud(const std::string& userId, const std::string& cloudId,
                                           const std::string& path, const char* failure) {
  std::string bucketId;
  return getBucketIdForUserIdAndCloudID(userId, cloudId, bucketId) &&
         updateOrLog({{"path", path}}, {{"bucket_id", bucketId}}, kFolderTable, failure);
}

// parentPath is both input and output: "/h" with the name "Design Team" becomes "/h/Orvane Files
// (Design Team)", which is the path then stored.
bool FileSyncDataManager::setCurrentUserSyncFolderLocationForCloudIDAndCloudName(const std::string& cloudId,
                                                                                 const std::string& cloudName,
                                                                                 std::string& parentPath) {
  AutoAcquireCriticalSection hold(mStoreLock);
  std::string bucketId;
  // The bucket is looked up before the path is built, so a closed store or an unknown cloud leaves
  // the caller's path unchanged. setFolderOfCloud repeats the lookup under the same lock.
  if (!isOpen() || !getBucketIdForUserIdAndCloudID(mCurrentUser.userId, cloudId, bucketId)) {
    return false;
  }
  // From here on parentPath holds the new path, even if the update below fails.
  FileUtils::AppendPath(parentPath, FileSyncUtils::folderNameForCloud(cloudId, cloudName));
  return setFolderOfCloud(mCurrentUser.userId, cloudId, parentPath, kSetLocationFailure);
}

// Goes from a folder path back to its owner. The outputs follow the column order of
// kOwnerOfFolderQuery.
bool FileSyncDataManager::getCloudAndUserIDsForSyncFolderLocation(const std::string& path,
                                                                  std::string& cloudId, std::string& userId) {
  AutoAcquireCriticalSection hold(mStoreLock);
  SqliteValueList values;
  // More than two values are accepted and the first two are used; fewer mean that no complete
  // owner was found.
  if (!isOpen() || !queryValues(kOwnerOfFolderQuery, {path}, values) || values.size() < 2) {
    return false;
  }
  cloudId = values[0];
  userId = values[1];
  return true;
}

bool FileSyncDataManager::getUserDataForSyncFolderLocation(const std::string& path, std::string& cloudId,
                                                           std::string& email, std::string& accountType,
                                                           std::string& userId) {
  AutoAcquireCriticalSection hold(mStoreLock);
  // The owner goes into locals first, so that a path whose owner has no users record fails without
  // changing any output.
  std::string ownerCloud;
  std::string owner;
  SqliteValueList values;
  if (!isOpen() || !getCloudAndUserIDsForSyncFolderLocation(path, ownerCloud, owner) ||
      !queryValues(kUserDataQuery, {owner}, values) || values.size() != 2) {
    return false;
  }
  cloudId = ownerCloud;
  email = values[0];
  accountType = values[1];
  userId = owner;
  return true;
}

// Needs some value from the owner's users record, whereas getUserDataForSyncFolderLocation insists
// on exactly two.
bool FileSyncDataManager::isUserExistsForPath(const std::string& path) {
  AutoAcquireCriticalSection hold(mStoreLock);
  std::string cloudId;
  std::string owner;
  SqliteValueList values;
  return isOpen() && getCloudAndUserIDsForSyncFolderLocation(path, cloudId, owner) &&
         queryValues(kUserDataQuery, {owner}, values) && !values.empty();
}

bool FileSyncDataManager::isCurrentUserDataExists() {
  AutoAcquireCriticalSection hold(mStoreLock);
  return isOpen() && isUserExistsWithUserID(mCurrentUser.userId);
}

// Existence is judged by reading the e-mail, which is then dropped. A record with a NULL e-mail
// therefore counts as absent, and one with an empty e-mail as present.
bool FileSyncDataManager::isUserExistsWithUserID(const std::string& userId) {
  AutoAcquireCriticalSection hold(mStoreLock);
  std::string email;
  return isOpen() && selectFirst("user_email", {{"user_id", userId}}, "users", email);
}

// Supplies the current user's id; the lookup and the logging happen in the call below.
bool FileSyncDataManager::getCurrentUserSyncStatusForCloudID(const std::string& cloudId,
                                                             std::string& syncStatus) {
  AutoAcquireCriticalSection hold(mStoreLock);
  return isOpen() && getUserSyncStatusForCloudIDAndUserID(cloudId, mCurrentUser.userId, syncStatus);
}

bool FileSyncDataManager::getUserSyncStatusForCloudIDAndUserID(const std::string& cloudId,
                                                               const std::string& userId,
                                                               std::string& syncStatus) {
  AutoAcquireCriticalSection hold(mStoreLock);
  return isOpen() && selectOrLog("sync_status", {{"cloud_id", cloudId}, {"user_id", userId}}, kCloudTable,
                                 "Not able to get the sync status from local db for key (%s). Error msg - %s",
                                 cloudId, false, syncStatus);
}

// Changes an existing mapping only. For an unknown cloud no row matches, nothing is added and the
// result is still true.
bool FileSyncDataManager::setCurrentUserSyncStatusForCloudID(const std::string& cloudId,
                                                             const std::string& syncStatus) {
  AutoAcquireCriticalSection hold(mStoreLock);
  return isOpen() &&
         updateOrLog({{"sync_status", syncStatus}}, {{"cloud_id", cloudId}, {"user_id", mCurrentUser.userId}},
                     kCloudTable,
                     "Not able to insert sync status in local db. Error code - %d, and Error msg - %s");
}

bool FileSyncDataManager::setCurrentUserSyncStatusForCloudIDs(
    const std::map<std::string, std::string>& statuses) {
  // Each entry is a separate update that takes the lock for itself, so other threads may use the
  // store between two entries unless the caller already holds the lock.
  for (const auto& [cloudId, syncStatus] : statuses) {
    setCurrentUserSyncStatusForCloudID(cloudId, syncStatus);
  }
  return true;
}

bool FileSyncDataManager::getCurrentUserSyncStatusForCloudIDs(
    const std::vector<std::string>& /*cloudIds*/, std::map<std::string, std::string>& /*statuses*/) {
  return true;
}

bool FileSyncDataManager::getCurrentUserFileSyncDataForCloudIDs(
    const std::vector<std::string>& /*cloudIds*/,
    std::map<std::string, std::pair<std::string, std::string>>& /*data*/) {
  return true;
}

bool FileSyncDataManager::getCloudNameForCloudIdAndCurrentUser(const std::string& cloudId,
                                                               std::string& cloudName) {
  AutoAcquireCriticalSection hold(mStoreLock);
  return isOpen() &&
         selectOrLog("cloud_name", {{"cloud_id", cloudId}, {"user_id", mCurrentUser.userId}}, kCloudTable,
                     "Not able to get the cloud name from local db for key (%s). Error msg - %s", cloudId,
                     false, cloudName);
}

namespace {

// The two reads of a cloud's value and its folder: the value (first query)
// goes to `second` as soon as it is read, the folder to `path` at the end.
bool ReadValueAndFolder(FileSyncSqliteDbWrapper& db, const char* valueQuery, const std::string& cloudId,
                        const std::string& userId, std::string& path, std::string& second) {
  SqliteValueList values;
  // The query returns 0 on success. Exactly one value is required, so a missing record fails here
  // with both outputs unchanged.
  if (db.queryWithValues(valueQuery, {cloudId, userId}, values) != 0 || values.size() != 1) {
    return false;
  }
  // Written before the folder is read, so a caller can get false and still find this output
  // changed. For a cloud named "No folder" without a folders record, the name arrives and the path
  // stays as it was.
  second = values.front();
  // Cleared so that the size check after the second query counts the folder alone.
  values.clear();
  if (db.queryWithValues(kFolderOfCloudQuery, {cloudId, userId}, values) != 0 || values.size() != 1) {
    return false;
  }
  path = values.front();
  return true;
}

}  // namespace

// Unlike the single-value getters, this goes to the wrapper directly, without selectOrLog and its
// failure message. isOpen() must be tested before mDbWrapper is dereferenced.
bool FileSyncDataManager::getCurrentUserFileSyncDataForCloudID(const std::string& cloudId, std::string& path,
                                                               std::string& syncStatus) {
  AutoAcquireCriticalSection hold(mStoreLock);
  return isOpen() &&
         ReadValueAndFolder(*mDbWrapper, kSyncStatusQuery, cloudId, mCurrentUser.userId, path, syncStatus);
}

// The path comes before the name in the parameter list, but the name is the one filled first.
bool FileSyncDataManager::getCloudNameAndFolderPathForCloudIDAndCurrentUser(const std::string& cloudId,
                                                                            std::string& path,
                                                                            std::string& cloudName) {
  AutoAcquireCriticalSection hold(mStoreLock);
  return isOpen() &&
         ReadValueAndFolder(*mDbWrapper, kCloudNameQuery, cloudId, mCurrentUser.userId, path, cloudName);
}

// COUNT(bucket_id) skips NULLs, so a mapping without a bucket gives "0" and counts as not
// existing. The count arrives as text, hence the string comparison. An unknown cloud also yields
// "0", because an aggregate returns a row even when nothing matches.
bool FileSyncDataManager::isCloudIDExistsForCurrentUser(const std::string& cloudId) {
  AutoAcquireCriticalSection hold(mStoreLock);
  std::string count;
  return isOpen() &&
         selectFirst("COUNT(bucket_id)", {{"cloud_id", cloudId}, {"user_id", mCurrentUser.userId}},
                     kCloudTable, count) &&
         count != "0";
}
