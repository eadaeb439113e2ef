#include "store/sqlite/SqliteWriteTransaction.h"

SqliteWriteTransaction::SqliteWriteTransaction(FileSyncSqliteDbWrapper& db) : mDb(db) {
  // Writes pending in a transaction that cannot be committed now are kept
  // (for a later commit), and this transaction does not start.
  if (mDb.inTransaction()) {
    int rc = mDb.commit();
    if (rc != 0) {
      mBeginCode = rc;
      return;
    }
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
