#include "store/sqlite/SqliteDBWrapper.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/clock.h"
#include "store/sqlite/SqliteResultTexts.h"

namespace {

constexpr int kBusyTimeoutMs = 2000;
// Built statements kept prepared; a connection rarely uses more than a few
// dozen distinct ones.
constexpr std::size_t kMaxCachedStatements = 64;
constexpr const char* kNotInitialized = "db is not initialized";

// A row array carries its entry count in a header before the first entry, so
// that `releaseRows` can free the texts that follow a NULL value.
struct RowArrayHeader {
  std::size_t count;
};
constexpr std::size_t kHeaderSize = alignof(std::max_align_t) > sizeof(RowArrayHeader)
                                        ? alignof(std::max_align_t)
                                        : sizeof(RowArrayHeader);

// Allocates an array of `count` entries plus the closing null entry.
char** AllocateRows(std::size_t count) {
  void* block = std::malloc(kHeaderSize + (count + 1) * sizeof(char*));
  if (block == nullptr) {
    return nullptr;
  }
  static_cast<RowArrayHeader*>(block)->count = count;
  return reinterpret_cast<char**>(static_cast<unsigned char*>(block) + kHeaderSize);
}

char* CopyText(const unsigned char* text) {
  if (text == nullptr) {
    return nullptr;
  }
  const char* source = reinterpret_cast<const char*>(text);
  std::size_t size = std::strlen(source) + 1;
  char* copy = static_cast<char*>(std::malloc(size));
  if (copy != nullptr) {
    std::memcpy(copy, source, size);
  }
  return copy;
}

void FreeTexts(std::vector<char*>& texts) {
  for (char* text : texts) {
    std::free(text);
  }
  texts.clear();
}

// SQLite's own back-off schedule for a busy file, in milliseconds; the last
// delay repeats.
constexpr int kBusyDelaysMs[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
constexpr int kBusyDelayCount = static_cast<int>(sizeof kBusyDelaysMs / sizeof kBusyDelaysMs[0]);

// Busy handler of every connection: sleeps through the clock in force so
// that the whole wait of one statement stays within kBusyTimeoutMs. `count`
// is the number of earlier calls for the same lock attempt.
int SleepWhileBusy(void* /*unused*/, int count) {
  int slept = 0;
  for (int i = 0; i < count; ++i) {
    slept += kBusyDelaysMs[std::min(i, kBusyDelayCount - 1)];
    if (slept >= kBusyTimeoutMs) {
      return 0;
    }
  }
  int delay = std::min(kBusyDelaysMs[std::min(count, kBusyDelayCount - 1)], kBusyTimeoutMs - slept);
  platform::CurrentClock().sleepFor(std::chrono::milliseconds(delay));
  return 1;
}

bool IsImplicitWrite(const char* text) {
  return std::strncmp(text, "INSERT ", 7) == 0 || std::strncmp(text, "UPDATE ", 7) == 0 ||
         std::strncmp(text, "DELETE ", 7) == 0;
}

// "a = ? AND b = ?" for the keys of `conditions`; their values go to `values`.
std::string Conditions(const SqliteColumnMap& conditions, const std::string& op, SqliteValueList& values) {
  std::string text;
  for (const auto& [column, value] : conditions) {
    if (!text.empty()) {
      text += " AND ";
    }
    text += column + op + "?";
    values.push_back(value);
  }
  return text;
}

std::string Placeholders(std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    text += i == 0 ? "?" : ", ?";
  }
  return text;
}

}  // namespace

SqliteDBWrapper::SqliteDBWrapper() : mConnection(nullptr), mLastErrCode(SQLITE_OK) {}

SqliteDBWrapper::~SqliteDBWrapper() { dbClose(); }

