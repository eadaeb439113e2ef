/*
 * Checks KELDBCommunicator against real database files and MemoryManager on its own. The first
 * tests call static functions with no database: status mapping, text tables and the building of
 * query maps. The opening tests each make a TestRoot, so that the library's machine-wide path lies
 * in a temporary folder, then look at both the returned status and the file on disk. The last test
 * fills a pool with one block of each kind and destroys it twice.
 */
#include "installed_products/session/KELDBCommunicator.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "installed_products/session/KELTestRoot.h"
#include "installed_products/session/MemoryManager.h"
#include "installed_products/sql/KELTestSupport.h"
#include "utils/files/FileUtils.h"

namespace {

using kel_testing::RawDb;
using kel_testing::TestRoot;
using KELWrapper::KELDBCommunicator;
using YarrowUtils::FileUtils;

TEST(KELDBCommunicatorTest, SqliteResultsMapToTheLibraryStatuses) {
  // The last pair is no SQLite code and must fall to 12 like the other unlisted ones.
  // SQLITE_IOERR_READ is an extended code, 266 = 10 + 256, and has to give the same 6 as its
  // primary code SQLITE_IOERR, 10.
  const struct {
    int sqlite;
    int status;
  } cases[] = {
      {SQLITE_OK, 0},         {SQLITE_ROW, 0},        {SQLITE_DONE, 0},      {SQLITE_NOMEM, 5},
      {SQLITE_IOERR, 6},      {SQLITE_IOERR_READ, 6}, {SQLITE_FULL, 6},      {SQLITE_CORRUPT, 7},
      {SQLITE_CONSTRAINT, 8}, {SQLITE_NOTFOUND, 10},  {SQLITE_EMPTY, 10},    {SQLITE_PERM, 11},
      {SQLITE_AUTH, 11},      {SQLITE_ERROR, 12},     {SQLITE_INTERNAL, 12}, {SQLITE_ABORT, 12},
      {SQLITE_LOCKED, 12},    {SQLITE_INTERRUPT, 12}, {SQLITE_PROTOCOL, 12}, {SQLITE_SCHEMA, 12},
      {SQLITE_TOOBIG, 12},    {SQLITE_MISUSE, 12},    {SQLITE_NOLFS, 12},    {SQLITE_RANGE, 12},
      {SQLITE_NOTICE, 12},    {SQLITE_BUSY, 14},      {SQLITE_READONLY, 21}, {SQLITE_CANTOPEN, 22},
      {SQLITE_NOTADB, 23},    {SQLITE_MISMATCH, 24},  {SQLITE_FORMAT, 25},   {-1, 12},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KELDBCommunicator::mapSqliteErrorToKELDBWrapperStatus(c.sqlite), c.status) << c.sqlite;
  }
}

TEST(KELDBCommunicatorTest, ValueTablesHaveTheirTextsAndNothingOutsideThem) {
  const char* families[] = {"32Bit", "64Bit", "Arm64Bit"};
  for (int family = 0; family < 3; ++family) {
    EXPECT_EQ(KELDBCommunicator::toProcessorFamilyString(family), families[family]);
    EXPECT_EQ(KELDBCommunicator::toProcessorFamilyEnum(families[family]), family);
  }
  for (int family : {-1, 3, 4}) EXPECT_EQ(KELDBCommunicator::toProcessorFamilyString(family), "");
  // An unknown text gives 3, one past the last valid family. Case and blanks count, so neither
  // "64bit" nor " 64Bit" is taken for "64Bit".
  for (const char* text : {"64bit", "", " 64Bit"})
    EXPECT_EQ(KELDBCommunicator::toProcessorFamilyEnum(text), 3);

  EXPECT_EQ(KELDBCommunicator::toInstallStatusString(3), "3");
  EXPECT_EQ(KELDBCommunicator::toInstallStatusString(4), "");
  EXPECT_EQ(KELDBCommunicator::toInstallStatusString(-1), "");
  const struct {
    const char* text;
    int status;
  } statuses[] = {{nullptr, 3}, {"", 3}, {"0", 0}, {"2", 2}, {"3", 3}, {"-1", 3}, {"x", 0}, {"1abc", 1}};
  // Leading digits decide: "1abc" is 1 and "x", with none, is 0. Null, empty text and the
  // out-of-range "-1" all give 3.
  for (const auto& s : statuses) EXPECT_EQ(KELDBCommunicator::getInstallStatusFromString(s.text), s.status);

  EXPECT_EQ(KELDBCommunicator::getStringFromProductMetaInfoKey(0), "AppLaunch");
  EXPECT_EQ(KELDBCommunicator::getStringFromProductMetaInfoKey(9), "QMVConfig.LEID");
  EXPECT_EQ(KELDBCommunicator::getStringFromProductMetaInfoKey(10), "");
  EXPECT_EQ(KELDBCommunicator::getStringFromPackageMetaInfoKey(10), "TargetFolderList");
  EXPECT_EQ(KELDBCommunicator::getStringFromPackageMetaInfoKey(-1), "");
}

