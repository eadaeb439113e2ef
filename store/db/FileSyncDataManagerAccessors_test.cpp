// The record accessors of the store, on a real database file.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "store/db/FileSyncDataManager.h"
#include "store/db/StoreTestSupport.h"
#include "testsupport/FakeClock.h"

namespace {

using store_testing::RawDb;
using store_testing::RecordingLog;
using store_testing::RecordingServices;
using Values = std::vector<std::string>;

// The fields are e-mail, user id, auth id and account type. The tests rely on the ids differing:
// "u1" selects the user's records, while "auth1" appears as an owner id only in the custom folder
// test.
const VantrelUserProfileData kUser{"one@example.com", "u1", "auth1", "paid"};

// Drives the store through one manager and inspects the same file through separate RawDb
// connections, so an assertion on rows() sees what was really committed and not what the manager's
// own connection would report.
class AccessorsTest : public store_testing::YarrowFolderTest {
 protected:
  void SetUp() override {
    // The base set-up has to run first, because the manager is built from state inherited from it.
    store_testing::YarrowFolderTest::SetUp();
    manager = std::make_unique<FileSyncDataManager>(services, yarrow);
    // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs against a
    // store that did not open.
    ASSERT_TRUE(manager->initDataManager());
    // This sets the user whom the "CurrentUser" accessors work for. It adds no users record; the
    // tests seed that record or add it themselves.
    manager->setCurrentLoggedInUser(kUser);
  }

  // Runs statements on a second connection.
  void seed(const std::string& sql) { ASSERT_TRUE(RawDb(dbPath).exec(sql)) << sql; }
  // Returns all values in one flat list, row after row: two rows of two columns give four entries.
  // Queries that can return several rows therefore need an ORDER BY for a stable comparison.
  Values rows(const std::string& sql) { return RawDb(dbPath).rows(sql); }

