#include "installed_products/capi/InstallDirRecords.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "installed_products/filerefs/FileReferences.h"
#include "installed_products/session/KELTestRoot.h"
#include "utils/files/FileUtils.h"

namespace {

using KELWrapper::isPathInTrash;
using YarrowUtils::FileUtils;

constexpr ZQProcessorFamily k64 = kZQProcessorFamily64Bit;

class InstallDirRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(kelDbCreateSession(&id, kDBOpenModeReadWrite), 0); }
  void TearDown() override { EXPECT_EQ(kelDbCloseSession(id), 0); }

  // A folder (or, with `file`, an empty file) below the temporary folder.
  std::string make(const std::string& name, bool file = false) {
    std::string path = dir.path() + "/" + name;
    EXPECT_TRUE(FileUtils::CreateDirectoryAtPath(file ? path.substr(0, path.rfind('/')) : path, false));
    if (file) {
      FILE* f = fopen(path.c_str(), "w");
      EXPECT_NE(f, nullptr);
      if (f != nullptr) fclose(f);
    }
    return path;
  }
  void meta(const char* key, const std::string& value) {
    ASSERT_EQ(kelDbAddProductMetaInfoC(id, "P", "1.0", k64, key, value.c_str(), false), 0) << key;
  }
  std::string bookmark(const std::string& path) {
    std::string text;
    KELWrapper::createBookmarkData(path, text);
    EXPECT_FALSE(text.empty()) << path;
    return text;
  }
  int installDir(std::string* out = nullptr) {
    char* text = nullptr;
    int status = kelDbGetProductInstallDir(id, "P", "1.0", k64, &text);
    if (out != nullptr) *out = text != nullptr ? text : "<null>";
    return status;
  }
  int installDir2(std::string* out = nullptr) {
    char* text = nullptr;
    int status = kelDbGetProductInstallDir2(id, "P", "1.0", k64, &text);
    if (out != nullptr) *out = text != nullptr ? text : "<null>";
    return status;
  }
  int launchPath(std::string* out = nullptr) {
    char* text = nullptr;
    int status = kelDbGetProductLaunchPath(id, "P", "1.0", k64, &text);
    if (out != nullptr) *out = text != nullptr ? text : "<null>";
    return status;
  }

  kel_testing::TestRoot root;
  tessaly::testing::TempDir dir{"kel-install-dirs"};
  const char* id = nullptr;
};

TEST(InstallDirPathsTest, TrashFoldersAreFoundAnywhereInThePath) {
  const struct {
    const char* path;
    bool inTrash;
  } cases[] = {
      {"/Users/u/.Trash/Tool", true},
      {"/Volumes/X/.Trashes/501/Tool", true},
      {"/Users/u/.Trash", false},
      {"/Users/u/.trash/Tool", false},
      {"/Users/u/My.Trash/Tool", false},
      {".Trash/Tool", false},
      {"/a/.Trash/", true},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isPathInTrash(c.path), c.inTrash) << c.path;
}

TEST_F(InstallDirRecordsTest, APlainInstallFolderCountsWhileItExists) {
  std::string folder = make("Tool");
  meta("InstallDir", folder);
  std::string found;
  EXPECT_EQ(installDir(&found), 0);
  EXPECT_EQ(found, folder);
  EXPECT_EQ(installDir2(&found), 0);
  EXPECT_EQ(found, folder);

  // The plain form has no Trash check.
  std::string trashed = make(".Trash/Tool");
  meta("InstallDir", trashed);
  EXPECT_EQ(installDir(), 0);
  meta("InstallDir", dir.path() + "/missing");
  EXPECT_EQ(installDir(), kKELDBNotFound);
  EXPECT_EQ(installDir2(), kKELDBNotFound);

  char* text = nullptr;
  EXPECT_EQ(kelDbGetProductInstallDir(id, "P", "1.0", k64, nullptr), kKELDBBadArgument);
  EXPECT_EQ(kelDbGetProductInstallDir2(id, "P", "1.0", k64, nullptr), kKELDBBadArgument);
  EXPECT_EQ(kelDbGetProductInstallDir(id, nullptr, "1.0", k64, &text), kKELDBBadArgument);
  EXPECT_EQ(kelDbGetProductInstallDir(id, "Q", "1.0", k64, &text), kKELDBNotFound);
  EXPECT_EQ(kelDbGetProductInstallDir("unknown", "P", "1.0", k64, &text), kKELDBUnknownSession);
  EXPECT_EQ(kelDbGetProductLaunchPath("unknown", "P", "1.0", k64, &text), kKELDBUnknownSession);
}

