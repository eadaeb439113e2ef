#include "installed_products/sql/KELSqliteWrapper.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "installed_products/sql/KELTestSupport.h"
#include "testsupport/TempDir.h"
#include "utils/files/FileUtils.h"

namespace {

using kel_testing::ActingClock;
using kel_testing::RawDb;
using kel_testing::RecordingLogger;
using tessaly::testing::ScopedClock;
using tessaly::testing::TempDir;
using YarrowUtils::FileUtils;
using namespace std::chrono_literals;

const char* const kMeta = "product_installation_meta_info";

// The twin's text with each placeholder replaced by its value as a literal:
// what the construct* text builder must have produced.
std::string Inlined(const KELBoundStatement& statement) {
  std::string out;
  size_t next = 0;
  for (char c : statement.text) {
    if (c == '?' && next < statement.values.size()) {
      out += KELSqliteWrapper::toSqlStringLiteral(statement.values[next++]);
    } else {
      out += c;
    }
  }
  EXPECT_EQ(next, statement.values.size());
  return out;
}

TEST(KELSqliteWrapperTextTest, BuildersFollowKeyOrderAndTheirTwinsBindTheSameValues) {
  const KELColumnMap maps[] = {
      {{"b", "2"}, {"a", "1"}},
      {{"Key", "O'Brien"}, {"Value", "it''s \"quoted\""}},
      {{"only", ""}},
  };
  for (const KELColumnMap& map : maps) {
    std::string text;
    KELBoundStatement bound;
    KELSqliteWrapper::constructInsertORReplaceRecordSQLQueryWithMapForTable(map, "t", "INSERT INTO ", text);
    KELSqliteWrapper::bindInsertORReplaceRecordSQLQueryWithMapForTable(map, "t", "INSERT INTO ", bound);
    EXPECT_EQ(Inlined(bound), text);

    std::string where;
    KELBoundStatement boundWhere;
    KELSqliteWrapper::constructWhereSQLQueryFromMapAndPredicates(map, " == ", " AND ", where);
    KELSqliteWrapper::bindWhereSQLQueryFromMapAndPredicates(map, " == ", " AND ", boundWhere);
    EXPECT_EQ(Inlined(boundWhere), where);
  }

  std::string text;
  KELSqliteWrapper::constructInsertORReplaceRecordSQLQueryWithMapForTable(maps[0], "t", "INSERT INTO ", text);
  EXPECT_EQ(text, "INSERT INTO t( a, b ) VALUES ( '1', '2' )");
  std::string where = "kept?";
  KELSqliteWrapper::constructWhereSQLQueryFromMap(maps[1], where);
  EXPECT_EQ(where, "kept? WHERE Key == 'O''Brien' AND Value == 'it''''s \"quoted\"'");
  KELSqliteWrapper::constructWhereSQLQueryFromMap({}, where);
  EXPECT_EQ(where, "");

  std::string select = "unchanged";
  KELSqliteWrapper::constructSelectStringFromMap({}, select);
  EXPECT_EQ(select, "unchanged");
  KELSqliteWrapper::constructSelectStringFromMap({"VEXCode", "Status"}, select);
  EXPECT_EQ(select, " VEXCode, Status ");
  EXPECT_EQ(KELSqliteWrapper::toSqlIdentifier("a\"b"), "\"a\"\"b\"");
}

TEST(KELSqliteWrapperTextTest, FieldListSelectChunksAt990Values) {
  std::vector<std::string> values;
  for (int i = 0; i < 991; ++i) values.push_back("v" + std::to_string(i));
  std::string text;
  KELBoundStatement bound;
  ASSERT_TRUE(KELSqliteWrapper::constructFieldListSelect(values, 991, " == ", " OR ", "t", "f", text));
  ASSERT_TRUE(KELSqliteWrapper::bindFieldListSelect(values, 991, " == ", " OR ", "t", "f", bound));
  EXPECT_EQ(Inlined(bound), text);
  EXPECT_EQ(bound.values.size(), 991u);
  size_t unions = 0;
  for (size_t at = text.find(" UNION "); at != std::string::npos; at = text.find(" UNION ", at + 1)) ++unions;
  EXPECT_EQ(unions, 1u);
  EXPECT_EQ(text.rfind("SELECT * FROM t WHERE f == 'v990'"), text.find(" UNION ") + 7);

  std::string few;
  KELSqliteWrapper::constructFieldListSelect(values, 2, " == ", " OR ", "t", "f", few);
  EXPECT_EQ(few, "SELECT * FROM t WHERE f == 'v0' OR f == 'v1'");
  std::string clipped;
  KELSqliteWrapper::constructFieldListSelect({"only"}, 5, " == ", " OR ", "t", "f", clipped);
  EXPECT_EQ(clipped, "SELECT * FROM t WHERE f == 'only'");
}

class KELSqliteWrapperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = folder.file("zqkel.db");
    db.setYarrowLogger(&logger);
    ASSERT_TRUE(db.initWithDBPath(path.c_str(), kKELDBOpenReadWrite));
  }

  KELColumnMap metaRow(const std::string& key, const std::string& value) {
    return {{"VEXCode", "P"},
            {"ProductVersion", "1.0"},
            {"ProcessorFamily", "64Bit"},
            {"Key", key},
            {"Value", value}};
  }

  TempDir folder{"kel-sql"};
  std::string path;
  RecordingLogger logger;
  KELSqliteWrapper db;
};

