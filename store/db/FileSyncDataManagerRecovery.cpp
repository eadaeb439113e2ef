// The corruption test, and deleting and rebuilding a database that cannot be
// used.
#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

#include <cerrno>
#include <ctime>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "store/db/FileSyncDataManager.h"
#include "store/db/SqliteFailureKinds.h"
#include "store/db/StoreLog.h"
#include "utils/files/FileUtils.h"

using YarrowUtils::AutoAcquireCriticalSection;
using YarrowUtils::FileUtils;

namespace {

constexpr const char* kSyncErrorEvent = "VOVC_FILES_SYNC_ERROR";
constexpr const char* kErrorCodeAttribute = "Error_Code";
constexpr const char* kDbFileName = "filesync.db";
constexpr const char* kJournalFileName = "filesync.db-journal";
constexpr const char* kSetAsideMark = ".set-aside-";

// ".set-aside-YYYYMMDD-HHMMSS" of `when` in UTC.
std::string SetAsideSuffix(std::time_t when) {
  std::tm parts{};
  gmtime_r(&when, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return std::string(kSetAsideMark) + text;
}

constexpr int kMaxSetAsideTries = 100;

// Moves the item at `path` to `path` + `suffix` without replacing anything;
// `used` := the suffix taken. A file set aside earlier in the same second is
// older than this item and gives way; a folder there is kept, and the item
// takes `suffix` + "-2", "-3" and so on instead. True when nothing is left
// at `path`.
bool SetAside(const std::string& path, const std::string& suffix, std::string& used) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0) {
    used = suffix;
    return errno == ENOENT;
  }
  int error = 0;
  for (int attempt = 1; attempt <= kMaxSetAsideTries; ++attempt) {
    std::string candidate = attempt == 1 ? suffix : suffix + "-" + std::to_string(attempt);
    std::string target = path + candidate;
    struct stat there;
    if (lstat(target.c_str(), &there) == 0) {
      if (S_ISDIR(there.st_mode) || !FileUtils::DeleteFileAtPath(target)) {
        continue;
      }
    }
    if (platform::RenameWithoutReplacing(path, target, error)) {
      store_log::Write(AppletLog::kWarning, "The unusable file %s is kept as %s", path.c_str(),
                       target.c_str());
      used = candidate;
      return true;
    }
    if (error != EEXIST) {
      break;
    }
  }
  store_log::Write(AppletLog::kError, "The unusable file %s cannot be set aside (system error %d)",
                   path.c_str(), error);
  return false;
}

// Removes the database files that an earlier rebuild set aside in `folder`,
// all but those with `keptSuffix`; set-aside folders stay.
void RemoveOlderSetAsides(const std::string& folder, const std::string& keptSuffix) {
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) {
    return;
  }
  std::vector<std::string> older;
  for (dirent* entry = readdir(listing); entry != nullptr; entry = readdir(listing)) {
    std::string name = entry->d_name;
    for (const std::string base : {kDbFileName, kJournalFileName}) {
      std::string prefix = base + kSetAsideMark;
      if (name.compare(0, prefix.size(), prefix) == 0 && name != base + keptSuffix) {
        older.push_back(folder + "/" + name);
      }
    }
  }
  closedir(listing);
  for (const std::string& path : older) {
    // A folder set aside from the database path holds the user's files,
    // never a database: it stays.
    struct stat info;
    if (lstat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) {
      FileUtils::DeleteFileAtPath(path);
    }
  }
}

// A missing table answers with SQLite's generic error; a damaged one, or a
// file that is no database, with its own codes.
bool IsUnusableTable(int code) { return code == 1 || store_failures::IsDamage(code); }

}  // namespace

bool FileSyncDataManager::isDBCorrupted() {
  AutoAcquireCriticalSection hold(mStoreLock);
  // A closed connection answers every query with a generic error, which
  // would read as a missing table.
  if (mDbWrapper == nullptr || !mDbWrapper->isOpen()) {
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
  std::string folder = path;
  FileUtils::GetParentDirectory(folder);
  std::string journal = folder;
  FileUtils::AppendPath(journal, kJournalFileName);
  std::string suffix;
  bool fileGone = SetAside(path, SetAsideSuffix(std::time(nullptr)), suffix);
  if (fileGone) {
    // The journal belongs to the file just set aside: keep them together.
    std::string journalSuffix;
    SetAside(journal, suffix, journalSuffix);
    RemoveOlderSetAsides(folder, suffix);
  }
  return fileGone;
}

bool FileSyncDataManager::setAsideFolderAtDbPath(const std::string& path) {
  std::string used;
  return SetAside(path, SetAsideSuffix(std::time(nullptr)), used);
}

bool FileSyncDataManager::sendAnalyticEvents(const std::string& eventCode, const std::string& errorName) {
  Analytics::RQXEvent event;
  event.eventCode = eventCode;
  event.addEventAttribute(kErrorCodeAttribute, errorName.c_str());
  mServices.sendAnalyticsEvent(event);
  return true;
}
