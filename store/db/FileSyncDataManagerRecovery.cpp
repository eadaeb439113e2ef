// The corruption test, and deleting and rebuilding a database that cannot be
// used.
#include <string>
#include <vector>

#include "store/db/FileSyncDataManager.h"
#include "store/db/SqliteFailureKinds.h"
#include "store/db/StoreLog.h"
#include "utils/files/FileUtils.h"

using YarrowUtils::AutoAcquireCriticalSection;
using YarrowUtils::FileUtils;

namespace {

constexpr const char* kSyncErrorEvent = "VOVC_FILES_SYNC_ERROR";
constexpr const char* kErrorCodeAttribute = "Error_Code";
constexpr const char* kJournalFileName = "filesync.db-journal";

// A missing table answers with SQLite's generic error; a damaged one, or a
// file that is no database, with its own codes.
bool IsUnusableTable(int code) { return code == 1 || store_failures::IsDamage(code); }

}  // namespace

bool FileSyncDataManager::isDBCorrupted() {
  AutoAcquireCriticalSection hold(mStoreLock);
  if (mDbWrapper == nullptr) {
    return false;
  }
  // A damaged page shows while stepping, after the query was prepared: the
  // wrapper then keeps the code of the failed step.
  auto unusable = [this](const char* query) {
    std::vector<std::string> values;
    return IsUnusableTable(mDbWrapper->queryForList(values, query)) ||
           IsUnusableTable(mDbWrapper->getErrCode());
  };
  if (unusable("SELECT DISTINCT cloud_id, user_id from user_bucket_mapping")) {
    store_log::Write(AppletLog::kWarning, "filesync is corrupted: user_bucket_mapping table");
    return true;
  }
  if (unusable("SELECT user_id from users")) {
    store_log::Write(AppletLog::kWarning, "filesync is corrupted table: users table");
    return true;
  }
  return false;
}

void FileSyncDataManager::rebuildIfCorrupted() {
  if (!isDBCorrupted()) {
    return;
  }
  store_log::Write(AppletLog::kWarning,
                   "filesync db found to be corrupted. So going to create a fresh database");
  if (cleanUpCorruptedDB()) {
    mDbWrapper->init(getLocalDBPath());
    createDbSchemaOnMachine();
  } else {
    store_log::Write(AppletLog::kWarning, "Clean up db fails as filesync db is not able to delete");
  }
}

void FileSyncDataManager::dbErrorHandler(const int& code, const std::string& path) {
  AutoAcquireCriticalSection hold(mStoreLock);
  store_log::Write(AppletLog::kWarning,
                   "Not able to init the current db. Going to delete it and create a new one. ");
  std::string name = mDbWrapper != nullptr ? mDbWrapper->getErrCodeString(code) : std::string();
  sendAnalyticEvents(kSyncErrorEvent, name);
  if (cleanUpCorruptedDB() && mDbWrapper != nullptr) {
    mDbWrapper->init(path);
    createDbSchemaOnMachine();
  }
}

bool FileSyncDataManager::cleanUpCorruptedDB() {
  AutoAcquireCriticalSection hold(mStoreLock);
  if (mDbWrapper != nullptr) {
    mDbWrapper->dbClose();
  }
  std::string path = getLocalDBPath();
  if (path.empty()) {
    return false;
  }
  std::string journal = path;
  FileUtils::GetParentDirectory(journal);
  FileUtils::AppendPath(journal, kJournalFileName);
  FileUtils::DeleteFileAtPath(journal);
  return FileUtils::DeleteFileAtPath(path);
}

bool FileSyncDataManager::sendAnalyticEvents(const std::string& eventCode, const std::string& errorName) {
  Analytics::RQXEvent event;
  event.eventCode = eventCode;
  event.addEventAttribute(kErrorCodeAttribute, errorName.c_str());
  mServices.sendAnalyticsEvent(event);
  return true;
}
