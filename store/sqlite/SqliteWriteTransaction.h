// A scoped write transaction on the store's connection.
#pragma once

#include "store/sqlite/FileSyncSqliteDbWrapper.h"

// Opens a write transaction ("BEGIN IMMEDIATE", which takes the write lock at
// once, waiting through the busy handler) and rolls it back when the object
// goes away without a successful commit, so that a write failing midway
// neither keeps the write lock nor commits half of a change of several
// statements. A transaction that an earlier implicit write left open is
// committed first, as the next commit of any accessor would; when that
// commit fails its writes stay pending and no transaction is begun.
//
// The wrapper must outlive the object; its owner's lock is held for the
// object's whole life (the store's accessors create one under the store
// lock).
class SqliteWriteTransaction {
 public:
  explicit SqliteWriteTransaction(FileSyncSqliteDbWrapper& db);
  ~SqliteWriteTransaction();
  SqliteWriteTransaction(const SqliteWriteTransaction&) = delete;
  SqliteWriteTransaction& operator=(const SqliteWriteTransaction&) = delete;

  // True when the transaction was opened; otherwise beginCode() says why and
  // nothing should be written.
  bool begun() const { return mBegun; }
  int beginCode() const { return mBeginCode; }

  // Commits: 0 on success, else the failing code (the transaction is then
  // rolled back when the object goes away). Without an open transaction,
  // its begin code (or 1).
  int commit();

 private:
  FileSyncSqliteDbWrapper& mDb;
  bool mBegun = false;
  int mBeginCode = 0;
};
