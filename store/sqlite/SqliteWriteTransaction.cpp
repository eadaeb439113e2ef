#include "store/sqlite/SqliteWriteTransaction.h"

SqliteWriteTransaction::SqliteWriteTransaction(FileSyncSqliteDbWrapper& db) : mDb(db) {
  if (mDb.inTransaction() && mDb.commit() != 0) {
    mDb.rollback();
  }
  mBeginCode = mDb.queryNoReturn("BEGIN IMMEDIATE");
  mBegun = mBeginCode == 0;
}

SqliteWriteTransaction::~SqliteWriteTransaction() {
  if (mBegun && mDb.inTransaction()) {
    mDb.rollback();
  }
}

int SqliteWriteTransaction::commit() {
  if (!mBegun) {
    return mBeginCode != 0 ? mBeginCode : 1;
  }
  // A failed commit leaves the rollback to the destructor, so that the
  // wrapper's last error stays the commit's until then.
  int rc = mDb.commit();
  if (rc == 0) {
    mBegun = false;
  }
  return rc;
}
