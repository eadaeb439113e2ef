#include <gtest/gtest.h>

#include <string>

#include "store/cloud/CloudTestSupport_test.h"
#include "store/cloud/OvePrivate.h"
#include "utils/json/JsonReader.h"

namespace {

class CloudFeatureDataTest : public ::testing::Test {
 protected:
  // The pending list after one successful parse of `json`.
  CloudList Parse(const std::string& json) {
    EXPECT_TRUE(model.parseCloudFeatureData(FeatureData(json))) << json;
    return OvePrivateTestAccess::newCloudList(model);
  }

  RecordingCloudServices services;
  OvePrivate model{services};
};

TEST_F(CloudFeatureDataTest, ReadsEveryFieldOfACloud) {
  const CloudList clouds = Parse(R"([{
      "id": "11111111-2222-3333-4444-555555555555", "etag": "e1", "name": "Team", "private": true,
      "features": {"assets": {"storage": {"uri": "a"}},
                   "files": {"sync": {"uri": "s"}, "view": {"uri": "v"}, "storage": {"uri": "f"}}},
      "parameters": {"quota": 100, "jump": "j", "sharelink": "l", "jumpTargetClientId": "c",
                     "jumpTargetScope": "sc"}}])");
  ASSERT_EQ(1u, clouds.size());
  const CloudProperties& cloud = clouds.at("11111111-2222-3333-4444-555555555555");
  EXPECT_EQ("Team", cloud.name);
  EXPECT_EQ("e1", cloud.etag);
  EXPECT_EQ("true", cloud.isPrivate);
  EXPECT_EQ("a", cloud.assetStorageUri);
  EXPECT_EQ("s", cloud.syncUri);
  EXPECT_EQ("v", cloud.fileViewUri);
  EXPECT_EQ("f", cloud.storageUri);
  EXPECT_EQ("100", cloud.quota);
  EXPECT_EQ("j", cloud.jump);
  EXPECT_EQ("l", cloud.shareLink);
  EXPECT_EQ("c", cloud.jumpTargetClientId);
  EXPECT_EQ("sc", cloud.jumpTargetScope);
}

TEST_F(CloudFeatureDataTest, TurnsLeafValuesIntoTexts) {
  static const struct {
    const char* quota;
    const char* text;
  } cases[] = {
      {"5", "5"},
      {"-7", "-7"},
      {"2.5", "2.500"},
      {"0.0004", "0.000"},
      {"null", ""},
      {"false", "false"},
      {"\"10 GB\"", "10 GB"},
      {"2147483648", "2147483648"},
      {"4294967295", "4294967295"},
      // Beyond 32 bits the walk goes on and keeps every digit.
      {"4294967296", "4294967296"},
      {"-2147483649", "-2147483649"},
      {"18446744073709551615", "18446744073709551615"},
      // A leaf given an object keeps its field empty.
      {"{\"value\": 5}", ""},
  };
  for (const auto& c : cases) {
    const CloudList clouds = Parse(std::string(R"([{"id": "c", "parameters": {"quota": )") + c.quota + "}}]");
    ASSERT_EQ(1u, clouds.count("c")) << c.quota;
    EXPECT_EQ(c.text, clouds.at("c").quota) << c.quota;
  }
}

TEST_F(CloudFeatureDataTest, MatchesPathsByteForByteAfterMergingNamesByCase) {
  // "Name" gets the path ".Name", which is not read; names differing only in
  // case are one member with the first spelling and the last value.
  CloudList clouds = Parse(R"([{"id": "a", "Name": "capital"}, {"id": "b", "name": "x", "NAME": "last"}])");
  EXPECT_EQ("", clouds.at("a").name);
  EXPECT_EQ("last", clouds.at("b").name);

  // Members of other names are not visited: the array below adds no cloud.
  clouds = Parse(R"([{"id": "a", "other": [{"id": "hidden"}], "private": false}])");
  EXPECT_EQ(1u, clouds.size());
  EXPECT_EQ("false", clouds.at("a").isPrivate);
}

