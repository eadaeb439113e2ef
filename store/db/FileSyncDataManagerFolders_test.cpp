// Sync-folder relocation and cloud records on real folders in a temporary
// home.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "store/db/FileSyncDataManager.h"
#include "store/db/StoreTestSupport.h"
#include "store/folders/FileSyncUtils.h"
#include "store/folders/FolderTestSupport_test.h"
#include "testsupport/FakeClock.h"
#include "testsupport/ScopedEnv.h"
#include "utils/validation/SHA256Validator.h"

namespace {

namespace fs = std::filesystem;
using store_testing::RawDb;
using store_testing::RecordingLog;
using store_testing::RecordingServices;
using Values = std::vector<std::string>;

constexpr const char* kPublic = FileSyncDataManager::kPublicCloudId;

std::string Digest(const std::string& text) {
  std::string hex;
  EXPECT_TRUE(YarrowUtils::SHA256Validator::HexDigestOfText(text, hex));
  return hex;
}

using store_testing::ReadText;
using store_testing::WriteText;

class FoldersTest : public store_testing::YarrowFolderTest {
 protected:
  void SetUp() override {
    store_testing::YarrowFolderTest::SetUp();
    userHome = home.path() + "/user";
    fs::create_directories(userHome);
    env.set("HOME", userHome.c_str()).set("TESSALY_CONSOLE_USER", nullptr);
    manager = std::make_unique<FileSyncDataManager>(services, yarrow);
    ASSERT_TRUE(manager->initDataManager());
    manager->setCurrentLoggedInUser({"one@example.com", "u1", "auth1", "paid"});
  }

  void seed(const std::string& sql) { ASSERT_TRUE(RawDb(dbPath).exec(sql)) << sql; }
  // A cloud record of `user` with its bucket ("user_cloud" unless given)
  // and the bucket's folder.
  void record(const std::string& cloud, const std::string& user, const std::string& name,
              const std::string& folder, std::string bucket = std::string()) {
    if (bucket.empty()) bucket = user + "_" + cloud;
    seed("INSERT INTO user_bucket_mapping VALUES ('" + cloud + "', '" + user + "', '" + bucket + "', '" +
         name + "', 'on', 'no'); INSERT INTO folders VALUES ('" + bucket + "', '" + folder + "')");
  }
  void user(const std::string& id, const std::string& email) {
    seed("INSERT INTO users VALUES ('" + id + "', '" + email + "', 'free')");
  }
  Values rows(const std::string& sql) { return RawDb(dbPath).rows(sql); }
  std::string at(const std::string& name) const { return userHome + "/" + name; }

