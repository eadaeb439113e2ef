/*
 * Checks which route a log line takes and what the receiver gets. Routes and recorded lines
 * outlive a single test, so the fixture clears the lines before it and the routes after it.
 */
#include "utils/logging/Logging.h"

#include <gtest/gtest.h>

#include "testsupport/LogRecorder.h"

namespace {

using logging_test::RecordedLines;
using logging_test::RecordingLogger;

// SetLogger takes the callback as void* and casts it back to the function type.
void* RecordingFunction() { return reinterpret_cast<void*>(&logging_test::RecordingLogFunction); }

class LoggingTest : public ::testing::Test {
 protected:
  void SetUp() override { RecordedLines().clear(); }
  // A test may register a logger that lives on its own stack, so the route must not outlast it.
  void TearDown() override { YarrowUtils::SetLogger(nullptr, nullptr); }
};

TEST_F(LoggingTest, NothingIsLoggedWithoutRoutes) {
  EXPECT_TRUE(YarrowUtils::SetLogger(nullptr, nullptr));
  YarrowUtils::Log(nullptr, 40, "FileUtils", "", "dropped %d", 1);
  EXPECT_TRUE(RecordedLines().empty());
}

TEST_F(LoggingTest, LogFunctionGetsLibraryModuleAndEmptyText) {
  YarrowUtils::SetLogger(RecordingFunction(), nullptr);
  // The value itself holds a %s and must arrive unchanged, which shows that it is not read as a
  // format.
  YarrowUtils::Log(nullptr, 50, "StringUtils", "getHashValueInHex", "failed: %s", "x%sy");
  ASSERT_EQ(RecordedLines().size(), 1u);
  const logging_test::LoggedLine& line = RecordedLines()[0];
  EXPECT_EQ(line.level, 50);
  EXPECT_EQ(line.module, "YarrowUtils");
  EXPECT_EQ(line.component, "StringUtils");
  EXPECT_EQ(line.text, "");
  EXPECT_EQ(line.tag, "getHashValueInHex");
  EXPECT_EQ(line.formatted, "failed: x%sy");
}

TEST_F(LoggingTest, OwnLoggerWinsOverLogFunctionAndGlobalObjectIsLast) {
  RecordingLogger own, global;
  // All three routes are set here, so a line reaching more than one receiver would show up.
  YarrowUtils::SetLogger(RecordingFunction(), &global);
  YarrowUtils::Log(&own, 30, "OSUtils", "", "v=%d", 7);
  EXPECT_EQ(own.lines.size(), 1u);
  EXPECT_TRUE(RecordedLines().empty());
  EXPECT_TRUE(global.lines.empty());

  // With no function and no logger of its own, the line falls through to the global object.
  YarrowUtils::SetLogger(nullptr, &global);
  YarrowUtils::Log(nullptr, 40, "OSUtils", "", "v=%d", 8);
  ASSERT_EQ(global.lines.size(), 1u);
  EXPECT_EQ(global.lines[0].formatted, "v=8");
  EXPECT_EQ(global.lines[0].component, "OSUtils");
}

}  // namespace
