#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "sync/prefs/PreferencesData.h"

namespace {

// Lookups that make records, updates, resets, clears and copies from many
// threads at once leave every record whole: a sync preference is always one
// of the values written.
TEST(PreferencesDataConcurrencyTest, ConcurrentLookupsUpdatesAndClearsKeepRecordsWhole) {
  PreferencesData data;
  const std::vector<std::string> clouds = {"a", "b", "c", "d"};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&data, &clouds, t] {
      for (int i = 0; i < 500; ++i) {
        const std::string& cloud = clouds[(t + i) % clouds.size()];
        switch ((t + i) % 6) {
          case 0:
            data.setSyncPreference(cloud, i % 2 ? "on" : "paused");
            break;
          case 1:
            data.setFolderLocation(cloud, "/f/" + std::to_string(i));
            break;
          case 2:
            data.resetCloudPreference(cloud);
            break;
          case 3:
            if (i % 50 == 0) data.clearCloudPreferences();
            break;
          case 4:
            data.setDownloadSpeed(std::to_string(i));
            break;
          default: {
            const std::string value = data.syncPreference(cloud);
            EXPECT_TRUE(value == "on" || value == "paused" || value == "off") << value;
            for (const auto& [id, record] : data.cloudPreferences()) {
              EXPECT_FALSE(record.syncPreference.empty()) << id;
            }
          }
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_FALSE(data.downloadSpeed().empty());
}

}  // namespace
