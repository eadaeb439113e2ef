/*
 * Checks folder naming and both kinds of move against real files in a temporary folder. Small
 * texts such as "mine" and "theirs" mark who owns a file, so that reading them back shows whether
 * anything was replaced or lost. Failures are provoked with real obstacles: a missing source,
 * taken names and a pipe. Only the clock is faked, which lets the retry delay be measured without
 * waiting for it.
 */
#include "store/folders/FileSyncUtils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "store/db/FileSyncDataManager.h"
#include "store/folders/FolderTestSupport_test.h"
#include "testsupport/FakeClock.h"
#include "testsupport/TempDir.h"

namespace {

namespace fs = std::filesystem;

using store_testing::ReadText;
using store_testing::WriteText;

// The lower-case "orvane" row shows that the public name is matched by exact case, and "a/b" that
// a separator in a cloud name cannot create a second path level.
TEST(FileSyncUtilsTest, FolderNamesOfClouds) {
  struct {
    const char* name;
    const char* folder;
  } byName[] = {
      {"Orvane", "Orvane Files"},
      {"Design Team", "Orvane Files (Design Team)"},
      {"orvane", "Orvane Files (orvane)"},
      {"a/b", "Orvane Files (a_b)"},
      {"", "previous"},  // an empty name leaves the output alone
  };
  for (const auto& c : byName) {
    // Filled beforehand so that the row with the empty name can tell an untouched output from one
    // that was cleared.
    std::string folder = "previous";
    FileSyncUtils::getOVFFolderNameForCloudName(c.name, folder);
    EXPECT_EQ(folder, c.folder) << c.name;
  }
  // By id: a private cloud named like the public one keeps its own name.
  EXPECT_EQ(FileSyncUtils::folderNameForCloud(FileSyncDataManager::kPublicCloudId, "Whatever"),
            "Orvane Files");
  EXPECT_EQ(FileSyncUtils::folderNameForCloud("c1", "Orvane"), "Orvane Files (Orvane)");
  // The separator and the line break each become "_", while the dots stay: harmless once no
  // separator follows them.
  EXPECT_EQ(FileSyncUtils::folderNameForCloud("c1", "../x\n"), "Orvane Files (.._x_)");
}

TEST(FileSyncUtilsTest, ArchiveNamesTakeTheFirstFreeNumber) {
  tessaly::testing::TempDir dir;
  const std::string p = dir.file("Orvane Files");
  WriteText(p + "/kept.txt", "mine");
  // Number 1 is taken by a file and number 2 by a folder, since either kind must block a name. The
  // first free number is then 3.
  WriteText(FileSyncUtils::archiveName(p, 1), "1");
  fs::create_directory(FileSyncUtils::archiveName(p, 2));
  EXPECT_EQ(FileSyncUtils::archiveName(p, 3), p + " (archived) (3)");
  EXPECT_EQ(FileSyncUtils::getRenamableOVFolderNameForcefully(p), p + " (archived) (3)");
  EXPECT_TRUE(FileSyncUtils::tryRenamingExistingOVFolderForceFully(p));
  EXPECT_FALSE(fs::exists(p));
  EXPECT_EQ(ReadText(p + " (archived) (3)/kept.txt"), "mine");
  EXPECT_EQ(ReadText(FileSyncUtils::archiveName(p, 1)), "1");

  // All 100 taken: nothing moves, nothing is replaced.
  WriteText(p + "/kept.txt", "again");
  // Starts at 4 because 1 and 2 were made above and 3 now holds the folder that was just renamed.
  for (int n = 4; n <= 100; ++n) {
    fs::create_directory(FileSyncUtils::archiveName(p, n));
  }
  EXPECT_EQ(FileSyncUtils::getRenamableOVFolderNameForcefully(p), p + " (archived) (100)");
  EXPECT_FALSE(FileSyncUtils::tryRenamingExistingOVFolderForceFully(p));
  EXPECT_EQ(ReadText(p + "/kept.txt"), "again");
  // An empty folder is the case a plain POSIX rename would silently replace, so its still being
  // empty proves that number 100 was left alone.
  EXPECT_TRUE(fs::is_empty(FileSyncUtils::archiveName(p, 100)));
  // With `p` and all its archive names taken, the fallback of RenamePathToPathUtils has nowhere to
  // go either: the source stays and the output keeps its old text.
  std::string finalPath = "untouched";
  const std::string source = dir.file("source");
  fs::create_directory(source);
  EXPECT_FALSE(FileSyncUtils::RenamePathToPathUtils(source, p, finalPath, true));
  EXPECT_EQ(finalPath, "untouched");
  EXPECT_TRUE(fs::exists(source));
}

TEST(FileSyncUtilsTest, RenameNeverReplacesWhatStandsAtTheDestination) {
  tessaly::testing::TempDir dir;
  // Both kinds matter: a plain POSIX rename refuses to put a folder over a file but accepts an
  // empty folder as its target.
  for (const char* kind : {"file", "empty folder"}) {
    SCOPED_TRACE(kind);
    const std::string destination = dir.file(std::string("D ") + kind);
    const std::string source = dir.file("S");
    // Written anew in each round, because the round before moved "S" away.
    WriteText(source + "/data.txt", "data");
    if (std::string(kind) == "file") {
      WriteText(destination, "theirs");
    } else {
      fs::create_directory(destination);
    }
    std::string finalPath;
    EXPECT_TRUE(FileSyncUtils::RenamePathToPathUtils(source, destination, finalPath, true));
    EXPECT_EQ(finalPath, destination + " (archived) (1)");
    EXPECT_EQ(ReadText(finalPath + "/data.txt"), "data");
    // The item that blocked the name is still there, and the source now stands beside it under
    // archive number 1.
    EXPECT_TRUE(fs::exists(destination));
    EXPECT_FALSE(fs::exists(source));
  }
  std::string finalPath;
  WriteText(dir.file("S/x"), "x");
  EXPECT_TRUE(FileSyncUtils::RenamePathToPathUtils(dir.file("S"), dir.file("free"), finalPath, true));
  EXPECT_EQ(finalPath, dir.file("free"));
}

TEST(FileSyncUtilsTest, FailedRenameToAFreeNameIsRetriedOnceAfterHalfASecond) {
  tessaly::testing::FakeClock clock;
  // Installs the fake clock as the current one, so the sleep is recorded and the test does not
  // pause.
  tessaly::testing::ScopedClock installed(clock);
  tessaly::testing::TempDir dir;
  std::string finalPath = "untouched";
  // The source does not exist, so both tries fail, and the free destination selects the branch
  // that waits.
  EXPECT_FALSE(FileSyncUtils::RenamePathToPathUtils(dir.file("missing"), dir.file("free"), finalPath, true));
  EXPECT_EQ(finalPath, "untouched");
  // Exactly one sleep means one retry. ASSERT is needed because the next line reads the first
  // entry.
  ASSERT_EQ(clock.sleepCount(), 1u);
  EXPECT_EQ(clock.sleeps()[0], std::chrono::milliseconds(500));
  EXPECT_FALSE(fs::exists(dir.file("free")));
}

TEST(FileSyncUtilsTest, FolderMoveRefusesADestinationInsideTheSource) {
  tessaly::testing::TempDir dir;
  const std::string source = dir.file("Orvane Files");
  WriteText(source + "/a.txt", "a");
  bool deleteFailed = false;
  EXPECT_FALSE(
      FileSyncUtils::RenameCurrentDirectoryToDirectory(source, source + "/inner", deleteFailed, true));
  // The doubled and trailing separators must not hide that the destination lies inside the source.
  EXPECT_FALSE(
      FileSyncUtils::RenameCurrentDirectoryToDirectory(source, source + "//inner/", deleteFailed, true));
  EXPECT_EQ(ReadText(source + "/a.txt"), "a");
  EXPECT_FALSE(fs::exists(source + "/inner"));
  // The same folder written with a trailing separator counts as already in place, so the call
  // succeeds without moving anything.
  EXPECT_TRUE(FileSyncUtils::RenameCurrentDirectoryToDirectory(source, source + "/", deleteFailed, true));
  EXPECT_EQ(ReadText(source + "/a.txt"), "a");
  // A sibling whose name starts with the source's is not inside it.
  EXPECT_TRUE(
      FileSyncUtils::RenameCurrentDirectoryToDirectory(source, source + " (Team)", deleteFailed, true));
  EXPECT_EQ(ReadText(source + " (Team)/a.txt"), "a");
  EXPECT_FALSE(deleteFailed);
}

TEST(FileSyncUtilsTest, FolderMoveMergesIntoATakenNameAndAFailedCopyRemovesOnlyWhatItMade) {
  tessaly::testing::TempDir dir;
  const std::string source = dir.file("source");
  const std::string destination = dir.file("destination");
  WriteText(source + "/new.txt", "new");
  WriteText(destination + "/mine.txt", "mine");
  bool deleteFailed = false;
  // The destination is taken, so the rename fails and the copy merges "new.txt" beside "mine.txt"
  // before the source is removed.
  EXPECT_TRUE(FileSyncUtils::RenameCurrentDirectoryToDirectory(source, destination, deleteFailed, true));
  EXPECT_FALSE(deleteFailed);
  EXPECT_FALSE(fs::exists(source));
  EXPECT_EQ(ReadText(destination + "/new.txt"), "new");
  EXPECT_EQ(ReadText(destination + "/mine.txt"), "mine");

  // A pipe cannot be copied: the copy fails part-way.
  WriteText(source + "/a.txt", "a");
  WriteText(source + "/sub/b.txt", "b");
  ASSERT_EQ(mkfifo((source + "/pipe").c_str(), 0600), 0);
  // The destination now holds "mine.txt" and "new.txt", which are the names recorded before the
  // copy, so both must survive the clean-up while "a.txt" and "sub" must go.
  EXPECT_FALSE(FileSyncUtils::RenameCurrentDirectoryToDirectory(source, destination, deleteFailed, true));
  EXPECT_FALSE(fs::exists(destination + "/a.txt"));
  EXPECT_FALSE(fs::exists(destination + "/sub"));
  EXPECT_FALSE(fs::exists(destination + "/pipe"));
  EXPECT_EQ(ReadText(destination + "/mine.txt"), "mine");
  EXPECT_EQ(ReadText(destination + "/new.txt"), "new");
  // The source is still complete, because its removal comes only after a successful copy.
  EXPECT_EQ(ReadText(source + "/sub/b.txt"), "b");
}

}  // namespace
