/*
 * Opens and closes the filesync.db connection and supplies the small read and write helpers for
 * the statements run on it. Opening settles the path, opens the wrapper, then upgrades an existing
 * file or creates the schema in a new one; a store left unusable is torn down again, so that
 * isOpen gives false. The shared state is mDbWrapper and mInitialised, which opening and closing
 * change under the recursive store lock. The helpers take no lock and test no guard, so a caller
 * must already hold the lock on an open store.
 */
#include "store/db/FileSyncDataManager.h"

#include <utility>

#include "store/db/FileSyncSchema.h"
#include "store/db/SqliteFailureKinds.h"
#include "store/db/StoreLog.h"
#include "store/sqlite/SqliteWriteTransaction.h"
#include "utils/files/FileUtils.h"

using YarrowUtils::AutoAcquireCriticalSection;
using YarrowUtils::FileUtils;

namespace {

constexpr const char* kStoreLockName = "VOVC.FILES.BL.DB.LOCK.ID";
// Both folder constants start and end with a slash because ApplicationSupportPath joins its three
// parts without adding one: base, "/Vantrel/Yarrow/" and "filesync.db".
constexpr const char* kYarrowFolder = "/Vantrel/Yarrow/";
constexpr const char* kKestrunFolder = "/Vantrel/Kestrun/";
constexpr const char* kDbFileName = "filesync.db";
constexpr const char* kKestrunDbFileName = "kestrun.db";

// The console user's Application Support folder followed by `subfolder` and
// `fileName`; the empty text when that folder cannot be looked up, so that no
// path is ever built on an empty base.
std::string ApplicationSupportPath(const char* subfolder, const char* fileName) {
  std::string folder;
  if (!FileUtils::GetDirectoryPath(FileUtils::kPathUserApplicationSupport, folder) || folder.empty()) {
    return std::string();
  }
  return folder + subfolder + fileName;
}

}  // namespace

// Only fills the schema lists and keeps the folder; no path is looked up and no file is opened
// until initDataManager runs.
FileSyncDataManager::FileSyncDataManager(StoreServices& services, std::string databaseFolder)
    : mDbWrapper(nullptr),
      mInitialised(false),
      mDatabaseFolder(std::move(databaseFolder)),
      mServices(services),
      mStoreLock(kStoreLockName) {
  initSchemaQueries();
}

FileSyncDataManager::~FileSyncDataManager() { delete mDbWrapper; }

void FileSyncDataManager::initSchemaQueries() {
  mCreateSchemaStatements = filesync_schema::CreateStatements();
  mSchemaUpgradeSteps = filesync_schema::UpgradeSteps();
}

std::string FileSyncDataManager::getLocalDBPath() {
  AutoAcquireCriticalSection hold(mStoreLock);
  if (mDbPath.empty()) {
    // A failed lookup leaves the member empty, so a later call tries again.
    mDbPath = mDatabaseFolder.empty() ? ApplicationSupportPath(kYarrowFolder, kDbFileName)
                                      : mDatabaseFolder + "/" + kDbFileName;
  }
  return mDbPath;
}

// Needs no lock because it reads no member: the path is looked up afresh on each call and ignores
// mDatabaseFolder.
std::string FileSyncDataManager::getKestrunDBPath() {
  return ApplicationSupportPath(kKestrunFolder, kKestrunDbFileName);
}

FileSyncDataManager::DbHandle FileSyncDataManager::getDBHandle() {
  AutoAcquireCriticalSection hold(mStoreLock);
  // The handle enters the lock a second time while `hold` still has it, and `hold` leaves only
  // after the handle is built. The depth goes 1, 2, 1, so no other thread can close the store
  // between reading the pointer and handing it over. This relies on the lock being recursive.
  return DbHandle(mStoreLock, mDbWrapper);
}

