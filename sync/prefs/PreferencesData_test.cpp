#include "sync/prefs/PreferencesData.h"

#include <gtest/gtest.h>

namespace {

TEST(PreferencesDataTest, StartsEmptyAndALookupByKeyMakesTheDefaultRecord) {
  PreferencesData data;
  EXPECT_FALSE(data.syncOnByPolicy);
  EXPECT_FALSE(data.osNotificationPrefOn);
  EXPECT_EQ(data.downloadSpeed(), "max");
  EXPECT_EQ(data.uploadSpeed(), "max");
  EXPECT_TRUE(data.cloudPreferences().empty());

  // Finding does not list the cloud; the lookup by key does.
  EXPECT_EQ(data.findCloudPreference("c1").syncPreference, "off");
  EXPECT_TRUE(data.cloudPreferences().empty());
  const CloudPreferenceRecord made = data.cloudPreference("c1");
  EXPECT_EQ(made.syncPreference, "off");
  EXPECT_EQ(made.folderLocation, "");
  ASSERT_EQ(data.cloudPreferences().size(), 1u);

  data.setCloudPreference("c1", {"on", "/home/u/Orvane Files"});
  EXPECT_EQ(data.cloudPreference("c1").syncPreference, "on");
  EXPECT_EQ(data.findCloudPreference("c1").folderLocation, "/home/u/Orvane Files");
  data.clearCloudPreferences();
  EXPECT_TRUE(data.cloudPreferences().empty());
}

}  // namespace