int SqliteDBWrapper::init(const std::string& path) {
  // A connection still open (with its kept statements) is closed first, so
  // that no statement of the old file runs on the new connection.
  dbClose();
  sqlite3* connection = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  mOpenSystemErrno = 0;
  if (rc != SQLITE_OK) {
    mOpenSystemErrno = connection != nullptr ? sqlite3_system_errno(connection) : 0;
    mLastSqliteMessage = connection != nullptr ? sqlite3_errmsg(connection) : sqlite3_errstr(rc);
    mLastErrMsg = std::string("Error opening the database - ") +
                  (connection != nullptr ? sqlite3_errmsg(connection) : sqlite3_errstr(rc));
    sqlite3_close(connection);
    mConnection = nullptr;
    return rc;
  }
  mConnection = connection;
  int result = SQLITE_OK;
  rc = sqlite3_busy_handler(mConnection, &SleepWhileBusy, nullptr);
  if (rc != SQLITE_OK) {
    mLastErrMsg = std::string("Error setting busy timeout:") + sqlite3_errmsg(mConnection);
    result = rc;
  }
  setErrorCodeString();
  return result;
}

bool SqliteDBWrapper::dbClose() {
  for (auto& entry : mStatementCache) {
    sqlite3_finalize(entry.second);
  }
  mStatementCache.clear();
  if (mConnection == nullptr) {
    return true;
  }
  // The kept statements are gone and every other one is finalized before
  // its operation ends, so the connection closes at once.
  int rc = sqlite3_close_v2(mConnection);
  mConnection = nullptr;
  return rc == SQLITE_OK;
}

void SqliteDBWrapper::setLastCode(int code) {
  mLastErrCode = code;
  setErrorMsgString(mLastErrMsg);
  mLastSqliteMessage = code > 0 && mConnection != nullptr ? sqlite3_errmsg(mConnection) : "";
}

int SqliteDBWrapper::prepareText(sqlite3_stmt** statement, const char* text, bool reuse) {
  *statement = nullptr;
  if (mConnection == nullptr) {
    mLastErrMsg = kNotInitialized;
    return SQLITE_ERROR;
  }
  if (sqlite3_get_autocommit(mConnection) != 0 && IsImplicitWrite(text)) {
    queryNoReturnVarArgs("BEGIN");
  }
  if (reuse) {
    auto cached = mStatementCache.find(text);
    if (cached != mStatementCache.end()) {
      *statement = cached->second;
      mStatementCache.erase(cached);
      setLastCode(SQLITE_OK);
      return SQLITE_OK;
    }
  }
  int rc =
      sqlite3_prepare_v3(mConnection, text, -1, reuse ? SQLITE_PREPARE_PERSISTENT : 0, statement, nullptr);
  setLastCode(rc);
  return rc;
}

int SqliteDBWrapper::releaseStatement(sqlite3_stmt* statement, const std::string* reuseKey) {
  if (reuseKey == nullptr || statement == nullptr || mStatementCache.size() >= kMaxCachedStatements) {
    return sqlite3_finalize(statement);
  }
  // Like finalize, reset repeats the code of a failed step; a reset
  // statement holds no lock on the file.
  int rc = sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (!mStatementCache.emplace(*reuseKey, statement).second) {
    sqlite3_finalize(statement);
  }
  return rc;
}

int SqliteDBWrapper::prepare(sqlite3_stmt** statement, const char* format, va_list args) {
  *statement = nullptr;
  char* text = sqlite3_vmprintf(format, args);
  if (text == nullptr) {
    setLastCode(SQLITE_NOMEM);
    return SQLITE_NOMEM;
  }
  int rc = prepareText(statement, text, false);
  sqlite3_free(text);
  return rc;
}

int SqliteDBWrapper::runToEnd(sqlite3_stmt* statement, const std::string* reuseKey) {
  if (statement != nullptr) {
    while (sqlite3_step(statement) == SQLITE_ROW) {
    }
  }
  int rc = releaseStatement(statement, reuseKey);
  setLastCode(rc);
  return rc;
}

