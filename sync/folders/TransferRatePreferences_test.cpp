// The exchange of the transfer-rate preferences with the engine.
#include "sync/folders/TransferRatePreferences.h"

#include <gtest/gtest.h>

#include <string>

#include "sync/folders/FolderManagerTestSupport_test.h"

namespace {

using folders_testing::RecordingFolderServices;

class TransferRatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeHost::Get().Reset();
    AppletLog::SetLogFunction(&FakeHost::Log);
  }
  void TearDown() override { AppletLog::SetLogFunction(nullptr); }

  static MessageObject OnlyRequest() {
    const auto sent = FakeHost::Get().Sent();
    EXPECT_EQ(sent.size(), 1u);
    return sent.empty() ? MessageObject() : sent[0];
  }

  RecordingFolderServices services;
  TransferRatePreferences rates{services};
};

TEST_F(TransferRatesTest, RequestsCarryTheInstanceIdAndTheStoredRates) {
  ASSERT_TRUE(rates.getUserPreferecesFromKestrun());
  MessageObject request = OnlyRequest();
  EXPECT_EQ(request.message, "sync.in.request.preferences.get");
  EXPECT_EQ(request.targetID, "KEST");
  EXPECT_EQ(request.xmlData,
            "<?xml version=\"1.0\"?><message><type>sync.in.request.preferences.get</type>"
            "<requestid>instance-7</requestid></message>");

  FakeHost::Get().Reset();
  services.setDownloadDataRate("512");
  services.setUploadDataRate("");
  ASSERT_TRUE(rates.saveUserPreferecesToKestrun());
  request = OnlyRequest();
  EXPECT_EQ(request.message, "sync.in.request.preferences.update");
  EXPECT_EQ(request.xmlData,
            "<?xml version=\"1.0\"?><message><type>sync.in.request.preferences.update</type>"
            "<requestid>instance-7</requestid><downloaddatarate>512</downloaddatarate>"
            "<uploaddatarate></uploaddatarate></message>");
}

TEST_F(TransferRatesTest, GetAnswerReplacesOnlyTheRatesItCarries) {
  struct {
    const char* answer;
    const char* reply;
    const char* download;
    const char* upload;
  } cases[] = {
      {"<message><status>success</status><downloaddatarate>100</downloaddatarate>"
       "<uploaddatarate>50</uploaddatarate></message>",
       "Success", "100", "50"},
      {"<message><status>success</status><uploaddatarate>7</uploaddatarate></message>", "Success", "max",
       "7"},
      {"<message><status>success</status><downloaddatarate></downloaddatarate></message>", "Success", "max",
       "max"},
      {"<message><status>success</status></message>", "Success", "max", "max"},
      {"<message><status>failure</status><downloaddatarate>1</downloaddatarate></message>", "Failure", "max",
       "max"},
      {"<message><status>Success</status><downloaddatarate>1</downloaddatarate></message>", "Failure", "max",
       "max"},
      {"<message><downloaddatarate>1</downloaddatarate></message>", "Failure", "max", "max"},
      {"<message><status>success", "Failure", "max", "max"},
      {"", "Failure", "max", "max"},
  };
  for (const auto& c : cases) {
    RecordingFolderServices fresh;
    TransferRatePreferences answered(fresh);
    EXPECT_EQ(answered.UserPreferencesFromKestrun(c.answer), c.reply) << c.answer;
    EXPECT_EQ(fresh.transferRates().download, c.download) << c.answer;
    EXPECT_EQ(fresh.transferRates().upload, c.upload) << c.answer;
  }
}

TEST_F(TransferRatesTest, UpdateAnswerOtherThanSuccessIsLoggedAsAnEngineError) {
  EXPECT_EQ(rates.saveUserPreferencesResponseFromKestrun("<message><status>success</status></message>"),
            "Success");
  EXPECT_TRUE(FakeHost::Get().Logs().empty());
  for (const char* answer : {"<message><status>busy</status></message>", "<message/>", "not xml"}) {
    FakeHost::Get().Reset();
    EXPECT_EQ(rates.saveUserPreferencesResponseFromKestrun(answer), "Failure") << answer;
    const auto logs = FakeHost::Get().Logs();
    ASSERT_EQ(logs.size(), 1u) << answer;
    EXPECT_EQ(logs[0].level, 50);
    EXPECT_EQ(logs[0].tag, "KestrunError");
    EXPECT_EQ(logs[0].component, "OstrelUIKestrunMessageProcessor");
    EXPECT_EQ(logs[0].formatted, "kestrun could not save preferences");
  }
}

}  // namespace