TEST_F(CloudFeatureDataTest, FindsCloudsOnlyInArrays) {
  static const struct {
    const char* json;
    std::vector<std::string> ids;
  } cases[] = {
      {R"({"id": "root"})", {}},
      {R"({"clouds": [{"id": "x"}]})", {}},
      // An array at a path of the table adds its elements as clouds.
      {R"({"features": [{"id": "f1"}, {"id": "f2"}]})", {"f1", "f2"}},
      {R"([{"id": "a"}, {"name": "no id"}])", {"", "a"}},
      {R"([{"id": "a", "name": {"x": [{"id": "inner"}]}}])", {"a"}},
      // An element that is an array adds its own elements, then itself
      // under the empty id.
      {R"([[{"id": "n"}]])", {"", "n"}},
      {R"([])", {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> ids;
    for (const auto& entry : Parse(c.json)) ids.push_back(entry.first);
    EXPECT_EQ(c.ids, ids) << c.json;
  }
}

TEST_F(CloudFeatureDataTest, WalksTheDeepestListTheReaderTakes) {
  // The arrays, the cloud object and its id fill every level.
  const unsigned depth = YarrowUtils::JsonReader::kMaxNesting - 2;
  const CloudList clouds = Parse(std::string(depth, '[') + R"({"id": "deep"})" + std::string(depth, ']'));
  EXPECT_EQ(1u, clouds.count("deep"));
}

TEST_F(CloudFeatureDataTest, KeepsTheFirstOfTwoCloudsWithOneId) {
  const CloudList clouds = Parse(R"([{"id": "a", "name": "first"}, {"id": "a", "name": "second"}])");
  ASSERT_EQ(1u, clouds.size());
  EXPECT_EQ("first", clouds.at("a").name);
}

TEST_F(CloudFeatureDataTest, EachDeliveredListReplacesThePendingOne) {
  Parse(R"([{"id": "a", "etag": "1"}, {"id": "b", "etag": "1"}])");
  CloudList clouds = Parse(R"([{"id": "a", "etag": "2"}])");
  ASSERT_EQ(1u, clouds.size());
  EXPECT_EQ("2", clouds.at("a").etag);
  EXPECT_TRUE(Parse("[]").empty());
}

TEST_F(CloudFeatureDataTest, AFailedParseKeepsThePendingList) {
  Parse(R"([{"id": "a"}])");
  static const char* const badJson[] = {"", "[{\"id\": ", "not json", "[{\"id\": \"b\"},]"};
  for (const char* json : badJson) {
    EXPECT_FALSE(model.parseCloudFeatureData(FeatureData(json))) << json;
    EXPECT_EQ(1u, OvePrivateTestAccess::newCloudList(model).count("a")) << json;
    // The payload itself is kept as it came.
    EXPECT_EQ(json, model.cloudFeatureData());
  }
  static const char* const badXml[] = {"", "no xml", "<feature-data><grv-response>"};
  for (const char* xml : badXml) {
    EXPECT_FALSE(model.parseCloudFeatureData(xml)) << xml;
    EXPECT_EQ(1u, OvePrivateTestAccess::newCloudList(model).count("a")) << xml;
  }
  EXPECT_TRUE(services.messages().empty());
}

TEST_F(CloudFeatureDataTest, AnErrorResponseAsksForTheErrorDialogWhileNoCloudIsKnown) {
  const std::string errorResponse =
      "<feature-data><grv-response><error>503</error></grv-response></feature-data>";

  services.uiStarted = false;
  EXPECT_FALSE(model.parseCloudFeatureData(errorResponse));
  auto dialogs = services.messagesNamed("ShowErrorDialog");
  ASSERT_EQ(1u, dialogs.size());
  EXPECT_EQ("ui", dialogs[0].route);
  EXPECT_EQ("<data>Cloud Storage Error</data>", dialogs[0].xmlData);
  EXPECT_TRUE(dialogs[0].async);
  EXPECT_TRUE(model.getIfGenericOvePrivateErrorType());

  // A payload found again clears the error kind.
  EXPECT_TRUE(model.parseCloudFeatureData(FeatureData("[]")));
  EXPECT_FALSE(model.getIfGenericOvePrivateErrorType());

  // With the UI applet up the dialog reaches it and no error kind is set.
  services.uiStarted = true;
  services.clear();
  EXPECT_FALSE(model.parseCloudFeatureData(errorResponse));
  EXPECT_EQ(1u, services.messagesNamed("ShowErrorDialog").size());
  EXPECT_FALSE(model.getIfGenericOvePrivateErrorType());

  // With a known cloud nothing is sent.
  services.uiStarted = false;
  services.clear();
  OvePrivateTestAccess::setCloudList(model, {{"a", Cloud("A")}});
  EXPECT_FALSE(model.parseCloudFeatureData(errorResponse));
  EXPECT_TRUE(services.messages().empty());
  EXPECT_FALSE(model.getIfGenericOvePrivateErrorType());
}

}  // namespace
