// The panel's local database filesync.db: where it lives, its schema, the
// upgrades of older files, and the decisions taken when it is opened.
#pragma once

#include <string>
#include <vector>

#include "store/db/StoreServices.h"
#include "store/db/VantrelUserProfileData.h"
#include "utils/locks/NativeCriticalSection.h"
#include "store/sqlite/FileSyncSqliteDbWrapper.h"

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
// Accessors follow one shape: take the lock, then the guard (`isOpen`; false,
// or the empty result, at once when the store is not open), then the
// statements through the wrapper, with every outside value bound as a
// parameter or passed through '%q'.
class FileSyncDataManager {
 public:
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
  // test is deleted and created afresh (with the analytics event
  // "VOVC_FILES_SYNC_ERROR" for the first two); a file that is only busy or
  // locked by another connection is kept, and this start fails. When the
  // Application Support folder cannot be looked up nothing is touched and
  // the result is false.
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
  // True when a table the store needs is missing or damaged.
  bool isDBCorrupted();
  // Reports a failed opening (`code`) and rebuilds the database at `path`.
  void dbErrorHandler(const int& code, const std::string& path);
  // Closes the database and deletes its file and rollback journal; true when
  // the file is gone (false, nothing deleted, without a database path). The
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
  // The wrapper of the open store, null while it is not open. Use it only
  // while holding the store lock through an accessor.
  FileSyncSqliteDbWrapper* getDBHandle();

 private:
  // The guard of every accessor; call with the store lock held.
  bool isOpen() const { return mInitialised && mDbWrapper != nullptr; }
  // Step 7 of the opening: rebuilds a database that fails the corruption test.
  void rebuildIfCorrupted();
  // Ends an opening that failed: no wrapper, not initialised.
  void abandonOpening();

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
