#include <dirent.h>
#include <dlfcn.h>

#include <atomic>
#include <cerrno>

#include "utils/files/FileUtils.h"
#include "utils/files/FilesTestSupport_test.h"

namespace {
// When above zero, the readdir call that brings it to zero fails with EIO,
// as a listing that breaks off midway does.
std::atomic<int> readdirFailsAt{0};
}  // namespace

// Stands in for the C library's readdir in this test program, so that a
// failure in the middle of a listing can be made on purpose.
extern "C" struct dirent* readdir(DIR* dir) {
  using Readdir = struct dirent* (*)(DIR*);
  static const Readdir real = reinterpret_cast<Readdir>(dlsym(RTLD_NEXT, "readdir"));
  if (readdirFailsAt.load() > 0 && readdirFailsAt.fetch_sub(1) == 1) {
    errno = EIO;
    return nullptr;
  }
  return real(dir);
}

namespace {

using files_test::FilesTest;
using YarrowUtils::FileUtils;

TEST_F(FilesTest, PathExistsFollowsLinks) {
  MakeDir(Path("dir"));
  WriteFile(Path("file"), "x");
  ASSERT_EQ(symlink(Path("dir").c_str(), Path("to-dir").c_str()), 0);
  ASSERT_EQ(symlink(Path("nowhere").c_str(), Path("dangling").c_str()), 0);
  const struct {
    std::string name;
    bool exists, isDirectory;
  } cases[] = {
      {"dir", true, true},        {"file", true, false},     {"to-dir", true, true},
      {"dangling", false, false}, {"missing", false, false},
  };
  for (const auto& c : cases) {
    bool isDirectory = !c.isDirectory;
    EXPECT_EQ(FileUtils::PathExists(Path(c.name), isDirectory), c.exists) << c.name;
    EXPECT_EQ(isDirectory, c.isDirectory) << c.name;
    EXPECT_EQ(FileUtils::PathExists(Path(c.name)), c.exists) << c.name;
  }
  EXPECT_FALSE(FileUtils::PathExists(""));
}

TEST_F(FilesTest, FolderEmptinessIgnoresOnlyTheViewSettingsFile) {
  MakeDir(Path("empty"));
  MakeDir(Path("ds"));
  WriteFile(Path("ds/.DS_Store"), "");
  MakeDir(Path("hidden"));
  WriteFile(Path("hidden/.other"), "");
  MakeDir(Path("two"));
  WriteFile(Path("two/.DS_Store"), "");
  WriteFile(Path("two/x"), "");
  WriteFile(Path("file"), "");
  const struct {
    std::string name;
    bool empty;
  } cases[] = {
      {"empty", true}, {"ds", true}, {"hidden", false}, {"two", false}, {"file", false}, {"missing", false},
  };
  for (const auto& c : cases) EXPECT_EQ(FileUtils::isDirectoryEmpty(Path(c.name)), c.empty) << c.name;
  EXPECT_FALSE(FileUtils::isDirectoryEmpty(""));
}

// The listing breaks off after two entries of a folder that holds only the
// view settings: what was read so far would count as empty, but the rest is
// unknown.
TEST_F(FilesTest, AListingThatFailsMidwayIsNotEmpty) {
  MakeDir(Path("settings-only"));
  WriteFile(Path("settings-only/.DS_Store"), "x");
  ASSERT_TRUE(FileUtils::isDirectoryEmpty(Path("settings-only")));
  for (int failAt : {1, 3}) {
    SCOPED_TRACE(failAt);
    readdirFailsAt = failAt;
    EXPECT_FALSE(FileUtils::isDirectoryEmpty(Path("settings-only")));
    EXPECT_EQ(readdirFailsAt.load(), 0);
  }
}

TEST_F(FilesTest, UnreadableFolderIsNotEmpty) {
  MakeDir(Path("locked"));
  WithPermissionsInForce({Path("locked")}, [&] {
    chmod(Path("locked").c_str(), 0);
    EXPECT_FALSE(FileUtils::isDirectoryEmpty(Path("locked")));
    chmod(Path("locked").c_str(), 0700);
  });
}

TEST_F(FilesTest, CheckFileTypeFindsLinks) {
  MakeDir(Path("real/inner"));
  WriteFile(Path("real/inner/file"), "x");
  WriteFile(Path("plain"), "x");
  ASSERT_EQ(symlink(Path("real").c_str(), Path("via").c_str()), 0);
  ASSERT_EQ(symlink(Path("plain").c_str(), Path("plain-link").c_str()), 0);
  ASSERT_EQ(link(Path("plain").c_str(), Path("hard").c_str()), 0);
  WriteFile(Path("single"), "x");
  const struct {
    std::string name;
    bool parents, hardLinks;
    int expected;
  } cases[] = {
      {"plain-link", false, false, FileUtils::kPathIsSymbolicLink},
      {"via/inner/file", true, false, FileUtils::kParentIsSymbolicLink},
      {"via/inner/file", false, false, FileUtils::kNoLink},
      {"real/inner/file", true, true, FileUtils::kNoLink},
      {"hard", false, true, FileUtils::kPathHasHardLinks},
      {"hard", false, false, FileUtils::kNoLink},
      {"single", true, true, FileUtils::kNoLink},
      {"missing/below", true, true, FileUtils::kNoLink},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileUtils::CheckFileType(Path(c.name), c.parents, c.hardLinks), c.expected) << c.name;
  }
}

}  // namespace
