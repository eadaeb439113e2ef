/*
 * Opens, upgrades, damages and closes real SQLite files in temporary folders and checks what
 * FileSyncDataManager leaves on disk. The usual course is to prepare a file at dbPath, run
 * initDataManager, close the manager and read the file back through RawDb, a separate connection.
 * Return values, recorded events and log lines show which way an opening took: the file was used
 * or upgraded, set aside and rebuilt, or kept because it could not be read at the moment. The last
 * tests change environment variables to cover how the database path is found.
 */
#include "store/db/FileSyncDataManager.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "store/db/SqliteFailureKinds.h"
#include "store/db/StoreTestSupport.h"
#include "store/folders/FolderTestSupport_test.h"
#include "store/sqlite/SqliteTestSupport_test.h"
#include "testsupport/FakeClock.h"
#include "testsupport/TempDir.h"

namespace {

using store_testing::RawDb;
using store_testing::RecordingLog;
using store_testing::RecordingServices;
using store_testing::WriteFile;
using store_testing::WriteOldVersionFixture;
using tessaly::testing::TempDir;
using Values = std::vector<std::string>;

// SQLite keeps the text of a CREATE TABLE statement as it was written, and the tests compare that
// text. Spacing therefore counts, down to the tab in the users table: a change of layout in the
// schema statements has to be repeated here.
const std::map<std::string, std::string> kFreshTables = {
    {"custom_folder_locations",
     "CREATE TABLE custom_folder_locations (cloud_id TEXT, user_id TEXT, path TEXT, PRIMARY KEY (cloud_id, "
     "user_id))"},
    {"folders", "CREATE TABLE folders (bucket_id TEXT, path TEXT, PRIMARY KEY (bucket_id))"},
    {"global_data", "CREATE TABLE global_data (key varchar2(255), value TEXT, PRIMARY KEY (key))"},
    {"user_bucket_mapping",
     "CREATE TABLE user_bucket_mapping (cloud_id TEXT, user_id TEXT, bucket_id TEXT, cloud_name TEXT, "
     "sync_status TEXT DEFAULT 'off', favorite TEXT DEFAULT 'yes', PRIMARY KEY(cloud_id, user_id))"},
    {"users", "CREATE TABLE users (user_id TEXT\tPRIMARY KEY, user_email TEXT, user_account_type TEXT)"},
};

std::map<std::string, std::string> Tables(const std::string& path) {
  Values rows = RawDb(path).rows("SELECT name, sql FROM sqlite_master WHERE type = 'table' ORDER BY name");
  std::map<std::string, std::string> tables;
  // The rows arrive as one flat list, name and statement in turn, so the loop takes two entries at
  // a time; the bound i + 1 keeps it from reading past an odd end.
  for (size_t i = 0; i + 1 < rows.size(); i += 2) {
    tables[rows[i]] = rows[i + 1];
  }
  return tables;
}

// "name type default pk" for every column, in declared order.
Values Columns(const std::string& path, const std::string& table) {
  // In SQL, joining text with NULL gives NULL, so a column without a default needs the '-' or its
  // whole description would be lost. A second key column without default reads "user_id TEXT - 2".
  return RawDb(path).rows(
      "SELECT name || ' ' || type || ' ' || IFNULL(dflt_value, '-') || ' ' || pk FROM "
      "pragma_table_info('" +
      table + "')");
}

Values GlobalData(const std::string& path) {
  return RawDb(path).rows("SELECT key, value FROM global_data ORDER BY key");
}

class FileSyncDataManagerTest : public store_testing::YarrowFolderTest {
 protected:
  // The single event sent so far must be the store's error event; returns
  // its error name.
  std::string onlyErrorEventName() {
    auto events = services.events();
    if (events.size() != 1 || events[0].code != "VOVC_FILES_SYNC_ERROR" || events[0].attributes.size() != 1 ||
        events[0].attributes[0].first != "Error_Code") {
      ADD_FAILURE() << "expected one VOVC_FILES_SYNC_ERROR event, got " << events.size();
      return "<none>";
    }
    return events[0].attributes[0].second;
  }

  // Compares the file with a newly created one: the same table statements, version 6, no active
  // user and no bucket rows. Callers that planted rows in the folders table check separately that
  // these are gone.
  void expectFreshDatabase() {
    EXPECT_EQ(Tables(dbPath), kFreshTables);
    EXPECT_EQ(GlobalData(dbPath), (Values{"active_userID", "", "schema_version", "6"}));
    EXPECT_TRUE(RawDb(dbPath).rows("SELECT * FROM user_bucket_mapping").empty());
  }

