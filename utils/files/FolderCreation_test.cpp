#include <pwd.h>

#include "utils/files/FileUtils.h"
#include "utils/files/FilesTestSupport_test.h"

namespace {

using files_test::FilesTest;
using files_test::Logged;
using YarrowUtils::FileUtils;

TEST_F(FilesTest, CreatesMissingParentsAndAcceptsAnExistingFolder) {
  ASSERT_TRUE(FileUtils::CreateDirectoryAtPath(Path("a/b/c"), false));
  EXPECT_TRUE(Exists(Path("a/b/c")));
  chmod(Path("a/b/c").c_str(), 0711);
  EXPECT_TRUE(FileUtils::CreateDirectoryAtPathEx(Path("a/b/c"), nullptr, true));
  EXPECT_EQ(ModeOf(Path("a/b/c")), 0711u);  // left as it was
}

TEST_F(FilesTest, InheritedPermissionsGoToEveryCreatedFolder) {
  MakeDir(Path("base"));
  uid_t owner = geteuid();
  gid_t group = getegid();
  if (RunningAsRoot()) {
    // Give the ancestor another owner, to see it handed down.
    if (passwd* nobody = getpwnam("nobody")) {
      owner = nobody->pw_uid;
      group = nobody->pw_gid;
      ASSERT_EQ(chown(Path("base").c_str(), owner, group), 0);
    }
  }
  ASSERT_TRUE(FileUtils::CreateDirectoryAtPathEx(Path("base/x/y"), nullptr, true));
  for (const char* made : {"base/x", "base/x/y"}) {
    struct stat st {};
    ASSERT_EQ(lstat(Path(made).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0775u) << made;
    EXPECT_EQ(st.st_uid, owner) << made;
    EXPECT_EQ(st.st_gid, group) << made;
  }
  EXPECT_TRUE(Logged(30, " shouldSetPermission is true, parent folder found  =  " + Path("base") + " "));
}

TEST_F(FilesTest, FolderCreationBelowAFileFailsWithALine) {
  WriteFile(Path("file"), "");
  EXPECT_FALSE(FileUtils::CreateDirectoryAtPathEx(Path("file/sub")));
  EXPECT_TRUE(Logged(50, "Failed to create directory at path ex " + Path("file/sub") + " "));
  EXPECT_FALSE(FileUtils::CreateDirectoryAtPathEx(""));
}

TEST_F(FilesTest, FolderCreationWithoutWriteAccessFails) {
  MakeDir(Path("locked"));
  WithPermissionsInForce({Path("locked")}, [&] {
    chmod(Path("locked").c_str(), 0500);
    EXPECT_FALSE(FileUtils::CreateDirectoryAtPathEx(Path("locked/sub")));
    chmod(Path("locked").c_str(), 0700);
  });
}

TEST_F(FilesTest, CreatesWellKnownFolders) {
  std::string path;
  ASSERT_TRUE(FileUtils::CreateDirectoryAtPath(FileUtils::kPathUserYarrow, path, true));
  EXPECT_EQ(path, home_ + "/.local/share/Vantrel/Yarrow");
  EXPECT_EQ(ModeOf(path), 0755u);
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, geteuid());

  ASSERT_TRUE(FileUtils::CreateDirectoryAtPath(FileUtils::kPathLocalVantrel, path, false));
  EXPECT_EQ(path, prefix_ + "/var/lib/Vantrel");
  EXPECT_TRUE(Exists(path));

  path = "kept";
  EXPECT_FALSE(FileUtils::CreateDirectoryAtPath(static_cast<FileUtils::PathType>(4), path, false));
  EXPECT_EQ(path, "kept");
}

}  // namespace
