/*
 * Takes one file database through writing, the different ways of reading, an empty result and use
 * after closing, all on a single connection.
 */
#include "store/sqlite/FileSyncSqliteDbWrapper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "store/sqlite/SqliteTestSupport_test.h"
#include "testsupport/TempDir.h"

namespace {

using Values = std::vector<std::string>;

TEST(FileSyncSqliteDbWrapperTest, StoreNamesRunOnTheOneConnection) {
  tessaly::testing::TempDir folder;
  FileSyncSqliteDbWrapper db;
  ASSERT_EQ(db.init(folder.file("f.db")), 0);
  ASSERT_EQ(db.queryNoReturn("CREATE TABLE t (k TEXT, v TEXT, PRIMARY KEY (k))"), 0);
  // '%q' doubles the quote in "it's", and the percent sign is plain text because it arrives as an
  // argument, not in the format.
  ASSERT_EQ(db.queryNoReturn("INSERT INTO t (k, v) VALUES ('%q', '%q')", "it's", "50%"), 0);
  SqliteColumnMap columns{{"k", "b"}, {"v", "2"}};
  ASSERT_TRUE(db.insertOrReplaceQuery(columns, "t"));
  EXPECT_EQ(columns, (SqliteColumnMap{{"k", "b"}, {"v", "2"}}));
  // Returns 0 because the first insert had opened a transaction.
  EXPECT_EQ(db.commit(), 0);

  Values values{"first"};
  EXPECT_EQ(db.queryForList(values, "SELECT v FROM t WHERE k = '%q'", "it's"), 0);
  // The new value is added behind "first", which shows that a read does not clear the list.
  EXPECT_EQ(values, (Values{"first", "50%"}));

  char** rows = nullptr;
  EXPECT_EQ(db.queryForList(&rows, "SELECT k FROM t ORDER BY k"), 0);
  ASSERT_NE(rows, nullptr);
  EXPECT_STREQ(rows[0], "b");
  EXPECT_STREQ(rows[1], "it's");
  EXPECT_EQ(rows[2], nullptr);
  SqliteDBWrapper::releaseRows(rows);

  char* single = nullptr;
  EXPECT_EQ(db.queryForSingle(&single, "SELECT COUNT(*) FROM t"), 0);
  EXPECT_STREQ(single, "2");
  std::free(single);

  EXPECT_FALSE(db.getQueryResult("v", {{"k", "none"}}, "t", values, " = "));
  EXPECT_EQ(db.getErrCode(), -1);
  EXPECT_EQ(db.getErrMsg(), "DB entry found empty");
  EXPECT_EQ(db.getErrCodeString(-1), "DB_EMPTY");
  EXPECT_TRUE(db.dbClose());
  // 1 is SQLITE_ERROR: without a connection there is nothing to commit on.
  EXPECT_EQ(db.commit(), 1);
}

}  // namespace