TEST_F(KELSqliteWrapperTest, OutsideValuesStoreAndMatchUnchanged) {
  const std::string values[] = {
      "O'Brien",
      "say \"hi\"",
      std::string("nul\0byte", 8),
      std::string(1 << 20, 'x'),
      "x'); DROP TABLE product_installation_meta_info; --",
      "?",
      "",
  };
  int i = 0;
  for (const std::string& value : values) {
    std::string key = "k" + std::to_string(i++);
    ASSERT_TRUE(db.insertOrReplaceRecordWithMapIntoTable(metaRow(key, value), kMeta));

    ResultSet byValue(std::vector<std::string>{"Key", "Value"});
    ASSERT_TRUE(db.getResultSetFromTableWithMapAndPredicates({{"Value", value}, {"Key", key}},
                                                             " == ", " AND ", kMeta, byValue));
    ASSERT_EQ(byValue.getNumberOfRows(), 1) << key;
    std::string read;
    byValue.getValueForKeyAtRow("Value", 0, read);
    EXPECT_EQ(read, value) << key;

    KELColumnMap mapped{{"Value", "unset"}};
    ASSERT_TRUE(db.getMapValuesWithMapAndPredicatesFromTable({{"Key", key}}, " == ", " AND ", kMeta, mapped));
    EXPECT_EQ(mapped.at("Value"), value);
  }
  int count = -1;
  ASSERT_TRUE(db.getNumberOfRowsWithMapInTable({}, kMeta, &count));
  EXPECT_EQ(count, static_cast<int>(std::size(values)));
  ASSERT_TRUE(db.deleteRecordWithMapFromDb({{"Value", "O'Brien"}}, kMeta));
  ASSERT_TRUE(db.getNumberOfRowsWithMapInTable({{"Key", "k0"}}, kMeta, &count));
  EXPECT_EQ(count, 0);
}

