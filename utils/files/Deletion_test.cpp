/*
 * Runs deletions and protected-path checks on a real file system: the tests build items under the
 * fixture's root, call FileUtils, then check both the answer and what is left on disk. Refusals
 * and failures must also show in the log, where level 40 goes with warnings and 30 with
 * information. Some tests hand real system folders to the recursive delete and rely on the
 * protected-path check to turn them away. The mount test works in a forked child and brings its
 * verdict back as an exit status.
 */
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>

#include "utils/files/FileUtils.h"
#include "utils/files/FilesTestSupport_test.h"

namespace {

using files_test::FilesTest;
using files_test::Logged;
using files_test::RoutedLines;
using YarrowUtils::FileUtils;

TEST_F(FilesTest, DeleteFileRemovesFilesLinksAndEmptyFolders) {
  WriteFile(Path("file"), "");
  WriteFile(Path("target"), "stays");
  ASSERT_EQ(symlink(Path("target").c_str(), Path("link").c_str()), 0);
  ASSERT_EQ(symlink(Path("nowhere").c_str(), Path("dangling").c_str()), 0);
  MakeDir(Path("empty"));
  MakeDir(Path("full"));
  WriteFile(Path("full/x"), "");
  // "dangling" goes only because the existence check uses lstat; one that followed links would
  // report it absent and leave the link behind. "missing" succeeds because nothing at the path
  // already counts as deleted.
  for (const char* name : {"file", "link", "dangling", "empty", "missing"}) {
    EXPECT_TRUE(FileUtils::DeleteFileAtPath(Path(name))) << name;
    EXPECT_FALSE(Exists(Path(name))) << name;
  }
  EXPECT_EQ(ReadFile(Path("target")), "stays");
  // std::remove treats a folder as rmdir does, so one that still has an entry is refused and its
  // content stays.
  EXPECT_FALSE(FileUtils::DeleteFileAtPath(Path("full")));
  EXPECT_TRUE(Exists(Path("full/x")));
}

TEST_F(FilesTest, ProtectedPathsAreRefusedInEveryWriting) {
  MakeDir(home_ + "/Documents");
  // Several spellings match only after normalizing: "/usr/share/../local" becomes "/usr/local".
  // "/lib64", "/home", "/var/lib", "/boot" and "/proc" are not in GetVantrelSpecialPaths, so their
  // refusal has to come from the volume-root test or platform::IsSystemRootPath.
  const std::string refused[] = {
      "/",          "//",           "/Applications", "/Applications/",
      "/usr/local", "/usr//local/", "/usr/local/.",  "/usr/share/../local",
      "/etc/",      "/lib64",       "/home",         "/var/lib",
      "/boot",      home_,          home_ + "/",     home_ + "/Documents/..",
      "/proc",
  };
  for (const std::string& path : refused) {
    RoutedLines().clear();
    EXPECT_TRUE(FileUtils::IsOSSpecialPath(path)) << path;
    // These are the machine's own folders and the delete is recursive, so the last argument,
    // checkSpecial, must stay true. The expectation above does not stop the test when it fails.
    EXPECT_FALSE(FileUtils::DeleteDirectoryAtPath(path, true, false, nullptr, false, true)) << path;
    // Either reason will do: volume roots are tested before the lists, and which of these folders
    // are volume roots depends on the machine. The message carries the path as the caller wrote
    // it, not its normal form.
    EXPECT_TRUE(Logged(40, "Path " + path + " is a special path: System path") ||
                Logged(40, "Path " + path + " is a special path: Volume Root"))
        << path;
    EXPECT_TRUE(Logged(40, "Directory to delete: " + path + " is a special path, skipping.")) << path;
  }
  EXPECT_TRUE(Exists(home_ + "/Documents"));
  RoutedLines().clear();
  // "/" has to be reported as a volume root, which pins the order of the two tests inside
  // IsOSSpecialPath.
  EXPECT_TRUE(FileUtils::IsOSSpecialPath("/"));
  EXPECT_TRUE(Logged(40, "Path / is a special path: Volume Root"));

  // Folders below them, and a link that merely points at one, may go.
  EXPECT_FALSE(FileUtils::IsOSSpecialPath(home_ + "/Documents"));
  // Only the folder part of a path is resolved and the last name is kept, so the compared form
  // ends in "/usr-link" and never becomes "/usr".
  ASSERT_EQ(symlink("/usr", Path("usr-link").c_str()), 0);
  EXPECT_FALSE(FileUtils::IsOSSpecialPath(Path("usr-link")));
  EXPECT_TRUE(FileUtils::DeleteDirectoryAtPath(Path("usr-link"), true, false, nullptr, false, true));
  EXPECT_FALSE(Exists(Path("usr-link")));
  EXPECT_TRUE(Exists("/usr/bin"));
}

TEST_F(FilesTest, AResolvedParentCountsForTheProtectedTest) {
  // <root>/to-root/usr names /usr itself.
  ASSERT_EQ(symlink("/", Path("to-root").c_str()), 0);
  // The folder part resolves to "/" and the leaf "usr" is put back, giving "/usr". Neither the
  // written nor the normal form would match a protected entry.
  EXPECT_TRUE(FileUtils::IsOSSpecialPath(Path("to-root/usr")));
  EXPECT_FALSE(FileUtils::DeleteDirectoryAtPath(Path("to-root/usr"), true, false, nullptr, false, true));
}

TEST_F(FilesTest, AHomeReachedThroughALinkIsProtectedUnderItsRealPath) {
  ASSERT_EQ(symlink(home_.c_str(), Path("home-link").c_str()), 0);
  // The listed home is now the link. Its normal form protects the link's own path, and its
  // realpath protects home_, so both checks below depend on both entries being added.
  SetEnv("HOME", Path("home-link").c_str());
  EXPECT_TRUE(FileUtils::IsOSSpecialPath(Path("home-link")));
  EXPECT_TRUE(FileUtils::IsOSSpecialPath(home_));
  EXPECT_FALSE(FileUtils::DeleteDirectoryAtPath(home_, true, false, nullptr, false, true));
  EXPECT_TRUE(Exists(home_));
}

// What is mounted inside a tree (a volume, or a bind mount of a folder of the
// same file system) is not part of the tree: a recursive delete stops at it.
// The mounts are made in a child process with a mount namespace of its own.
TEST_F(FilesTest, DeleteDirectoryDoesNotEnterAMount) {
  if (!RunningAsRoot()) GTEST_SKIP() << "mounting needs root";
  MakeDir(Path("outside"));
  WriteFile(Path("outside/data"), "keep");
  // Exit code by which the child says that mounting was impossible, kept apart from 0 for success
  // and 1 for a failed check.
  constexpr int kNoMount = 77;
  for (const char* kind : {"tmpfs", "bind"}) {
    MakeDir(Path("tree/mnt"));
    WriteFile(Path("tree/own"), "");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const bool bind = std::string(kind) == "bind";
      // Mounts are made private before the new one is added; otherwise it could propagate out of
      // the child's namespace to the rest of the machine.
      if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
          (bind ? mount(Path("outside").c_str(), Path("tree/mnt").c_str(), nullptr, MS_BIND, nullptr)
                : mount("tmpfs", Path("tree/mnt").c_str(), "tmpfs", 0, nullptr)) != 0) {
        // _exit ends the child without running exit handlers or destructors, so the copied fixture
        // does not clean up files the parent still uses.
        _exit(kNoMount);
      }
      // The bind mount already shows outside/data under this name; the fresh tmpfs starts empty
      // and needs its own file.
      if (!bind) WriteFile(Path("tree/mnt/data"), "keep");
      bool deleted = FileUtils::DeleteDirectoryAtPath(Path("tree"), true);
      bool logged = Logged(40, "Failed to remove file. Error: Invalid cross-device link");
      // The check is made here because the mount is visible only in the child's namespace, and a
      // failed expectation in the child would not reach the parent's results.
      _exit(!deleted && logged && ReadFile(Path("tree/mnt/data")) == "keep" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kNoMount) GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the delete went into the " << kind << " mount";
  }
  // After the bind pass this file would be gone if the delete had gone through the mount.
  EXPECT_EQ(ReadFile(Path("outside/data")), "keep");
}

