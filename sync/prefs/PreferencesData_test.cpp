#include "sync/prefs/PreferencesData.h"

#include <gtest/gtest.h>

namespace {

TEST(PreferencesDataTest, StartsWithTheDefaultsAndALookupGivesACloudTheDefaultRecord) {
  PreferencesData data;
  EXPECT_FALSE(data.syncOnByPolicy());
  EXPECT_FALSE(data.osNotificationPrefOn());
  EXPECT_EQ("max", data.downloadSpeed());
  EXPECT_EQ("max", data.uploadSpeed());
  EXPECT_TRUE(data.cloudPreferences().empty());

  EXPECT_EQ("off", data.syncPreference("a"));
  EXPECT_FALSE(data.isSyncOn("b"));
  const PreferencesData::CloudPreferences records = data.cloudPreferences();
  ASSERT_EQ(2u, records.size());
  EXPECT_EQ("off", records.at("a").syncPreference);
  EXPECT_EQ("", records.at("a").folderLocation);
}

TEST(PreferencesDataTest, TheEmptyIdNamesNoCloud) {
  PreferencesData data;
  data.setSyncPreference("", "on");
  data.setFolderLocation("", "/home/u/Orvane Files");
  data.setCloudPreference("", {"paused", "/elsewhere"});
  EXPECT_EQ("off", data.syncPreference(""));
  EXPECT_FALSE(data.isSyncOn(""));
  EXPECT_EQ("", data.cloudPreference("").folderLocation);
  EXPECT_TRUE(data.cloudPreferences().empty());
}

TEST(PreferencesDataTest, UpdatesResetsAndClears) {
  PreferencesData data;
  data.setSyncPreference("a", "paused");
  data.setFolderLocation("a", "/home/u/Orvane Files");
  data.setSyncPreference("b", "on");
  EXPECT_EQ("paused", data.cloudPreference("a").syncPreference);
  EXPECT_EQ("/home/u/Orvane Files", data.cloudPreference("a").folderLocation);
  EXPECT_TRUE(data.isSyncOn("b"));

  // A reset gives a present record its defaults and makes no record.
  data.resetCloudPreference("a");
  data.resetCloudPreference("c");
  const PreferencesData::CloudPreferences records = data.cloudPreferences();
  EXPECT_EQ(2u, records.size());
  EXPECT_EQ("off", records.at("a").syncPreference);
  EXPECT_EQ("", records.at("a").folderLocation);
  EXPECT_EQ("on", records.at("b").syncPreference);

  data.clearCloudPreferences();
  EXPECT_TRUE(data.cloudPreferences().empty());
  data.setDownloadSpeed("512");
  data.setUploadSpeed("64");
  EXPECT_EQ("512", data.downloadSpeed());
  EXPECT_EQ("64", data.uploadSpeed());
}

}  // namespace