TEST_F(InstallDirRecordsTest, AReferenceThatFindsNoUsableFolderDoesNotFallBack) {
  std::string folder = make("Tool");
  meta("InstallDir", folder);

  // A bookmark of a folder in a Trash.
  meta("installDirBookmarkData", bookmark(make(".Trash/Old")));
  EXPECT_EQ(installDir(), kKELDBNotFound);
  // A bookmark of a folder that is gone.
  std::string gone = make("Gone");
  meta("installDirBookmarkData", bookmark(gone));
  ASSERT_EQ(rmdir(gone.c_str()), 0);
  EXPECT_EQ(installDir(), kKELDBNotFound);
  // Data this system did not write.
  meta("installDirBookmarkData", "Ym9va21hcms=");
  EXPECT_EQ(installDir(), kKELDBNotFound);
  // An empty bookmark counts as none.
  meta("installDirBookmarkData", "");
  EXPECT_EQ(installDir(), 0);

  // An alias record is read first and never resolves here.
  meta("installDirBookmarkData", bookmark(folder));
  meta("installDirAliasData", "YWxpYXM=");
  EXPECT_EQ(installDir(), kKELDBNotFound);
  // The second form takes an existing plain path at once.
  std::string found;
  EXPECT_EQ(installDir2(&found), 0);
  EXPECT_EQ(found, folder);
}

TEST_F(InstallDirRecordsTest, TheLaunchPathRecordMustHoldForTheInstallFolder) {
  std::string folder = make("Tool");
  std::string launcher = make("Tool/run", true);
  meta("AppLaunch", "[InstallDir]/run");
  ASSERT_EQ(kelDbSetProductInstallDir(id, "P", "1.0", k64, folder.c_str(), launcher.c_str()), 0);
  std::string found;
  EXPECT_EQ(installDir(&found), 0);
  EXPECT_EQ(found, folder);
  EXPECT_EQ(launchPath(&found), 0);
  EXPECT_EQ(found, launcher);

  // Gone: the install folder no longer counts; the launch path is handed
  // out without an existence check.
  ASSERT_EQ(unlink(launcher.c_str()), 0);
  EXPECT_EQ(installDir(), kKELDBNotFound);
  EXPECT_EQ(launchPath(&found), 0);
  EXPECT_EQ(found, launcher);

  // A launch bookmark that does not resolve falls back to "AppLaunch".
  meta("launchPathBookmarkData", "bm90IG91cnM=");
  EXPECT_EQ(installDir(), kKELDBNotFound);
  EXPECT_EQ(launchPath(&found), 0);
  EXPECT_EQ(found, "[InstallDir]/run");
  // A launch bookmark into a Trash gives nothing.
  meta("launchPathBookmarkData", bookmark(make(".Trash/run", true)));
  EXPECT_EQ(launchPath(), kKELDBNotFound);
  // No launch record at all passes.
  meta("launchPathBookmarkData", "");
  EXPECT_EQ(installDir(), 0);
}

TEST_F(InstallDirRecordsTest, RecordingAMissingFolderKeepsOnlyItsPath) {
  std::string folder = dir.path() + "/Later";
  ASSERT_EQ(kelDbSetProductInstallDir(id, "P", "1.0", k64, folder.c_str(), nullptr), 0);
  char* value = nullptr;
  EXPECT_EQ(kelDbGetProductMetaInfoC(id, "P", "1.0", k64, "installDirBookmarkData", &value), 0);
  EXPECT_STREQ(value, "");
  EXPECT_EQ(kelDbGetProductMetaInfoC(id, "P", "1.0", k64, "InstallDir", &value), 0);
  EXPECT_EQ(value, folder);
  EXPECT_EQ(installDir(), kKELDBNotFound);
  make("Later");
  EXPECT_EQ(installDir(), 0);
  // An older alias record is still read first.
  meta("installDirAliasData", "YWxpYXM=");
  ASSERT_EQ(kelDbSetProductInstallDir(id, "P", "1.0", k64, folder.c_str(), nullptr), 0);
  EXPECT_EQ(installDir(), kKELDBNotFound);
}

TEST_F(InstallDirRecordsTest, RecordingAnswersTheSessionAndTheWrites) {
  std::string folder = make("Tool");
  EXPECT_EQ(kelDbSetProductInstallDir(id, "P", "1.0", k64, nullptr, nullptr), 0);
  EXPECT_EQ(kelDbSetProductInstallDir("unknown", "P", "1.0", k64, nullptr, nullptr), kKELDBUnknownSession);
  EXPECT_EQ(kelDbSetProductInstallDir("unknown", "P", "1.0", k64, folder.c_str(), nullptr),
            kKELDBUnknownSession);
  EXPECT_EQ(kelDbSetProductInstallDir(id, nullptr, "1.0", k64, nullptr, folder.c_str()), kKELDBBadArgument);
  EXPECT_EQ(kelDbSetProductInstallDir(id, "P", "1.0", 3, folder.c_str(), nullptr), kKELDBBadArgument);

  // A session on a file it cannot write.
  ASSERT_EQ(kelDbBeginTransaction(id, "Install"), 0);
  ASSERT_EQ(kelDbEndTransaction(id, "Install"), 0);
  const char* reader = nullptr;
  ASSERT_EQ(kelDbCreateSession(&reader, kDBOpenModeReadOnly), 0);
  EXPECT_EQ(kelDbSetProductInstallDir(reader, "P", "1.0", k64, nullptr, folder.c_str()), kKELDBReadOnly);
  EXPECT_EQ(kelDbSetProductInstallDir(reader, "P", "1.0", k64, folder.c_str(), nullptr), kKELDBReadOnly);
  EXPECT_EQ(kelDbCloseSession(reader), 0);
}

}  // namespace
