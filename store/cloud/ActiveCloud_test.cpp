#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/cloud/CloudTestSupport_test.h"
#include "store/cloud/OvePrivate.h"

namespace {

class ActiveCloudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OvePrivateTestAccess::setCloudList(model, {{"listed", Cloud("Listed")}, {"other", Cloud("Other")}});
  }

  RecordingCloudServices services;
  OvePrivate model{services};
};

TEST_F(ActiveCloudTest, TakesTheStoredIdOnlyWhenListedUnlessAllowed) {
  services.storePreference("activeCloudId", "gone");
  EXPECT_EQ("", model.getActiveCloudId(false));
  EXPECT_EQ("", OvePrivateTestAccess::activeCloudId(model));

  EXPECT_EQ("gone", model.getActiveCloudId(true));
  EXPECT_EQ("gone", OvePrivateTestAccess::activeCloudId(model));
  // A cached id is returned without looking at the list or the preference.
  const int reads = services.reads();
  services.storePreference("activeCloudId", "listed");
  EXPECT_EQ("gone", model.getActiveCloudId(false));
  EXPECT_EQ(reads, services.reads());
}

TEST_F(ActiveCloudTest, CachesAListedStoredId) {
  services.storePreference("activeCloudId", "listed");
  EXPECT_EQ("listed", model.getActiveCloudId(false));
  EXPECT_EQ("listed", OvePrivateTestAccess::activeCloudId(model));
  // An empty stored id stays empty, allowed or not.
  model.resetUserCloudData();
  services.storePreference("activeCloudId", "");
  EXPECT_EQ("", model.getActiveCloudId(true));
}

TEST_F(ActiveCloudTest, NamesTheActiveCloud) {
  services.storePreference("activeCloudId", "gone");
  services.storePreference("activeCloudName", "Stored name");
  // Empty cache: the stored name, when allowed or when the stored id is listed.
  EXPECT_EQ("Stored name", model.getActiveCloudName(true));
  EXPECT_EQ("", model.getActiveCloudName(false));
  services.storePreference("activeCloudId", "listed");
  EXPECT_EQ("Stored name", model.getActiveCloudName(false));
  // That call cached the id: from now on the name comes from the list.
  EXPECT_EQ("Listed", model.getActiveCloudName(false));

  // A cached id that is not listed has no name, and the lookup adds nothing.
  model.setActiveCloud("gone", "Gone");
  EXPECT_EQ("", model.getActiveCloudName(false));
  EXPECT_EQ(2u, OvePrivateTestAccess::cloudList(model).size());
}

TEST_F(ActiveCloudTest, SetActiveCloudCachesAndStoresBothPreferences) {
  EXPECT_TRUE(model.setActiveCloud("other", "Other"));
  EXPECT_EQ("other", OvePrivateTestAccess::activeCloudId(model));
  EXPECT_EQ((std::vector<std::string>{"com.vantrel.vov.files/activeCloudId=other persist",
                                      "com.vantrel.vov.files/activeCloudName=Other persist"}),
            services.writes());
}

TEST_F(ActiveCloudTest, GetActiveCloudReadsThePreferencesWhileNoneIsCached) {
  services.storePreference("activeCloudId", "gone");
  services.storePreference("activeCloudName", "Gone");
  std::string id;
  std::string name;
  EXPECT_TRUE(model.getActiveCloud(id, name));
  EXPECT_EQ("gone", id);
  EXPECT_EQ("Gone", name);
  EXPECT_EQ("gone", OvePrivateTestAccess::activeCloudId(model));

  model.setActiveCloud("listed", "ignored");
  EXPECT_TRUE(model.getActiveCloud(id, name));
  EXPECT_EQ("listed", id);
  EXPECT_EQ("Listed", name);
}

}  // namespace
