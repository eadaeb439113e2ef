#include "kelwrapper/kelDb.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <string>

#include "installed_products/session/KELTestRoot.h"
#include "installed_products/sql/KELTestSupport.h"
#include "utils/files/FileUtils.h"

namespace {

using kel_testing::ActingClock;
using kel_testing::RawDb;
using kel_testing::RecordingLogger;
using kel_testing::TestRoot;
using tessaly::testing::ScopedClock;
using YarrowUtils::FileUtils;

// Leaves a kept database behind: a session that ends a named transaction.
void MakeKeptDatabase() {
  const char* id = nullptr;
  ASSERT_EQ(kelDbCreateSession(&id, kDBOpenModeReadWrite), 0);
  ASSERT_EQ(kelDbBeginTransaction(id, "Install"), 0);
  ASSERT_EQ(kelDbEndTransaction(id, "Install"), 0);
  ASSERT_EQ(kelDbCloseSession(id), 0);
}

TEST(KelDbSessionTest, SessionsAreKnownByTheAddressOfTheirId) {
  TestRoot root;
  const char* id = nullptr;
  ASSERT_EQ(kelDbCreateSession(&id, kDBOpenModeReadWrite), 0);
  ASSERT_NE(id, nullptr);
  EXPECT_EQ(std::string(id).size(), 36u);
  std::string copy = id;
  EXPECT_EQ(kelDbBeginTransaction(copy.c_str(), "Install"), kKELDBUnknownSession);
  EXPECT_EQ(kelDbCloseSession(copy.c_str()), kKELDBUnknownSession);

  EXPECT_EQ(kelDbSetYarrowLogger(id, nullptr), kKELDBBadArgument);
  EXPECT_EQ(kelDbSetYarrowLogger("unknown", nullptr), kKELDBBadArgument);
  RecordingLogger logger;
  EXPECT_EQ(kelDbSetYarrowLogger("unknown", &logger), kKELDBUnknownSession);
  EXPECT_EQ(kelDbSetYarrowLogger(id, &logger), 0);
  EXPECT_EQ(kelDbEndTransaction(id, "none open"), kKELDBDatabaseError);
  EXPECT_TRUE(logger.has("error", "error in committing transaction Install"));
  EXPECT_EQ(kelDbBeginTransaction(id, nullptr), kKELDBBadArgument);

  EXPECT_EQ(kelDbCloseSession(id), 0);
  EXPECT_EQ(kelDbCloseSession(id), kKELDBUnknownSession);
  EXPECT_EQ(kelDbCloseSession(nullptr), kKELDBBadArgument);
  EXPECT_EQ(kelDbCreateSession(nullptr, kDBOpenModeReadWrite), kKELDBBadArgument);
  EXPECT_EQ(kelDbBeginTransaction(nullptr, "Install"), kKELDBUnknownSession);
}

TEST(KelDbSessionTest, AClosedIdNeverNamesALaterSession) {
  TestRoot root;
  MakeKeptDatabase();
  std::set<const char*> closed;
  for (int round = 0; round < 30; ++round) {
    const char* ids[3] = {};
    for (const char*& id : ids) {
      ASSERT_EQ(kelDbCreateSession(&id, kDBOpenModeReadOnly), 0);
      EXPECT_EQ(closed.count(id), 0u) << round;
    }
    // Closing an old id again leaves the new sessions alone.
    for (const char* old : closed) EXPECT_EQ(kelDbCloseSession(old), kKELDBUnknownSession) << round;
    for (const char* id : ids) {
      char* value = nullptr;
      EXPECT_EQ(kelDbGetProductMetaInfoC(id, "P", "1.0", 1, "Name", &value), kKELDBNotFound) << round;
      ASSERT_EQ(kelDbCloseSession(id), 0);
      closed.insert(id);
    }
  }
}

// A logger that closes the session while the library is inside a call on it.
class ClosingLogger : public RecordingLogger {
 public:
  void logError(const char* tag, const char* format, ...) override {
    if (session != nullptr) {
      closeStatus = kelDbCloseSession(session);
      session = nullptr;
    }
    (void)tag;
    (void)format;
  }
  const char* session = nullptr;
  int closeStatus = -1;
};

TEST(KelDbSessionTest, ACloseDuringACallTakesEffectWhenTheCallReturns) {
  TestRoot root;
  MakeKeptDatabase();
  const char* id = nullptr;
  ASSERT_EQ(kelDbCreateSession(&id, kDBOpenModeReadWrite), 0);
  ClosingLogger logger;
  ASSERT_EQ(kelDbSetYarrowLogger(id, &logger), 0);
  ASSERT_EQ(RawDb(root.database()).exec("DROP TABLE product_installation_meta_info"), SQLITE_OK);
  logger.session = id;
  // The failed statement logs, and the logger closes the session meanwhile:
  // the call still finishes on the live session.
  char* value = nullptr;
  EXPECT_EQ(kelDbGetProductMetaInfoC(id, "P", "1.0", 1, "Name", &value), kKELDBDatabaseError);
  EXPECT_EQ(logger.closeStatus, 0);
  EXPECT_NE(value, nullptr);
  EXPECT_EQ(kelDbGetProductMetaInfoC(id, "P", "1.0", 1, "Name", &value), kKELDBUnknownSession);
  EXPECT_EQ(kelDbCloseSession(id), kKELDBUnknownSession);
}

TEST(KelDbSessionTest, ReadOnlySessionWithoutADatabaseCreatesNothing) {
  TestRoot root;
  const char* id = "unchanged";
  EXPECT_EQ(kelDbCreateSession(&id, kDBOpenModeReadOnly), kKELDBCannotOpen);
  EXPECT_STREQ(id, "unchanged");
  EXPECT_FALSE(FileUtils::PathExists(root.vantrel()));
}

TEST(KelDbSessionTest, CreatedDatabaseIsKeptOnlyAfterAnEndedTransaction) {
  TestRoot root;
  const char* id = nullptr;
  ASSERT_EQ(kelDbCreateSession(&id, kDBOpenModeReadWrite), 0);
  EXPECT_TRUE(FileUtils::PathExists(root.database()));
  ASSERT_EQ(kelDbCloseSession(id), 0);
  EXPECT_FALSE(FileUtils::PathExists(root.database()));
  EXPECT_TRUE(FileUtils::PathExists(root.folder()));

  MakeKeptDatabase();
  EXPECT_TRUE(FileUtils::PathExists(root.database()));
  ASSERT_EQ(kelDbCreateSession(&id, kDBOpenModeReadOnly), 0);
  EXPECT_EQ(kelDbBeginTransaction(id, "Install"), 0);
  EXPECT_EQ(kelDbEndTransaction(id, "Install"), 0);
  ASSERT_EQ(kelDbCloseSession(id), 0);
  EXPECT_TRUE(FileUtils::PathExists(root.database()));
}

TEST(KelDbSessionTest, OpeningWaitsForABusyFileWithinItsBounds) {
  TestRoot root;
  MakeKeptDatabase();
  RawDb other(root.database());
  ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
  ActingClock clock;
  ScopedClock installed(clock);
  const char* id = nullptr;
  EXPECT_EQ(kelDbCreateSession(&id, kDBOpenModeReadWrite), kKELDBBusy);
  EXPECT_EQ(id, nullptr);
  EXPECT_EQ(clock.slept(), std::chrono::duration_cast<platform::Clock::duration>(std::chrono::seconds(6)));

  // Released during the second run's wait.
  size_t before = clock.fake.sleepCount();
  clock.onSleep = [&](size_t sleeps) {
    if (sleeps == before + 25) other.exec("COMMIT");
  };
  EXPECT_EQ(kelDbCreateSession(&id, kDBOpenModeReadWrite), 0);
  EXPECT_EQ(kelDbCloseSession(id), 0);
}

TEST(KelDbSessionTest, OutdatedFileOpenedReadOnlyIsReportedReadOnlyAndLeftAlone) {
  TestRoot root;
  ASSERT_TRUE(FileUtils::CreateDirectoryAtPath(root.folder(), false));
  {
    RawDb raw(root.database());
    ASSERT_EQ(
        raw.exec("CREATE TABLE product_installation_info (VEXCode varchar(36), ProductVersion varchar(36),"
                 " Status INT)"),
        SQLITE_OK);
  }
  const char* id = nullptr;
  // A version-1 file cannot be brought up to date read-only.
  EXPECT_EQ(kelDbCreateSession(&id, kDBOpenModeReadOnly), kKELDBReadOnly);
  EXPECT_EQ(id, nullptr);
  EXPECT_EQ(RawDb(root.database()).rows("SELECT name FROM sqlite_master"),
            std::vector<std::string>{"product_installation_info"});
}

// A read-write session on a fresh database under a temporary machine root.
class KelDbInterfaceTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(kelDbCreateSession(&id, kDBOpenModeReadWrite), 0); }
  void TearDown() override { EXPECT_EQ(kelDbCloseSession(id), 0); }

  // Records the product with status 1 and, when `folder` is not null, that
  // folder (created) as its install folder.
  void installed(const char* code, const char* version, const char* folder) {
    ASSERT_EQ(kelDbAddProduct(id, code, version, 1, kZQInstallStatusInstalled), 0);
    if (folder == nullptr) return;
    std::string path = dir.path() + "/" + folder;
    ASSERT_TRUE(FileUtils::CreateDirectoryAtPath(path, false));
    ASSERT_EQ(kelDbSetProductInstallDir(id, code, version, 1, path.c_str(), nullptr), 0);
  }

  TestRoot root;
  tessaly::testing::TempDir dir{"kel-folders"};
  const char* id = nullptr;
};

