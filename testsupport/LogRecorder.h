// Test support: records the lines that reach the library's logging routes,
// with their formats applied, for checking what an operation logged and
// through which route.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "utils/logging/Logging.h"

namespace logging_test {

struct LoggedLine {
  int level;
  std::string module;  // "" for a line handed to a logger object
  std::string component;
  std::string text;  // the log function's fourth argument; "" for a logger object
  std::string tag;
  std::string formatted;  // the format applied to its values
};

inline std::string Format(const char* format, va_list args) {
  char buffer[1024];
  std::vsnprintf(buffer, sizeof buffer, format, args);
  return buffer;
}

inline std::vector<std::string> Texts(const std::vector<LoggedLine>& lines) {
  std::vector<std::string> texts;
  for (const LoggedLine& line : lines) texts.push_back(line.formatted);
  return texts;
}

inline std::mutex& RecordedLinesMutex() {
  static std::mutex mutex;
  return mutex;
}

// The lines that reached RecordingLogFunction, oldest first. Any thread may
// log; read them once the logging threads are done.
inline std::vector<LoggedLine>& RecordedLines() {
  static std::vector<LoggedLine> lines;
  return lines;
}

// A log function of the host's shape that keeps every line in
// RecordedLines().
inline void RecordingLogFunction(int32_t level, const char* module, const char* component, const char* text,
                                 const char* tag, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string formatted = Format(format, args);
  va_end(args);
  std::lock_guard<std::mutex> guard(RecordedLinesMutex());
  RecordedLines().push_back({level, module, component, text, tag, formatted});
}

// Clears RecordedLines() and makes RecordingLogFunction the library's log
// function (and the only route). Undo with YarrowUtils::SetLogger(nullptr,
// nullptr).
inline void RecordThroughLogFunction() {
  RecordedLines().clear();
  YarrowUtils::SetLogger(reinterpret_cast<void*>(&RecordingLogFunction), nullptr);
}

// A logger object that keeps every line handed to it.
class RecordingLogger : public YarrowUtils::LoggerObject {
 public:
  void log(int32_t level, const char* tag, const char* component, const char* format, ...) override {
    va_list args;
    va_start(args, format);
    std::string formatted = Format(format, args);
    va_end(args);
    lines.push_back({level, "", component, "", tag, formatted});
  }

  std::vector<std::string> texts() const { return Texts(lines); }

  std::vector<LoggedLine> lines;
};

}  // namespace logging_test
