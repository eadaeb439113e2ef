// The panel's local database filesync.db: where it lives, its schema, the
// upgrades of older files, and the decisions taken when it is opened.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "store/db/StoreServices.h"
#include "store/db/VantrelUserProfileData.h"
#include "store/sqlite/FileSyncSqliteDbWrapper.h"
#include "utils/locks/NativeCriticalSection.h"

// Owns filesync.db: the users who signed in on this machine, the clouds each
// of them sees with bucket ids, sync states, favorite marks and names, and the
// local sync folder of every bucket.
//
// Not a singleton: the panel creates one, opens it with initDataManager,
// hands the pointer to the objects that need the store and closes it with
// closeDataManager when the host shuts down. Any thread may call any public
// operation: the recursive store lock "VOVC.FILES.BL.DB.LOCK.ID" serialises
// them, and each public accessor holds it for its whole run, so the
// connection is used by one thread at a time. A sequence of operations is not
// atomic.
//
// Accessors follow one shape: take the lock, then the guard (`isOpen`; false
// at once when the store is not open), then the statements through the
// wrapper, with every outside value bound as a parameter, never spliced into
// the statement text. Outputs are written only on success; a read that finds
// no row fails. A write runs in its own write transaction
// (SqliteWriteTransaction) that is committed at its end or rolled back
// whole. Stored values are exactly what the caller gave.
class FileSyncDataManager {
 public:
  // The public cloud's id.
  static constexpr const char* kPublicCloudId = "00000000-0000-0000-0000-000000000000";

  // The store's connection with the store lock held for as long as the
  // handle lives, so that a close on another thread waits until the holder
  // is done with it. Empty while the manager has no wrapper. Move-only; use
  // it on the thread that got it.
  class DbHandle {
   public:
    DbHandle(DbHandle&& other) noexcept : mLock(other.mLock), mDb(other.mDb) {
      other.mLock = nullptr;
      other.mDb = nullptr;
    }
    DbHandle(const DbHandle&) = delete;
    DbHandle& operator=(const DbHandle&) = delete;
    DbHandle& operator=(DbHandle&&) = delete;
    ~DbHandle() {
      if (mLock != nullptr) {
        mLock->leave();
      }
    }
    FileSyncSqliteDbWrapper* get() const { return mDb; }
    FileSyncSqliteDbWrapper* operator->() const { return mDb; }
    explicit operator bool() const { return mDb != nullptr; }
    friend bool operator==(const DbHandle& handle, std::nullptr_t) { return handle.mDb == nullptr; }
    friend bool operator!=(const DbHandle& handle, std::nullptr_t) { return handle.mDb != nullptr; }

   private:
    friend class FileSyncDataManager;
    DbHandle(YarrowUtils::NativeCriticalSection& lock, FileSyncSqliteDbWrapper* db) : mLock(&lock), mDb(db) {
      mLock->enter();
    }
    YarrowUtils::NativeCriticalSection* mLock;
    FileSyncSqliteDbWrapper* mDb;
  };

  // `services` must outlive the manager. `databaseFolder` is the folder of
  // filesync.db; empty means "Vantrel/Yarrow/" under the console user's
  // Application Support folder. The folder is never created by the store.
  explicit FileSyncDataManager(StoreServices& services, std::string databaseFolder = std::string());
  // Releases the wrapper without committing: writes never committed are lost.
  ~FileSyncDataManager();
  FileSyncDataManager(const FileSyncDataManager&) = delete;
  FileSyncDataManager& operator=(const FileSyncDataManager&) = delete;

  // Fills the create-schema statements and the upgrade steps.
  void initSchemaQueries();

  // Opens the store, creating, upgrading or rebuilding the database file as
  // needed. True when the store is usable; already open gives true at once.
  // A file that cannot be opened, is not a database or fails the corruption
  // test is set aside (cleanUpCorruptedDB) and created afresh (with the
  // analytics event "VOVC_FILES_SYNC_ERROR" for the first two); a file that
  // is only busy or locked by another connection, or that could not be
  // opened for want of descriptors, memory or permission, is kept, and this
  // start fails. A folder standing at the database path is set aside under
  // the same dated name, never deleted, and the start goes on as for an
  // unreadable file; when it cannot be set aside, or the Application
  // Support folder cannot be looked up, nothing is touched and the result is
  // false.
  bool initDataManager();
  // Commits and closes the store; nothing happens when it is not open.
  void closeDataManager();

