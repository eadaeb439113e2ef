/*
 * Exercises the statement wrapper on a real database file in a temporary folder and checks three
 * things: what an operation returns, what it keeps as the last error, and what reached the file.
 * The fixture opens the wrapper on a new file with a two-column table, and its tests start from
 * that state. Writes go through the wrapper, while the checks often read the same file over a
 * second connection. That connection sees committed data only, so a test must call commit() before
 * it can expect its rows there. The last tests do without the fixture and use a wrapper that was
 * never opened and the plain message table.
 */
#include "store/sqlite/SqliteDBWrapper.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdarg>
#include <cstdlib>
#include <string>
#include <vector>

#include "store/sqlite/SqliteResultTexts.h"
#include "store/sqlite/SqliteTestSupport_test.h"
#include "testsupport/FakeClock.h"
#include "testsupport/TempDir.h"

namespace {

using store_testing::RawDb;
using tessaly::testing::TempDir;
using Values = std::vector<std::string>;

// The list form of the printf-style query, reached through its argument-list
// entry.
int ListQuery(SqliteDBWrapper& db, Values& out, const char* format, ...) {
  va_list args;
  // The wrapper's entry takes a list that is already started, so starting and ending it is this
  // function's duty; va_end has to run before the return, whatever code the query gave.
  va_start(args, format);
  int rc = db.queryForListFixedArgs(out, format, args);
  va_end(args);
  return rc;
}

// Members are destroyed in reverse order of declaration, so the wrapper goes away before the
// folder that holds its file.
class SqliteDBWrapperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = folder.file("test.db");
    ASSERT_EQ(db.init(path), 0);
    // The CREATE does not open the implicit write transaction: a commit() straight after SetUp
    // returns -1, as CommitEndsTheImplicitWriteTransaction checks. The table is therefore visible
    // to other connections at once.
    ASSERT_EQ(db.queryNoReturnVarArgs("CREATE TABLE t (k TEXT, v TEXT, PRIMARY KEY (k))"), 0);
  }

  // The connection is a temporary that closes at the end of the expression, so no read lock
  // outlives the call. Rows come back flat, key then value: two rows give four entries.
  Values rawValues() { return RawDb(path).rows("SELECT k, v FROM t ORDER BY k"); }

  TempDir folder;
  std::string path;
  SqliteDBWrapper db;
};

TEST_F(SqliteDBWrapperTest, OutsideValuesAreStoredAndFoundExactly) {
  const std::string tricky[] = {"/Users/o'brien/100% Files", "x'); DROP TABLE t; --", "%s%n%d%%", ""};
  int i = 0;
  for (const std::string& value : tricky) {
    std::string key = "k" + std::to_string(i++);
    // The value is written once through the map form under "k0" and once through the format under
    // "k0q", so that both ways can be compared in the searches below.
    ASSERT_TRUE(db.insertOrReplaceQuery(SqliteColumnMap{{"k", key}, {"v", value}}, "t")) << value;
    // %q doubles single quotes, so o'brien becomes o''brien inside the literal. The value is an
    // argument and not part of the format, so its own percent signs are not read as placeholders.
    ASSERT_EQ(db.queryNoReturnVarArgs("INSERT INTO t (k, v) VALUES ('%q', '%q')", (key + "q").c_str(),
                                      value.c_str()),
              0)
        << value;

    Values byBuilder;
    ASSERT_TRUE(db.getQueryResult("k", {{"v", value}}, "t", byBuilder, " = ")) << value;
    // Exactly the two keys of this round may match: in the second round "k1" and "k1q", and none
    // of the pair stored before.
    EXPECT_EQ(byBuilder, (Values{key, key + "q"}));
    Values byFormat;
    ASSERT_EQ(ListQuery(db, byFormat, "SELECT k FROM t WHERE v = '%q' ORDER BY k", value.c_str()), 0);
    EXPECT_EQ(byFormat, byBuilder);
  }
  // The searches above ran on the writing connection and saw its pending rows; the raw connection
  // needs the commit first.
  ASSERT_EQ(db.commit(), 0);
  RawDb raw(path);
  EXPECT_EQ(raw.rows("SELECT v FROM t WHERE k IN ('k1', 'k1q')"),
            (Values{"x'); DROP TABLE t; --", "x'); DROP TABLE t; --"}));
  EXPECT_EQ(raw.rows("SELECT v FROM t WHERE k = 'k2q'"), Values{"%s%n%d%%"});
}