int SqliteDBWrapper::collectRows(sqlite3_stmt* statement, char*** rows, const std::string* reuseKey) {
  std::vector<char*> taken;
  int stepCode = SQLITE_DONE;
  bool outOfMemory = false;
  if (statement != nullptr) {
    while ((stepCode = sqlite3_step(statement)) == SQLITE_ROW) {
      int columns = sqlite3_column_count(statement);
      for (int i = 0; i < columns && !outOfMemory; ++i) {
        const unsigned char* text = sqlite3_column_text(statement, i);
        char* copy = CopyText(text);
        outOfMemory = text != nullptr && copy == nullptr;
        taken.push_back(copy);
      }
      if (outOfMemory) {
        break;
      }
    }
  }
  int result = -1;
  bool stoppedOnError = stepCode != SQLITE_DONE && stepCode != SQLITE_ROW;
  if (stoppedOnError || outOfMemory) {
    // A read cut short hands out nothing: its caller must not mistake a
    // busy or damaged file for a missing record.
    FreeTexts(taken);
    int rc = releaseStatement(statement, reuseKey);
    setLastCode(outOfMemory ? SQLITE_NOMEM : (rc != SQLITE_OK ? rc : stepCode));
    return mLastErrCode;
  }
  if (!taken.empty()) {
    char** array = AllocateRows(taken.size());
    if (array != nullptr) {
      std::copy(taken.begin(), taken.end(), array);
      array[taken.size()] = nullptr;
      taken.clear();
      *rows = array;
      result = 0;
    }
  }
  FreeTexts(taken);
  setLastCode(releaseStatement(statement, reuseKey));
  return result;
}

int SqliteDBWrapper::queryNoReturnFormatted(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int rc = queryNoReturnFixedArgs(format, args);
  va_end(args);
  return rc;
}

int SqliteDBWrapper::queryNoReturnFixedArgs(const char* format, va_list args) {
  sqlite3_stmt* statement = nullptr;
  int rc = prepare(&statement, format, args);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(statement);
    return rc;
  }
  return runToEnd(statement);
}

int SqliteDBWrapper::queryForListFormatted(char*** rows, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int rc = queryForListFixedArgs(rows, format, args);
  va_end(args);
  return rc;
}

int SqliteDBWrapper::queryForListFixedArgs(char*** rows, const char* format, va_list args) {
  if (rows == nullptr) {
    return -1;
  }
  *rows = nullptr;
  sqlite3_stmt* statement = nullptr;
  int rc = prepare(&statement, format, args);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(statement);
    return rc;
  }
  return collectRows(statement, rows);
}

int SqliteDBWrapper::queryForListFixedArgs(SqliteValueList& values, const char* format, va_list args) {
  char** rows = nullptr;
  int rc = queryForListFixedArgs(&rows, format, args);
  if (rc == 0) {
    for (char** entry = rows; *entry != nullptr; ++entry) {
      values.emplace_back(*entry);
    }
  }
  releaseRows(rows);
  return rc;
}

int SqliteDBWrapper::queryForSingleFormatted(char** value, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int rc = queryForSingleFixedArgs(value, format, args);
  va_end(args);
  return rc;
}

int SqliteDBWrapper::queryForSingleFixedArgs(char** value, const char* format, va_list args) {
  if (value == nullptr) {
    return -1;
  }
  // An empty text while the statement is prepared, so that a failed
  // preparation still hands back a text; null from the first step on.
  *value = CopyText(reinterpret_cast<const unsigned char*>(""));
  sqlite3_stmt* statement = nullptr;
  int rc = prepare(&statement, format, args);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(statement);
    return rc;
  }
  std::free(*value);
  *value = nullptr;
  if (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
    *value = CopyText(sqlite3_column_text(statement, 0));
  }
  rc = sqlite3_finalize(statement);
  setLastCode(rc);
  return rc;
}

