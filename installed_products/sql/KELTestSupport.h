// Test support for the installed-products library: a logger that records
// its lines, a second raw connection to a database file, and a clock whose
// sleeps can act (for instance release a lock another connection holds).
#pragma once

#include <sqlite3.h>

#include <cstdarg>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "kelwrapper/YarrowLogger.h"
#include "testsupport/FakeClock.h"

namespace kel_testing {

// Keeps every line, formatted, with the name of the operation used.
class RecordingLogger : public YarrowLogger {
 public:
  struct Line {
    std::string level;  // "info", "warning", "error", "critical"
    std::string tag;
    std::string text;
  };

  void logInfo(const char* format, ...) override {
    va_list args;
    va_start(args, format);
    add("info", "", format, args);
    va_end(args);
  }
  void logWarning(const char* tag, const char* format, ...) override {
    va_list args;
    va_start(args, format);
    add("warning", tag, format, args);
    va_end(args);
  }
  void logError(const char* tag, const char* format, ...) override {
    va_list args;
    va_start(args, format);
    add("error", tag, format, args);
    va_end(args);
  }
  void logCritical(const char* tag, const char* format, ...) override {
    va_list args;
    va_start(args, format);
    add("critical", tag, format, args);
    va_end(args);
  }

  bool has(const std::string& level, const std::string& text) const {
    for (const Line& line : lines) {
      if (line.level == level && line.text == text) return true;
    }
    return false;
  }

  std::vector<Line> lines;

 private:
  void add(const char* level, const char* tag, const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(size > 0 ? size : 0, '\0');
    if (size > 0) std::vsnprintf(&text[0], text.size() + 1, format, args);
    lines.push_back({level, tag != nullptr ? tag : "(null)", text});
  }
};

// A connection of its own to a database file, for preparing fixtures and
// reading what the library wrote. Aborts the test on a failed statement.
class RawDb {
 public:
  explicit RawDb(const std::string& path, int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) {
    opened = sqlite3_open_v2(path.c_str(), &db, flags, nullptr) == SQLITE_OK;
  }
  ~RawDb() { sqlite3_close(db); }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  // Runs the statements; SQLite's result.
  int exec(const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }

  // Every value of every row, row after row, NULL as "<null>".
  std::vector<std::string> rows(const std::string& sql) {
    std::vector<std::string> out;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return {"<error>"};
    while (sqlite3_step(statement) == SQLITE_ROW) {
      for (int i = 0; i < sqlite3_column_count(statement); ++i) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
        out.push_back(text != nullptr ? std::string(text, sqlite3_column_bytes(statement, i)) : "<null>");
      }
    }
    sqlite3_finalize(statement);
    return out;
  }

  bool opened = false;
  sqlite3* db = nullptr;
};

// A fake clock that runs `onSleep` (with the number of sleeps so far) after
// each sleep.
class ActingClock : public platform::Clock {
 public:
  time_point now() override { return fake.now(); }
  void sleepFor(duration length) override {
    fake.sleepFor(length);
    if (onSleep) onSleep(fake.sleepCount());
  }
  bool waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& condition, time_point deadline,
                 const std::function<bool()>& ready) override {
    return fake.waitUntil(lock, condition, deadline, ready);
  }
  // The total length of the sleeps so far.
  duration slept() {
    duration total{};
    for (duration d : fake.sleeps()) total += d;
    return total;
  }

  tessaly::testing::FakeClock fake;
  std::function<void(size_t)> onSleep;
};

}  // namespace kel_testing