TEST_F(SqliteDBWrapperTest, SelectWithoutRowFailsWithNoRowCode) {
  db.insertOrReplaceQuery(SqliteColumnMap{{"k", "a"}, {"v", "1"}}, "t");
  // The entry already in the list shows whether a failing query leaves the caller's list alone or
  // clears it.
  Values values{"kept"};
  EXPECT_FALSE(db.getQueryResult("v", {{"k", "missing"}}, "t", values, " = "));
  EXPECT_EQ(values, Values{"kept"});
  EXPECT_EQ(db.getErrCode(), -1);
  EXPECT_EQ(db.getErrMsg(), "DB entry found empty");
  EXPECT_EQ(db.getErrCodeString(db.getErrCode()), "DB_EMPTY");

  // The pointer starts out non-null so that the null checked below must have been written by the
  // query. It points to a local array and must not be released.
  char* sentinel[] = {nullptr};
  char** rows = sentinel;
  EXPECT_FALSE(db.getQueryResult("v", {{"k", "missing"}}, "t", rows, " = "));
  EXPECT_EQ(rows, nullptr);
  EXPECT_EQ(db.queryForListVarArgs(&rows, "SELECT v FROM t WHERE k = 'missing'"), -1);
  EXPECT_EQ(rows, nullptr);
  // Having nowhere to put the rows gives -1 too, the same code as a query without a row.
  EXPECT_EQ(db.queryForListVarArgs(nullptr, "SELECT v FROM t"), -1);
}

TEST_F(SqliteDBWrapperTest, NullValuesEndTheListButStayInTheRowArray) {
  ASSERT_EQ(db.queryNoReturnVarArgs("INSERT INTO t (k, v) VALUES ('a', NULL), ('b', 'x')"), 0);
  Values values;
  // The row exists and only its value is NULL, so the query succeeds with an empty list; a missing
  // row would have returned false.
  EXPECT_TRUE(db.getQueryResult("v", {{"k", "a"}}, "t", values, " = "));
  EXPECT_TRUE(values.empty());

  // Every row-major entry, the NULL included, then the closing null entry.
  char** rows = nullptr;
  ASSERT_EQ(db.queryForListVarArgs(&rows, "SELECT k, v FROM t ORDER BY k"), 0);
  ASSERT_NE(rows, nullptr);
  EXPECT_STREQ(rows[0], "a");
  // A loop that stops at the first null entry would see only "a" here. A reader of the array has
  // to know the number of columns and rows to tell a NULL value from the closing entry.
  EXPECT_EQ(rows[1], nullptr);
  EXPECT_STREQ(rows[2], "b");
  EXPECT_STREQ(rows[3], "x");
  EXPECT_EQ(rows[4], nullptr);
  SqliteDBWrapper::releaseRows(rows);  // the sanitizer build checks that nothing leaks

  values.assign({"before"});
  EXPECT_EQ(ListQuery(db, values, "SELECT k, v FROM t ORDER BY k"), 0);
  // The list form appends to what is there and stops at the first NULL, so the row of "b" is not
  // reached although it holds two real values.
  EXPECT_EQ(values, (Values{"before", "a"}));
}