int SqliteDBWrapper::commit() {
  if (mConnection == nullptr) {
    mLastErrMsg = kNotInitialized;
    return SQLITE_ERROR;
  }
  if (sqlite3_get_autocommit(mConnection) != 0) {
    return -1;
  }
  return queryNoReturnVarArgs("COMMIT");
}

int SqliteDBWrapper::rollback() {
  if (mConnection == nullptr) {
    mLastErrMsg = kNotInitialized;
    return SQLITE_ERROR;
  }
  if (sqlite3_get_autocommit(mConnection) != 0) {
    return -1;
  }
  return queryNoReturnVarArgs("ROLLBACK");
}

bool SqliteDBWrapper::inTransaction() const {
  return mConnection != nullptr && sqlite3_get_autocommit(mConnection) == 0;
}

int SqliteDBWrapper::queryWithValues(const std::string& text, const SqliteValueList& parameters,
                                     SqliteValueList& values) {
  sqlite3_stmt* statement = nullptr;
  int rc = prepareBound(&statement, text, parameters);
  if (rc != SQLITE_OK) {
    return rc;
  }
  char** rows = nullptr;
  rc = collectRows(statement, &rows, &text);
  if (rc == 0) {
    for (char** entry = rows; *entry != nullptr; ++entry) {
      values.emplace_back(*entry);
    }
  }
  releaseRows(rows);
  return rc;
}

int SqliteDBWrapper::executeWithValues(const std::string& text, const SqliteValueList& parameters) {
  sqlite3_stmt* statement = nullptr;
  int rc = prepareBound(&statement, text, parameters);
  if (rc != SQLITE_OK) {
    return rc;
  }
  return runToEnd(statement, &text);
}

int SqliteDBWrapper::prepareBound(sqlite3_stmt** statement, const std::string& text,
                                  const SqliteValueList& values) {
  int rc = prepareText(statement, text.c_str(), true);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
    return rc;
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    rc = sqlite3_bind_text(*statement, static_cast<int>(i + 1), values[i].data(),
                           static_cast<int>(values[i].size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) {
      releaseStatement(*statement, &text);
      *statement = nullptr;
      setLastCode(rc);
      return rc;
    }
  }
  return SQLITE_OK;
}

bool SqliteDBWrapper::runBuiltWrite(const std::string& text, const SqliteValueList& values) {
  sqlite3_stmt* statement = nullptr;
  if (prepareBound(&statement, text, values) != SQLITE_OK) {
    return false;
  }
  return runToEnd(statement, &text) == SQLITE_OK;
}

bool SqliteDBWrapper::prepareAndInsertQuery(const SqliteColumnMap& columns, const std::string& table,
                                            const std::string& prefix) {
  if (mConnection == nullptr) {
    mLastErrMsg = kNotInitialized;
    return false;
  }
  std::string names;
  SqliteValueList values;
  for (const auto& [column, value] : columns) {
    names += (names.empty() ? "`" : ", `") + column + "`";
    values.push_back(value);
  }
  return runBuiltWrite(prefix + table + " (" + names + ") VALUES (" + Placeholders(values.size()) + ")",
                       values);
}

bool SqliteDBWrapper::prepareAndInsertQuery(const SqliteValueList& values, const std::string& table,
                                            const std::string& prefix) {
  if (mConnection == nullptr) {
    mLastErrMsg = kNotInitialized;
    return false;
  }
  return runBuiltWrite(prefix + table + " VALUES (" + Placeholders(values.size()) + ")", values);
}

bool SqliteDBWrapper::insertOrReplaceQuery(const SqliteColumnMap& columns, const std::string& table) {
  return prepareAndInsertQuery(columns, table, "INSERT OR REPLACE INTO ");
}

bool SqliteDBWrapper::insertQuery(const SqliteColumnMap& columns, const std::string& table) {
  return prepareAndInsertQuery(columns, table, "INSERT INTO ");
}