TEST_F(KelDbInterfaceTest, MetaValuesAreAlwaysSetAndRoundTripUnchanged) {
  char* value = nullptr;
  EXPECT_EQ(kelDbGetProductMetaInfo(id, "P", "1.0", 1, kProductMetaInfoInstallLang, &value), kKELDBNotFound);
  ASSERT_NE(value, nullptr);
  EXPECT_STREQ(value, "");
  value = nullptr;
  EXPECT_EQ(kelDbGetPackageMetaInfoC(id, "P", "1.0", 1, "pkg", "1", "Type", &value), kKELDBNotFound);
  EXPECT_STREQ(value, "");
  EXPECT_EQ(kelDbGetProductMetaInfoC(id, nullptr, "1.0", 1, "k", &value), kKELDBBadArgument);
  EXPECT_EQ(kelDbGetPackageMetaInfo(id, "P", "1.0", 1, nullptr, "1", 0, &value), kKELDBBadArgument);
  EXPECT_EQ(kelDbGetProductMetaInfo("unknown", "P", "1.0", 1, 0, &value), kKELDBUnknownSession);

  EXPECT_EQ(kelDbAddProductMetaInfoC(id, "P", "1.0", 1, "Name", "O'Brien", false), 0);
  EXPECT_EQ(kelDbGetProductMetaInfoC(id, "P", "1.0", 1, "Name", &value), 0);
  EXPECT_STREQ(value, "O'Brien");
  char* first = value;
  // Each read hands out a copy of its own; the first stays valid.
  EXPECT_EQ(kelDbGetProductMetaInfo(id, "P", "1.0", 1, kProductMetaInfoName, &value), 0);
  EXPECT_NE(value, first);
  EXPECT_STREQ(first, "O'Brien");
  EXPECT_EQ(kelDbAddProductMetaInfoC(id, "P", "1.0", 1, nullptr, "v", false), kKELDBBadArgument);
  EXPECT_EQ(kelDbAddProductMetaInfoC("unknown", "P", "1.0", 1, "Name", "v", false), kKELDBUnknownSession);
}