TEST_F(FilesTest, SpecialPathListEndsWithTheConsoleUsersHome) {
  std::vector<std::string> list = {"already"};
  EXPECT_TRUE(FileUtils::GetVantrelSpecialPaths(list));
  // One entry already present, 13 fixed paths and the home make 15: the call appends and does not
  // clear the list.
  ASSERT_EQ(list.size(), 15u);
  EXPECT_EQ(list[0], "already");
  EXPECT_EQ(list[1], "/Applications");
  EXPECT_EQ(list[13], "/usr/local");
  EXPECT_EQ(list[14], home_);
}

TEST_F(FilesTest, DeleteDirectoryRecursionAndLinks) {
  MakeDir(Path("outside"));
  WriteFile(Path("outside/data"), "keep");
  MakeDir(Path("tree/a/b"));
  WriteFile(Path("tree/a/b/f"), "");
  // The link inside the tree leads to a folder outside it; the delete must remove the link and
  // leave outside/data alone.
  ASSERT_EQ(symlink(Path("outside").c_str(), Path("tree/a/out").c_str()), 0);
  MakeDir(Path("ds"));
  // isDirectoryEmpty would call this folder empty, but the delete uses ListingHasEntry, which
  // counts the file.
  WriteFile(Path("ds/.DS_Store"), "");
  MakeDir(Path("empty"));

  // Without recursion only an empty folder goes; ".DS_Store" is an entry.
  EXPECT_FALSE(FileUtils::DeleteDirectoryAtPath(Path("ds"), false));
  EXPECT_TRUE(Exists(Path("ds/.DS_Store")));
  EXPECT_TRUE(FileUtils::DeleteDirectoryAtPath(Path("empty"), false));
  EXPECT_FALSE(Exists(Path("empty")));

  RoutedLines().clear();
  EXPECT_TRUE(FileUtils::DeleteDirectoryAtPath(Path("tree"), true, false, nullptr, true, true));
  EXPECT_FALSE(Exists(Path("tree")));
  EXPECT_EQ(ReadFile(Path("outside/data")), "keep");
  EXPECT_TRUE(Logged(30, "Successfully deleted directory from path: " + Path("tree") + ". Recursive: 1"));

  // Unlike DeleteFileAtPath, deleting a missing folder is a failure.
  EXPECT_FALSE(FileUtils::DeleteDirectoryAtPath(Path("missing"), true));
  EXPECT_TRUE(Logged(40, "Failed to remove file. Error: No such file or directory"));
  EXPECT_FALSE(FileUtils::DeleteDirectoryAtPath("", true));
}

TEST_F(FilesTest, DeleteDirectoryWithoutPermissionFails) {
  MakeDir(Path("locked/inner"));
  WithPermissionsInForce({Path("locked"), Path("locked/inner")}, [&] {
    // Mode 0500 still allows listing and entering the folder, but removing "inner" needs write
    // permission on its parent.
    chmod(Path("locked").c_str(), 0500);
    EXPECT_FALSE(FileUtils::DeleteDirectoryAtPath(Path("locked"), true));
    EXPECT_TRUE(Logged(40, "Failed to remove file. Error: Permission denied"));
    // Write permission is given back, since without it "inner" could not be removed later either.
    chmod(Path("locked").c_str(), 0700);
  });
}

}  // namespace