  RecordingServices services;
  RecordingLog log;
};

TEST_F(FileSyncDataManagerTest, FirstStartCreatesTheCurrentSchema) {
  FileSyncDataManager manager(services, yarrow);
  EXPECT_EQ(manager.getLocalDBPath(), dbPath);
  ASSERT_TRUE(manager.initDataManager());
  EXPECT_TRUE(manager.getDBHandle());
  EXPECT_TRUE(manager.initDataManager());  // already open
  manager.closeDataManager();

  expectFreshDatabase();
  EXPECT_EQ(RawDb(dbPath).rows("PRAGMA journal_mode"), Values{"delete"});
  EXPECT_TRUE(services.events().empty());
  EXPECT_TRUE(log.contains(
      30, "Going to create the filesync DB at path ( " + dbPath + " ) and apply the latest schema - 6"));
}

TEST_F(FileSyncDataManagerTest, OlderVersionsAreUpgradedWithTheirRows) {
  const Values sharedPathFolders = {"u1_c1", "/Users/shared/Orvane Files", "u2_c2",
                                    "/Users/shared/Orvane Files"};
  // One file per older version. The expected rows differ only where a version had not yet stored a
  // value: files of versions 1 and 2 get the default favorite, and a file of version 1 gets an
  // empty active user. Only the version 4 file is expected to end with a separate path for each
  // bucket.
  struct {
    int version;
    const char* secondFavorite;  // the column arrived with version 3, default 'yes'
    const char* activeUser;      // the record arrived with version 2, empty
    Values folders;
  } cases[] = {
      {1, "yes", "", sharedPathFolders},
      {2, "yes", "u1", sharedPathFolders},
      {3, "no", "u1", sharedPathFolders},
      {4, "no", "u1", {"u1_c1", "/Users/one/Orvane Files", "u2_c2", "/Users/two/Orvane Files"}},
      {5, "no", "u1", sharedPathFolders},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    // Without this the fixture would meet the upgraded file of the previous case.
    std::remove(dbPath.c_str());
    ASSERT_TRUE(WriteOldVersionFixture(dbPath, c.version));

    FileSyncDataManager manager(services, yarrow);
    ASSERT_TRUE(manager.initDataManager());
    manager.closeDataManager();

    auto tables = Tables(dbPath);
    // An equal count together with every expected name present rules out tables left over from the
    // upgrade steps.
    EXPECT_EQ(tables.size(), kFreshTables.size());
    for (const auto& [name, sql] : kFreshTables) {
      ASSERT_EQ(tables.count(name), 1u) << name;
    }
    // Renamed tables keep their columns: compare them with a fresh file's.
    TempDir fresh;
    // An opening does not create the folder for its file, so it has to exist first.
    std::filesystem::create_directories(fresh.path() + "/Y");
    RecordingServices freshServices;
    FileSyncDataManager freshManager(freshServices, fresh.path() + "/Y");
    ASSERT_TRUE(freshManager.initDataManager());
    freshManager.closeDataManager();
    for (const char* table : {"user_bucket_mapping", "folders"}) {
      EXPECT_EQ(Columns(dbPath, table), Columns(fresh.path() + "/Y/filesync.db", table)) << table;
    }

    RawDb raw(dbPath);
    // Two rows of six columns in one flat list; the last value of each row is the favorite, and
    // only that of c2 varies between the cases.
    EXPECT_EQ(raw.rows("SELECT * FROM user_bucket_mapping ORDER BY cloud_id"),
              (Values{"c1", "u1", "u1_c1", "Public", "on", "yes", "c2", "u2", "u2_c2", "Team's 100%",
                      "paused", c.secondFavorite}));
    EXPECT_EQ(raw.rows("SELECT * FROM folders ORDER BY bucket_id"), c.folders);
    EXPECT_EQ(GlobalData(dbPath), (Values{"active_userID", c.activeUser, "schema_version", "6"}));
    EXPECT_EQ(raw.rows("SELECT * FROM users"), (Values{"u1", "one@example.com", "paid"}));
    EXPECT_EQ(raw.rows("SELECT * FROM custom_folder_locations"),
              (Values{"c2", "auth1", "/Users/one/Custom"}));
  }
  EXPECT_TRUE(services.events().empty());
}

TEST_F(FileSyncDataManagerTest, CurrentAndNewerVersionsAreUsedUnchanged) {
  // Version 6 is the current one and 7 a newer one. "12abc" is read up to its first letter, giving
  // 12, which is also at least 6, so no upgrade step runs and the stored text stays as it is.
  for (const char* version : {"6", "7", "12abc"}) {
    SCOPED_TRACE(version);
    std::remove(dbPath.c_str());
    {
      FileSyncDataManager creator(services, yarrow);
      ASSERT_TRUE(creator.initDataManager());
      creator.closeDataManager();
    }
    // The extra row and the unknown table would vanish if the opening rebuilt the file instead of
    // using it.
    RawDb(dbPath).exec(std::string("UPDATE global_data SET value = '") + version +
                       "' WHERE key = 'schema_version';"
                       "INSERT INTO folders VALUES ('b1', '/x');"
                       "CREATE TABLE later_table (a TEXT);");
    auto before = Tables(dbPath);

    FileSyncDataManager manager(services, yarrow);
    ASSERT_TRUE(manager.initDataManager());
    manager.closeDataManager();
    EXPECT_EQ(Tables(dbPath), before);
    EXPECT_EQ(RawDb(dbPath).rows("SELECT value FROM global_data WHERE key = 'schema_version'"),
              Values{version});
    EXPECT_EQ(RawDb(dbPath).rows("SELECT * FROM folders"), (Values{"b1", "/x"}));
  }
  EXPECT_TRUE(services.events().empty());
}

// Overwrites the start of the root page of `table` and of its indexes in a
// closed database file.
void DamageTablePages(const std::string& path, const std::string& table) {
  // Selecting by tbl_name instead of name also finds the indexes of the table. A query answered
  // from an intact index alone would never touch the damaged table page.
  Values roots = RawDb(path).rows("SELECT rootpage FROM sqlite_master WHERE tbl_name = '" + table + "'");
  ASSERT_FALSE(roots.empty());
  long pageSize = std::stol(RawDb(path).rows("PRAGMA page_size").at(0));
  FILE* file = std::fopen(path.c_str(), "r+b");
  ASSERT_NE(file, nullptr);
  std::string garbage(64, '\xA5');
  for (const std::string& root : roots) {
    // SQLite numbers its pages from 1, so with pages of 4096 bytes root page 3 starts at 2 * 4096
    // = 8192.
    std::fseek(file, (std::stol(root) - 1) * pageSize, SEEK_SET);
    std::fwrite(garbage.data(), 1, garbage.size(), file);
  }
  std::fclose(file);
}

// In these cases the opening itself returns false although it has already put a fresh file in
// place; only the next manager uses that file. One event is sent for the failed opening and none
// for the one after it.
TEST_F(FileSyncDataManagerTest, UnreadableFilesAreReportedAndRebuiltForTheNextStart) {
  struct {
    const char* name;
    void (*make)(const std::string& path);
  } cases[] = {
      {"random bytes",
       [](const std::string& path) {
         std::string bytes;
         // A fixed start value gives the same bytes on every run, so a failure can be repeated.
         unsigned state = 12345;
         for (int i = 0; i < 8192; ++i) {
           state = state * 1103515245u + 12345u;
           bytes.push_back(static_cast<char>(state >> 16));
         }
         WriteFile(path, bytes);
       }},
      {"truncated database",
       [](const std::string& path) {
         WriteOldVersionFixture(path, 5);
         std::filesystem::resize_file(path, 4096);
       }},
      {"empty file", [](const std::string& path) { WriteFile(path, ""); }},
      {"folder in its place",
       [](const std::string& path) {
         std::filesystem::create_directories(path + "/inner");
         WriteFile(path + "/inner/file", "x");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dbPath);
    c.make(dbPath);
    RecordingServices caseServices;
    {
      FileSyncDataManager manager(caseServices, yarrow);
      EXPECT_FALSE(manager.initDataManager());
      EXPECT_FALSE(manager.getDBHandle());
      // Creating the schema needs an open connection, and the failed opening leaves none behind.
      EXPECT_FALSE(manager.createDbSchemaOnMachine());
      manager.closeDataManager();
    }
    auto events = caseServices.events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].code, "VOVC_FILES_SYNC_ERROR");
    EXPECT_EQ(events[0].attributes, (Analytics::AttributeList{{"Error_Code", "SQLITE_CORRUPT"}}));
    expectFreshDatabase();

    FileSyncDataManager nextStart(caseServices, yarrow);
    EXPECT_TRUE(nextStart.initDataManager());
    nextStart.closeDataManager();
    EXPECT_EQ(caseServices.events().size(), 1u);
  }
}