TEST_F(KELSqliteWrapperTest, RefusalsComeBeforeAnyStatement) {
  int lastError = db.getLastSqliteError();
  EXPECT_FALSE(db.insertRecordWithMapIntoTable(metaRow("k", "v"), nullptr));
  EXPECT_FALSE(db.insertRecordWithMapIntoTable({}, kMeta));
  EXPECT_FALSE(db.insertOrReplaceRecordWithMapIntoTable({}, kMeta));
  EXPECT_FALSE(db.deleteRecordWithMapFromDb({}, kMeta));
  int count = 0;
  EXPECT_FALSE(db.getNumberOfRowsWithMapInTable({}, nullptr, &count));
  ResultSet set;
  EXPECT_FALSE(db.getResultSetFromTableWithMapAndPredicates({}, " == ", " AND ", nullptr, set));
  EXPECT_EQ(db.getLastSqliteError(), lastError);
  EXPECT_TRUE(
      logger.has("error", "ERROR insertRecordWithMapIntoTable invalid params: map or table name is null"));
  EXPECT_TRUE(
      logger.has("error", "ERROR insertRecordWithMapIntoTable invalid params: map size is less than zero"));

  // An empty map reads every row; a failed statement is logged with its text.
  ASSERT_TRUE(db.insertRecordWithMapIntoTable(metaRow("a", "1"), kMeta));
  ASSERT_TRUE(db.insertRecordWithMapIntoTable(metaRow("b", "2"), kMeta));
  ResultSet all(std::vector<std::string>{"Key"});
  ASSERT_TRUE(db.getResultSetFromTableWithMapAndPredicatesOrderBy({}, " == ", " AND ", kMeta, "Key",
                                                                  kKELSqliteSortDescending, all));
  std::vector<std::string> keys;
  all.getColumnValues("Key", keys);
  EXPECT_EQ(keys, (std::vector<std::string>{"b", "a"}));
  EXPECT_FALSE(db.insertRecordWithMapIntoTable(metaRow("a", "again"), kMeta));
  EXPECT_EQ(db.getLastSqliteError(), SQLITE_CONSTRAINT);
  EXPECT_TRUE(logger.has("error",
                         "ERROR Failed to execute insert query INSERT INTO product_installation_meta_info( "
                         "Key, ProcessorFamily, "
                         "ProductVersion, VEXCode, Value ) VALUES ( ?, ?, ?, ?, ? )"));

  ASSERT_TRUE(db.closeDB());
  EXPECT_FALSE(db.executeGeneralSQLQuery("select 1"));
  EXPECT_TRUE(logger.has("warning", "KELSqlite not initialized. Not executing the SQL Query"));
}

TEST_F(KELSqliteWrapperTest, FieldListSelectRunsEveryChunk) {
  std::vector<std::string> values;
  for (int i = 0; i < 1500; ++i) values.push_back("x" + std::to_string(i));
  ASSERT_TRUE(db.insertRecordWithMapIntoTable(metaRow("x1499", "last"), kMeta));
  KELColumnMap out{{"Value", ""}};
  ASSERT_TRUE(db.getMapValuesWithStringsAndPredicatesFromTableForField(values, 1500, " == ", " OR ", kMeta,
                                                                       "Key", out));
  EXPECT_EQ(out.at("Value"), "last");
  std::vector<const char*> array;
  for (const std::string& v : values) array.push_back(v.c_str());
  out["Value"] = "";
  ASSERT_TRUE(db.getMapValuesWithStringsAndPredicatesFromTableForField(array.data(), 1500, " == ", " OR ",
                                                                       kMeta, "Key", out));
  EXPECT_EQ(out.at("Value"), "last");
  EXPECT_TRUE(db.getMapValuesWithStringsAndPredicatesFromTableForField(values, 0, " == ", " OR ", nullptr,
                                                                       nullptr, out));
}

TEST_F(KELSqliteWrapperTest, TransactionNamesAreQuotedIdentifiers) {
  ASSERT_TRUE(db.beginTransction("Install \"x\"; DROP TABLE kel_meta; --"));
  ASSERT_TRUE(db.insertRecordWithMapIntoTable(metaRow("k", "v"), kMeta));
  ASSERT_TRUE(db.rolebackTransaction("Install \"x\"; DROP TABLE kel_meta; --"));
  int count = -1;
  ASSERT_TRUE(db.getNumberOfRowsWithMapInTable({}, kMeta, &count));
  EXPECT_EQ(count, 0);
  ASSERT_TRUE(db.getNumberOfRowsWithMapInTable({}, "kel_meta", &count));
  EXPECT_EQ(count, 2);
  EXPECT_FALSE(db.endTransaction("none open"));
  EXPECT_TRUE(logger.has("critical", "ERROR Faild to endTransaction END TRANSACTION \"none open\""));
  EXPECT_FALSE(db.beginTransction(nullptr));
}