TEST_F(SqliteDBWrapperTest, ErrorWhileSteppingFailsWithItsCodeAndHandsOutNothing) {
  ASSERT_EQ(db.queryNoReturnVarArgs("INSERT INTO t (k, v) VALUES ('a', '1'), ('b', '2'), ('c', '3')"), 0);
  // The second row raises an integer overflow while it is stepped.
  const char* failing = "CASE WHEN k = 'b' THEN abs(-9223372036854775807 - 1) ELSE v END";
  Values values{"kept"};
  // The %s puts the expression into the SQL as it is. The smallest 64-bit integer has no positive
  // counterpart, so abs() fails on row "b". Ordering by k puts row "a" before it, and the value
  // "1" must not be handed out even if it was already read.
  EXPECT_EQ(ListQuery(db, values, "SELECT %s FROM t ORDER BY k", failing), SQLITE_ERROR);
  EXPECT_EQ(values, Values{"kept"});
  EXPECT_EQ(db.getErrCode(), SQLITE_ERROR);
  EXPECT_EQ(db.getSqliteMessage(), "integer overflow");

  char** rows = nullptr;
  EXPECT_EQ(db.queryForListVarArgs(&rows, "SELECT %s FROM t ORDER BY k", failing), SQLITE_ERROR);
  EXPECT_EQ(rows, nullptr);
  EXPECT_FALSE(db.getQueryResult(failing, {}, "t", values, " = "));
  EXPECT_EQ(db.getErrCode(), SQLITE_ERROR);
  EXPECT_EQ(values, Values{"kept"});
  // The bound "0" differs from all three stored values, so the filter keeps row "b" and the
  // failure is still reached.
  EXPECT_EQ(db.queryWithValues(std::string("SELECT ") + failing + " FROM t WHERE v <> ?", {"0"}, values),
            SQLITE_ERROR);
  EXPECT_EQ(values, Values{"kept"});
}

TEST_F(SqliteDBWrapperTest, BoundStatementsStoreAndFindValuesExactly) {
  const std::string tricky = "x'); DROP TABLE t; -- %s%q";
  EXPECT_EQ(db.executeWithValues("INSERT INTO t (k, v) VALUES (?, ?)", {"a", tricky}), 0);
  EXPECT_EQ(db.commit(), 0);                 // the bound write opened the implicit transaction
  for (int round = 0; round < 2; ++round) {  // the second round reuses the kept statement
    Values values;
    EXPECT_EQ(db.queryWithValues("SELECT k, v FROM t WHERE v = ?", {tricky}, values), 0);
    EXPECT_EQ(values, (Values{"a", tricky}));
  }
  Values none{"kept"};
  // A bound query without a match reports -1 and leaves the list as it was, like the other query
  // forms.
  EXPECT_EQ(db.queryWithValues("SELECT k FROM t WHERE v = ?", {"other"}, none), -1);
  EXPECT_EQ(none, Values{"kept"});
  EXPECT_EQ(db.queryWithValues("SELECT absent FROM t WHERE v = ?", {"x"}, none), SQLITE_ERROR);
  EXPECT_EQ(db.getSqliteMessage(), "no such column: absent");
  // Key "a" is taken, so the primary key refuses the row. No commit follows, and the raw read
  // below still shows just the row committed earlier.
  EXPECT_EQ(db.executeWithValues("INSERT INTO t (k, v) VALUES (?, ?)", {"a", "again"}), SQLITE_CONSTRAINT);
  EXPECT_EQ(rawValues(), (Values{"a", tricky}));
}