// Shared by failed openings and by closeDataManager. Call it with the store lock held; a null
// wrapper is accepted, so a second call does no harm.
void FileSyncDataManager::abandonOpening() {
  if (mDbWrapper != nullptr) {
    mDbWrapper->dbClose();
  }
  delete mDbWrapper;
  mDbWrapper = nullptr;
  mInitialised = false;
}

bool FileSyncDataManager::initDataManager() {
  // The flag is read under the lock: a close on another thread must not
  // change it half-way.
  AutoAcquireCriticalSection hold(mStoreLock);
  if (mInitialised) {
    return true;
  }

  std::string path = getLocalDBPath();
  if (path.empty()) {
    store_log::Write(
        AppletLog::kWarning,
        "The console user's Application Support folder cannot be found. The filesync db cannot be "
        "opened in this run");
    return false;
  }
  // GetParentDirectory changes its argument in place, so it works on a copy and `path` stays whole
  // for the opening below.
  std::string folder = path;
  FileUtils::GetParentDirectory(folder);
  bool isFolder = false;
  // `exists` picks the branch after the opening: upgrade when true, create when false. It has to
  // be read before init, which may itself create the file.
  bool exists = FileUtils::PathExists(folder) && FileUtils::PathExists(path, isFolder);
  if (exists && isFolder) {
    // The folder may hold the user's files: it is set aside, never deleted.
    // The database still counts as existing, so the start reports it and
    // fails like one with an unreadable file.
    store_log::Write(AppletLog::kTrace,
                     "Same directory with the db name ( %s ) is present in the target location. Going to "
                     "set it aside.",
                     path.c_str());
    if (!setAsideFolderAtDbPath(path)) {
      store_log::Write(AppletLog::kWarning,
                       "The folder at the db path cannot be set aside. The filesync db cannot be opened in "
                       "this run");
      return false;
    }
  }

  delete mDbWrapper;
  mDbWrapper = new FileSyncSqliteDbWrapper();
  // Set before the opening has succeeded, so isOpen is already true for the steps below. Each
  // failing path from here on must therefore pass through abandonOpening, which clears it.
  mInitialised = true;

  bool usable = false;
  int rc = mDbWrapper->init(path);
  // Tested before any rebuild, because dbErrorHandler would replace a file that is merely
  // unavailable at the moment. The errno and message are read here since abandonOpening deletes
  // the wrapper that holds them.
  if (rc != 0 && store_failures::IsPassingOpenFailure(rc, mDbWrapper->openSystemErrno())) {
    store_log::Write(AppletLog::kWarning,
                     "filesync db cannot be opened now (error code %d, system error %d: %s). Keeping it; the "
                     "store is not available in this run",
                     rc, mDbWrapper->openSystemErrno(), mDbWrapper->getSqliteMessage().c_str());
    abandonOpening();
    return false;
  }
  if (exists) {
    if (rc != 0) {
      store_log::Write(AppletLog::kWarning,
                       "filesync db exists but error in init . So going to create a fresh database");
      store_log::Write(AppletLog::kWarning, "The opening failed with error code %d: %s", rc,
                       mDbWrapper->getSqliteMessage().c_str());
      dbErrorHandler(rc, path);
    }
    int code = 0;
    if (updateDBSchemaToCurrentVersion(code)) {
      // For example, code 5 (busy) leaves `usable` false: the file is kept, the connection is
      // dropped at the end, and a later call can try again.
      usable = true;
    } else if (store_failures::IsPassing(code)) {
      store_log::Write(AppletLog::kWarning,
                       "filesync db exists but cannot be read now (error code %d). Keeping it; the store is "
                       "not available in this run",
                       code);
    } else {
      store_log::Write(AppletLog::kWarning,
                       "filesync db exists and we were going to update this to latest version but error "
                       "came. So going to create a fresh database");
      dbErrorHandler(code, path);
    }
  } else {
    store_log::Write(AppletLog::kInfo,
                     "Going to create the filesync DB at path ( %s ) and apply the latest schema - %d",
                     path.c_str(), filesync_schema::kCurrentVersion);
    if (rc != 0) {
      store_log::Write(AppletLog::kWarning, "filesync db don't exist. So going to create a fresh database");
      store_log::Write(AppletLog::kWarning, "The opening failed with error code %d: %s", rc,
                       mDbWrapper->getSqliteMessage().c_str());
      dbErrorHandler(rc, path);
    }
    // A new file gets its tables from the create statements and runs no upgrade steps.
    usable = createDbSchemaOnMachine();
  }

  if (usable) {
    rebuildIfCorrupted();
  } else {
    abandonOpening();
  }
  return usable;
}

