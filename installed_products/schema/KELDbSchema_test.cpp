/*
 * Checks the schema statements as text and then through KELSqliteWrapper on real files: creating,
 * upgrading, refusing and reading them. WriteVersion1() lays down an old file with raw SQL, a
 * wrapper opens it, and RawDb reads the outcome by path, so the wrapper is not asked to confirm
 * its own work. Tests that expect a refusal take a snapshot before the open and compare it
 * afterwards. Expected query results are flat lists, with the values of all rows one after
 * another.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "installed_products/schema/KELDbSchemaStatements.h"
#include "installed_products/sql/KELSqliteWrapper.h"
#include "installed_products/sql/KELTestSupport.h"
#include "testsupport/TempDir.h"
#include "utils/files/FileUtils.h"

namespace {

using kel_testing::RawDb;
using kel_testing::RecordingLogger;
using tessaly::testing::TempDir;
using Rows = std::vector<std::string>;

// The expected texts are written out in full and not built from the statement functions, so a
// change in either place shows up. Adjacent literals join into one string; only the commas between
// them separate the eight entries. SQLite keeps the text of a CREATE TABLE, so spacing inside the
// parentheses counts too.
const Rows kVersion2Tables = {
    "CREATE TABLE product_installation_info ( VEXCode varchar(36), ProductVersion varchar(36), "
    "ProcessorFamily "
    "varchar(36), Status INT, constraint pk PRIMARY KEY ( VEXCode, ProductVersion, ProcessorFamily) )",
    "CREATE TABLE package_installation_info ( VEXCode varchar(36), ProductVersion varchar(36), "
    "ProcessorFamily "
    "varchar(36), PackageName varchar(36), PackageVersion varchar(36), constraint pk PRIMARY KEY ( VEXCode, "
    "ProductVersion, ProcessorFamily, PackageName, PackageVersion) )",
    "CREATE TABLE product_installation_meta_info ( VEXCode varchar(36), ProductVersion varchar(36), "
    "ProcessorFamily varchar(36), Key TEXT, Value TEXT, constraint pk PRIMARY KEY ( VEXCode, ProductVersion, "
    "ProcessorFamily, Key) )",
    "CREATE TABLE package_installation_meta_info ( VEXCode varchar(36), ProductVersion varchar(36), "
    "ProcessorFamily varchar(36), PackageName varchar(36), PackageVersion varchar(36), Key TEXT, Value TEXT, "
    "constraint pk PRIMARY KEY ( VEXCode, ProductVersion, ProcessorFamily, PackageName, PackageVersion, Key) "
    ")",
    "CREATE TABLE product_reference_info ( VEXCode varchar(36), ProductVersion varchar(36), ProcessorFamily "
    "varchar(36), ReferencingVEXCode varchar(36), ReferencingProductVersion varchar(36), "
    "ReferencingProcessorFamily varchar(36), Type varchar, constraint pk PRIMARY KEY ( VEXCode, "
    "ProductVersion, "
    "ProcessorFamily, ReferencingVEXCode, ReferencingProductVersion, ReferencingProcessorFamily) )",
    "CREATE TABLE Package_reference_info ( PackageName varchar(36), PackageVersion varchar(36), VEXCode "
    "varchar(36), ProductVersion varchar(36), ProcessorFamily varchar(36), Type TEXT, constraint pk PRIMARY "
    "KEY ( "
    "PackageName, PackageVersion, VEXCode, ProductVersion, ProcessorFamily) )",
    "CREATE TABLE user_action_info ( VEXCode varchar(36), ProductVersion varchar(36), ProcessorFamily "
    "varchar(36), Action TEXT, TimeOfAction TEXT, constraint pk PRIMARY KEY ( VEXCode, ProductVersion, "
    "ProcessorFamily, Action, TimeOfAction) )",
    "CREATE TABLE kel_meta ( Key TEXT, Value TEXT, constraint pk PRIMARY KEY ( Key) )",
};

// A version-1 file: the tables without the processor-family columns, the
// four indexes, one row in each table, and kel_meta when `withMeta`.
void WriteVersion1(const std::string& path, bool withMeta, const char* brokenIndex = nullptr) {
  RawDb raw(path);
  // Only product_installation_info has a primary key here; the other six tables get theirs through
  // the upgrade. The status is inserted as the text '1', which the INT column turns into a number.
  // The doubled quote in the InstallLang value is SQL's escape for a single one.
  std::string sql =
      "CREATE TABLE product_installation_info (VEXCode varchar(36), ProductVersion varchar(36), Status INT,"
      " constraint pk PRIMARY KEY (VEXCode, ProductVersion));"
      "CREATE TABLE package_installation_info (VEXCode varchar(36), ProductVersion varchar(36),"
      " PackageName varchar(36), PackageVersion varchar(36));"
      "CREATE TABLE product_installation_meta_info (VEXCode varchar(36), ProductVersion varchar(36),"
      " Key TEXT, Value TEXT);"
      "CREATE TABLE package_installation_meta_info (VEXCode varchar(36), ProductVersion varchar(36),"
      " PackageName varchar(36), PackageVersion varchar(36), Key TEXT, Value TEXT);"
      "CREATE TABLE product_reference_info (VEXCode varchar(36), ProductVersion varchar(36),"
      " ReferencingVEXCode varchar(36), ReferencingProductVersion varchar(36), Type varchar);"
      "CREATE TABLE Package_reference_info (PackageName varchar(36), PackageVersion varchar(36),"
      " VEXCode varchar(36), ProductVersion varchar(36), Type TEXT);"
      "CREATE TABLE user_action_info (VEXCode varchar(36), ProductVersion varchar(36), Action TEXT,"
      " TimeOfAction TEXT);"
      "CREATE INDEX PackageInstallationInfo_index_all ON package_installation_info (VEXCode, ProductVersion);"
      "CREATE INDEX PackageInstallationMetaInfo_index_all ON package_installation_meta_info (VEXCode);"
      "CREATE INDEX ProductInstallationInfo_index_all ON product_installation_info (VEXCode, ProductVersion);"
      "CREATE INDEX ProductInstallationMetaInfo_index_all ON product_installation_meta_info (VEXCode);"
      "INSERT INTO product_installation_info VALUES ('P', '1.0', '1');"
      "INSERT INTO package_installation_info VALUES ('P', '1.0', 'pkg', '2.0');"
      "INSERT INTO product_installation_meta_info VALUES ('P', '1.0', 'InstallLang', 'O''Brien,fr_FR');"
      "INSERT INTO package_installation_meta_info VALUES ('P', '1.0', 'pkg', '2.0', 'Type', 'core');"
      "INSERT INTO product_reference_info VALUES ('B', '3.0', 'P', '1.0', '');"
      "INSERT INTO Package_reference_info VALUES ('pkg', '2.0', 'P', '1.0', '');"
      "INSERT INTO user_action_info VALUES ('P', '1.0', 'install', 'now');";
  if (withMeta) {
    sql +=
        "CREATE TABLE kel_meta (Key TEXT, Value TEXT, constraint pk PRIMARY KEY (Key));"
        "INSERT INTO kel_meta VALUES ('schema_version', '1');";
  }
  // Removes an index that the upgrade expects, which makes its DROP INDEX statement fail.
  if (brokenIndex != nullptr) sql += std::string("DROP INDEX ") + brokenIndex + ";";
  // A failed ASSERT leaves only this helper; the calling test goes on with whatever was written.
  ASSERT_EQ(raw.exec(sql), SQLITE_OK);
}

// Lists types and names only, so a leftover _new table, a new kel_meta or a lost index is noticed,
// but a changed column or row is not.
Rows Schema(const std::string& path) {
  return RawDb(path).rows("SELECT type, name FROM sqlite_master ORDER BY name");
}

// Each test gets its own fixture object, and with it a fresh folder and an unopened wrapper. The
// order of the members matters: path is built from folder, and db comes after logger so that it is
// destroyed before the logger whose address it was given.
class KELDbSchemaTest : public ::testing::Test {
 protected:
  void SetUp() override { db.setYarrowLogger(&logger); }

  TempDir folder{"kel-schema"};
  std::string path = folder.file("zqkel.db");
  RecordingLogger logger;
  KELSqliteWrapper db;
};

TEST(KELDbSchemaStatementsTest, UpgradeFromVersion1HasTheFortyStatements) {
  const Rows& upgrade = KELWrapper::kelDbSchemaUpgradeStatements(1);
  // This has to stop the test on a mismatch, because the lines below index up to 39.
  ASSERT_EQ(upgrade.size(), 40u);
  EXPECT_EQ(upgrade[0], "DROP INDEX PackageInstallationInfo_index_all ");
  EXPECT_EQ(upgrade[3], "DROP INDEX ProductInstallationMetaInfo_index_all ");
  // The four index drops take 0 to 3, so the first table's five statements run from 4 to 8.
  EXPECT_EQ(upgrade[4],
            "CREATE TABLE product_installation_info_new ( VEXCode varchar(36), ProductVersion "
            "varchar(36), ProcessorFamily varchar(36), Status INT, constraint pk PRIMARY KEY ( "
            "VEXCode, ProductVersion, ProcessorFamily) )");
  // ProcessorFamily is missing from both column lists because the old table has no such column;
  // the next statement fills it.
  EXPECT_EQ(upgrade[5],
            "INSERT INTO product_installation_info_new ( VEXCode, ProductVersion, Status ) SELECT "
            "VEXCode, ProductVersion, Status FROM product_installation_info");
  EXPECT_EQ(upgrade[6], "UPDATE product_installation_info_new SET ProcessorFamily = '64Bit'");
  EXPECT_EQ(upgrade[7], "DROP TABLE product_installation_info");
  EXPECT_EQ(upgrade[39], "ALTER TABLE user_action_info_new RENAME TO user_action_info");
  // In SQL double quotes mark an identifier and single quotes a string, so '64Bit' must keep its
  // single quotes.
  for (const std::string& statement : upgrade) EXPECT_EQ(statement.find('"'), std::string::npos) << statement;
  // 2 is the current version and needs no upgrade; the other three are unknown. The function gives
  // the same empty list for all of them.
  for (int version : {-1, 0, 2, 3}) EXPECT_TRUE(KELWrapper::kelDbSchemaUpgradeStatements(version).empty());
}

TEST_F(KELDbSchemaTest, FreshReadWriteOpenCreatesTheEightTablesWithTheirExactTexts) {
  ASSERT_TRUE(db.initWithDBPath(path.c_str(), kKELDBOpenReadWrite));
  // In this fresh file the rowid order of sqlite_master is the order of creation, so the sequence
  // of the tables is checked along with their texts.
  EXPECT_EQ(RawDb(path).rows("SELECT sql FROM sqlite_master WHERE type = 'table' ORDER BY rowid"),
            kVersion2Tables);
  // The values agree with kKELDbSchemaCompatibilityVersion (1) and kKELDbSchemaVersion (2).
  EXPECT_EQ(RawDb(path).rows("SELECT Key, Value FROM kel_meta ORDER BY Key"),
            (Rows{"schema_compatibility_version", "1", "schema_version", "2"}));
  EXPECT_TRUE(logger.has("info", "successfully created the KEL table schemas"));
  EXPECT_TRUE(db.isKELDbUpToDate());
}

TEST_F(KELDbSchemaTest, ReadOnlyOpenOfAMissingFileFailsAndCreatesNothing) {
  EXPECT_FALSE(db.initWithDBPath(path.c_str(), kKELDBOpenReadOnly));
  EXPECT_EQ(db.getLastSqliteError(), SQLITE_CANTOPEN);
  EXPECT_FALSE(db.isInitialized());
  // The failed open must not leave an empty file behind, which a later open would find in place of
  // a missing one.
  EXPECT_FALSE(YarrowUtils::FileUtils::PathExists(path));
}

TEST_F(KELDbSchemaTest, Version1FileIsUpgradedKeepingEveryRowAs64Bit) {
  // A file without kel_meta has no stored version at all and must be treated like one that says 1.
  for (bool withMeta : {true, false}) {
    SCOPED_TRACE(withMeta ? "kel_meta reads 1" : "no kel_meta");
    std::string file = folder.file(withMeta ? "v1-meta.db" : "v1-bare.db");
    WriteVersion1(file, withMeta);
    KELSqliteWrapper upgrader;
    ASSERT_TRUE(upgrader.initWithDBPath(file.c_str(), kKELDBOpenReadWrite));
    // Closed before the file is inspected, so the checks below see what the upgrade left on disk.
    ASSERT_TRUE(upgrader.closeDB());

    RawDb raw(file);
    // The indexes SQLite makes for primary keys are named sqlite_autoindex_ and end in a number,
    // so this pattern does not count them.
    EXPECT_EQ(raw.rows("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name LIKE '%_index_all'"),
              Rows{"0"});
    // SELECT * also fixes the column order: the processor family comes third, between the version
    // and the old third column.
    EXPECT_EQ(raw.rows("SELECT * FROM product_installation_info"), (Rows{"P", "1.0", "64Bit", "1"}));
    EXPECT_EQ(raw.rows("SELECT * FROM package_installation_info"), (Rows{"P", "1.0", "64Bit", "pkg", "2.0"}));
    // The quote and the comma in the value survive because the upgrade copies rows with INSERT ...
    // SELECT and never puts a value into statement text.
    EXPECT_EQ(raw.rows("SELECT * FROM product_installation_meta_info"),
              (Rows{"P", "1.0", "64Bit", "InstallLang", "O'Brien,fr_FR"}));
    EXPECT_EQ(raw.rows("SELECT * FROM package_installation_meta_info"),
              (Rows{"P", "1.0", "64Bit", "pkg", "2.0", "Type", "core"}));
    // This table has two processor-family columns, so both the referring and the referenced
    // product must read 64Bit.
    EXPECT_EQ(raw.rows("SELECT * FROM product_reference_info"),
              (Rows{"B", "3.0", "64Bit", "P", "1.0", "64Bit", ""}));
    EXPECT_EQ(raw.rows("SELECT * FROM Package_reference_info"),
              (Rows{"pkg", "2.0", "P", "1.0", "64Bit", ""}));
    EXPECT_EQ(raw.rows("SELECT * FROM user_action_info"), (Rows{"P", "1.0", "64Bit", "install", "now"}));
    // Both files end alike: the one without kel_meta has gained the table, and the stored 1 has
    // become 2 in the other.
    EXPECT_EQ(raw.rows("SELECT Key, Value FROM kel_meta ORDER BY Key"),
              (Rows{"schema_compatibility_version", "1", "schema_version", "2"}));
  }
}

TEST_F(KELDbSchemaTest, Version1FileOpenedReadOnlyFailsAsReadOnlyAndStaysVersion1) {
  for (bool withMeta : {true, false}) {
    std::string file = folder.file(withMeta ? "ro-meta.db" : "ro-bare.db");
    WriteVersion1(file, withMeta);
    Rows before = Schema(file);
    KELSqliteWrapper reader;
    EXPECT_FALSE(reader.initWithDBPath(file.c_str(), kKELDBOpenReadOnly));
    // The file can be opened but not upgraded, hence SQLITE_READONLY and not the SQLITE_CANTOPEN
    // of a missing file.
    EXPECT_EQ(reader.getLastSqliteError(), SQLITE_READONLY);
    ASSERT_TRUE(reader.closeDB());
    EXPECT_EQ(Schema(file), before);
  }
}

TEST_F(KELDbSchemaTest, FailedUpgradeOfAnUnversionedFileLeavesItAsItWas) {
  // Without one of the indexes the upgrade's first statement fails; neither
  // kel_meta nor its version rows may remain.
  WriteVersion1(path, false, "PackageInstallationInfo_index_all");
  // The snapshot holds three of the four indexes and no kel_meta, so a kel_meta created ahead of
  // the upgrade has to be rolled back for the final comparison to hold.
  Rows before = Schema(path);
  EXPECT_FALSE(db.initWithDBPath(path.c_str(), kKELDBOpenReadWrite));
  EXPECT_EQ(db.getLastSqliteError(), SQLITE_ERROR);
  // The expected text ends in a space because the DROP INDEX statement itself does.
  EXPECT_TRUE(logger.has("error", "ERROR Faild to execute DROP INDEX PackageInstallationInfo_index_all "));
  ASSERT_TRUE(db.closeDB());
  EXPECT_EQ(Schema(path), before);
}

TEST_F(KELDbSchemaTest, UnknownStoredVersionsAreRefusedWithoutRunningAnything) {
  // Two values above the current version and one below the first. The upgrade list is empty for
  // each, and that must not pass for an upgrade with nothing to do.
  for (const char* version : {"3", "7", "-1"}) {
    SCOPED_TRACE(version);
    std::string file = folder.file(std::string("v") + version + ".db");
    WriteVersion1(file, true);
    // No WHERE is needed, as WriteVersion1() puts a single row into kel_meta.
    ASSERT_EQ(RawDb(file).exec(std::string("UPDATE kel_meta SET Value = '") + version + "'"), SQLITE_OK);
    Rows before = Schema(file);
    KELSqliteWrapper opener;
    EXPECT_FALSE(opener.initWithDBPath(file.c_str(), kKELDBOpenReadWrite));
    ASSERT_TRUE(opener.closeDB());
    EXPECT_EQ(Schema(file), before);
    // A single value proves both that the version was not rewritten and that no compatibility row
    // was added.
    EXPECT_EQ(RawDb(file).rows("SELECT Value FROM kel_meta"), Rows{version});
  }
}

TEST_F(KELDbSchemaTest, Version2FileOpensReadOnlyWithoutWriting) {
  ASSERT_TRUE(db.initWithDBPath(path.c_str(), kKELDBOpenReadWrite));
  ASSERT_TRUE(db.beginTransction("keep"));
  ASSERT_TRUE(db.endTransaction("keep"));
  ASSERT_TRUE(db.closeDB());
  // Comparing the whole file byte by byte is stricter than Schema(): it would also catch a
  // rewritten row or a changed file header.
  std::vector<uint8_t> before;
  ASSERT_TRUE(YarrowUtils::FileUtils::LoadContentOfFileAtPath(path, before));

  KELSqliteWrapper reader;
  reader.setYarrowLogger(&logger);
  ASSERT_TRUE(reader.initWithDBPath(path.c_str(), kKELDBOpenReadOnly));
  EXPECT_TRUE(logger.has("info", "KEL DB Schema is up to date. Current schema version is 2"));
  // The insert has to be refused by SQLite itself, which shows that the connection is read-only
  // and not merely unused for writing.
  EXPECT_FALSE(reader.insertRecordWithMapIntoTable({{"Key", "k"}}, "kel_meta"));
  EXPECT_EQ(reader.getLastSqliteError(), SQLITE_READONLY);
  ASSERT_TRUE(reader.closeDB());
  std::vector<uint8_t> after;
  ASSERT_TRUE(YarrowUtils::FileUtils::LoadContentOfFileAtPath(path, after));
  EXPECT_EQ(after, before);
}

TEST_F(KELDbSchemaTest, Version2FileWithoutAVersionRowFailsToOpen) {
  ASSERT_TRUE(db.initWithDBPath(path.c_str(), kKELDBOpenReadWrite));
  ASSERT_TRUE(db.beginTransction("keep"));
  ASSERT_TRUE(db.endTransaction("keep"));
  ASSERT_TRUE(db.closeDB());
  // kel_meta itself stays. A missing table means version 1, as in the upgrade test, but a table
  // without its version row must be an error.
  ASSERT_EQ(RawDb(path).exec("DELETE FROM kel_meta WHERE Key = 'schema_version'"), SQLITE_OK);
  KELSqliteWrapper opener;
  EXPECT_FALSE(opener.initWithDBPath(path.c_str(), kKELDBOpenReadWrite));
  ASSERT_TRUE(opener.closeDB());
  // The count can be read only if the table is still there, and 0 is right because no product was
  // ever added.
  EXPECT_EQ(RawDb(path).rows("SELECT count(*) FROM product_installation_info"), Rows{"0"});
}

TEST_F(KELDbSchemaTest, AFileThatIsNotADatabaseIsReportedSo) {
  {
    FILE* junk = fopen(path.c_str(), "wb");
    ASSERT_NE(junk, nullptr);
    // The content has to be non-empty, since SQLite takes a zero-length file for a new database;
    // 4096 bytes also cover the whole 100-byte header it checks.
    std::string text(4096, 'j');
    fwrite(text.data(), 1, text.size(), junk);
    fclose(junk);
  }
  EXPECT_FALSE(db.initWithDBPath(path.c_str(), kKELDBOpenReadWrite));
  EXPECT_EQ(db.getLastSqliteError(), SQLITE_NOTADB);
  ASSERT_TRUE(db.closeDB());
  // The foreign file must be left in place, neither deleted nor replaced by a new database.
  EXPECT_TRUE(YarrowUtils::FileUtils::PathExists(path));
}

}  // namespace
