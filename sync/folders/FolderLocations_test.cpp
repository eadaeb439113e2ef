// A cloud's folder: made again when it is missing, and opened only where it
// stays inside the sync folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "store/folders/FolderTestSupport_test.h"
#include "sync/folders/FolderManagerTestSupport_test.h"

namespace {

namespace fs = std::filesystem;
using folders_testing::FolderManagerTest;
using folders_testing::kPublic;
using folders_testing::kTeam;
using folders_testing::ModeOf;

TEST_F(FolderManagerTest, SignInRecordsTheFoldersAndTheyAreMadePrivateToTheirOwner) {
  signIn();
  for (const auto& [cloudId, name] :
       {std::pair<std::string, std::string>{kPublic, "Orvane Files"}, {kTeam, "Orvane Files (Team)"}}) {
    EXPECT_EQ(stored(cloudId), at(name));
    EXPECT_TRUE(fs::is_directory(at(name)));
    EXPECT_EQ(ModeOf(at(name)), 0700);
    EXPECT_EQ(services.locations()[cloudId], at(name));
  }
}

TEST_F(FolderManagerTest, MissingFolderIsMadeAgainWithItsMode) {
  signIn();
  fs::remove_all(at("Orvane Files (Team)"));
  fs::permissions(at("Orvane Files"), fs::perms::all);
  std::string path;
  ASSERT_TRUE(folders.getOVFFolderLocation(kTeam, path));
  EXPECT_EQ(path, at("Orvane Files (Team)"));
  EXPECT_EQ(ModeOf(path), 0700);
  // An existing folder is given its mode again too.
  ASSERT_TRUE(folders.getOVFFolderLocation(kPublic, path));
  EXPECT_EQ(ModeOf(at("Orvane Files")), 0700);
}

TEST_F(FolderManagerTest, NoFolderWithoutACloudOrAStoredLocation) {
  signIn();
  std::string path = "untouched";
  EXPECT_FALSE(folders.getOVFFolderLocation("", path));
  EXPECT_FALSE(folders.getOVFFolderLocation("33333333-3333-3333-3333-333333333333", path));
  EXPECT_EQ(path, "untouched");
  EXPECT_FALSE(folders.openOVFFolder(""));
  EXPECT_FALSE(folders.openAPathInOVF("33333333-3333-3333-3333-333333333333", "x"));
}

TEST_F(FolderManagerTest, FolderThatCannotBeMadeGivesFalse) {
  signIn();
  // Its parent is a file.
  fs::remove_all(at("Orvane Files (Team)"));
  ASSERT_TRUE(store->setCurrentUserSyncFolderLocationForCloudID(kTeam, at("file/Orvane Files (Team)")));
  store_testing::WriteText(at("file"), "not a folder");
  std::string path;
  EXPECT_FALSE(folders.getOVFFolderLocation(kTeam, path));
}

TEST_F(FolderManagerTest, OpensOnlyWhatStaysInsideTheSyncFolder) {
  signIn();
  const std::string folder = at("Orvane Files (Team)");
  fs::create_directories(folder + "/docs/deep");
  store_testing::WriteText(folder + "/docs/report.txt", "report");
  // Beside the sync folder: a plain join of the folder and "docs" names
  // this sibling, and ".." leads to the home folder.
  fs::create_directories(at("Orvane Files (Team)docs"));
  fs::create_directory_symlink(home, folder + "/to-home");
  struct {
    std::string relative;
    bool opens;
  } cases[] = {
      {"docs", true},
      {"/docs/deep/", true},
      {"docs/report.txt", true},  // its folder opens instead
      {"docs/gone", true},        // likewise
      {"", true},                 // the sync folder itself
      {"docs/../docs", true},
      {"..", false},
      {"../Orvane Files", false},
      {"docs/../../Orvane Files", false},
      {"to-home", false},
      {"to-home/Orvane Files", false},
      {"to-home/missing", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(folders.openAPathInOVF(kTeam, c.relative), c.opens) << c.relative;
  }
  EXPECT_TRUE(folders.openOVFFolder(kTeam));

  bool isDirectory = false;
  EXPECT_TRUE(folders.getFileType(kTeam, "docs", isDirectory));
  EXPECT_TRUE(isDirectory);
  EXPECT_TRUE(folders.getFileType(kTeam, "docs/report.txt", isDirectory));
  EXPECT_FALSE(isDirectory);
  // Joined with a separator: the sibling "Orvane Files (Team)docs" is not
  // the item "docs".
  fs::remove_all(folder + "/docs");
  EXPECT_FALSE(folders.getFileType(kTeam, "docs", isDirectory));
  EXPECT_FALSE(folders.getFileType(kTeam, "../Orvane Files", isDirectory));
  EXPECT_TRUE(Logged("FolderManager", 40, "outside the sync folder"));
}

TEST_F(FolderManagerTest, OpeningAFolderThatIsGoneFails) {
  signIn();
  fs::remove_all(at("Orvane Files"));
  EXPECT_FALSE(folders.openOVFFolder(kPublic));
  // Neither the item nor the sync folder that would hold it exists.
  EXPECT_FALSE(folders.openAPathInOVF(kPublic, "x"));
}

}  // namespace
