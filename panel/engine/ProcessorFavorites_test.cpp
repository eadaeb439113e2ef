/*
 * Delivers favorite create and destroy answers by message name and checks through the fake host
 * that each is logged, answered "Success" and followed by no outgoing message, whatever the
 * payload holds.
 */
#include <gtest/gtest.h>

#include <string>

#include "applet/runtime/AppletLog.h"
#include "panel/core/ProcessorTestSupport.h"

namespace {

class FavoriteAnswersTest : public ProcessorTest {
 protected:
  void SetUp() override {
    ProcessorTest::SetUp();
    AppletLog::SetLogFunction(&FakeHost::Log);
  }
  void TearDown() override { AppletLog::SetLogFunction(nullptr); }
};

TEST_F(FavoriteAnswersTest, EveryAnswerIsLoggedAndAnsweredSuccess) {
  const struct {
    const char* name;
    const char* logged;
  } answers[] = {{"fsui.out.response.favorite.create", "CreateFavoriteResponseFromKestrun...."},
                 {"fsui.out.response.favorite.destroy", "DestroyFavoriteResponseFromKestrun...."}};
  for (const auto& answer : answers) {
    for (const std::string payload : {"<message><status>success</status></message>",
                                      "<message><status>failure</status></message>", "not xml", ""}) {
      // Drops what the previous payload recorded, so the checks below see this delivery alone.
      FakeHost::Get().Reset();
      EXPECT_EQ("Success", deliverMessage(answer.name, payload)) << answer.name << " " << payload;
      bool logged = false;
      for (const FakeHost::LogLine& line : FakeHost::Get().Logs()) {
        // An info line reaches the host as level 30 with its text already filled in, so an empty
        // payload must leave just the prefix.
        logged |= line.level == 30 && line.component == "OstrelUIKestrunMessageProcessor" &&
                  line.formatted == answer.logged + payload;
      }
      EXPECT_TRUE(logged) << answer.name << " " << payload;
      EXPECT_TRUE(FakeHost::Get().Sent().empty());
    }
  }
}

}  // namespace