  tessaly::testing::FakeClock clock;
  tessaly::testing::ScopedClock installedClock{clock};
  tessaly::testing::ScopedEnv env;
  std::string userHome;
  RecordingServices services;
  RecordingLog log;
  std::unique_ptr<FileSyncDataManager> manager;
};

TEST(MovedAsideNameTest, LongerFormsGiveWayWhenThePathWouldNotFit) {
  const std::string email(20, 'e');  // with "Orvane Files" form 1 has 98 bytes, form 2 77
  const std::string digest = Digest("b1");
  struct {
    std::size_t parentBytes;
    std::string component;
  } cases[] = {
      {923, "Orvane Files " + email + " " + digest},
      {930, "Orvane Files " + digest},
      {945, "Orvane Files " + digest},
      {946, "Orvane Files " + email},
  };
  for (const auto& c : cases) {
    std::string parent = "/" + std::string(c.parentBytes - 1, 'p');
    EXPECT_EQ(FileSyncDataManager::movedAsidePath(parent, "Orvane Files", email, "b1"),
              parent + "/" + c.component)
        << c.parentBytes;
  }
  EXPECT_EQ(FileSyncDataManager::movedAsidePath("/h", "Orvane Files", "a/b@x", "b1"),
            "/h/Orvane Files a_b@x " + digest);
}

TEST_F(FoldersTest, UnknownLocationIsFreeOnlyWhenNothingStandsThere) {
  EXPECT_TRUE(manager->renameExistingFolderLocationForFolderPath(at("Orvane Files"), true));
  fs::create_directory(at("Orvane Files"));
  EXPECT_FALSE(manager->renameExistingFolderLocationForFolderPath(at("Orvane Files"), true));
  EXPECT_TRUE(fs::exists(at("Orvane Files")));
}

TEST_F(FoldersTest, ForeignUsersFolderInTheWayIsMovedAsideAndItsRecordFollows) {
  const std::string path = at("Orvane Files (Team)");
  WriteText(path + "/theirs.txt", "theirs");
  record("c1", "u2", "Team", path);
  user("u2", "two@example.com");
  EXPECT_TRUE(manager->renameExistingFolderLocationForFolderPath(path, true));
  const std::string aside = path + " two@example.com " + Digest("u2_c1");
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(ReadText(aside + "/theirs.txt"), "theirs");
  EXPECT_EQ(rows("SELECT path FROM folders WHERE bucket_id = 'u2_c1'"), Values{aside});
  EXPECT_TRUE(log.contains(10, "Renaming folder: " + path + " to " + aside));

  // A known folder whose owner has no users record cannot be moved aside.
  record("c9", "u9", "Gone", at("Gone"));
  EXPECT_FALSE(manager->renameExistingFolderLocationForFolderPath(at("Gone"), true));
}

TEST_F(FoldersTest, OwnFolderTakesTheNameOfItsCloudId) {
  // A private cloud named like the public one keeps a name of its own.
  const std::string path = at("Orvane Files");
  WriteText(path + "/mine.txt", "mine");
  record("c1", "u1", "Orvane", path);
  user("u1", "one@example.com");
  EXPECT_TRUE(manager->renameExistingFolderLocationForFolderPath(path, true));
  EXPECT_EQ(ReadText(at("Orvane Files (Orvane)/mine.txt")), "mine");
  EXPECT_EQ(rows("SELECT path FROM folders"), Values{at("Orvane Files (Orvane)")});

  // Under its proper name it is left alone; without the current-user check
  // it is moved aside like any other.
  EXPECT_TRUE(manager->renameExistingFolderLocationForFolderPath(at("Orvane Files (Orvane)"), true));
  EXPECT_TRUE(fs::exists(at("Orvane Files (Orvane)")));
  EXPECT_TRUE(manager->renameExistingFolderLocationForFolderPath(at("Orvane Files (Orvane)"), false));
  EXPECT_TRUE(fs::exists(at("Orvane Files (Orvane) one@example.com " + Digest("u1_c1"))));
}

TEST_F(FoldersTest, KnownFolderMissingOnDiskIsCreatedHiddenAndMoved) {
  const std::string path = at("Orvane Files");
  record("c1", "u2", "Team", path);
  user("u2", "two@example.com");
  EXPECT_TRUE(manager->renameExistingFolderLocationForFolderPath(path, true));
  const std::string aside = path + " two@example.com " + Digest("u2_c1");
  struct stat info {};
  ASSERT_EQ(stat(aside.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0700u);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(rows("SELECT path FROM folders"), Values{aside});
  EXPECT_TRUE(log.contains(30, "Source folder not present so creating it at location : " + path));
}

TEST_F(FoldersTest, NewCloudsGetTheirDefaultLocation) {
  std::string path;
  EXPECT_TRUE(manager->addNewRecordinFoldersTable("c1", "Design Team", path, "off"));
  EXPECT_EQ(path, at("Orvane Files (Design Team)"));  // no sync folder yet: the home folder
  EXPECT_EQ(rows("SELECT * FROM user_bucket_mapping"),
            (Values{"c1", "u1", "u1_c1", "Design Team", "off", "yes"}));
  EXPECT_EQ(rows("SELECT * FROM folders"), (Values{"u1_c1", path}));

  // Beside the user's first sync folder; the public cloud gets no folders record.
  seed("UPDATE folders SET path = '" + userHome + "/Sync/Orvane Files (Design Team)'");
  path.clear();
  EXPECT_TRUE(manager->addNewRecordinFoldersTable(kPublic, "Orvane", path, "on"));
  EXPECT_EQ(path, userHome + "/Sync/Orvane Files");
  EXPECT_EQ(rows(std::string("SELECT bucket_id FROM user_bucket_mapping WHERE cloud_id = '") + kPublic + "'"),
            Values{"x"});
  EXPECT_EQ(rows("SELECT COUNT(*) FROM folders"), Values{"1"});

  // Re-adding resets the favorite mark; an empty cloud id is refused.
  seed("UPDATE user_bucket_mapping SET favorite = 'no'");
  path = userHome + "/Sync/Orvane Files (Design Team)";
  EXPECT_TRUE(manager->addNewRecordinFoldersTable("c1", "Design Team", path, "on"));
  EXPECT_EQ(rows("SELECT favorite FROM user_bucket_mapping WHERE cloud_id = 'c1'"), Values{"yes"});
  path.clear();
  EXPECT_FALSE(manager->addNewRecordinFoldersTable("", "X", path, "on"));
  EXPECT_EQ(path, "");
}

TEST_F(FoldersTest, UnknownFolderAtTheLocationIsArchivedFirst) {
  WriteText(at("Orvane Files (Team)/old.txt"), "old");
  std::string path;
  EXPECT_TRUE(manager->addNewRecordinFoldersTable("c1", "Team", path, "off"));
  EXPECT_EQ(ReadText(at("Orvane Files (Team) (archived) (1)/old.txt")), "old");
  EXPECT_FALSE(fs::exists(at("Orvane Files (Team)")));
  EXPECT_EQ(rows("SELECT path FROM folders"), Values{at("Orvane Files (Team)")});

  // With all 100 archive names taken nothing is recorded and nothing moves.
  WriteText(at("Orvane Files (Other)/old.txt"), "old");
  for (int n = 1; n <= 100; ++n) {
    fs::create_directory(FileSyncUtils::archiveName(at("Orvane Files (Other)"), n));
  }
  path.clear();
  EXPECT_FALSE(manager->addNewRecordinFoldersTable("c2", "Other", path, "off"));
  EXPECT_EQ(ReadText(at("Orvane Files (Other)/old.txt")), "old");
  EXPECT_TRUE(rows("SELECT * FROM user_bucket_mapping WHERE cloud_id = 'c2'").empty());
}

TEST_F(FoldersTest, CloudListForANewUser) {
  EXPECT_TRUE(manager->updateCurrentUserCloudsData({}));
  EXPECT_TRUE(rows("SELECT * FROM users").empty());
  seed("INSERT INTO custom_folder_locations VALUES ('c2', 'auth1', '/custom/place')");
  EXPECT_TRUE(manager->updateCurrentUserCloudsData({{"c1", "Alpha"}, {"c2", "Beta"}}));
  EXPECT_EQ(rows("SELECT cloud_id, cloud_name, sync_status FROM user_bucket_mapping ORDER BY cloud_id"),
            (Values{"c1", "Alpha", "off", "c2", "Beta", "off"}));
  EXPECT_EQ(rows("SELECT path FROM folders ORDER BY bucket_id"),
            (Values{at("Orvane Files (Alpha)"), at("Orvane Files (Beta)")}));
  EXPECT_EQ(rows("SELECT * FROM users"), (Values{"u1", "one@example.com", "paid"}));
  std::string custom;
  EXPECT_TRUE(manager->getCurrentUserCustomFolderPathForCloudID("c2", custom));
  EXPECT_EQ(custom, "/custom/place");
}

TEST_F(FoldersTest, CloudListFollowsRenamedPrivateClouds) {
  user("u1", "one@example.com");
  record("c1", "u1", "A", at("Orvane Files (A)"));
  record("c2", "u1", "Same", at("Orvane Files (Same)"));
  record("c3", "u1", "Gone", at("Orvane Files (Gone)"));
  WriteText(at("Orvane Files (A)/a.txt"), "a");
  WriteText(at("Orvane Files (Same)/s.txt"), "s");
  EXPECT_TRUE(manager->updateCurrentUserCloudsData({{"c1", "B"}, {"c2", "Same"}, {"c3", "Back"}}));
  EXPECT_EQ(ReadText(at("Orvane Files (B)/a.txt")), "a");
  EXPECT_FALSE(fs::exists(at("Orvane Files (A)")));
  EXPECT_EQ(ReadText(at("Orvane Files (Same)/s.txt")), "s");
  EXPECT_FALSE(fs::exists(at("Orvane Files (Back)")));  // missing on disk: only the record changes
  EXPECT_EQ(rows("SELECT cloud_name FROM user_bucket_mapping ORDER BY cloud_id"),
            (Values{"B", "Same", "Back"}));
  EXPECT_EQ(rows("SELECT path FROM folders ORDER BY bucket_id"),
            (Values{at("Orvane Files (B)"), at("Orvane Files (Same)"), at("Orvane Files (Back)")}));
}

TEST_F(FoldersTest, BucketIdOfThePublicCloud) {
  EXPECT_TRUE(manager->updateBucketIdForCurrentUser("E"));  // no public record
  EXPECT_TRUE(services.events().empty());

  std::string path;
  ASSERT_TRUE(manager->addNewRecordinFoldersTable(kPublic, "Orvane", path, "on"));
  // An empty engine id on the placeholder: a generated id, logged and reported.
  EXPECT_TRUE(manager->updateBucketIdForCurrentUser(""));
  const std::string generated = std::string("u1_") + kPublic;
  EXPECT_EQ(rows("SELECT bucket_id FROM user_bucket_mapping"), Values{generated});
  EXPECT_EQ(rows("SELECT * FROM folders"), (Values{generated, at("Orvane Files")}));
  EXPECT_TRUE(log.contains(40, "Generated bucketid:" + generated));
  EXPECT_EQ(services.ingestEvents(), Values{"log/ovd_generated_bucketid/" + generated});
  EXPECT_TRUE(manager->updateBucketIdForCurrentUser(""));  // no placeholder: nothing changes
  EXPECT_EQ(rows("SELECT bucket_id FROM user_bucket_mapping"), Values{generated});
  EXPECT_TRUE(services.events().empty());
}

TEST_F(FoldersTest, PlaceholderTakesTheEnginesBucket) {
  std::string path;
  ASSERT_TRUE(manager->addNewRecordinFoldersTable(kPublic, "Orvane", path, "on"));
  EXPECT_TRUE(manager->updateBucketIdForCurrentUser("E"));
  const std::string bucket = std::string("E_") + kPublic;
  EXPECT_EQ(rows("SELECT bucket_id FROM user_bucket_mapping"), Values{bucket});
  EXPECT_EQ(rows("SELECT * FROM folders"), (Values{bucket, at("Orvane Files")}));
  EXPECT_TRUE(services.events().empty());
  EXPECT_TRUE(manager->updateBucketIdForCurrentUser("E"));  // the same bucket again
  EXPECT_TRUE(services.events().empty());
}

TEST_F(FoldersTest, ChangedEngineBucketMovesTheOldFolderAside) {
  const std::string old = std::string("E_") + kPublic;
  const std::string renewed = std::string("F_") + kPublic;
  user("u1", "one@example.com");
  record(kPublic, "u1", "Orvane", at("Orvane Files"), old);
  WriteText(at("Orvane Files/old.txt"), "old");
  EXPECT_TRUE(manager->updateBucketIdForCurrentUser("F"));
  const std::string aside = at("Orvane Files one@example.com " + Digest(old));
  EXPECT_EQ(ReadText(aside + "/old.txt"), "old");
  EXPECT_EQ(rows("SELECT bucket_id, path FROM folders ORDER BY path"),
            (Values{renewed, at("Orvane Files"), old, aside}));
  EXPECT_EQ(rows("SELECT bucket_id FROM user_bucket_mapping"), Values{renewed});
  auto events = services.events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].code, "VOVC_USER_UPDATE_BUCKET_START");
  EXPECT_EQ(events[1].code, "VOVC_USER_UPDATE_BUCKET_SUCCESS");
}

