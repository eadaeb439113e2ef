/*
 * Runs one FileSyncDataManager from several threads at once and checks that openings, closings,
 * queries and handles do not cut into each other. Worker threads share the manager by reference
 * and are joined before the final results are judged. Two of the tests then close the manager and
 * read the database file through RawDb to see what reached the disk. A helper class starts a
 * second opening from inside the event callback, so that overlap does not depend on timing.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "store/db/FileSyncDataManager.h"
#include "store/db/StoreTestSupport.h"

namespace {

using store_testing::RawDb;
using store_testing::RecordingServices;
using Values = std::vector<std::string>;

using FileSyncDataManagerConcurrencyTest = store_testing::YarrowFolderTest;

TEST_F(FileSyncDataManagerConcurrencyTest, OperationsOfOneManagerOnManyThreadsAreSerialised) {
  RecordingServices services;
  FileSyncDataManager manager(services, yarrow);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&manager, t] {
      for (int i = 0; i < 25; ++i) {
        int code = 0;
        // Adding the thread number shifts the cycle: in round 0 the four threads begin with cases
        // 0, 1, 2 and 3, so openings, checks, closings and lookups can meet in changing orders.
        switch ((t + i) % 4) {
          case 0:
            manager.initDataManager();
            break;
          case 1:
            manager.isDBCorrupted();
            manager.updateDBSchemaToCurrentVersion(code);
            break;
          case 2:
            manager.closeDataManager();
            break;
          default:
            manager.getDBHandle();
            manager.getLocalDBPath();
            break;
        }
      }
    });
  }
  for (auto& thread : threads) {
    thread.join();
  }
  ASSERT_TRUE(manager.initDataManager());
  manager.closeDataManager();
  EXPECT_EQ(RawDb(dbPath).rows("SELECT key, value FROM global_data ORDER BY key"),
            (Values{"active_userID", "", "schema_version", "6"}));
  EXPECT_TRUE(services.events().empty());
}

// While one thread is inside an opening (here: in the error report of a
// rebuild, with the store lock held), an opening on another thread waits for
// it to end and then opens the rebuilt file.
class StartingAnotherOpening : public StoreServices {
 public:
  FileSyncDataManager* manager = nullptr;
  std::thread other;
  std::atomic<bool> otherResult{false};

  bool sendAnalyticsEvent(Analytics::RQXEvent&) override {
    // Only the first event starts a thread; assigning to a thread that is still joinable would end
    // the process. The callback must not join it either: the new opening waits for the lock held
    // here, so neither would go on.
    if (!other.joinable()) {
      other = std::thread([this] { otherResult = manager->initDataManager(); });
    }
    return true;
  }
};

TEST_F(FileSyncDataManagerConcurrencyTest, OpeningHoldsTheStoreLockForItsWholeRun) {
  // 4096 letters are no SQLite database, so this opening runs into the error report that calls
  // back into the class above.
  store_testing::WriteFile(dbPath, std::string(4096, 'x'));
  StartingAnotherOpening services;
  FileSyncDataManager manager(services, yarrow);
  services.manager = &manager;

  EXPECT_FALSE(manager.initDataManager());  // rebuilt, usable from the next opening
  ASSERT_TRUE(services.other.joinable());
  services.other.join();
  EXPECT_TRUE(services.otherResult);
  EXPECT_TRUE(manager.getDBHandle());
  manager.closeDataManager();
}

TEST_F(FileSyncDataManagerConcurrencyTest, HandleKeepsTheConnectionUntilItIsReleased) {
  RecordingServices services;
  FileSyncDataManager manager(services, yarrow);
  ASSERT_TRUE(manager.initDataManager());
  std::atomic<bool> closed{false};
  std::thread closer;
  {
    FileSyncDataManager::DbHandle handle = manager.getDBHandle();
    ASSERT_TRUE(handle);
    closer = std::thread([&] {
      manager.closeDataManager();
      closed = true;
    });
    // The close waits for the handle: the connection stays usable here.
    for (int i = 0; i < 200; ++i) {
      ASSERT_EQ(handle->queryNoReturn("SELECT %d", i), 0);
      std::this_thread::yield();
    }
    EXPECT_FALSE(closed);
  }
  // Join only after the block has released the handle. Inside it, the close would wait for the
  // handle and this thread for the close.
  closer.join();
  EXPECT_TRUE(closed);
  EXPECT_FALSE(manager.getDBHandle());
}

TEST_F(FileSyncDataManagerConcurrencyTest, AccessorsOnManyThreadsKeepEveryWriteWhole) {
  RecordingServices services;
  FileSyncDataManager manager(services, yarrow);
  ASSERT_TRUE(manager.initDataManager());
  manager.setCurrentLoggedInUser({"one@example.com", "u1", "auth1", "paid"});
  constexpr int kThreads = 4;
  constexpr int kRounds = 30;
  std::vector<std::thread> threads;
  std::atomic<int> failures{0};
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([this, &manager, &failures, t] {
      const std::string cloud = "c" + std::to_string(t);
      std::string path = home.path() + "/Orvane Files (Cloud " + std::to_string(t) + ")";
      if (!manager.addNewRecordinFoldersTable(cloud, "Cloud " + std::to_string(t), path, "off")) {
        // Workers count failures in an atomic, since a fatal assertion in the lambda would leave
        // only the lambda, not the test.
        ++failures;
      }
      for (int i = 0; i < kRounds; ++i) {
        const std::string status = "s" + std::to_string(i);
        std::string read;
        if (!manager.setCurrentUserSyncStatusForCloudID(cloud, status) ||
            !manager.getCurrentUserSyncStatusForCloudID(cloud, read) || read != status ||
            !manager.setCurrentUserSyncFolderLocationForCloudID(cloud, path + "/" + status)) {
          ++failures;
        }
      }
    });
  }
  for (auto& thread : threads) {
    thread.join();
  }
  EXPECT_EQ(failures.load(), 0);
  manager.closeDataManager();
  RawDb raw(dbPath);
  // A single distinct status means that all four rows ended at the last round, i = 29.
  EXPECT_EQ(raw.rows("SELECT DISTINCT sync_status FROM user_bucket_mapping"), Values{"s29"});
  EXPECT_EQ(raw.rows("SELECT COUNT(*) FROM folders WHERE path LIKE '%/s29'"), Values{"4"});
}

}  // namespace