TEST_F(SqliteDBWrapperTest, KeptStatementsForgetTheValuesOfTheirLastRun) {
  const std::string insert = "INSERT INTO t (k, v) VALUES (?, ?)";
  {
    // A text of 200 characters is too long for the in-object buffer of common standard libraries,
    // so its bytes are freed at the closing brace. A binding that still pointed at them would read
    // released memory on the next run.
    std::string value(200, 'x');  // gone before the statement runs again
    ASSERT_EQ(db.executeWithValues(insert, {"a", value}), 0);
  }
  // Fewer values than places: the place left over is NULL, not the value
  // of the run before.
  ASSERT_EQ(db.executeWithValues(insert, {"b"}), 0);
  // More values than places fails with SQLite's code and text of it, runs
  // nothing, and leaves the statement usable.
  EXPECT_EQ(db.executeWithValues(insert, {"c", "3", "extra"}), SQLITE_RANGE);
  EXPECT_EQ(db.getErrCode(), SQLITE_RANGE);
  EXPECT_EQ(db.getSqliteMessage(), "column index out of range");
  ASSERT_EQ(db.executeWithValues(insert, {"d", "4"}), 0);
  ASSERT_EQ(db.commit(), 0);
  // Key "c" is absent because the run with three values for two places was refused as a whole.
  EXPECT_EQ(rawValues(), (Values{"a", std::string(200, 'x'), "b", "<null>", "d", "4"}));
}

TEST_F(SqliteDBWrapperTest, BusyFileIsWaitedForThroughTheClockAndReportedAsBusy) {
  tessaly::testing::FakeClock clock;
  // The guard refers to the clock and is declared after it, so it is destroyed first.
  tessaly::testing::ScopedClock installed(clock);
  ASSERT_EQ(db.queryNoReturnVarArgs("INSERT INTO t (k, v) VALUES ('a', '1')"), 0);
  ASSERT_EQ(db.commit(), 0);
  RawDb other(path);
  // The exclusive lock keeps even readers out in the default journal mode, so the plain SELECT
  // below has to wait.
  ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));

  Values values{"kept"};
  EXPECT_FALSE(db.getQueryResult("v", {{"k", "a"}}, "t", values, " = "));
  EXPECT_EQ(db.getErrCode(), SQLITE_BUSY);  // a busy read is never "no record"
  EXPECT_EQ(values, Values{"kept"});
  std::chrono::milliseconds total{0};
  for (auto sleep : clock.sleeps()) {
    total += std::chrono::duration_cast<std::chrono::milliseconds>(sleep);
  }
  // The recorded sleeps have to add up to exactly two seconds. With more than ten of them, at
  // least eleven, the average is below 182 ms, so the wait is made of short steps and not one long
  // sleep.
  EXPECT_EQ(total, std::chrono::milliseconds(2000));
  EXPECT_GT(clock.sleepCount(), 10u);

  ASSERT_TRUE(other.exec("COMMIT"));
  // The same query works once the lock is gone, so the busy failure left nothing behind in the
  // wrapper.
  EXPECT_TRUE(db.getQueryResult("v", {{"k", "a"}}, "t", values, " = "));
  EXPECT_EQ(values, (Values{"kept", "1"}));
}

TEST_F(SqliteDBWrapperTest, CommitEndsTheImplicitWriteTransaction) {
  EXPECT_EQ(db.commit(), -1);  // nothing open
  ASSERT_TRUE(db.insertQuery(SqliteColumnMap{{"k", "a"}, {"v", "1"}}, "t"));
  // The list form names no columns, so the values have to follow the table's column order, k and
  // then v.
  ASSERT_TRUE(db.insertQuery(Values{"b", "2"}, "t"));
  EXPECT_TRUE(rawValues().empty());  // both wait in one transaction
  EXPECT_EQ(db.commit(), 0);
  EXPECT_EQ(rawValues(), (Values{"a", "1", "b", "2"}));
  EXPECT_EQ(db.commit(), -1);
}

TEST_F(SqliteDBWrapperTest, ClosingWithoutCommitLosesTheWrites) {
  ASSERT_TRUE(db.insertQuery(SqliteColumnMap{{"k", "a"}, {"v", "1"}}, "t"));
  // The update joins the transaction that the insert opened and changes its pending row, so
  // closing drops both together.
  ASSERT_TRUE(db.updateQueryWithEqualPredicate({{"v", "2"}}, {{"k", "a"}}, "t", " = "));
  EXPECT_TRUE(db.dbClose());
  EXPECT_TRUE(rawValues().empty());
  EXPECT_TRUE(db.dbClose());  // closing a closed wrapper
}

