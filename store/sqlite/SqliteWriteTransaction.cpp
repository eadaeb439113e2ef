#include "store/sqlite/SqliteWriteTransaction.h"

SqliteWriteTransaction::SqliteWriteTransaction(FileSyncSqliteDbWrapper& db) : mDb(db) {
  if (mDb.inTransaction() && mDb.commit() != 0) {
    mDb.rollback();
  }
  mBeginCode = mDb.queryNoReturn("BEGIN IMMEDIATE");
  mBegun = mBeginCode == 0;
}

SqliteWriteTransaction::~SqliteWriteTransaction() {
  if (mBegun) {
    mDb.rollback();
  }
}

int SqliteWriteTransaction::commit() {
  if (!mBegun) {
    return mBeginCode != 0 ? mBeginCode : 1;
  }
  int rc = mDb.commit();
  if (rc != 0) {
    mDb.rollback();
  }
  mBegun = false;
  return rc;
}