bool SqliteDBWrapper::insertOrReplaceQuery(const SqliteValueList& values, const std::string& table) {
  return prepareAndInsertQuery(values, table, "INSERT OR REPLACE INTO ");
}

bool SqliteDBWrapper::insertQuery(const SqliteValueList& values, const std::string& table) {
  return prepareAndInsertQuery(values, table, "INSERT INTO ");
}

bool SqliteDBWrapper::getQueryResult(const std::string& columns, const SqliteColumnMap& conditions,
                                     const std::string& table, char**& rows, const std::string& op) {
  rows = nullptr;
  if (mConnection == nullptr) {
    mLastErrMsg = kNotInitialized;
    return false;
  }
  SqliteValueList values;
  std::string text = "SELECT " + columns + " FROM " + table;
  if (!conditions.empty()) {
    text += " WHERE " + Conditions(conditions, op, values);
  }
  sqlite3_stmt* statement = nullptr;
  int rc = prepareBound(&statement, text, values);
  if (rc != SQLITE_OK) {
    return false;
  }
  rc = collectRows(statement, &rows, &text);
  if (rc <= 0) {
    setLastCode(rc);
  }
  return rc == 0;
}

bool SqliteDBWrapper::getQueryResult(const std::string& columns, const SqliteColumnMap& conditions,
                                     const std::string& table, SqliteValueList& values,
                                     const std::string& op) {
  char** rows = nullptr;
  bool found = getQueryResult(columns, conditions, table, rows, op);
  if (found) {
    for (char** entry = rows; *entry != nullptr; ++entry) {
      values.emplace_back(*entry);
    }
  }
  releaseRows(rows);
  return found;
}

bool SqliteDBWrapper::deleteRecordquery(const SqliteColumnMap& conditions, const std::string& table,
                                        const std::string& op) {
  if (mConnection == nullptr) {
    mLastErrMsg = kNotInitialized;
    return false;
  }
  SqliteValueList values;
  // An empty map leaves "WHERE" without a test, which SQLite refuses: a
  // delete never removes every row by accident.
  return runBuiltWrite("DELETE FROM " + table + " WHERE " + Conditions(conditions, op, values), values);
}

bool SqliteDBWrapper::updateQueryWithEqualPredicate(const SqliteColumnMap& assignments,
                                                    const SqliteColumnMap& conditions,
                                                    const std::string& table, const std::string& op) {
  SqliteValueList values;
  std::string sets;
  for (const auto& [column, value] : assignments) {
    sets += (sets.empty() ? "" : ", ") + column + " = ?";
    values.push_back(value);
  }
  std::string tests = Conditions(conditions, op, values);
  return runBuiltWrite("UPDATE " + table + " SET " + sets + " WHERE " + tests, values);
}

std::string SqliteDBWrapper::getErrMsg() { return mLastErrMsg; }

int SqliteDBWrapper::getErrCode() { return mLastErrCode; }

std::string SqliteDBWrapper::getErrCodeString(int code) {
  if (code == sqlite_texts::kNoRowCode) {
    return sqlite_texts::kNoRowName;
  }
  auto it = mErrCodeNames.find(code);
  return it == mErrCodeNames.end() ? std::string() : it->second;
}

void SqliteDBWrapper::setErrorMsgString(std::string& message) {
  message = sqlite_texts::MessageForCode(mLastErrCode);
}

void SqliteDBWrapper::setErrorCodeString() { mErrCodeNames = sqlite_texts::CodeNames(); }

void SqliteDBWrapper::releaseRows(char** rows) {
  if (rows == nullptr) {
    return;
  }
  unsigned char* block = reinterpret_cast<unsigned char*>(rows) - kHeaderSize;
  std::size_t count = reinterpret_cast<RowArrayHeader*>(block)->count;
  for (std::size_t i = 0; i < count; ++i) {
    std::free(rows[i]);
  }
  std::free(block);
}
