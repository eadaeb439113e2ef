#include <dirent.h>

#include <set>

#include "utils/files/FileUtils.h"
#include "utils/files/FilesTestSupport_test.h"

namespace {

using files_test::FilesTest;
using files_test::Logged;
using YarrowUtils::FileUtils;

class MoveAndCopyTest : public FilesTest {
 protected:
  std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
};

TEST_F(MoveAndCopyTest, RenameReplacesAFileAndLogsFailures) {
  WriteFile(Path("from"), "new");
  WriteFile(Path("to"), "old");
  EXPECT_TRUE(FileUtils::RenamePathToPath(Path("from"), Path("to")));
  EXPECT_EQ(ReadFile(Path("to")), "new");
  std::multimap<std::string, std::string> unused;
  EXPECT_FALSE(FileUtils::RenamePathToPath(Path("from"), Path("to"), unused));
  EXPECT_TRUE(Logged(50, "Failed to rename Error code (2:No such file or directory) the directory from " +
                             Path("from") + " to " + Path("to") + "."));
}

TEST_F(MoveAndCopyTest, MoveCreatesTheParentAndReplacesAFolderInTheWay) {
  MakeDir(Path("src/sub"));
  WriteFile(Path("src/sub/f"), "source");
  EXPECT_TRUE(FileUtils::MovePathToPath(Path("src"), Path("new/parent/dst")));
  EXPECT_EQ(ReadFile(Path("new/parent/dst/sub/f")), "source");

  MakeDir(Path("other"));
  WriteFile(Path("other/g"), "replacement");
  WriteFile(Path("new/parent/dst/old-only"), "");
  EXPECT_TRUE(FileUtils::MovePathToPath(Path("other"), Path("new/parent/dst")));
  EXPECT_EQ(Names(Path("new/parent/dst")), std::set<std::string>{"g"});
  // Nothing set aside is left behind.
  EXPECT_EQ(Names(Path("new/parent")), std::set<std::string>{"dst"});
}

// Names of 255 bytes, the longest a folder may hold: the item set aside by
// a replacing move and the copy built beside an overwritten file still fit.
TEST_F(MoveAndCopyTest, ReplacingWorksForTheLongestNames) {
  const std::string name(255, 'n');
  MakeDir(Path("d"));
  WriteFile(Path("d/" + name), "old");
  WriteFile(Path("source"), "copied");
  EXPECT_TRUE(FileUtils::CopyFileFromSourceToDestination(Path("source"), Path("d/" + name), true, false,
                                                         false, nullptr));
  EXPECT_EQ(ReadFile(Path("d/" + name)), "copied");

  MakeDir(Path("folder/sub"));
  EXPECT_TRUE(FileUtils::MovePathToPath(Path("folder"), Path("d/" + name)));
  EXPECT_TRUE(Exists(Path("d/" + name + "/sub")));
  EXPECT_EQ(Names(Path("d")), std::set<std::string>{name});
}

TEST_F(MoveAndCopyTest, AFailedMoveKeepsTheDestinationAndRemovesTheParentItMade) {
  // A folder cannot move into itself, so every attempt fails.
  MakeDir(Path("src"));
  WriteFile(Path("src/keep"), "precious");
  for (bool copy : {false, true}) {
    EXPECT_FALSE(FileUtils::MovePathToPath(Path("src"), Path("src/keep"), false, copy)) << copy;
    EXPECT_EQ(ReadFile(Path("src/keep")), "precious") << copy;
    EXPECT_EQ(Names(Path("src")), std::set<std::string>{"keep"}) << copy;

    EXPECT_FALSE(FileUtils::MovePathToPath(Path("src"), Path("src/made/dst"), false, copy)) << copy;
    EXPECT_FALSE(Exists(Path("src/made"))) << copy;
  }
  EXPECT_FALSE(FileUtils::MovePathToPath(Path("missing"), Path("anywhere")));
  EXPECT_TRUE(Logged(50, "MovePathToPath: inSrcPath doesn't exist"));
}

TEST_F(MoveAndCopyTest, AMoveNeverReplacesAProtectedPath) {
  MakeDir(Path("src"));
  WriteFile(home_ + "/marker", "home");
  EXPECT_FALSE(FileUtils::MovePathToPath(Path("src"), home_ + "/", false, true));
  EXPECT_TRUE(Logged(40, "Directory to delete: " + home_ + "/ is a special path, skipping."));
  EXPECT_EQ(ReadFile(home_ + "/marker"), "home");
  EXPECT_TRUE(Exists(Path("src")));
}

TEST_F(MoveAndCopyTest, MoveAcrossVolumesCopiesWhenAllowed) {
  char pattern[] = "/dev/shm/tessaly-files-XXXXXX";
  struct stat here {
  }, there{};
  if (mkdtemp(pattern) == nullptr) GTEST_SKIP() << "no second volume";
  std::string other = pattern;
  if (stat(root_.c_str(), &here) != 0 || stat(other.c_str(), &there) != 0 || here.st_dev == there.st_dev) {
    std::filesystem::remove_all(other);
    GTEST_SKIP() << "no second volume";
  }
  MakeDir(Path("tree/sub"));
  WriteFile(Path("tree/sub/f"), "data");
  WriteFile(Path("single"), "one");
  WriteFile(other + "/single", "old");

  EXPECT_FALSE(FileUtils::MovePathToPath(Path("single"), other + "/single", false, false));
  EXPECT_EQ(ReadFile(other + "/single"), "old");  // put back after the failed rename
  EXPECT_TRUE(FileUtils::MovePathToPath(Path("single"), other + "/single", false, true));
  EXPECT_EQ(ReadFile(other + "/single"), "one");
  EXPECT_TRUE(FileUtils::MovePathToPath(Path("tree"), other + "/tree", false, true));
  EXPECT_EQ(ReadFile(other + "/tree/sub/f"), "data");
  EXPECT_FALSE(Exists(Path("tree")));
  EXPECT_FALSE(Exists(Path("single")));
  EXPECT_EQ(Names(other), (std::set<std::string>{"single", "tree"}));
  std::filesystem::remove_all(other);
}

TEST_F(MoveAndCopyTest, CopyReplacesOnlyWithOverwrite) {
  WriteFile(Path("src"), "new");
  chmod(Path("src").c_str(), 0640);
  WriteFile(Path("dst"), "old");
  for (const std::string& destination : {Path("dst"), Path("dst") + "/"}) {
    EXPECT_FALSE(FileUtils::CopyFileFromSourceToDestination(Path("src"), destination)) << destination;
    EXPECT_EQ(ReadFile(Path("dst")), "old") << destination;
    EXPECT_TRUE(
        Logged(50, "Error Failed to copy src file '" + Path("src") + "' to dst file '" + destination + "'."));
  }

  EXPECT_TRUE(FileUtils::CopyFileFromSourceToDestination(Path("src"), Path("dst"), true));
  EXPECT_EQ(ReadFile(Path("dst")), "new");
  EXPECT_EQ(ModeOf(Path("dst")), 0640u);
  EXPECT_EQ(Names(root_), (std::set<std::string>{"dst", "home", "machine", "src"}));

  // A new parent folder is made; a folder in the way with content stays.
  EXPECT_TRUE(FileUtils::CopyFileFromSourceToDestination(Path("src"), Path("deep/er/dst")));
  MakeDir(Path("full"));
  WriteFile(Path("full/x"), "");
  EXPECT_FALSE(FileUtils::CopyFileFromSourceToDestination(Path("src"), Path("full"), true));
  EXPECT_TRUE(Logged(50, "Unable to delete destination file '" + Path("full") + "'."));
  EXPECT_TRUE(Exists(Path("full/x")));
}

TEST_F(MoveAndCopyTest, OverwriteReplacesALinkInsteadOfWritingThroughIt) {
  WriteFile(Path("src"), "new");
  WriteFile(Path("target"), "must stay");
  ASSERT_EQ(symlink(Path("target").c_str(), Path("dst").c_str()), 0);
  EXPECT_TRUE(FileUtils::CopyFileFromSourceToDestination(Path("src"), Path("dst"), true));
  EXPECT_FALSE(IsLink(Path("dst")));
  EXPECT_EQ(ReadFile(Path("dst")), "new");
  EXPECT_EQ(ReadFile(Path("target")), "must stay");
}

TEST_F(MoveAndCopyTest, CopyingATreeKeepsLinksAsLinks) {
  MakeDir(Path("outside"));
  WriteFile(Path("outside/secret"), "s");
  MakeDir(Path("tree/sub"));
  WriteFile(Path("tree/sub/f"), "f");
  ASSERT_EQ(symlink(Path("outside").c_str(), Path("tree/out").c_str()), 0);
  EXPECT_TRUE(FileUtils::CopyFileFromSourceToDestination(Path("tree"), Path("copy")));
  EXPECT_EQ(ReadFile(Path("copy/sub/f")), "f");
  ASSERT_TRUE(IsLink(Path("copy/out")));
  EXPECT_EQ(std::filesystem::read_symlink(Path("copy/out")).string(), Path("outside"));

  // A link given as the source is copied as a link, also one that points at
  // a folder holding the destination (the copy does not go into itself).
  EXPECT_TRUE(FileUtils::CopyFileFromSourceToDestination(Path("tree/out"), Path("link-copy")));
  EXPECT_TRUE(IsLink(Path("link-copy")));
  ASSERT_EQ(symlink(root_.c_str(), Path("to-root").c_str()), 0);
  EXPECT_TRUE(FileUtils::CopyFileFromSourceToDestination(Path("to-root"), Path("tree/root-copy")));
  EXPECT_TRUE(IsLink(Path("tree/root-copy")));
}

TEST_F(MoveAndCopyTest, CopyFileToDirectoryUsesTheSourceName) {
  WriteFile(Path("a.txt"), "a");
  MakeDir(Path("into"));
  EXPECT_TRUE(FileUtils::CopyFileToDirectory(Path("a.txt"), Path("into")));
  EXPECT_EQ(ReadFile(Path("into/a.txt")), "a");
  EXPECT_FALSE(FileUtils::CopyFileToDirectory("a.txt", Path("into")));
  EXPECT_FALSE(FileUtils::CopyFileToDirectory(Path("a.txt"), ""));
}

TEST_F(MoveAndCopyTest, FolderCopyMergesWithoutFollowingLinks) {
  MakeDir(Path("src/sub"));
  WriteFile(Path("src/common"), "from source");
  WriteFile(Path("src/sub/f"), "f");
  WriteFile(Path("src/was-link"), "file now");
  MakeDir(Path("dst"));
  WriteFile(Path("dst/common"), "old");
  WriteFile(Path("dst/extra"), "kept");
  WriteFile(Path("victim"), "untouched");
  ASSERT_EQ(symlink(Path("victim").c_str(), Path("dst/was-link").c_str()), 0);

  EXPECT_TRUE(FileUtils::utilCopySrcFolderToDstFolder(Path("src"), Path("dst")));
  EXPECT_EQ(ReadFile(Path("dst/common")), "from source");
  EXPECT_EQ(ReadFile(Path("dst/extra")), "kept");
  EXPECT_EQ(ReadFile(Path("dst/sub/f")), "f");
  EXPECT_FALSE(IsLink(Path("dst/was-link")));
  EXPECT_EQ(ReadFile(Path("dst/was-link")), "file now");
  EXPECT_EQ(ReadFile(Path("victim")), "untouched");

  // A missing destination is made; a source that is no folder is refused.
  EXPECT_TRUE(FileUtils::utilCopySrcFolderToDstFolder(Path("src"), Path("fresh/copy")));
  EXPECT_EQ(ReadFile(Path("fresh/copy/sub/f")), "f");
  ASSERT_EQ(symlink(Path("src").c_str(), Path("src-link").c_str()), 0);
  EXPECT_FALSE(FileUtils::utilCopySrcFolderToDstFolder(Path("src-link"), Path("via-link")));
  EXPECT_FALSE(FileUtils::utilCopySrcFolderToDstFolder(Path("src/common"), Path("of-file")));
  EXPECT_FALSE(FileUtils::utilCopySrcFolderToDstFolder(Path("src"), Path("src/sub/inside")));

  // Only a folder is merged into: a file or a link at the destination stays.
  WriteFile(Path("a-file"), "not a folder");
  EXPECT_FALSE(FileUtils::utilCopySrcFolderToDstFolder(Path("src"), Path("a-file")));
  EXPECT_EQ(ReadFile(Path("a-file")), "not a folder");
  EXPECT_FALSE(FileUtils::utilCopySrcFolderToDstFolder(Path("src"), Path("src-link")));
  EXPECT_TRUE(IsLink(Path("src-link")));
  EXPECT_FALSE(Exists(Path("src/src")));
}

}  // namespace
