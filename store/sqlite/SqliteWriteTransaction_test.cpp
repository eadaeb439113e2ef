/*
 * Checks the scoped write transaction from both sides: the wrapper's own view through
 * inTransaction(), and the file as a second connection sees it. Inner blocks set the moment at
 * which the transaction object goes away, because its destructor does the rollback.
 */
#include "store/sqlite/SqliteWriteTransaction.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "store/sqlite/SqliteTestSupport_test.h"
#include "testsupport/FakeClock.h"
#include "testsupport/TempDir.h"

namespace {

using store_testing::RawDb;
using Values = std::vector<std::string>;

class SqliteWriteTransactionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = folder.file("w.db");
    ASSERT_EQ(db.init(path), 0);
    ASSERT_EQ(db.queryNoReturn("CREATE TABLE t (k TEXT PRIMARY KEY, v TEXT)"), 0);
  }
  Values rows() { return RawDb(path).rows("SELECT k, v FROM t ORDER BY k"); }

  tessaly::testing::TempDir folder;
  std::string path;
  FileSyncSqliteDbWrapper db;
};

TEST_F(SqliteWriteTransactionTest, CommittedChangeStaysWhole) {
  {
    SqliteWriteTransaction transaction(db);
    ASSERT_TRUE(transaction.begun());
    EXPECT_EQ(db.executeWithValues("INSERT INTO t (k, v) VALUES (?, ?)", {"a", "1"}), 0);
    EXPECT_EQ(db.executeWithValues("INSERT INTO t (k, v) VALUES (?, ?)", {"b", "2"}), 0);
    EXPECT_EQ(transaction.commit(), 0);
  }
  EXPECT_EQ(rows(), (Values{"a", "1", "b", "2"}));
  EXPECT_FALSE(db.inTransaction());
}

TEST_F(SqliteWriteTransactionTest, ChangeFailingMidwayIsRolledBackAndReleasesTheLock) {
  {
    SqliteWriteTransaction transaction(db);
    ASSERT_TRUE(transaction.begun());
    EXPECT_EQ(db.executeWithValues("INSERT INTO t (k, v) VALUES (?, ?)", {"a", "1"}), 0);
    // The table does not exist, so this write fails while the insert before it is still pending;
    // leaving the block must undo that one as well.
    EXPECT_NE(db.executeWithValues("INSERT INTO missing (k) VALUES (?)", {"b"}), 0);
  }  // gone without commit
  EXPECT_FALSE(db.inTransaction());
  EXPECT_TRUE(rows().empty());
  RawDb other(path);
  // Taking the write lock from another connection works only if the rollback has released it.
  EXPECT_TRUE(other.exec("BEGIN IMMEDIATE; INSERT INTO t VALUES ('c', '3'); COMMIT"));
}

TEST_F(SqliteWriteTransactionTest, PendingImplicitWriteIsCommittedFirst) {
  ASSERT_EQ(db.queryNoReturn("INSERT INTO t (k, v) VALUES ('a', '1')"), 0);
  ASSERT_TRUE(db.inTransaction());
  {
    SqliteWriteTransaction transaction(db);
    EXPECT_TRUE(transaction.begun());
    // This row is never committed and goes with the rollback, while "a" was committed by the
    // constructor before the new transaction began.
    EXPECT_EQ(db.executeWithValues("INSERT INTO t (k, v) VALUES (?, ?)", {"b", "2"}), 0);
  }
  EXPECT_EQ(rows(), (Values{"a", "1"}));
}

TEST_F(SqliteWriteTransactionTest, BusyFileOpensNoTransaction) {
  tessaly::testing::FakeClock clock;
  tessaly::testing::ScopedClock installed(clock);
  RawDb other(path);
  ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));
  SqliteWriteTransaction transaction(db);
  EXPECT_FALSE(transaction.begun());
  EXPECT_EQ(transaction.beginCode(), SQLITE_BUSY);
  // Without an open transaction commit() repeats the code of the failed begin, so a caller that
  // looks only at the commit still learns the reason.
  EXPECT_EQ(transaction.commit(), SQLITE_BUSY);
  EXPECT_GT(clock.sleepCount(), 0u);
  ASSERT_TRUE(other.exec("COMMIT"));
}

}  // namespace
