// The folder manager at sign-in and sign-out.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/sqlite/SqliteTestSupport_test.h"
#include "sync/folders/FolderManagerTestSupport_test.h"

namespace {

namespace fs = std::filesystem;
using folders_testing::FolderManagerTest;
using folders_testing::kPublic;
using folders_testing::kTeam;
using Strings = std::vector<std::string>;

// Both counts stay at zero because the empty user id is refused before the first store write; the
// cloud in the map leaves no row behind either.
TEST_F(FolderManagerTest, SignInWithoutAUserIdTouchesNothing) {
  EXPECT_FALSE(folders.init({"someone@example.com", "", "auth", "paid"}, {{kTeam, "Team"}}, "B1"));
  EXPECT_TRUE(Logged("FolderManager", 30, "Folder initialization failed due to empty user profile"));
  EXPECT_EQ(store_testing::RawDb(dbPath).rows("SELECT count(*) FROM user_bucket_mapping"), Strings{"0"});
  EXPECT_EQ(store_testing::RawDb(dbPath).rows("SELECT count(*) FROM users"), Strings{"0"});
}

TEST_F(FolderManagerTest, SignInRecordsTheUserAndTheEnginesBucket) {
  ASSERT_TRUE(folders.init(profile, {{kPublic, "Orvane"}, {kTeam, "Team"}}, "B1"));
  std::string bucket, lastUser;
  ASSERT_TRUE(store->getCurrentUserBucketIdFromCloudId(kPublic, bucket));
  // The stored bucket id is the engine's id and the cloud id joined by an underscore, so "B1"
  // becomes "B1_00000000-0000-0000-0000-000000000000" for the public cloud.
  EXPECT_EQ(bucket, std::string("B1_") + kPublic);
  ASSERT_TRUE(store->getActiveUserIDFromGlobalDataTable(lastUser));
  EXPECT_EQ(lastUser, "user-1");
  EXPECT_EQ(stored(kTeam), at("Orvane Files (Team)"));
}

TEST_F(FolderManagerTest, StoreThatCannotBeUpdatedStopsTheSignIn) {
  // With the database closed, init already fails at the cloud data, the step before the bucket id.
  store->closeDataManager();
  EXPECT_FALSE(folders.init(profile, {{kTeam, "Team"}}, "B1"));
  EXPECT_TRUE(Logged("FolderManager", 50, "Failed in update Current user cloud data"));
}

TEST_F(FolderManagerTest, BucketThatCannotBeUpdatedIsReportedAndStopsTheSignIn) {
  // The trigger aborts updates but not inserts, so the cloud's mapping row can still be written
  // and init gets as far as the bucket step.
  ASSERT_TRUE(
      store_testing::RawDb(dbPath).exec("CREATE TRIGGER refuse BEFORE UPDATE ON user_bucket_mapping BEGIN "
                                        "SELECT RAISE(ABORT, 'refused'); END;"));
  EXPECT_FALSE(folders.init(profile, {{kPublic, "Orvane"}}, "B1"));
  EXPECT_TRUE(Logged("FolderManager", 50, "Failed in update bucket id for Current user"));
  // The whole list is compared, so the analytics event must be the one recorded service call.
  EXPECT_EQ(services.events(), Strings{"analytics VOVC_USER_UPDATE_BUCKET_FAILED"});
  std::string lastUser;
  // Passes when no active user is stored or a different one is: a sign-in that failed must not
  // leave "user-1" behind.
  EXPECT_FALSE(store->getActiveUserIDFromGlobalDataTable(lastUser) && lastUser == "user-1");
}

TEST_F(FolderManagerTest, FavoritesAreMarkedForRecreationOnlyWhenAnotherUserSignsIn) {
  ASSERT_TRUE(folders.init(profile, {{kTeam, "Team"}}, "B1"));
  // "no" differs from the "yes" that a restore writes, so the value read back shows whether the
  // favorites were touched.
  ASSERT_TRUE(store->setCurrentUserFavoriteForCloudID(kTeam, "no"));

  // The same user again.
  EXPECT_FALSE(folders.isUserFavoriteRestoreRequired());
  EXPECT_TRUE(Logged("FolderManager", 30, "the same user has been signedIn again"));
  std::string favorite;
  ASSERT_TRUE(store->getCurrentUserFavoriteForCloudID(kTeam, favorite));
  EXPECT_EQ(favorite, "no");

  // The store remembers an earlier user.
  ASSERT_TRUE(
      store_testing::RawDb(dbPath).exec("UPDATE global_data SET value = 'user-0' WHERE key = "
                                        "'active_userID'"));
  // The call does more than answer: when the stored id differs from the current user's, it also
  // sets the favorite back to "yes".
  EXPECT_TRUE(folders.isUserFavoriteRestoreRequired());
  ASSERT_TRUE(store->getCurrentUserFavoriteForCloudID(kTeam, favorite));
  EXPECT_EQ(favorite, "yes");
}

TEST_F(FolderManagerTest, SignOutKeepsTheFoldersAndNeedsAStore) {
  signIn();
  // signIn has made the folders on disk, so the directory check below shows that sign-out left
  // them there.
  EXPECT_TRUE(folders.onSignOut({{kPublic, "Orvane"}, {kTeam, "Team"}}));
  EXPECT_TRUE(fs::is_directory(at("Orvane Files (Team)")));

  // Without initialize() this manager has no store, and each call must return false instead of
  // using the null pointer.
  FolderManager unwired(services);
  EXPECT_FALSE(unwired.onSignOut({{kTeam, "Team"}}));
  std::string path;
  EXPECT_FALSE(unwired.getOVFFolderLocation(kTeam, path));
  FolderMoveList moves{{kTeam, home}};
  EXPECT_FALSE(unwired.onOVFFolderMoveOpr(moves, true));
}

}  // namespace
