// Test tooling of the store: a second raw SQLite connection for preparing a
// database file and looking at it from outside the code under test.
#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

namespace store_testing {

// A plain connection for preparing fixtures and checking results.
class RawDb {
 public:
  explicit RawDb(const std::string& path) { sqlite3_open(path.c_str(), &mDb); }
  ~RawDb() { sqlite3_close(mDb); }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  // Runs statements; true on success.
  bool exec(const std::string& sql) {
    return sqlite3_exec(mDb, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  }

  // Every value of every row, row-major; NULL as "<null>". Empty on error.
  std::vector<std::string> rows(const std::string& sql) {
    std::vector<std::string> out;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(mDb, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      return out;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
      for (int i = 0; i < sqlite3_column_count(statement); ++i) {
        const unsigned char* text = sqlite3_column_text(statement, i);
        out.push_back(text != nullptr ? reinterpret_cast<const char*>(text) : "<null>");
      }
    }
    sqlite3_finalize(statement);
    return out;
  }

  sqlite3* handle() { return mDb; }

 private:
  sqlite3* mDb = nullptr;
};

}  // namespace store_testing