  // Runs the create-schema statements on the open database and commits what
  // ran. True when every statement succeeded.
  bool createDbSchemaOnMachine();
  // Brings an older database to the current version, one step after the
  // other, each in its own transaction. On failure `code` says why: the
  // failing step's code, the code of a passing failure (5 busy, 6 locked)
  // of the version read, or 11 when no version could be read.
  bool updateDBSchemaToCurrentVersion(int& code);
  // Applies the upgrade step to `version` (1 to 6) in one transaction; on
  // failure the step is rolled back and `code` holds the failing code.
  bool loadSchema(const int& version, int& code);
  // True when a table the store needs is missing or damaged; false without
  // an open connection (nothing can be told then).
  bool isDBCorrupted();
  // Reports a failed opening (`code`) and rebuilds the database at `path`.
  void dbErrorHandler(const int& code, const std::string& path);
  // Closes the database and sets its file and rollback journal aside in the
  // same folder under dated names ("filesync.db.set-aside-YYYYMMDD-HHMMSS",
  // the journal likewise), removing the copies an earlier rebuild set aside,
  // so that the newest one is kept. True when no file is left at the
  // database path (false, nothing touched, without a database path). The
  // wrapper stays, closed.
  bool cleanUpCorruptedDB();
  // Sends `eventCode` with the attribute "Error_Code" = `errorName`. True.
  bool sendAnalyticEvents(const std::string& eventCode, const std::string& errorName);

  // The path of filesync.db, computed on the first call that can look up the
  // Application Support folder; the empty text while that lookup fails.
  std::string getLocalDBPath();
  // The path of the sync engine's own database, which the store never opens;
  // the empty text when the Application Support folder cannot be looked up.
  std::string getKestrunDBPath();
  // The wrapper with the store lock held (see DbHandle); empty while the
  // manager has no wrapper.
  DbHandle getDBHandle();

  // ---- Bucket ids, sync states, cloud names and folder locations ---------
  // (FileSyncDataManagerCloudAccessors.cpp)

  // The bucket id of the record of (cloud id, user id).
  bool getBucketIdForUserIdAndCloudID(const std::string& userId, const std::string& cloudId,
                                      std::string& bucketId);
  bool getCurrentUserSyncFolderLocationForCloudID(const std::string& cloudId, std::string& path);
  // Sets the folder of the cloud's bucket; true also when the bucket has no
  // folders record (nothing changes then); false when the cloud has no
  // bucket.
  bool setCurrentUserSyncFolderLocationForCloudID(const std::string& cloudId, const std::string& path);
  bool setSyncFolderLocationForUserIdAndCloudId(const std::string& userId, const std::string& cloudId,
                                                const std::string& path);
  // Sets the folder to the cloud's folder name inside `parentPath`, which
  // then holds the full path (unchanged when the cloud has no bucket).
  bool setCurrentUserSyncFolderLocationForCloudIDAndCloudName(const std::string& cloudId,
                                                              const std::string& cloudName,
                                                              std::string& parentPath);
  // The cloud and user of the bucket whose folder is `path` (any user).
  bool getCloudAndUserIDsForSyncFolderLocation(const std::string& path, std::string& cloudId,
                                               std::string& userId);
  bool getUserDataForSyncFolderLocation(const std::string& path, std::string& cloudId, std::string& email,
                                        std::string& accountType, std::string& userId);
  bool isUserExistsForPath(const std::string& path);
  bool isCurrentUserDataExists();
  bool isUserExistsWithUserID(const std::string& userId);
  bool getCurrentUserSyncStatusForCloudID(const std::string& cloudId, std::string& syncStatus);
  bool getUserSyncStatusForCloudIDAndUserID(const std::string& cloudId, const std::string& userId,
                                            std::string& syncStatus);
  // Updates an existing record only; true also when the cloud has none.
  bool setCurrentUserSyncStatusForCloudID(const std::string& cloudId, const std::string& syncStatus);
  bool setCurrentUserSyncStatusForCloudIDs(const std::map<std::string, std::string>& statuses);
  // Do nothing and return true.
  bool getCurrentUserSyncStatusForCloudIDs(const std::vector<std::string>& cloudIds,
                                           std::map<std::string, std::string>& statuses);
  bool getCurrentUserFileSyncDataForCloudIDs(
      const std::vector<std::string>& cloudIds,
      std::map<std::string, std::pair<std::string, std::string>>& data);
  bool getCloudNameForCloudIdAndCurrentUser(const std::string& cloudId, std::string& cloudName);
  // The folder path (first output) and the sync state or the cloud name
  // (second output); the second is written as soon as it is read, also
  // when the folder read then fails.
  bool getCurrentUserFileSyncDataForCloudID(const std::string& cloudId, std::string& path,
                                            std::string& syncStatus);
  bool getCloudNameAndFolderPathForCloudIDAndCurrentUser(const std::string& cloudId, std::string& path,
                                                         std::string& cloudName);
  bool isCloudIDExistsForCurrentUser(const std::string& cloudId);