TEST(KELDBCommunicatorTest, QueryMapTakesOnlyGivenArgumentsAndKeepsExistingKeys) {
  KELColumnMap none;
  KELDBCommunicator::insertIntoQueryMap(none, nullptr, nullptr, 3);
  EXPECT_TRUE(none.empty());

  KELColumnMap map{{"VEXCode", "first"}};
  // The map already has VEXCode, so "second" is dropped. Null arguments add no key, family 2
  // becomes "Arm64Bit" and the last 0 becomes "32Bit".
  KELDBCommunicator::insertIntoQueryMap(map, "second", "1.0", 2, nullptr, "pv", "Key", "R", nullptr, 0);
  EXPECT_EQ(map, (KELColumnMap{{"VEXCode", "first"},
                               {"ProductVersion", "1.0"},
                               {"ProcessorFamily", "Arm64Bit"},
                               {"PackageVersion", "pv"},
                               {"Key", "Key"},
                               {"ReferencingVEXCode", "R"},
                               {"ReferencingProcessorFamily", "32Bit"}}));
  KELColumnMap negative;
  KELDBCommunicator::insertIntoQueryMap(negative, nullptr, nullptr, -1);
  EXPECT_TRUE(negative.empty());
}

TEST(KELDBCommunicatorTest, OpeningFindsTheMachineWideFileAndMapsItsFailures) {
  // The root must exist before the first init, because it sets the environment variable that moves
  // the database path into the temporary folder.
  TestRoot root;
  {
    KELDBCommunicator reader;
    EXPECT_EQ(reader.init(kDBOpenModeReadOnly), kKELDBCannotOpen);
    // A read-only open must not leave even the folder behind.
    EXPECT_FALSE(FileUtils::PathExists(root.vantrel()));
  }
  {
    KELDBCommunicator writer;
    ASSERT_EQ(writer.init(kDBOpenModeReadWrite), kKELDBSuccess);
    EXPECT_EQ(writer.getDatabaseFilePath(), root.database());
    EXPECT_TRUE(FileUtils::PathExists(root.database()));
    EXPECT_EQ(writer.init(kDBOpenModeReadWrite), kKELDBSuccess);  // already open
    EXPECT_EQ(writer.beginTransction("Install"), kKELDBSuccess);
    EXPECT_EQ(writer.endTransaction("Install"), kKELDBSuccess);
    EXPECT_EQ(writer.beginTransction(nullptr), kKELDBBadArgument);
    EXPECT_EQ(writer.endTransaction("none open"), kKELDBDatabaseError);
    // The committed transaction keeps the file in place after the close although it wrote no row;
    // the RawDb step below needs that file.
    EXPECT_EQ(writer.finalize(), kKELDBSuccess);
  }
  // A schema version without an upgrade fails although the last statement
  // succeeded.
  ASSERT_EQ(RawDb(root.database()).exec("UPDATE kel_meta SET Value = '9' WHERE Key = 'schema_version'"),
            SQLITE_OK);
  KELDBCommunicator refused;
  EXPECT_EQ(refused.init(kDBOpenModeReadWrite), kKELDBDatabaseError);
  EXPECT_EQ(refused.finalize(), kKELDBSuccess);
  EXPECT_TRUE(FileUtils::PathExists(root.database()));
}

TEST(KELDBCommunicatorTest, AFolderInPlaceOfTheFileCannotBeOpened) {
  TestRoot root;
  // The path exists but is a folder, so the open itself has to fail.
  ASSERT_TRUE(FileUtils::CreateDirectoryAtPath(root.database(), false));
  KELDBCommunicator writer;
  EXPECT_EQ(writer.init(kDBOpenModeReadWrite), kKELDBCannotOpen);
}

TEST(MemoryManagerTest, DestroyingFreesEveryBlockOnceAndKeepsTheEntries) {
  KELWrapper::MemoryManager pool;
  char* text = nullptr;
  // The text has a zero byte in the middle, so the copy must go by length: three characters and
  // the terminator make the four bytes compared below.
  KELWrapper::kelCopyString(std::string("a\0b", 3), &text);
  EXPECT_EQ(std::string(text, 4), std::string("a\0b\0", 4));
  pool.addToMemoryPool(text);
  pool.addRecordToMemoryPool(new ZQProdRefStruct{});
  // The two pointers in the array are never set; the pool frees the array and does not look at its
  // elements.
  pool.addArrayToMemoryPool(new ZQProdRefStruct*[2]);
  pool.destroyMemoryPool();
  EXPECT_EQ(pool.size(), 3u);
  pool.destroyMemoryPool();  // nothing is freed twice
}

}  // namespace