TEST_F(SqliteDBWrapperTest, OnlyUpperCaseWritesOpenTheImplicitTransaction) {
  // A lower-case verb here and a leading space in the next statement both miss the implicit
  // transaction. SQLite then commits each statement by itself, which is why commit() finds nothing
  // open and yet both rows are in the file.
  ASSERT_EQ(db.queryNoReturnVarArgs("insert into t (k, v) values ('a', '1')"), 0);
  ASSERT_EQ(db.queryNoReturnVarArgs(" INSERT INTO t (k, v) VALUES ('b', '2')"), 0);
  EXPECT_EQ(db.commit(), -1);
  EXPECT_EQ(rawValues(), (Values{"a", "1", "b", "2"}));
  ASSERT_EQ(db.queryNoReturnVarArgs("DELETE FROM t WHERE k = 'a'"), 0);
  EXPECT_EQ(db.commit(), 0);
  EXPECT_EQ(rawValues(), (Values{"b", "2"}));
}

TEST_F(SqliteDBWrapperTest, InsertOfAnExistingKeyFailsUnlessReplacing) {
  ASSERT_TRUE(db.insertQuery(SqliteColumnMap{{"k", "a"}, {"v", "1"}}, "t"));
  // The refused insert does not end the open transaction: the first row stays pending, is replaced
  // further down and reaches the file with the commit.
  EXPECT_FALSE(db.insertQuery(SqliteColumnMap{{"k", "a"}, {"v", "2"}}, "t"));
  // 19 is SQLITE_CONSTRAINT.
  EXPECT_EQ(db.getErrCode(), 19);
  EXPECT_EQ(db.getErrMsg(), "Sqlite Error: Abort due to constraint violation");
  EXPECT_FALSE(db.insertQuery(Values{"a", "2"}, "t"));
  EXPECT_TRUE(db.insertOrReplaceQuery(SqliteColumnMap{{"k", "a"}, {"v", "3"}}, "t"));
  EXPECT_TRUE(db.insertOrReplaceQuery(Values{"b", "4"}, "t"));
  db.commit();
  EXPECT_EQ(rawValues(), (Values{"a", "3", "b", "4"}));
}

TEST_F(SqliteDBWrapperTest, DeleteAndUpdateNeedTheirMaps) {
  ASSERT_TRUE(db.insertQuery(SqliteColumnMap{{"k", "a"}, {"v", "1"}}, "t"));
  ASSERT_TRUE(db.insertQuery(SqliteColumnMap{{"k", "b"}, {"v", "1"}}, "t"));
  db.commit();

  // An empty map is refused rather than run without a condition, since a DELETE or UPDATE without
  // WHERE would touch every row.
  EXPECT_FALSE(db.deleteRecordquery({}, "t", " = "));
  EXPECT_FALSE(db.updateQueryWithEqualPredicate({}, {{"k", "a"}}, "t", " = "));
  EXPECT_FALSE(db.updateQueryWithEqualPredicate({{"v", "9"}}, {}, "t", " = "));
  db.commit();
  EXPECT_EQ(rawValues(), (Values{"a", "1", "b", "1"}));

  // Matching no row still counts as success: true says that the statement ran, not that it changed
  // something.
  EXPECT_TRUE(db.updateQueryWithEqualPredicate({{"v", "9"}}, {{"k", "missing"}}, "t", " = "));
  EXPECT_TRUE(db.updateQueryWithEqualPredicate({{"v", "2"}}, {{"k", "b"}, {"v", "1"}}, "t", " = "));
  EXPECT_TRUE(db.deleteRecordquery({{"k", "a"}}, "t", " = "));
  db.commit();
  EXPECT_EQ(rawValues(), (Values{"b", "2"}));
}