void FileSyncDataManager::closeDataManager() {
  AutoAcquireCriticalSection hold(mStoreLock);
  if (!isOpen()) {
    return;
  }
  // Must come before abandonOpening, which closes and deletes the wrapper without committing.
  mDbWrapper->commit();
  abandonOpening();
}

bool FileSyncDataManager::runWrite(const std::function<bool()>& write,
                                   const std::function<void()>& onFailure) {
  SqliteWriteTransaction transaction(*mDbWrapper);
  // The order matters: `write` runs only once the transaction has begun, and commit is tried only
  // when `write` returned true.
  bool done = transaction.begun() && write() && transaction.commit() == 0;
  if (!done) {
    // Runs while `transaction` is still in scope, so a callback that logs the wrapper's error
    // reads it before the transaction's destructor runs.
    onFailure();
  }
  return done;
}

bool FileSyncDataManager::selectFirst(const std::string& column, const SqliteColumnMap& conditions,
                                      const std::string& table, std::string& value) {
  SqliteValueList values;
  // A failed select and an empty result both give false here; selectOrLog is the variant that
  // tells them apart. `value` keeps its old content in either case.
  if (!mDbWrapper->getQueryResult(column, conditions, table, values, " = ") || values.empty()) {
    return false;
  }
  value = std::move(values.front());
  return true;
}

bool FileSyncDataManager::selectOrLog(const std::string& column, const SqliteColumnMap& conditions,
                                      const std::string& table, const char* failure, const std::string& key,
                                      bool logEmpty, std::string& value) {
  SqliteValueList values;
  if (!mDbWrapper->getQueryResult(column, conditions, table, values, " = ")) {
    // `failure` is used as the format string, so it must hold exactly two string conversions:
    // first the key, then the error text.
    store_log::Write(AppletLog::kWarning, failure, key.c_str(), store_log::ErrorText(*mDbWrapper).c_str());
    return false;
  }
  if (values.empty()) {
    if (logEmpty) {
      store_log::Write(AppletLog::kWarning, "Sql output is empty");
    }
    return false;
  }
  value = std::move(values.front());
  return true;
}

bool FileSyncDataManager::updateOrLog(const SqliteColumnMap& assignments, const SqliteColumnMap& conditions,
                                      const std::string& table, const char* failure) {
  return runWrite(
      [&] { return mDbWrapper->updateQueryWithEqualPredicate(assignments, conditions, table, " = "); },
      [&] {
        // Here the format takes the numeric error code first and the error text second, unlike the
        // one in selectOrLog.
        store_log::Write(AppletLog::kWarning, failure, mDbWrapper->getErrCode(),
                         store_log::ErrorText(*mDbWrapper).c_str());
      });
}

bool FileSyncDataManager::queryValues(const std::string& text, const SqliteValueList& parameters,
                                      SqliteValueList& values) {
  return mDbWrapper->queryWithValues(text, parameters, values) == 0;
}

void FileSyncDataManager::setCurrentLoggedInUser(const VantrelUserProfileData& profile) {
  AutoAcquireCriticalSection hold(mStoreLock);
  mCurrentUser = profile;
}

VantrelUserProfileData FileSyncDataManager::getCurrentLoggedInUser() {
  AutoAcquireCriticalSection hold(mStoreLock);
  // The copy is made before the lock is released, so a profile set later by another thread cannot
  // alter what the caller received.
  return mCurrentUser;
}