TEST_F(KelDbInterfaceTest, InstallStatusNeedsTheInstallFolder) {
  installed("P", "1.0", "p");
  installed("Q", "1.0", nullptr);
  ZQInstallStatus status = 0;
  EXPECT_EQ(kelDbGetProductInstallStatus(id, "P", "1.0", 1, &status), 0);
  EXPECT_EQ(status, kZQInstallStatusInstalled);
  EXPECT_EQ(kelDbGetProductInstallStatus(id, "P", "1.0", 1, nullptr), 0);

  ASSERT_EQ(rmdir((dir.path() + "/p").c_str()), 0);
  for (const char* code : {"P", "Q", "R"}) {
    status = 0;
    EXPECT_EQ(kelDbGetProductInstallStatus(id, code, "1.0", 1, &status), kKELDBNotFound) << code;
    EXPECT_EQ(status, kZQInstallStatusNotInstalled) << code;
  }
  EXPECT_EQ(kelDbGetProductInstallStatusDBOnly(id, "P", "1.0", 1, &status), 0);
  EXPECT_EQ(status, kZQInstallStatusInstalled);
  status = 0;
  EXPECT_EQ(kelDbGetProductInstallStatusDBOnly(id, "R", "1.0", 1, &status), kKELDBNotFound);
  EXPECT_EQ(status, kZQInstallStatusNotInstalled);
  EXPECT_EQ(kelDbGetProductInstallStatus(id, "P", "1.0", 7, &status), kKELDBBadArgument);
  EXPECT_EQ(kelDbGetProductInstallStatus("unknown", "P", "1.0", 1, &status), kKELDBUnknownSession);
}

