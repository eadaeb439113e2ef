// Test support: a logger object that keeps the formatted text of every line
// handed to it, for checking what an operation logged and where.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "logging/Logging.h"

namespace strings_test {

struct LoggedLine {
  int level;
  std::string component;
  std::string tag;
  std::string text;
};

class RecordingLogger : public YarrowUtils::LoggerObject {
 public:
  void log(int32_t level, const char* tag, const char* component, const char* format, ...) override {
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    lines.push_back({level, component, tag, buffer});
  }

  // The texts of the lines, in order.
  std::vector<std::string> texts() const {
    std::vector<std::string> result;
    for (const LoggedLine& line : lines) result.push_back(line.text);
    return result;
  }

  std::vector<LoggedLine> lines;
};

}  // namespace strings_test
