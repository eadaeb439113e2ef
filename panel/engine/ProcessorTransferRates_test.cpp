/*
 * Delivers the engine's transfer-rate answers to the processor as messages and checks the reply,
 * the stored rates and the log. A rate answer may change the stored values only if its status is
 * exactly "success", while a failed save must leave one error line and nothing else.
 */
#include <gtest/gtest.h>

#include <string>

#include "applet/runtime/AppletLog.h"
#include "panel/core/ProcessorTestSupport.h"
#include "testsupport/FakeHost.h"

namespace {

class TransferRateAnswersTest : public ProcessorTest {
 protected:
  void SetUp() override {
    ProcessorTest::SetUp();
    AppletLog::SetLogFunction(&FakeHost::Log);
  }
  // The log function outlives a single test, so it is unset to keep later tests from logging into
  // the fake host.
  void TearDown() override { AppletLog::SetLogFunction(nullptr); }
};

std::string Answer(const std::string& status, const std::string& rates = "") {
  return "<message><status>" + status + "</status>" + rates + "</message>";
}

TEST_F(TransferRateAnswersTest, TheEnginesRatesReplaceTheStoredOnesOnlyOnSuccess) {
  // The cases share one processor and depend on their order: the first stores 256 and 64, the
  // second changes only the upload to 32, and the rest must leave 256 and 32 alone.
  static const struct {
    const char* what;
    std::string answer;
    const char* reply;
    const char* download;
    const char* upload;
  } cases[] = {
      {"both rates",
       Answer("success", "<downloaddatarate>256</downloaddatarate><uploaddatarate>64</uploaddatarate>"),
       "Success", "256", "64"},
      {"one rate", Answer("success", "<uploaddatarate>32</uploaddatarate>"), "Success", "256", "32"},
      {"no rate", Answer("success"), "Success", "256", "32"},
      {"empty rates", Answer("success", "<downloaddatarate/><uploaddatarate></uploaddatarate>"), "Success",
       "256", "32"},
      {"another status", Answer("Success", "<downloaddatarate>1</downloaddatarate>"), "Failure", "256", "32"},
      {"a failure", Answer("failure", "<downloaddatarate>1</downloaddatarate>"), "Failure", "256", "32"},
      {"not XML", "<message><status>success", "Failure", "256", "32"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.reply, deliverMessage("sync.out.response.preferences.get", c.answer)) << c.what;
    EXPECT_EQ(c.download, processor->getPreferencesData().downloadSpeed()) << c.what;
    EXPECT_EQ(c.upload, processor->getPreferencesData().uploadSpeed()) << c.what;
  }
}

TEST_F(TransferRateAnswersTest, AFailedSaveIsLoggedAsAnEngineError) {
  EXPECT_EQ("Success", deliverMessage("sync.out.response.preferences.update", Answer("success")));
  for (const std::string& answer : {Answer("failure"), std::string("not xml"), std::string("<message/>")}) {
    // Clears the previous round's log lines, so that exactly one error can be expected for each
    // answer.
    FakeHost::Get().Reset();
    EXPECT_EQ("Failure", deliverMessage("sync.out.response.preferences.update", answer)) << answer;
    int errors = 0;
    for (const FakeHost::LogLine& line : FakeHost::Get().Logs()) {
      // Other log lines are allowed; only this message is counted and checked.
      if (line.formatted != "kestrun could not save preferences") continue;
      ++errors;
      EXPECT_EQ(50, line.level);
      EXPECT_EQ("OstrelUIKestrunMessageProcessor", line.component);
      EXPECT_EQ("KestrunError", line.tag);
    }
    EXPECT_EQ(1, errors) << answer;
  }
  // Nothing is stored or retried.
  EXPECT_EQ("max", processor->getPreferencesData().downloadSpeed());
  EXPECT_TRUE(FakeHost::Get().Sent().empty());
}

}  // namespace