TEST_F(KelDbInterfaceTest, InstalledVersionsKeepThoseWhoseFoldersRemain) {
  installed("P", "1.0", "one");
  installed("P", " 2.0", "two");
  installed("P", "3.0", "three");
  ASSERT_EQ(kelDbAddProductMetaInfo(id, "P", "1.0", 1, kProductMetaInfoInstallLang, "en_US", false), 0);
  char* versions = nullptr;
  // The blank before 2.0 is dropped from its token, which then names no
  // recorded version.
  ASSERT_EQ(kelDbGetProductInstalledVersions(id, "P", 1, nullptr, &versions), 0);
  EXPECT_STREQ(versions, "1.0,3.0");
  ASSERT_EQ(kelDbGetProductInstalledVersions(id, "P", 1, "en", &versions), 0);
  EXPECT_STREQ(versions, "1.0");
  versions = nullptr;
  EXPECT_EQ(kelDbGetProductInstalledVersions(id, "P", 1, "de", &versions), kKELDBNotFound);

  ASSERT_EQ(rmdir((dir.path() + "/one").c_str()), 0);
  ASSERT_EQ(rmdir((dir.path() + "/three").c_str()), 0);
  EXPECT_EQ(kelDbGetProductInstalledVersions(id, "P", 1, nullptr, &versions), kKELDBNotFound);
  EXPECT_EQ(kelDbGetProductInstalledVersions(id, "Q", 1, nullptr, &versions), kKELDBNotFound);
  EXPECT_EQ(versions, nullptr);

  // A refused family and a failed query keep their own status.
  EXPECT_EQ(kelDbGetProductInstalledVersions(id, "P", 3, nullptr, &versions), kKELDBBadArgument);
  ASSERT_EQ(RawDb(root.database()).exec("DROP TABLE product_installation_info"), SQLITE_OK);
  EXPECT_EQ(kelDbGetProductInstalledVersions(id, "P", 1, nullptr, &versions), kKELDBDatabaseError);
  EXPECT_EQ(kelDbGetProductInstalledVersions(id, nullptr, 1, nullptr, &versions), kKELDBBadArgument);
  EXPECT_EQ(kelDbGetProductInstalledVersions("unknown", "P", 1, nullptr, &versions), kKELDBUnknownSession);
}

}  // namespace