// What a connection that created the file does before it closes, by what the
// file holds then: only a file with nothing but the schema is removed.
TEST(KELSqliteWrapperCloseTest, CreatedFileIsRemovedOnlyWhenItHoldsNothingButTheSchema) {
  const KELColumnMap row{{"VEXCode", "P"},
                         {"ProductVersion", "1.0"},
                         {"ProcessorFamily", "64Bit"},
                         {"Key", "k"},
                         {"Value", "v"}};
  struct Case {
    const char* name;
    std::function<void(KELSqliteWrapper&, RawDb&)> before;
    bool kept;
  };
  const Case cases[] = {
      {"nothing written", [](KELSqliteWrapper&, RawDb&) {}, false},
      {"a row written outside a named transaction",
       [&](KELSqliteWrapper& db, RawDb&) { ASSERT_TRUE(db.insertRecordWithMapIntoTable(row, kMeta)); }, true},
      {"a row written and deleted again",
       [&](KELSqliteWrapper& db, RawDb&) {
         ASSERT_TRUE(db.insertRecordWithMapIntoTable(row, kMeta));
         ASSERT_TRUE(db.deleteRecordWithMapFromDb(row, kMeta));
       },
       false},
      {"a row committed by another connection",
       [](KELSqliteWrapper&, RawDb& other) {
         ASSERT_EQ(other.exec("INSERT INTO product_reference_info (VEXCode) VALUES ('B')"), SQLITE_OK);
       },
       true},
      {"a table of another connection's",
       [](KELSqliteWrapper&, RawDb& other) { ASSERT_EQ(other.exec("CREATE TABLE extra (x)"), SQLITE_OK); },
       true},
      {"a changed version row",
       [](KELSqliteWrapper&, RawDb& other) {
         ASSERT_EQ(other.exec("UPDATE kel_meta SET Value = '3' WHERE Key = 'schema_compatibility_version'"),
                   SQLITE_OK);
       },
       true},
      {"another connection reading",
       [](KELSqliteWrapper&, RawDb& other) { other.exec("BEGIN; SELECT * FROM kel_meta"); }, true},
      {"an ended named transaction",
       [](KELSqliteWrapper& db, RawDb&) {
         ASSERT_TRUE(db.beginTransction("Install"));
         ASSERT_TRUE(db.endTransaction("Install"));
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir folder{"kel-close"};
    std::string path = folder.file("zqkel.db");
    KELSqliteWrapper db;
    ASSERT_TRUE(db.initWithDBPath(path.c_str(), kKELDBOpenReadWrite));
    {
      RawDb other(path);
      c.before(db, other);
      // A reader's lock is still held while the wrapper closes.
      ASSERT_TRUE(db.closeDB());
      other.exec("COMMIT");
    }
    EXPECT_EQ(FileUtils::PathExists(path), c.kept);
  }

  // A file that existed before the open is never removed.
  TempDir folder{"kel-close"};
  std::string path = folder.file("zqkel.db");
  KELSqliteWrapper creator;
  ASSERT_TRUE(creator.initWithDBPath(path.c_str(), kKELDBOpenReadWrite));
  KELSqliteWrapper other;
  ASSERT_TRUE(other.initWithDBPath(path.c_str(), kKELDBOpenReadWrite));
  ASSERT_TRUE(creator.closeDB());
  EXPECT_FALSE(FileUtils::PathExists(path));
  // ... but the other connection, whose file went, writes into the file
  // opened again at the path.
  ASSERT_TRUE(other.beginTransction("Install"));
  ASSERT_TRUE(other.insertRecordWithMapIntoTable(row, kMeta));
  ASSERT_TRUE(other.endTransaction("Install"));
  ASSERT_TRUE(other.closeDB());
  EXPECT_EQ(RawDb(path).rows("SELECT Value FROM product_installation_meta_info"),
            std::vector<std::string>{"v"});
  KELSqliteWrapper reader;
  ASSERT_TRUE(reader.initWithDBPath(path.c_str(), kKELDBOpenReadOnly));
  ASSERT_TRUE(reader.closeDB());
  EXPECT_TRUE(FileUtils::PathExists(path));
}

TEST(KELSqliteWrapperCloseTest, WriteOutsideATransactionIntoARemovedFileGoesToThePath) {
  TempDir folder{"kel-close"};
  std::string path = folder.file("zqkel.db");
  KELSqliteWrapper creator;
  ASSERT_TRUE(creator.initWithDBPath(path.c_str(), kKELDBOpenReadWrite));
  KELSqliteWrapper other;
  ASSERT_TRUE(other.initWithDBPath(path.c_str(), kKELDBOpenReadWrite));
  ASSERT_TRUE(creator.closeDB());
  ASSERT_FALSE(FileUtils::PathExists(path));
  ASSERT_TRUE(other.insertOrReplaceRecordWithMapIntoTable({{"Key", "k"}, {"Value", "v"}}, "kel_meta"));
  ASSERT_TRUE(other.closeDB());
  EXPECT_EQ(RawDb(path).rows("SELECT Value FROM kel_meta WHERE Key = 'k'"), std::vector<std::string>{"v"});
}

TEST(KELSqliteWrapperCloseTest, LinkAtThePathIsRefused) {
  TempDir folder{"kel-link"};
  std::string path = folder.file("zqkel.db");
  std::string target = folder.file("target.db");
  ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
  for (KELDBOpenMode mode : {kKELDBOpenReadWrite, kKELDBOpenReadOnly}) {
    KELSqliteWrapper db;
    EXPECT_FALSE(db.initWithDBPath(path.c_str(), mode));
    EXPECT_EQ(db.getLastSqliteError(), SQLITE_CANTOPEN);
    EXPECT_FALSE(db.isInitialized());
    EXPECT_TRUE(db.closeDB());
  }
  EXPECT_FALSE(FileUtils::PathExists(target));

  // Also a link to a database that stands.
  KELSqliteWrapper maker;
  ASSERT_TRUE(maker.initWithDBPath(target.c_str(), kKELDBOpenReadWrite));
  ASSERT_TRUE(maker.beginTransction("keep"));
  ASSERT_TRUE(maker.endTransaction("keep"));
  ASSERT_TRUE(maker.closeDB());
  KELSqliteWrapper db;
  EXPECT_FALSE(db.initWithDBPath(path.c_str(), kKELDBOpenReadWrite));
  EXPECT_EQ(db.getLastSqliteError(), SQLITE_CANTOPEN);
  struct stat entry {};
  EXPECT_EQ(lstat(path.c_str(), &entry), 0);
  EXPECT_TRUE(FileUtils::PathExists(target));
}

TEST_F(KELSqliteWrapperTest, OpenRefusesWhileOpenAndWithoutAPath) {
  EXPECT_FALSE(db.openDB(kKELDBOpenReadWrite));
  EXPECT_TRUE(logger.has("warning", "KELSqlite is already initialized, Could not reInitialize"));
  KELSqliteWrapper fresh;
  EXPECT_FALSE(fresh.openDB(kKELDBOpenReadWrite));
  EXPECT_FALSE(fresh.initWithDBPath(nullptr, kKELDBOpenReadWrite));
  EXPECT_TRUE(fresh.closeDB());
}

TEST_F(KELSqliteWrapperTest, BusyStatementRunsSixTimesWithinItsBusyWaits) {
  ASSERT_TRUE(db.beginTransction("keep"));
  ASSERT_TRUE(db.endTransaction("keep"));
  RawDb other(path);
  ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);

  ActingClock clock;
  ScopedClock installed(clock);
  int count = 0;
  EXPECT_FALSE(db.getNumberOfRowsWithMapInTable({}, kMeta, &count));
  EXPECT_EQ(db.getLastSqliteError(), SQLITE_BUSY);
  // Six runs, each waiting 1000 ms on the clock before giving up.
  EXPECT_EQ(clock.slept(), std::chrono::duration_cast<platform::Clock::duration>(6000ms));

  // Released during the second run's wait (the first run sleeps 19 times): the statement then succeeds.
  size_t released = 0;
  size_t before = clock.fake.sleepCount();
  clock.onSleep = [&](size_t sleeps) {
    if (released == 0 && sleeps >= before + 25) {
      released = sleeps;
      other.exec("COMMIT");
    }
  };
  EXPECT_TRUE(db.getNumberOfRowsWithMapInTable({}, kMeta, &count));
  EXPECT_EQ(released, before + 25);
}

// Two connections with named transactions that read before they write: the
// second waits at its begin, under the busy handler, until the first has
// ended, and neither write is refused.
TEST_F(KELSqliteWrapperTest, NamedTransactionsWaitForEachOtherAtTheirBegin) {
  ASSERT_TRUE(db.beginTransction("keep"));
  ASSERT_TRUE(db.endTransaction("keep"));
  KELSqliteWrapper second;
  ASSERT_TRUE(second.initWithDBPath(path.c_str(), kKELDBOpenReadWrite));

  ActingClock clock;
  ScopedClock installed(clock);
  int count = 0;
  ASSERT_TRUE(db.beginTransction("first"));
  ASSERT_TRUE(db.getNumberOfRowsWithMapInTable({}, kMeta, &count));
  bool firstWrote = false;
  clock.onSleep = [&](size_t) {
    if (firstWrote) return;
    firstWrote = true;
    EXPECT_TRUE(db.insertRecordWithMapIntoTable(metaRow("first", "1"), kMeta));
    EXPECT_TRUE(db.endTransaction("first"));
  };
  ASSERT_TRUE(second.beginTransction("second"));
  EXPECT_TRUE(firstWrote);
  ASSERT_TRUE(second.getNumberOfRowsWithMapInTable({}, kMeta, &count));
  EXPECT_TRUE(second.insertRecordWithMapIntoTable(metaRow("second", "2"), kMeta));
  EXPECT_TRUE(second.endTransaction("second"));
  EXPECT_EQ(RawDb(path).rows("SELECT Key FROM product_installation_meta_info ORDER BY Key"),
            (std::vector<std::string>{"first", "second"}));
}

TEST_F(KELSqliteWrapperTest, BusyCloseIsTriedSixTimesAndKeepsTheHandle) {
  sqlite3_stmt* open = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db.getDatabaseHandle(), "select 1", -1, &open, nullptr), SQLITE_OK);
  ActingClock clock;
  ScopedClock installed(clock);
  EXPECT_FALSE(db.closeDB());
  EXPECT_EQ(db.getLastSqliteError(), SQLITE_BUSY);
  EXPECT_EQ(clock.fake.sleeps(), std::vector<platform::Clock::duration>(5, std::chrono::milliseconds(500)));
  EXPECT_TRUE(db.isInitialized());
  EXPECT_TRUE(logger.has("error", "Failed to close KELSqlite DB"));
  sqlite3_finalize(open);
  EXPECT_TRUE(db.closeDB());
  EXPECT_FALSE(db.isInitialized());
  EXPECT_TRUE(logger.has("info", "KELSqlite closeDB status 0"));
}

}  // namespace