TEST_F(SqliteDBWrapperTest, ReusedStatementsHoldNoLockAndFollowSchemaChanges) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(db.insertOrReplaceQuery(SqliteColumnMap{{"k", "a"}, {"v", "1"}}, "t"));
    ASSERT_EQ(db.commit(), 0);
    Values values;
    ASSERT_TRUE(db.getQueryResult("v", {{"k", "a"}}, "t", values, " = "));
    EXPECT_EQ(values, Values{"1"});
    if (round == 1) {
      break;
    }
    // Another connection can take the file for itself and change the table.
    RawDb other(path);
    // This needs the whole file, so it would fail if a statement kept by the wrapper still held
    // its read lock. RawDb sets no busy timeout of its own and does not wait.
    ASSERT_TRUE(
        other.exec("BEGIN EXCLUSIVE; DROP TABLE t; CREATE TABLE t (k TEXT PRIMARY KEY, x TEXT, v TEXT);"
                   "COMMIT"));
  }
  // The new table has x between k and v. The second round's value landed in v and left x NULL, so
  // the insert went by column name and not by position.
  EXPECT_EQ(RawDb(path).rows("SELECT k, x, v FROM t"), (Values{"a", "<null>", "1"}));
  ASSERT_TRUE(RawDb(path).exec("DROP TABLE t"));
  EXPECT_FALSE(db.insertOrReplaceQuery(SqliteColumnMap{{"k", "a"}, {"v", "1"}}, "t"));
  EXPECT_EQ(db.getErrCode(), SQLITE_ERROR);
}

TEST_F(SqliteDBWrapperTest, OpeningAgainMovesEveryStatementToTheNewFile) {
  ASSERT_TRUE(db.insertOrReplaceQuery(SqliteColumnMap{{"k", "a"}, {"v", "1"}}, "t"));
  ASSERT_EQ(db.commit(), 0);
  std::string otherPath = folder.file("other.db");
  ASSERT_TRUE(RawDb(otherPath).exec("CREATE TABLE t (k TEXT, v TEXT, PRIMARY KEY (k))"));

  ASSERT_EQ(db.init(otherPath), 0);
  // The operation is the same as on the first file, so a statement kept from the old connection
  // would write "b" there. The two raw reads below show that each file holds only its own row.
  ASSERT_TRUE(db.insertOrReplaceQuery(SqliteColumnMap{{"k", "b"}, {"v", "2"}}, "t"));
  EXPECT_EQ(db.commit(), 0);
  EXPECT_EQ(rawValues(), (Values{"a", "1"}));
  EXPECT_EQ(RawDb(otherPath).rows("SELECT k, v FROM t"), (Values{"b", "2"}));
}

TEST_F(SqliteDBWrapperTest, SingleValueQuery) {
  ASSERT_EQ(db.queryNoReturnVarArgs("INSERT INTO t (k, v) VALUES ('a', 'one'), ('b', NULL)"), 0);
  struct {
    const char* format;
    int code;
    const char* value;  // null: no value
  } cases[] = {
      {"SELECT v FROM t WHERE k = 'a'", 0, "one"},
      {"SELECT v FROM t WHERE k = 'b'", 0, nullptr},
      {"SELECT v FROM t WHERE k = 'none'", 0, nullptr},
      {"SELECT v FROM missing_table", 1, ""},
  };
  // A NULL value and a missing row look the same to the caller: code 0 and a null pointer. A
  // failing statement gives code 1 with an empty text instead of null.
  for (const auto& c : cases) {
    char* value = nullptr;
    EXPECT_EQ(db.queryForSingleVarArgs(&value, c.format), c.code) << c.format;
    if (c.value == nullptr) {
      EXPECT_EQ(value, nullptr) << c.format;
    } else {
      EXPECT_STREQ(value, c.value) << c.format;
    }
    // The text belongs to the caller and is released with free(), the empty one of a failure
    // included; free() accepts the null of the cases without a value.
    std::free(value);
  }
  EXPECT_EQ(db.queryForSingleVarArgs(nullptr, "SELECT 1"), -1);
}