  // Members are destroyed in reverse order of declaration, so the manager goes before the log and
  // the services. Keep it declared last.
  RecordingServices services;
  RecordingLog log;
  std::unique_ptr<FileSyncDataManager> manager;
};

// The mapping columns are cloud id, user id, bucket id, cloud name, sync status and favorite. Each
// oddity serves a test: c1 belongs to both users with different buckets, c2 has a NULL bucket, c3
// has a bucket without a folders record, and u2 has no users record.
const char* const kTwoUsers =
    "INSERT INTO user_bucket_mapping VALUES ('c1', 'u1', 'u1_c1', 'Team', 'on', 'no');"
    "INSERT INTO user_bucket_mapping VALUES ('c2', 'u1', NULL, 'Null bucket', 'off', 'no');"
    "INSERT INTO user_bucket_mapping VALUES ('c3', 'u1', 'u1_c3', 'No folder', 'paused', 'no');"
    "INSERT INTO user_bucket_mapping VALUES ('c1', 'u2', 'u2_c1', 'Team', 'off', 'no');"
    "INSERT INTO folders VALUES ('u1_c1', '/h/Orvane Files (Team)');"
    "INSERT INTO folders VALUES ('u2_c1', '/other/Orvane Files (Team)');"
    "INSERT INTO users VALUES ('u1', 'one@example.com', 'paid');";

TEST_F(AccessorsTest, BucketIdsAndFolderLocationsByCloud) {
  // Cloud c1 exists for both users, so the two lookups below tell apart an accessor that filters
  // by user from one that looks at the cloud id alone.
  seed(kTwoUsers);
  std::string value = "kept";
  EXPECT_TRUE(manager->getBucketIdForUserIdAndCloudID("u2", "c1", value));
  EXPECT_EQ(value, "u2_c1");
  EXPECT_TRUE(manager->getCurrentUserBucketIdFromCloudId("c1", value));
  EXPECT_EQ(value, "u1_c1");

  // The sentinel shows that a failed getter leaves its output alone; it is checked once, after all
  // the failing calls.
  value = "kept";
  EXPECT_FALSE(manager->getBucketIdForUserIdAndCloudID("u1", "missing", value));
  // The key in this message is the user id, even though the cloud id is what was not found.
  EXPECT_TRUE(log.contains(40,
                           "Not able to get the Bucket Id from local db for key (u1). Error msg - DB entry "
                           "found empty"));
  // The record exists but its bucket is NULL. That fails like a missing record, yet is logged with
  // a different text.
  EXPECT_FALSE(manager->getBucketIdForUserIdAndCloudID("u1", "c2", value));
  EXPECT_TRUE(log.contains(40, "Sql output is empty"));
  EXPECT_FALSE(manager->getCurrentUserSyncFolderLocationForCloudID("missing", value));
  // The setter fails here because it must first find the cloud's bucket. Compare c3 below, whose
  // bucket is found, so the update runs, matches no folders row and still counts as success.
  EXPECT_FALSE(manager->setCurrentUserSyncFolderLocationForCloudID("missing", "/x"));
  EXPECT_FALSE(manager->getCurrentUserSyncFolderLocationForCloudID("c3", value));  // no folders record
  EXPECT_EQ(value, "kept");

  EXPECT_TRUE(manager->getCurrentUserSyncFolderLocationForCloudID("c1", value));
  EXPECT_EQ(value, "/h/Orvane Files (Team)");
  // A quote would end an SQL literal and a percent sign would be taken up by a format string, so
  // this path shows that values reach the file unchanged. It is compared through the second
  // connection below.
  EXPECT_TRUE(manager->setCurrentUserSyncFolderLocationForCloudID("c1", "/h/it's 100%"));
  // Moves the folder of a user who is not the current one; the final row check proves that each
  // setter touched its own bucket.
  EXPECT_TRUE(manager->setSyncFolderLocationForUserIdAndCloudId("u2", "c1", "/other/moved"));
  EXPECT_TRUE(
      manager->setCurrentUserSyncFolderLocationForCloudID("c3", "/nowhere"));  // no row: nothing changes
  EXPECT_EQ(rows("SELECT bucket_id, path FROM folders ORDER BY bucket_id"),
            (Values{"u1_c1", "/h/it's 100%", "u2_c1", "/other/moved"}));

  // The parent is an in-out argument: it goes in as the containing folder and comes back as the
  // full path that was stored. The second case also shows that a trailing slash is not doubled,
  // and the third that the public cloud's folder ignores the name.
  struct {
    const char* cloudId;
    const char* name;
    const char* parent;
    const char* path;
  } named[] = {
      {"c1", "Design Team", "/h", "/h/Orvane Files (Design Team)"},
      {"c1", "a/b", "/h/", "/h/Orvane Files (a_b)"},  // the stored name keeps its slash
      {FileSyncDataManager::kPublicCloudId, "Anything", "/h", "/h/Orvane Files"},
  };
  // The setter only updates, so the public cloud needs both a mapping and a folders record before
  // its case can be read back.
  seed(std::string("INSERT INTO user_bucket_mapping VALUES ('") + FileSyncDataManager::kPublicCloudId +
       "', 'u1', 'e_pub', '', 'on', 'no'); INSERT INTO folders VALUES ('e_pub', '/old');");
  for (const auto& c : named) {
    SCOPED_TRACE(c.path);
    std::string parent = c.parent;
    EXPECT_TRUE(manager->setCurrentUserSyncFolderLocationForCloudIDAndCloudName(c.cloudId, c.name, parent));
    EXPECT_EQ(parent, c.path);
    EXPECT_TRUE(manager->getCurrentUserSyncFolderLocationForCloudID(c.cloudId, value));
    EXPECT_EQ(value, c.path);
  }
  // For an unknown cloud the bucket lookup fails before anything is appended, so the caller's
  // parent path must come back unchanged.
  std::string parent = "/h";
  EXPECT_FALSE(manager->setCurrentUserSyncFolderLocationForCloudIDAndCloudName("missing", "X", parent));
  EXPECT_EQ(parent, "/h");
}

TEST_F(AccessorsTest, OwnersOfAFolderPath) {
  seed(kTwoUsers);
  std::string cloud = "kept", email = "kept", type = "kept", user = "kept";
  // The path leads to bucket u1_c1, the bucket to cloud c1 and user u1, and the user to the e-mail
  // and account type.
  EXPECT_TRUE(manager->getUserDataForSyncFolderLocation("/h/Orvane Files (Team)", cloud, email, type, user));
  EXPECT_EQ((Values{cloud, email, type, user}), (Values{"c1", "one@example.com", "paid", "u1"}));
  EXPECT_TRUE(manager->isUserExistsForPath("/h/Orvane Files (Team)"));

  cloud = email = type = user = "kept";
  // The two paths fail at different steps. The first has an owner, u2, whose users record is
  // missing; the second has no folder record at all.
  for (const char* path : {"/other/Orvane Files (Team)", "/unknown"}) {  // no users row / no bucket
    EXPECT_FALSE(manager->getUserDataForSyncFolderLocation(path, cloud, email, type, user)) << path;
    EXPECT_FALSE(manager->isUserExistsForPath(path)) << path;
  }
  // For the first path the cloud and owner were already found when the call failed, so this checks
  // that no partial result leaks out.
  EXPECT_EQ((Values{cloud, email, type, user}), (Values{"kept", "kept", "kept", "kept"}));

  // A NULL e-mail counts as absent, an empty one as present.
  seed("INSERT INTO users VALUES ('u2', NULL, 'free')");
  EXPECT_FALSE(manager->isUserExistsWithUserID("u2"));
  // With the record now present, the NULL e-mail alone is enough to make the combined lookup fail.
  EXPECT_FALSE(
      manager->getUserDataForSyncFolderLocation("/other/Orvane Files (Team)", cloud, email, type, user));
  seed("UPDATE users SET user_email = '' WHERE user_id = 'u2'");
  EXPECT_TRUE(manager->isUserExistsWithUserID("u2"));
  EXPECT_TRUE(manager->isUserExistsForPath("/other/Orvane Files (Team)"));
  EXPECT_TRUE(manager->isCurrentUserDataExists());
  // Changing the current user does not touch the users table, so the new user counts as absent
  // until addNewRecordInUsersTable() writes the record.
  manager->setCurrentLoggedInUser({"new@example.com", "u3", "auth3", "free"});
  EXPECT_FALSE(manager->isCurrentUserDataExists());
  EXPECT_TRUE(manager->addNewRecordInUsersTable());
  EXPECT_TRUE(manager->isCurrentUserDataExists());
  EXPECT_EQ(rows("SELECT * FROM users WHERE user_id = 'u3'"), (Values{"u3", "new@example.com", "free"}));
}

TEST_F(AccessorsTest, SyncStatesAndCloudNames) {
  seed(kTwoUsers);
  std::string value = "kept";
  EXPECT_TRUE(manager->getCurrentUserSyncStatusForCloudID("c3", value));
  EXPECT_EQ(value, "paused");
  // The same cloud has a status for each user: "off" for u2, although u1's is "on".
  EXPECT_TRUE(manager->getUserSyncStatusForCloudIDAndUserID("c1", "u2", value));
  EXPECT_EQ(value, "off");
  EXPECT_TRUE(manager->setCurrentUserSyncStatusForCloudID("c1", "paused"));
  EXPECT_TRUE(manager->setCurrentUserSyncStatusForCloudID("missing", "on"));  // updates only existing records
  // The entry for "other" matches no record and must not create one; the query below would show
  // it, since its status is not "off".
  EXPECT_TRUE(manager->setCurrentUserSyncStatusForCloudIDs({{"c3", "on"}, {"other", "on"}}));
  // Leaving out "off" drops u1's c2 and u2's c1, which nobody changed. What remains is c1 from the
  // single setter and c3 from the map.
  EXPECT_EQ(rows("SELECT cloud_id, user_id, sync_status FROM user_bucket_mapping WHERE sync_status <> 'off' "
                 "ORDER BY cloud_id, user_id"),
            (Values{"c1", "u1", "paused", "c3", "u1", "on"}));
  value = "kept";
  EXPECT_FALSE(manager->getCurrentUserSyncStatusForCloudID("missing", value));
  // Here the key in the message is the cloud id, unlike in the bucket id lookup, which logs the
  // user id.
  EXPECT_TRUE(log.contains(40, "Not able to get the sync status from local db for key (missing)"));
  EXPECT_FALSE(manager->getCloudNameForCloudIdAndCurrentUser("missing", value));
  EXPECT_EQ(value, "kept");

  EXPECT_TRUE(manager->setCloudNameForCloudIdAndCurrentUser("c1", "Team's 100%"));
  EXPECT_TRUE(manager->getCloudNameForCloudIdAndCurrentUser("c1", value));
  EXPECT_EQ(value, "Team's 100%");
  // The other user has a record for the same cloud, and its name must survive the rename.
  EXPECT_EQ(rows("SELECT cloud_name FROM user_bucket_mapping WHERE user_id = 'u2'"), Values{"Team"});

  std::string path = "kept";
  std::string second = "kept";
  // The path is the first output and the name or status the second, in both of the calls below.
  EXPECT_TRUE(manager->getCloudNameAndFolderPathForCloudIDAndCurrentUser("c1", path, second));
  EXPECT_EQ((Values{path, second}), (Values{"/h/Orvane Files (Team)", "Team's 100%"}));
  EXPECT_TRUE(manager->getCurrentUserFileSyncDataForCloudID("c1", path, second));
  EXPECT_EQ(second, "paused");
  path = second = "kept";
  // Cloud c3 has a name but no folders record, so the second read is the one that fails.
  EXPECT_FALSE(manager->getCloudNameAndFolderPathForCloudIDAndCurrentUser("c3", path, second));
  EXPECT_EQ((Values{path, second}), (Values{"kept", "No folder"}));  // the name is written first

  EXPECT_TRUE(manager->isCloudIDExistsForCurrentUser("c1"));
  EXPECT_FALSE(manager->isCloudIDExistsForCurrentUser("c2"));  // its bucket is NULL: the count is 0
  EXPECT_FALSE(manager->isCloudIDExistsForCurrentUser("missing"));
  std::map<std::string, std::string> statuses;
  std::map<std::string, std::pair<std::string, std::string>> data;
  EXPECT_TRUE(manager->getCurrentUserSyncStatusForCloudIDs({"c1"}, statuses));
  EXPECT_TRUE(manager->getCurrentUserFileSyncDataForCloudIDs({"c1"}, data));
  EXPECT_TRUE(statuses.empty() && data.empty());
}

TEST_F(AccessorsTest, FoldersAndBuckets) {
  seed(kTwoUsers);
  // Supplies the folders record that the seed leaves out for c3, so the lookups below work in both
  // directions between bucket and path.
  EXPECT_TRUE(manager->addNewRecordInBucketTable("u1_c3", "/h/Orvane Files (No folder)"));
  std::string value = "kept";
  EXPECT_TRUE(manager->getBucketIdForPath("/h/Orvane Files (No folder)", value));
  EXPECT_EQ(value, "u1_c3");
  EXPECT_TRUE(manager->getPathForBucketId("u1_c3", value));
  EXPECT_EQ(value, "/h/Orvane Files (No folder)");
  EXPECT_TRUE(manager->getExistingFolderPathForCurrentUser(value));
  // The user now has two folders and the test does not depend on which one is returned, so it
  // compares just the common beginning.
  EXPECT_EQ(value.rfind("/h/Orvane Files (", 0), 0u) << value;

  value = "kept";
  EXPECT_FALSE(manager->getBucketIdForPath("/unknown", value));
  EXPECT_TRUE(log.contains(40,
                           "Not able to get the Bucket Id from local db for key (/unknown). Error msg - DB "
                           "entry found empty"));
  EXPECT_FALSE(manager->getPathForBucketId("missing", value));
  EXPECT_EQ(value, "kept");
  // An update that matches no record is a success, while reading the same missing bucket is a
  // failure.
  EXPECT_TRUE(manager->setPathForBucketId("missing", "/x"));  // nothing to change, nothing added
  // The three are the two seeded folders and the one added above.
  EXPECT_EQ(rows("SELECT COUNT(*) FROM folders"), Values{"3"});

  // Deleting an unknown path counts as done: no bucket means nothing to delete. A read that fails
  // must not be treated this way, which the busy-file test checks.
  EXPECT_TRUE(manager->deleteARecordFromFolderTableForPath("/unknown"));
  // Deleting by path removes both the mapping and the folders record of the bucket.
  EXPECT_TRUE(manager->deleteARecordFromFolderTableForPath("/h/Orvane Files (Team)"));
  EXPECT_TRUE(rows("SELECT * FROM user_bucket_mapping WHERE bucket_id = 'u1_c1'").empty());
  EXPECT_TRUE(rows("SELECT * FROM folders WHERE bucket_id = 'u1_c1'").empty());
  // Deleting by bucket id removes the mapping but leaves the folders record in place, as the two
  // queries below show. The name suggests the opposite, so check both tables when changing it.
  EXPECT_TRUE(manager->deleteRecordFromFolderTableForBucketId("u1_c3"));
  EXPECT_TRUE(rows("SELECT * FROM user_bucket_mapping WHERE bucket_id = 'u1_c3'").empty());
  EXPECT_EQ(rows("SELECT path FROM folders WHERE bucket_id = 'u1_c3'"),
            Values{"/h/Orvane Files (No folder)"});

  // Replaces the bucket id in u2's existing mapping; that user has one record, so one value is
  // expected.
  EXPECT_TRUE(manager->setBucketIdForUserIdAndCloudID("u2", "c1", "new_bucket"));
  EXPECT_EQ(rows("SELECT bucket_id FROM user_bucket_mapping WHERE user_id = 'u2'"), Values{"new_bucket"});
}

TEST_F(AccessorsTest, TwoStepDeleteFailingMidwayChangesNothing) {
  seed(kTwoUsers);
  // The trigger makes any delete from folders fail while deletes from the mapping still work.
  // ABORT undoes just the failing statement and leaves an open transaction open, so the mapping
  // delete disappears only if the accessor rolls back itself.
  seed("CREATE TRIGGER keep BEFORE DELETE ON folders BEGIN SELECT RAISE(ABORT, 'kept by test'); END");
  EXPECT_FALSE(manager->deleteARecordFromFolderTableForPath("/h/Orvane Files (Team)"));
  EXPECT_TRUE(
      log.contains(30, "Unable to delete record from folder table for path - /h/Orvane Files (Team)"));
  // A later write of another accessor commits nothing of the half-done delete.
  EXPECT_TRUE(manager->setCurrentUserSyncStatusForCloudID("c3", "on"));
  // Both records must still be there. A count of 0 here with 1 below would mean that the first
  // half of the delete was kept.
  EXPECT_EQ(rows("SELECT COUNT(*) FROM user_bucket_mapping WHERE bucket_id = 'u1_c1'"), Values{"1"});
  EXPECT_EQ(rows("SELECT COUNT(*) FROM folders WHERE bucket_id = 'u1_c1'"), Values{"1"});
}

TEST_F(AccessorsTest, BusyFileIsAFailureNeverAMissingRecord) {
  seed(kTwoUsers);
  tessaly::testing::FakeClock clock;
  tessaly::testing::ScopedClock installed(clock);
  RawDb other(dbPath);
  // The exclusive transaction on the second connection makes the manager's reads fail as well as
  // its writes.
  ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
  std::string value = "kept";
  EXPECT_FALSE(manager->getBucketIdForPath("/h/Orvane Files (Team)", value));
  // The text carries the SQLite error and not "DB entry found empty", so the log separates a
  // locked file from a missing record.
  EXPECT_TRUE(log.contains(40, "Error msg - Sqlite Error: The database file is locked (database is locked)"));
  // The delete must not take the busy read for "no bucket, done".
  EXPECT_FALSE(manager->deleteARecordFromFolderTableForPath("/h/Orvane Files (Team)"));
  // Code 5 in the message below is SQLITE_BUSY.
  EXPECT_FALSE(manager->setPathForBucketId("u1_c1", "/x"));
  EXPECT_TRUE(
      log.contains(40, "Not able to set the sync folder location for bucket id in local db. Error code - 5"));
  // The lock must be released before rows() is used, because that helper opens yet another
  // connection, which would be shut out too.
  ASSERT_TRUE(other.exec("COMMIT"));
  EXPECT_EQ(rows("SELECT path FROM folders WHERE bucket_id = 'u1_c1'"), Values{"/h/Orvane Files (Team)"});
  // The manager recovers without being reopened once the lock is gone.
  EXPECT_TRUE(manager->getBucketIdForPath("/h/Orvane Files (Team)", value));
}

TEST_F(AccessorsTest, FavoritesAndSyncStatesOfTheCurrentUserOnly) {
  seed(kTwoUsers);
  std::string value = "kept";
  // The favorite is stored as given, with no check against "yes" or "no".
  EXPECT_TRUE(manager->setCurrentUserFavoriteForCloudID("c1", "maybe"));
  EXPECT_TRUE(manager->getCurrentUserFavoriteForCloudID("c1", value));
  EXPECT_EQ(value, "maybe");
  // Called with u2 while u1 is the current user: u1's "maybe" becomes "yes" and u2's "no" stays.
  EXPECT_TRUE(manager->resetFavoriteValForAUserID("u2"));  // the id does not select the records
  EXPECT_EQ(rows("SELECT user_id, favorite FROM user_bucket_mapping WHERE cloud_id = 'c1' ORDER BY user_id"),
            (Values{"u1", "yes", "u2", "no"}));

  // The second, identical call must succeed too and add no records; the count stays at the four
  // seeded ones.
  EXPECT_TRUE(manager->setSyncStatusForExistingClouds("paused"));
  EXPECT_TRUE(manager->setSyncStatusForExistingClouds("paused"));
  EXPECT_EQ(rows("SELECT COUNT(*) FROM user_bucket_mapping"), Values{"4"});  // nothing inserted
  // Cloud c1 is "paused" for the current user, while u2's record for it keeps "off".
  EXPECT_EQ(
      rows("SELECT user_id, sync_status FROM user_bucket_mapping WHERE cloud_id = 'c1' ORDER BY user_id"),
      (Values{"u1", "paused", "u2", "off"}));
}

TEST_F(AccessorsTest, CustomFolderLocations) {
  EXPECT_FALSE(manager->addNewRecordInCustomFolderLocationsTableForCurrentUser("c1", ""));
  EXPECT_TRUE(log.contains(40,
                           "addNewRecordInCustomFolderLocationsTableHelper: Cannot insert empty data in DB. "
                           "Input cloudID = c1, userID = u1, syncFolderPath = "));
  EXPECT_TRUE(rows("SELECT * FROM custom_folder_locations").empty());

  // The helper stores whatever owner id it is given. A record filed under "auth1" is invisible to
  // the current-user getter, which looks for "u1", so the next read fails.
  EXPECT_TRUE(manager->addNewRecordInCustomFolderLocationsTableHelper("c1", "auth1", "/custom/by auth"));
  std::string value = "kept";
  EXPECT_FALSE(manager->getCurrentUserCustomFolderPathForCloudID("c1", value));
  EXPECT_TRUE(manager->getCurrentUserCustomFolderPathForCloudIDAndUserID("c1", "auth1", value));
  EXPECT_EQ(value, "/custom/by auth");
  // Cloud c1 now has two records with different owners, which lets the delete below prove that it
  // filters by user.
  EXPECT_TRUE(manager->addNewRecordInCustomFolderLocationsTableForCurrentUser("c1", "/custom/it's"));
  EXPECT_TRUE(manager->getCurrentUserCustomFolderPathForCloudID("c1", value));
  EXPECT_EQ(value, "/custom/it's");
  EXPECT_TRUE(manager->deleteARecordFromCustomFolderLocationsTableForCurrentUser("c1"));
  EXPECT_EQ(rows("SELECT user_id FROM custom_folder_locations"), Values{"auth1"});
}

TEST_F(AccessorsTest, ActiveUserIsStoredExactly) {
  std::string value = "kept";
  // Before this test has stored an id the getter still returns true and overwrites the output,
  // unlike getters that return false for a missing record.
  EXPECT_TRUE(manager->getActiveUserIDFromGlobalDataTable(value));
  EXPECT_EQ(value, "");
  // The quote would break an SQL literal and "%s" would be replaced by a format call, so an exact
  // round trip shows that the id passes through neither unprotected.
  manager->setCurrentLoggedInUser({"e", "o'brien 100%s", "a", "t"});
  EXPECT_TRUE(manager->setCurrentLoggedInUserIDInGlobalDataTable());
  EXPECT_TRUE(manager->getActiveUserIDFromGlobalDataTable(value));
  EXPECT_EQ(value, "o'brien 100%s");
  EXPECT_EQ(rows("SELECT value FROM global_data WHERE key = 'active_userID'"), Values{"o'brien 100%s"});
  EXPECT_TRUE(manager->removeLoggedInUserIDFromGlobalDataTable());
  EXPECT_TRUE(manager->getActiveUserIDFromGlobalDataTable(value));
  EXPECT_EQ(value, "");
}

TEST_F(AccessorsTest, ClosedStoreRefusesEveryGuardedAccessorAndWritesNothing) {
  manager->closeDataManager();
  // Four outputs are needed for getUserDataForSyncFolderLocation. The lambdas capture them by
  // reference and share them, so a write by any call shows in the single check after the loop.
  std::string a = "kept", b = "kept", c = "kept", d = "kept";
  std::vector<std::function<bool()>> calls = {
      [&] { return manager->getBucketIdForUserIdAndCloudID("u1", "c1", a); },
      [&] { return manager->getCurrentUserSyncFolderLocationForCloudID("c1", a); },
      [&] { return manager->setCurrentUserSyncFolderLocationForCloudID("c1", "/x"); },
      [&] { return manager->setSyncFolderLocationForUserIdAndCloudId("u1", "c1", "/x"); },
      [&] { return manager->setCurrentUserSyncFolderLocationForCloudIDAndCloudName("c1", "n", a); },
      [&] { return manager->getCloudAndUserIDsForSyncFolderLocation("/x", a, b); },
      [&] { return manager->getUserDataForSyncFolderLocation("/x", a, b, c, d); },
      [&] { return manager->isUserExistsForPath("/x"); },
      [&] { return manager->isCurrentUserDataExists(); },
      [&] { return manager->isUserExistsWithUserID("u1"); },
      [&] { return manager->getCurrentUserSyncStatusForCloudID("c1", a); },
      [&] { return manager->getUserSyncStatusForCloudIDAndUserID("c1", "u1", a); },
      [&] { return manager->setCurrentUserSyncStatusForCloudID("c1", "on"); },
      [&] { return manager->getCloudNameForCloudIdAndCurrentUser("c1", a); },
      [&] { return manager->getCurrentUserFileSyncDataForCloudID("c1", a, b); },
      [&] { return manager->getCloudNameAndFolderPathForCloudIDAndCurrentUser("c1", a, b); },
      [&] { return manager->isCloudIDExistsForCurrentUser("c1"); },
      [&] { return manager->getExistingFolderPathForCurrentUser(a); },
      [&] { return manager->getBucketIdForPath("/x", a); },
      [&] { return manager->getPathForBucketId("b", a); },
      [&] { return manager->addNewRecordInBucketTable("b", "/x"); },
      [&] { return manager->setPathForBucketId("b", "/x"); },
      [&] { return manager->deleteARecordFromFolderTableForPath("/x"); },
      [&] { return manager->deleteRecordFromFolderTableForBucketId("b"); },
      [&] { return manager->setCloudNameForCloudIdAndCurrentUser("c1", "n"); },
      [&] { return manager->setBucketIdForUserIdAndCloudID("u1", "c1", "b"); },
      [&] { return manager->getCurrentUserBucketIdFromCloudId("c1", a); },
      [&] { return manager->setCurrentUserFavoriteForCloudID("c1", "no"); },
      [&] { return manager->getCurrentUserFavoriteForCloudID("c1", a); },
      [&] { return manager->resetFavoriteValForAUserID("u1"); },
      [&] { return manager->setSyncStatusForExistingClouds("on"); },
      [&] { return manager->addNewRecordInUsersTable(); },
      [&] { return manager->addNewRecordInCustomFolderLocationsTableForCurrentUser("c1", "/x"); },
      [&] { return manager->addNewRecordInCustomFolderLocationsTableHelper("c1", "u1", "/x"); },
      [&] { return manager->getCurrentUserCustomFolderPathForCloudID("c1", a); },
      [&] { return manager->getCurrentUserCustomFolderPathForCloudIDAndUserID("c1", "u1", a); },
      [&] { return manager->deleteARecordFromCustomFolderLocationsTableForCurrentUser("c1"); },
      [&] { return manager->setCurrentLoggedInUserIDInGlobalDataTable(); },
      [&] { return manager->removeLoggedInUserIDFromGlobalDataTable(); },
      [&] { return manager->getActiveUserIDFromGlobalDataTable(a); },
  };
  // Every call runs even after a failure, and the index in the message identifies the entry in the
  // list.
  for (std::size_t i = 0; i < calls.size(); ++i) {
    EXPECT_FALSE(calls[i]()) << "call " << i;
  }
  EXPECT_EQ((Values{a, b, c, d}), (Values{"kept", "kept", "kept", "kept"}));
  // These reads work although the manager is closed, since rows() opens its own connection to the
  // file.
  EXPECT_TRUE(rows("SELECT * FROM folders").empty());
  EXPECT_TRUE(rows("SELECT * FROM users").empty());
}

// These helpers are static, so the test needs neither the fixture nor a database.
TEST(StoreTextOperationsTest, ReplaceAndEscape) {
  struct {
    const char* text;
    const char* search;
    const char* replacement;
    // In the first case each of the two percent signs becomes two, giving four. Searching the
    // inserted text again would never end, as the replacement contains the search text.
    const char* result;
  } cases[] = {
      {"%%", "%", "%%", "%%%%"}, {"aaa", "a", "aa", "aaaaaa"},  // the inserted text is never searched again
      {"abc", "", "x", "abc"},   {"abcabc", "bc", "", "aa"},   {"none", "x", "y", "none"},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    FileSyncDataManager::replaceStr(text, c.search, c.replacement);
    EXPECT_EQ(text, c.result) << c.text << " " << c.search;
  }
  // Quotes are doubled for SQL literals and percent signs for format strings, so "it's 5%" gains
  // one character of each kind.
  std::string text = "it's 5%";
  FileSyncDataManager::escapeSpecialChars(text);
  EXPECT_EQ(text, "it''s 5%%");
  std::vector<std::string> texts{"'", "%"};
  FileSyncDataManager::escapeSpecialChars(texts);
  EXPECT_EQ(texts, (std::vector<std::string>{"''", "%%"}));
  // In a map only the values are escaped; the key "k'%" comes back as it was.
  SqliteColumnMap columns{{"k'%", "v'%"}};
  FileSyncDataManager::escapeSpecialChars(columns);
  EXPECT_EQ(columns, (SqliteColumnMap{{"k'%", "v''%%"}}));
}

}  // namespace