TEST_F(FoldersTest, BucketStaysWhenTheTargetCannotBeFreed) {
  const std::string old = std::string("E_") + kPublic;
  // A known folder at the target whose owner has no users record.
  record(kPublic, "u1", "Orvane", at("Orvane Files"), old);
  fs::create_directory(at("Orvane Files"));
  EXPECT_FALSE(manager->updateBucketIdForCurrentUser("F"));
  EXPECT_TRUE(log.contains(40, "Unable to rename existing Orvane folder for path " + at("Orvane Files")));
  EXPECT_EQ(rows("SELECT bucket_id FROM user_bucket_mapping"), Values{old});
  auto events = services.events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].code, "VOVC_USER_UPDATE_BUCKET_START");
}

TEST_F(FoldersTest, ClosedStoreChangesNoFolder) {
  manager->closeDataManager();
  fs::create_directory(at("Orvane Files"));
  std::string path;
  EXPECT_FALSE(manager->addNewRecordinFoldersTable("c1", "Team", path, "off"));
  EXPECT_FALSE(manager->updateCurrentUserCloudsData({{"c1", "Team"}}));
  EXPECT_TRUE(manager->updateBucketIdForCurrentUser("E"));
  EXPECT_FALSE(manager->renameExistingFolderLocationForFolderPath(at("Orvane Files"), true));
  EXPECT_TRUE(fs::exists(at("Orvane Files")));
}

}  // namespace