TEST_F(SqliteDBWrapperTest, CodeNamesAppearWithTheFirstOpening) {
  SqliteDBWrapper fresh;
  // Before any opening just the no-row name is known; even code 0 has no name yet.
  EXPECT_EQ(fresh.getErrCodeString(-1), "DB_EMPTY");
  EXPECT_EQ(fresh.getErrCodeString(11), "");
  EXPECT_EQ(fresh.getErrCodeString(0), "");

  // The list covers both ends of the table and its gaps. 266 is 10 + 256, an extended form of the
  // I/O error code, and is not reduced to its primary code.
  struct {
    int code;
    const char* name;
  } cases[] = {{-1, "DB_EMPTY"},
               {0, "SQLITE_OK"},
               {5, "SQLITE_BUSY"},
               {6, ""},
               {11, "SQLITE_CORRUPT"},
               {13, ""},
               {16, ""},
               {26, "SQLITE_NOTADB"},
               {27, "SQLITE_NOTICE"},
               {101, "SQLITE_DONE"},
               {266, ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(db.getErrCodeString(c.code), c.name) << c.code;
  }
}

TEST_F(SqliteDBWrapperTest, OpeningInAMissingFolderFails) {
  SqliteDBWrapper other;
  EXPECT_EQ(other.init(folder.file("no/such/folder/x.db")), SQLITE_CANTOPEN);
  // rfind with position 0 can match only at the start, so this is a prefix test that leaves the
  // rest of the message open.
  EXPECT_EQ(other.getErrMsg().rfind("Error opening the database - ", 0), 0u) << other.getErrMsg();
  EXPECT_EQ(other.getErrCode(), 0);  // the code of a failed opening is returned, not stored
  // A failed opening does not fill in the code names either; on an opened wrapper 14 is
  // "SQLITE_CANTOPEN".
  EXPECT_EQ(other.getErrCodeString(14), "");
}

TEST(SqliteDBWrapperClosedTest, EveryOperationFailsWithoutConnection) {
  SqliteDBWrapper db;
  char** rows = nullptr;
  Values values;
  char* single = nullptr;
  EXPECT_FALSE(db.insertQuery(SqliteColumnMap{{"k", "a"}}, "t"));
  EXPECT_FALSE(db.insertOrReplaceQuery(Values{"a"}, "t"));
  EXPECT_FALSE(db.getQueryResult("k", {}, "t", values, " = "));
  EXPECT_FALSE(db.getQueryResult("k", {}, "t", rows, " = "));
  EXPECT_FALSE(db.deleteRecordquery({{"k", "a"}}, "t", " = "));
  EXPECT_FALSE(db.updateQueryWithEqualPredicate({{"k", "b"}}, {{"k", "a"}}, "t", " = "));
  // The operations that return an int report a missing connection as 1, which differs from the -1
  // for no row.
  EXPECT_EQ(db.queryNoReturnVarArgs("SELECT 1"), 1);
  EXPECT_EQ(db.queryForListVarArgs(&rows, "SELECT 1"), 1);
  EXPECT_EQ(db.queryForSingleVarArgs(&single, "SELECT 1"), 1);
  std::free(single);
  EXPECT_EQ(db.commit(), 1);
  EXPECT_EQ(db.getErrMsg(), "db is not initialized");
  EXPECT_TRUE(db.dbClose());
}

TEST(SqliteResultTextsTest, MessagesFollowTheCodeTable) {
  // The codes sit on both edges of the message table: -1 and 26 are its ends, -2 and 27 lie just
  // outside.
  struct {
    int code;
    const char* message;
  } cases[] = {{-2, ""},
               {-1, "DB entry found empty"},
               {0, ""},
               {1, "Sqlite Error: SQL error or missing database"},
               {14, "Sqlite Error: Unable to open the database file"},
               {26, "Sqlite Error: File opened that is not a database file"},
               {27, ""},
               {101, ""}};
  for (const auto& c : cases) {
    EXPECT_STREQ(sqlite_texts::MessageForCode(c.code), c.message) << c.code;
  }
}

}  // namespace