// Here the version can still be read, so the damage shows only in isDBCorrupted, which queries
// user_bucket_mapping and users. rebuildIfCorrupted then replaces the file and opens it within the
// same start: the opening returns true, and no event is sent on this way.
TEST_F(FileSyncDataManagerTest, DatabaseFailingTheCorruptionTestIsRebuiltAtOnce) {
  struct {
    const char* name;
    void (*damage)(const std::string& path);
  } cases[] = {
      {"users table missing", [](const std::string& path) { RawDb(path).exec("DROP TABLE users"); }},
      {"user_bucket_mapping missing",
       [](const std::string& path) { RawDb(path).exec("DROP TABLE user_bucket_mapping"); }},
      {"user_bucket_mapping page damaged",
       [](const std::string& path) { DamageTablePages(path, "user_bucket_mapping"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove(dbPath.c_str());
    {
      FileSyncDataManager creator(services, yarrow);
      ASSERT_TRUE(creator.initDataManager());
      // The row marks the old file: if it is still there at the end, the file was not replaced.
      // The temporary handle ends with this statement, before the close, which has to wait for
      // handles in use.
      creator.getDBHandle()->queryNoReturn("INSERT INTO folders VALUES ('b1', '/x')");
      creator.closeDataManager();
    }
    ASSERT_EQ(RawDb(dbPath).rows("SELECT * FROM folders"), (Values{"b1", "/x"}));
    c.damage(dbPath);

    FileSyncDataManager manager(services, yarrow);
    EXPECT_TRUE(manager.initDataManager());
    EXPECT_TRUE(manager.getDBHandle());
    manager.closeDataManager();
    expectFreshDatabase();
    EXPECT_TRUE(RawDb(dbPath).rows("SELECT * FROM folders").empty());
  }
  EXPECT_TRUE(services.events().empty());
  EXPECT_TRUE(log.contains(40, "filesync db found to be corrupted. So going to create a fresh database"));
}

// The folder has to be there beforehand: the opening fails with one error event, and neither it
// nor the attempt at a rebuild creates a directory.
TEST_F(FileSyncDataManagerTest, MissingYarrowFolderIsNotCreated) {
  std::string missing = home.path() + "/Other/Vantrel/Yarrow";
  FileSyncDataManager manager(services, missing);
  EXPECT_FALSE(manager.initDataManager());
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_EQ(onlyErrorEventName(), "");  // the wrapper never opened a database
  EXPECT_FALSE(manager.getDBHandle());
}

TEST_F(FileSyncDataManagerTest, FileThatCannotBeOpenedIsRebuiltAndUsed) {
  // A socket stands where the file should be: it exists, but SQLite cannot
  // open it.
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The strict comparison leaves room for the terminating zero. The copy below adds none and
  // relies on the address having been zeroed.
  ASSERT_LT(dbPath.size(), sizeof address.sun_path);
  dbPath.copy(address.sun_path, dbPath.size());
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Closing the descriptor does not remove the socket's entry from the folder, so the path stays
  // occupied for the opening below.
  close(fd);

  FileSyncDataManager manager(services, yarrow);
  // Unlike a file that opens but has no readable version, one that cannot be opened at all is
  // replaced and used in the same start. The socket is moved aside by renaming, which works
  // without opening it.
  EXPECT_TRUE(manager.initDataManager());
  manager.closeDataManager();
  EXPECT_EQ(onlyErrorEventName(), "");  // the wrapper never opened a database
  EXPECT_TRUE(log.contains(40, "filesync db exists but error in init . So going to create a fresh database"));
  expectFreshDatabase();
}

TEST_F(FileSyncDataManagerTest, BusyFileIsKeptAndThisStartFails) {
  tessaly::testing::FakeClock clock;
  tessaly::testing::ScopedClock installed(clock);
  ASSERT_TRUE(WriteOldVersionFixture(dbPath, 3));
  // The first case keeps the version read waiting; the second lets it pass but
  // keeps a reader in the file so that the first step cannot commit.
  for (const char* hold : {"BEGIN EXCLUSIVE", "BEGIN; SELECT * FROM users"}) {
    SCOPED_TRACE(hold);
    RawDb other(dbPath);
    ASSERT_TRUE(other.exec(hold));
    {
      FileSyncDataManager manager(services, yarrow);
      EXPECT_FALSE(manager.initDataManager());
      EXPECT_FALSE(manager.getDBHandle());
    }
    ASSERT_TRUE(other.exec("COMMIT"));
    EXPECT_TRUE(services.events().empty());
    // Version 3 and a folders table that still has its cloud_id column show that the first step,
    // number 4, left nothing behind. The second case can therefore start from the same file.
    EXPECT_EQ(RawDb(dbPath).rows("SELECT value FROM global_data WHERE key = 'schema_version'"), Values{"3"});
    EXPECT_EQ(RawDb(dbPath).rows("SELECT cloud_id FROM folders ORDER BY cloud_id"), (Values{"c1", "c2"}));
  }
  // Code 5 is SQLITE_BUSY. It is passed on as it is instead of being turned into code 11, and that
  // keeps the file from being set aside.
  EXPECT_TRUE(log.contains(40, "filesync db exists but cannot be read now (error code 5)"));

  FileSyncDataManager nextStart(services, yarrow);
  EXPECT_TRUE(nextStart.initDataManager());
  nextStart.closeDataManager();
  EXPECT_EQ(RawDb(dbPath).rows("SELECT bucket_id FROM folders ORDER BY bucket_id"),
            (Values{"u1_c1", "u2_c2"}));
}

TEST_F(FileSyncDataManagerTest, FailedStepIsUndoneWholeAndEarlierStepsStay) {
  FileSyncDataManager manager(services, yarrow);
  ASSERT_TRUE(manager.initDataManager());
  // Turn the open file into a version-2 file whose folders table lacks the
  // path column, so that step 3 succeeds and step 4 fails at its fourth
  // statement.
  ASSERT_TRUE(RawDb(dbPath).exec(
      "DROP TABLE folders; DROP TABLE user_bucket_mapping;"
      "CREATE TABLE folders (cloud_id TEXT, user_id TEXT, cloud_name TEXT, sync_status TEXT DEFAULT 'off', "
      "PRIMARY KEY(cloud_id, user_id));"
      "INSERT INTO folders VALUES ('c1', 'u1', 'Public', 'on');"
      "UPDATE global_data SET value = '2' WHERE key = 'schema_version'"));

  // Starting from a value that SQLite does not use shows that the call itself sets the code.
  int code = -7;
  EXPECT_FALSE(manager.updateDBSchemaToCurrentVersion(code));
  EXPECT_EQ(code, SQLITE_ERROR);
  manager.closeDataManager();

  // Each step runs in its own transaction: step 3 has committed version 3 and the favorite column,
  // and the rollback of step 4 does not reach back to them.
  EXPECT_EQ(RawDb(dbPath).rows("SELECT value FROM global_data WHERE key = 'schema_version'"), Values{"3"});
  EXPECT_EQ(Columns(dbPath, "folders"),
            (Values{"cloud_id TEXT - 1", "user_id TEXT - 2", "cloud_name TEXT - 0",
                    "sync_status TEXT 'off' 0", "favorite TEXT 'yes' 0"}));
  // Step 4 had created this table before its failing INSERT; the rollback removes it again.
  EXPECT_EQ(Tables(dbPath).count("bucket_path_mapping"), 0u);
  EXPECT_EQ(RawDb(dbPath).rows("SELECT favorite FROM folders"), Values{"yes"});
  EXPECT_TRUE(log.contains(40, "Processing schema statement: INSERT INTO bucket_path_mapping"));
}

TEST_F(FileSyncDataManagerTest, SchemaOperationsRefuseOutOfRangeOrClosedStores) {
  FileSyncDataManager manager(services, yarrow);
  int code = -7;
  // Before the first opening there is no connection to work on. loadSchema refuses with code 0,
  // meaning that no statement failed, while updateDBSchemaToCurrentVersion answers with code 11.
  EXPECT_FALSE(manager.loadSchema(1, code));
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(manager.createDbSchemaOnMachine());
  EXPECT_FALSE(manager.isDBCorrupted());
  EXPECT_FALSE(manager.updateDBSchemaToCurrentVersion(code));
  EXPECT_EQ(code, 11);

  ASSERT_TRUE(manager.initDataManager());
  // The values just outside the valid range of 1 to 6. Step n is stored at index n - 1, so without
  // the check 0 and 7 would reach beyond the list.
  for (int version : {0, 7}) {
    code = -7;
    EXPECT_FALSE(manager.loadSchema(version, code)) << version;
    EXPECT_EQ(code, 0);
  }
  EXPECT_TRUE(manager.loadSchema(1, code));         // only reads the version
  EXPECT_FALSE(manager.createDbSchemaOnMachine());  // the tables exist
  // The run stops at the first statement that fails, so the existing tables stay as they were,
  // which the final comparison confirms.
  EXPECT_TRUE(
      log.contains(50, "There is some error is executing this query - CREATE TABLE user_bucket_mapping"));
  manager.closeDataManager();
  expectFreshDatabase();
}

TEST_F(FileSyncDataManagerTest, CloseCommitsAndAllowsAnotherOpening) {
  FileSyncDataManager manager(services, yarrow);
  manager.closeDataManager();  // before opening: nothing happens
  ASSERT_TRUE(manager.initDataManager());
  // The %q format doubles single quotes: b'1 goes into the statement as b''1 and is stored as b'1.
  // The percent sign in the second value is plain data, since only the format text is searched for
  // placeholders.
  ASSERT_EQ(manager.getDBHandle()->queryNoReturn("INSERT INTO folders VALUES ('%q', '%q')", "b'1", "/a%b"),
            0);
  manager.closeDataManager();
  manager.closeDataManager();
  EXPECT_FALSE(manager.getDBHandle());
  EXPECT_EQ(RawDb(dbPath).rows("SELECT * FROM folders"), (Values{"b'1", "/a%b"}));

  ASSERT_TRUE(manager.initDataManager());
  EXPECT_TRUE(manager.getDBHandle());
}

// The names in the Yarrow folder, sorted.
Values FolderNames(const std::string& folder) {
  Values names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // A directory listing has no fixed order, and the tests pick entries by index. A hyphen sorts
  // before a dot, so set-aside journals come before set-aside databases, and the plain
  // "filesync.db" comes before both.
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(FileSyncDataManagerTest, CleanUpSetsTheFileAndJournalAsideKeepingTheNewest) {
  FileSyncDataManager manager(services, yarrow);
  ASSERT_TRUE(manager.initDataManager());
  WriteFile(yarrow + "/filesync.db-journal", "stale");
  // These stand for the remains of an earlier rebuild and have to give way to the newer pair. The
  // third name starts with another file's name and must survive.
  WriteFile(yarrow + "/filesync.db.set-aside-20200101-000000", "older");
  WriteFile(yarrow + "/filesync.db-journal.set-aside-20200101-000000", "older");
  WriteFile(yarrow + "/other.db.set-aside-20200101-000000", "not ours");
  EXPECT_TRUE(manager.cleanUpCorruptedDB());
  EXPECT_FALSE(std::filesystem::exists(dbPath));
  EXPECT_FALSE(std::filesystem::exists(yarrow + "/filesync.db-journal"));
  Values names = FolderNames(yarrow);
  ASSERT_EQ(names.size(), 3u);
  // The time of the run is not known in advance, so only the start of the stamp is compared, up to
  // the first digit of the year.
  EXPECT_EQ(names[0].rfind("filesync.db-journal.set-aside-2", 0), 0u) << names[0];
  EXPECT_EQ(names[1].rfind("filesync.db.set-aside-2", 0), 0u) << names[1];
  EXPECT_NE(names[1], "filesync.db.set-aside-20200101-000000");
  EXPECT_EQ(names[2], "other.db.set-aside-20200101-000000");
  // The file set aside is the intact database, tables and all.
  EXPECT_EQ(Tables(yarrow + "/" + names[1]), kFreshTables);

  EXPECT_TRUE(manager.cleanUpCorruptedDB());  // nothing left to set aside
  EXPECT_EQ(FolderNames(yarrow), names);
  EXPECT_TRUE(manager.getDBHandle());  // the closed wrapper stays
  // The handle is true because the wrapper object still exists; its connection is closed, so a
  // commit answers with an error code.
  EXPECT_NE(manager.getDBHandle()->commit(), 0);
  EXPECT_FALSE(manager.isDBCorrupted());  // a closed connection tells nothing
}

TEST_F(FileSyncDataManagerTest, FolderAtTheDatabasePathIsSetAsideWithItsFiles) {
  std::filesystem::create_directories(dbPath + "/inner");
  WriteFile(dbPath + "/inner/file", "user data");
  for (int start = 0; start < 2; ++start) {
    // The second start rebuilds the file again within the same second: the
    // folder set aside under that second's name must survive it.
    FileSyncDataManager manager(services, yarrow);
    // The result is not checked, because an opening that finds a folder at this path returns false
    // even when it rebuilds the file.
    manager.initDataManager();
    manager.closeDataManager();
    if (start == 0) {
      // The first start left a database file here; it makes way for a second, empty folder.
      std::filesystem::remove(dbPath);
      std::filesystem::create_directories(dbPath);
    }
  }
  std::vector<std::string> kept;
  for (const std::string& name : FolderNames(yarrow)) {
    if (name.rfind("filesync.db.set-aside-2", 0) == 0 && std::filesystem::is_directory(yarrow + "/" + name)) {
      kept.push_back(name);
    }
  }
  // When both starts fall into one second, the first folder ends in the plain time stamp and the
  // second in the same stamp plus "-2". The shorter name sorts first, and so does an earlier
  // second, so kept[0] is the folder with the user's file in either case.
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(store_testing::ReadText(yarrow + "/" + kept[0] + "/inner/file"), "user data");
  EXPECT_TRUE(std::filesystem::is_empty(yarrow + "/" + kept[1]));
  expectFreshDatabase();
}

TEST_F(FileSyncDataManagerTest, IntactFileWhoseUpgradeFailsIsKeptAside) {
  ASSERT_TRUE(WriteOldVersionFixture(dbPath, 3));
  // A table in the way of step 4 makes the upgrade fail.
  ASSERT_TRUE(RawDb(dbPath).exec("CREATE TABLE bucket_path_mapping (x TEXT)"));
  FileSyncDataManager manager(services, yarrow);
  EXPECT_FALSE(manager.initDataManager());  // rebuilt for the next start
  expectFreshDatabase();
  Values names = FolderNames(yarrow);
  ASSERT_EQ(names.size(), 2u);
  // Entry 0 is the rebuilt filesync.db and entry 1 the old file. Its folders table still has
  // cloud_id and both rows, so the failed step was rolled back before the file was renamed and the
  // data can still be read.
  EXPECT_EQ(RawDb(yarrow + "/" + names[1]).rows("SELECT cloud_id FROM folders ORDER BY cloud_id"),
            (Values{"c1", "c2"}));
}

TEST_F(FileSyncDataManagerTest, OpeningWithoutFreeDescriptorsKeepsTheFile) {
  ASSERT_TRUE(WriteOldVersionFixture(dbPath, 5));
  {
    // A first opening elsewhere lets the sanitizer builds check the store's
    // types before no descriptor is left for their checks.
    TempDir other;
    FileSyncDataManager warmUp(services, other.path());
    ASSERT_TRUE(warmUp.initDataManager());
    warmUp.closeDataManager();
  }
  FileSyncDataManager manager(services, yarrow);
  // Allow no descriptor beyond those already open.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  // dup returns the lowest free number, and the limit is one above the highest number allowed. If
  // it returns 5, numbers 0 to 4 are all taken, and a limit of 5 leaves none for the database.
  int next = dup(0);
  ASSERT_GE(next, 0);
  close(next);
  rlimit tight = saved;
  tight.rlim_cur = static_cast<rlim_t>(next);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
  bool opened = manager.initDataManager();
  // Restored before the first expectation, because reading the folder and the file below needs
  // descriptors again.
  setrlimit(RLIMIT_NOFILE, &saved);

  EXPECT_FALSE(opened);
  EXPECT_FALSE(manager.getDBHandle());
  EXPECT_TRUE(services.events().empty());
  // The name alone in the folder shows that nothing was set aside, and the version read next shows
  // that the file was not replaced.
  EXPECT_EQ(FolderNames(yarrow), Values{"filesync.db"});
  EXPECT_EQ(RawDb(dbPath).rows("SELECT value FROM global_data WHERE key = 'schema_version'"), Values{"5"});
  // Code 14 is SQLITE_CANTOPEN and system error 24 is EMFILE, too many open files.
  EXPECT_TRUE(log.contains(40, "filesync db cannot be opened now (error code 14, system error 24"));
  EXPECT_TRUE(manager.initDataManager());  // the next start uses it
}

TEST(StoreFailureKindsTest, OnlyWantOfResourcesOrPermissionKeepsAFileThatCannotBeOpened) {
  // Both values have to agree: SQLITE_CANTOPEN passes only with a system error about resources,
  // interruption or permission. ENXIO, which Linux gives for opening a socket, and ENOENT do not
  // pass, nor does a missing system error. SQLITE_NOTADB fails even with EACCES, since there the
  // SQLite code already speaks about the content.
  struct {
    int code;
    int systemErrno;
    bool passing;
  } cases[] = {
      {SQLITE_CANTOPEN, EMFILE, true},  {SQLITE_CANTOPEN, ENFILE, true}, {SQLITE_CANTOPEN, ENOMEM, true},
      {SQLITE_CANTOPEN, EINTR, true},   {SQLITE_CANTOPEN, EACCES, true}, {SQLITE_CANTOPEN, ENXIO, false},
      {SQLITE_CANTOPEN, ENOENT, false}, {SQLITE_CANTOPEN, 0, false},     {SQLITE_NOTADB, EACCES, false},
      {SQLITE_IOERR, EMFILE, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(store_failures::IsPassingOpenFailure(c.code, c.systemErrno), c.passing)
        << c.code << " " << c.systemErrno;
  }
}

// Points the console user's Application Support folder at `dataHome` for
// one test and restores the environment afterwards.
class FileSyncDataManagerPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both variables have to be saved before either is changed; TearDown restores only what was
    // saved here.
    save("HOME");
    save("XDG_DATA_HOME");
    setenv("HOME", home.path().c_str(), 1);
  }
  void TearDown() override {
    for (const auto& [name, value] : saved) {
      // A variable that was not set has to be removed again: set to an empty text it would still
      // exist for the tests that follow.
      if (value.first) {
        setenv(name.c_str(), value.second.c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  void save(const char* name) {
    const char* value = getenv(name);
    // The text is copied, since the pointer from getenv may no longer be valid once the variable
    // is changed. The flag tells an unset variable from an empty one, and the "" keeps a null
    // pointer out of the string.
    saved[name] = {value != nullptr, value != nullptr ? value : ""};
  }

  TempDir home;
  std::map<std::string, std::pair<bool, std::string>> saved;
  RecordingServices services;
};

TEST_F(FileSyncDataManagerPathTest, DatabaseLivesUnderTheUsersApplicationSupport) {
  std::string dataHome = home.path() + "/data";
  std::filesystem::create_directories(dataHome);
  setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
  // Built without a folder, the manager finds its own from the environment, so the variable has to
  // be set before the path is asked for.
  FileSyncDataManager manager(services);
  EXPECT_EQ(manager.getLocalDBPath(), dataHome + "/Vantrel/Yarrow/filesync.db");
  EXPECT_EQ(manager.getKestrunDBPath(), dataHome + "/Vantrel/Kestrun/kestrun.db");
}

TEST_F(FileSyncDataManagerPathTest, FailedFolderLookupOpensNothing) {
  // The folder cannot be created beneath a plain file, so its lookup fails.
  WriteFile(home.path() + "/plain", "x");
  std::string dataHome = home.path() + "/plain/data";
  setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
  RecordingLog log;
  FileSyncDataManager manager(services);
  EXPECT_EQ(manager.getLocalDBPath(), "");
  EXPECT_EQ(manager.getKestrunDBPath(), "");
  EXPECT_FALSE(manager.initDataManager());
  EXPECT_FALSE(manager.getDBHandle());
  // With an empty path the clean-up stops before it works out a parent folder or renames anything.
  EXPECT_FALSE(manager.cleanUpCorruptedDB());
  EXPECT_TRUE(log.contains(40, "Application Support folder cannot be found"));
  EXPECT_TRUE(services.events().empty());
  // An empty base joined with the rest of the path would point to the root of the file system;
  // nothing may be created there.
  EXPECT_FALSE(std::filesystem::exists("/Vantrel"));

  // Once the folder can be found the path is computed and the store opens.
  std::filesystem::remove(home.path() + "/plain");
  // The plain file had to go first, since no directory can be made beneath it. The database folder
  // is created here because the opening does not do so, and the same manager is used again to show
  // that a failed lookup is not remembered.
  std::filesystem::create_directories(dataHome + "/Vantrel/Yarrow");
  EXPECT_EQ(manager.getLocalDBPath(), dataHome + "/Vantrel/Yarrow/filesync.db");
  EXPECT_TRUE(manager.initDataManager());
  manager.closeDataManager();
  EXPECT_TRUE(std::filesystem::exists(dataHome + "/Vantrel/Yarrow/filesync.db"));
}

}  // namespace
