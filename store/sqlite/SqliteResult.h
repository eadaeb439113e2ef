// The outcome of one statement inside the SQLite statement wrapper.
#pragma once

#include <string>
#include <utility>

#include "store/sqlite/SqliteResultTexts.h"

// SQLite's result code of a statement (or sqlite_texts::kNoRowCode for a
// query that produced no row) together with SQLite's own text of a failure,
// so that a failure carries its reason up to the operation that reports it.
// The wrapper's public operations turn it into the int code or the bool they
// return, and keep the last one as the wrapper's last error.
class SqliteResult {
 public:
  // Success.
  SqliteResult() = default;
  SqliteResult(int code, std::string text) : mCode(code), mText(std::move(text)) {}
  static SqliteResult NoRow() { return SqliteResult(sqlite_texts::kNoRowCode, std::string()); }

  int code() const { return mCode; }
  // SQLite's message of a failure (sqlite3_errmsg, or the wrapper's own text
  // when no statement could run); empty for a success and for no row.
  const std::string& text() const { return mText; }
  bool ok() const { return mCode == 0; }
  bool noRow() const { return mCode == sqlite_texts::kNoRowCode; }

 private:
  int mCode = 0;
  std::string mText;
};