  // ---- Folders, buckets, users, favorites, custom locations, global data --
  // (FileSyncDataManagerRecordAccessors.cpp)

  // The folder of one bucket of the current user.
  bool getExistingFolderPathForCurrentUser(std::string& path);
  bool getBucketIdForPath(const std::string& path, std::string& bucketId);
  bool getPathForBucketId(const std::string& bucketId, std::string& path);
  bool addNewRecordInBucketTable(const std::string& bucketId, const std::string& path);
  // True also when the bucket has no record.
  bool setPathForBucketId(const std::string& bucketId, const std::string& path);
  // Deletes the bucket of `path` from user_bucket_mapping and folders, both
  // or neither, then compacts the file; a path without a bucket counts as
  // done.
  bool deleteARecordFromFolderTableForPath(const std::string& path);
  // Deletes the user_bucket_mapping records of the bucket (folders stays).
  bool deleteRecordFromFolderTableForBucketId(const std::string& bucketId);
  bool setCloudNameForCloudIdAndCurrentUser(const std::string& cloudId, const std::string& cloudName);
  bool setBucketIdForUserIdAndCloudID(const std::string& userId, const std::string& cloudId,
                                      const std::string& bucketId);
  bool getCurrentUserBucketIdFromCloudId(const std::string& cloudId, std::string& bucketId);
  bool setCurrentUserFavoriteForCloudID(const std::string& cloudId, const std::string& favorite);
  bool getCurrentUserFavoriteForCloudID(const std::string& cloudId, std::string& favorite);
  // Sets 'yes' on every record of the current user (whatever `userId`).
  bool resetFavoriteValForAUserID(const std::string& userId);
  // Sets the sync state of every existing record of the current user.
  bool setSyncStatusForExistingClouds(const std::string& syncStatus);
  // Makes a copy of `profile` the current user profile. No guard.
  void setCurrentLoggedInUser(const VantrelUserProfileData& profile);
  // A copy of the current user profile.
  VantrelUserProfileData getCurrentLoggedInUser();
  bool addNewRecordInUsersTable();
  bool addNewRecordInCustomFolderLocationsTableForCurrentUser(const std::string& cloudId,
                                                              const std::string& path);
  // Refuses empty texts. Joins the caller's open write transaction (the
  // caller commits); alone it runs in its own.
  bool addNewRecordInCustomFolderLocationsTableHelper(const std::string& cloudId, const std::string& userId,
                                                      const std::string& path);
  bool getCurrentUserCustomFolderPathForCloudID(const std::string& cloudId, std::string& path);
  bool getCurrentUserCustomFolderPathForCloudIDAndUserID(const std::string& cloudId,
                                                         const std::string& userId, std::string& path);
  bool deleteARecordFromCustomFolderLocationsTableForCurrentUser(const std::string& cloudId);
  bool setCurrentLoggedInUserIDInGlobalDataTable();
  bool removeLoggedInUserIDFromGlobalDataTable();
  bool getActiveUserIDFromGlobalDataTable(std::string& userId);

  // Replaces every occurrence of `search` in `text` by `replacement`, never
  // searching the inserted text again; an empty `search` changes nothing.
  static void replaceStr(std::string& text, const std::string& search, const std::string& replacement);
  // Doubles "%" and then "'", for a value pasted into a single-quoted
  // literal of a printf-style statement; the accessors never need it.
  static void escapeSpecialChars(std::string& text);
  static void escapeSpecialChars(std::vector<std::string>& texts);
  static void escapeSpecialChars(SqliteColumnMap& columns);

  // ---- Sync-folder naming and relocation (FileSyncDataManagerFolders.cpp) --

