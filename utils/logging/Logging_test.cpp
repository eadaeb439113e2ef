#include "logging/Logging.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Line {
  int level;
  std::string module, component, text, tag, formatted;
};
std::vector<Line> gLines;

void RecordingLogFunction(int32_t level, const char* module, const char* component, const char* text,
                          const char* tag, const char* format, ...) {
  char buffer[256];
  va_list args;
  va_start(args, format);
  vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  gLines.push_back({level, module, component, text, tag, buffer});
}

class RecordingLogger : public YarrowUtils::LoggerObject {
 public:
  void log(int32_t level, const char* tag, const char* component, const char* format, ...) override {
    char buffer[256];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    lines.push_back({level, "", component, "", tag, buffer});
  }
  std::vector<Line> lines;
};

class LoggingTest : public ::testing::Test {
 protected:
  void SetUp() override { gLines.clear(); }
  void TearDown() override { YarrowUtils::SetLogger(nullptr, nullptr); }
};

TEST_F(LoggingTest, NothingIsLoggedWithoutRoutes) {
  EXPECT_TRUE(YarrowUtils::SetLogger(nullptr, nullptr));
  YarrowUtils::Log(nullptr, 40, "FileUtils", "", "dropped %d", 1);
  EXPECT_TRUE(gLines.empty());
}

TEST_F(LoggingTest, LogFunctionGetsLibraryModuleAndEmptyText) {
  YarrowUtils::SetLogger(reinterpret_cast<void*>(&RecordingLogFunction), nullptr);
  YarrowUtils::Log(nullptr, 50, "StringUtils", "getHashValueInHex", "failed: %s", "x%sy");
  ASSERT_EQ(gLines.size(), 1u);
  EXPECT_EQ(gLines[0].level, 50);
  EXPECT_EQ(gLines[0].module, "YarrowUtils");
  EXPECT_EQ(gLines[0].component, "StringUtils");
  EXPECT_EQ(gLines[0].text, "");
  EXPECT_EQ(gLines[0].tag, "getHashValueInHex");
  EXPECT_EQ(gLines[0].formatted, "failed: x%sy");
}

TEST_F(LoggingTest, OwnLoggerWinsOverLogFunctionAndGlobalObjectIsLast) {
  RecordingLogger own, global;
  YarrowUtils::SetLogger(reinterpret_cast<void*>(&RecordingLogFunction), &global);
  YarrowUtils::Log(&own, 30, "OSUtils", "", "v=%d", 7);
  EXPECT_EQ(own.lines.size(), 1u);
  EXPECT_TRUE(gLines.empty());
  EXPECT_TRUE(global.lines.empty());

  YarrowUtils::SetLogger(nullptr, &global);
  YarrowUtils::Log(nullptr, 40, "OSUtils", "", "v=%d", 8);
  ASSERT_EQ(global.lines.size(), 1u);
  EXPECT_EQ(global.lines[0].formatted, "v=8");
  EXPECT_EQ(global.lines[0].component, "OSUtils");
}

}  // namespace
