#include "kelwrapper/kelDb.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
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

TEST(KelDbInterfaceTest, QueriesAndEditsAnswerNotFoundAndMetaValuesAreAlwaysSet) {
  TestRoot root;
  const char* id = nullptr;
  ASSERT_EQ(kelDbCreateSession(&id, kDBOpenModeReadWrite), 0);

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

  ZQInstallStatus status = 1;
  EXPECT_EQ(kelDbGetProductInstallStatus(id, "P", "1.0", 1, &status), kKELDBNotFound);
  EXPECT_EQ(status, kZQInstallStatusNotInstalled);
  status = 1;
  EXPECT_EQ(kelDbGetProductInstallStatusDBOnly(id, "P", "1.0", 1, &status), kKELDBNotFound);
  EXPECT_EQ(status, kZQInstallStatusNotInstalled);
  EXPECT_EQ(kelDbGetProductInstallStatus("unknown", "P", "1.0", 1, &status), kKELDBUnknownSession);

  char* versions = nullptr;
  EXPECT_EQ(kelDbGetProductInstalledVersions(id, "P", 1, nullptr, &versions), kKELDBNotFound);
  EXPECT_EQ(kelDbGetProductInstalledVersions(id, nullptr, 1, nullptr, &versions), kKELDBBadArgument);
  EXPECT_EQ(kelDbGetProductInstalledVersions("unknown", "P", 1, nullptr, &versions), kKELDBUnknownSession);

  ZQProdRefStruct** list = nullptr;
  int* count = nullptr;
  EXPECT_EQ(kelDbGetAllProducts(id, &list, &count), kKELDBNotFound);
  EXPECT_EQ(kelDbGetAllTopLevelProducts(id, &list, &count), kKELDBNotFound);
  EXPECT_EQ(kelDbGetProductDependentProductList(id, "P", "1.0", 1, &list, &count), kKELDBNotFound);
  EXPECT_EQ(kelDbGetProductReferenceProductList(id, "P", "1.0", 1, &list, &count), kKELDBNotFound);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(count, nullptr);
  EXPECT_EQ(kelDbAddProduct(id, "P", "1.0", 1, 1), kKELDBNotFound);
  EXPECT_EQ(kelDbDeleteTopLevelProduct(id, "P", "1.0", 1), kKELDBNotFound);
  char* dir = nullptr;
  EXPECT_EQ(kelDbGetProductInstallDir(id, "P", "1.0", 1, &dir), kKELDBNotFound);
  EXPECT_EQ(kelDbGetProductLaunchPath(id, "P", "1.0", 1, &dir), kKELDBNotFound);
  EXPECT_EQ(kelDbSetProductInstallDir("unknown", "P", "1.0", 1, "/x", nullptr), kKELDBUnknownSession);
  EXPECT_EQ(dir, nullptr);
  EXPECT_EQ(kelDbAddProduct("unknown", "P", "1.0", 1, 1), kKELDBUnknownSession);

  EXPECT_EQ(kelDbCloseSession(id), 0);
}

}  // namespace