  // Frees the location `path`: a folder the store knows there is moved
  // aside (or, for the current user's own folder with `checkCurrentUser`,
  // given its proper name). True when the location is free afterwards or
  // already holds the current user's folder under its proper name. Takes
  // no lock of its own.
  bool renameExistingFolderLocationForFolderPath(const std::string& path, bool checkCurrentUser);
  // Where renameExistingFolderLocationForFolderPath moves another user's
  // folder `name` in `parent`: "name email digest" (the SHA-256 of the
  // bucket id in hexadecimal), else "name digest", else "name email", the
  // first whose full path fits in 1024 bytes with its terminating zero.
  static std::string movedAsidePath(const std::string& parent, const std::string& name,
                                    const std::string& email, const std::string& bucketId);
  // Records the cloud for the current user with its folder at `path`; an
  // empty `path` asks for the default location and receives it.
  bool addNewRecordinFoldersTable(const std::string& cloudId, const std::string& cloudName, std::string& path,
                                  const std::string& syncStatus);

  // ---- Cloud records and bucket-id update (FileSyncDataManagerClouds.cpp) --

  // Makes sure every cloud of `clouds` (id -> name) has its record and its
  // properly named folder for the current user; false at the first cloud
  // that could not be handled.
  bool updateCurrentUserCloudsData(const std::map<std::string, std::string>& clouds);
  // Moves the public cloud to the bucket made from the engine's bucket id.
  bool updateBucketIdForCurrentUser(const std::string& engineBucketId);

 private:
  // The guard of every accessor; call with the store lock held.
  bool isOpen() const { return mInitialised && mDbWrapper != nullptr; }
  // Step 7 of the opening: rebuilds a database that fails the corruption test.
  void rebuildIfCorrupted();
  // Ends an opening that failed: no wrapper, not initialised.
  void abandonOpening();
  // Sets a folder standing at the database path aside under the dated name
  // a rebuild gives a file (the user's files in it are kept); earlier
  // set-aside copies are left alone. True when nothing is left at `path`.
  // Call with the store lock held.
  bool setAsideFolderAtDbPath(const std::string& path);
  // Runs `write` in a write transaction and commits it; on failure (no
  // transaction, the write false, the commit failing) everything is rolled
  // back and `onFailure` runs. Call with the store lock held on an open
  // store.
  bool runWrite(const std::function<bool()>& write, const std::function<void()>& onFailure);
  // True when the last read of the open store failed only for want of a
  // row (or of a value), not for a busy or damaged file.
  bool lastReadFoundNothing();
  // Inserts or replaces the folders record of a bucket, logging a failure;
  // joins the open write transaction. Call as runWrite.
  bool insertBucketRecord(const std::string& bucketId, const std::string& path);
  // Sets the folder of the bucket of (cloud id, user id); logs `failure`
  // (with the code and message) when the update fails. Call as runWrite.
  bool setFolderOfCloud(const std::string& userId, const std::string& cloudId, const std::string& path,
                        const char* failure);
  // Reads the first value of `column` from `table` where every condition
  // holds. A failed select logs `failure` (level 40, with `key` and the
  // error text); a select that came back without a value logs "Sql output
  // is empty" when `logEmpty`. Call as runWrite.
  bool selectOrLog(const std::string& column, const SqliteColumnMap& conditions, const std::string& table,
                   const char* failure, const std::string& key, bool logEmpty, std::string& value);
  // Updates `table` in a write transaction; on failure logs `failure`
  // (level 40, with the code and the error text). Call as runWrite.
  bool updateOrLog(const SqliteColumnMap& assignments, const SqliteColumnMap& conditions,
                   const std::string& table, const char* failure);
  // The first value of `column` from `table` where every condition holds;
  // false when no value came back. Call as runWrite.
  bool selectFirst(const std::string& column, const SqliteColumnMap& conditions, const std::string& table,
                   std::string& value);
  // Appends the values of a bound query to `values`; true when the query
  // succeeded (a query without rows fails). Call as runWrite.
  bool queryValues(const std::string& text, const SqliteValueList& parameters, SqliteValueList& values);

  FileSyncSqliteDbWrapper* mDbWrapper;
  VantrelUserProfileData mCurrentUser;
  bool mInitialised;
  std::vector<std::string> mCreateSchemaStatements;
  std::vector<std::vector<std::string>> mSchemaUpgradeSteps;
  std::string mDbPath;
  std::string mDatabaseFolder;
  StoreServices& mServices;
  YarrowUtils::NativeCriticalSection mStoreLock;
};
