/*
 * Runs SQL on one SQLite connection, either as printf-style text compiled for a single use or as
 * text with ? marks whose compiled statement is kept for later calls. A call goes through
 * startStatement, which opens a transaction before a first write, then through preparing, binding
 * where there are marks, and a run step such as runToEnd or collectRows that releases the
 * statement and records the outcome for getErrCode and getErrMsg. Inserts, updates and deletes
 * last only once commit succeeds. The statement cache, the text buffer and the last result are
 * shared without a lock, so calls must not overlap.
 */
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

// Upper limit for the sleeps of one lock attempt added together, not for a single sleep.
constexpr int kBusyTimeoutMs = 2000;
// Built statements kept prepared; a connection rarely uses more than a few
// dozen distinct ones.
constexpr std::size_t kMaxCachedStatements = 64;
constexpr const char* kNotInitialized = "db is not initialized";
// What commit and rollback return when no transaction is open, and the list
// and single-value queries when given no place for their result.
constexpr int kNothingToDo = -1;

// A row array carries its entry count in a header before the first entry, so
// that `releaseRows` can free the texts that follow a NULL value.
struct RowArrayHeader {
  // Counts the texts and null values but not the closing null entry.
  std::size_t count;
};
// The larger of the two sizes keeps the entries behind the header aligned. With an alignment of 16
// and an 8-byte count, the entries start at byte 16.
constexpr std::size_t kHeaderSize = alignof(std::max_align_t) > sizeof(RowArrayHeader)
                                        ? alignof(std::max_align_t)
                                        : sizeof(RowArrayHeader);

// Allocates an array of `count` entries plus the closing null entry.
char** AllocateRows(std::size_t count) {
  // With 8-byte pointers and a 16-byte header, three entries take 16 + 4 * 8 = 48 bytes. The
  // caller gets a pointer past the header, so only releaseRows can free the block.
  void* block = std::malloc(kHeaderSize + (count + 1) * sizeof(char*));
  if (block == nullptr) {
    return nullptr;
  }
  static_cast<RowArrayHeader*>(block)->count = count;
  return reinterpret_cast<char**>(static_cast<unsigned char*>(block) + kHeaderSize);
}

// SQLite's column text is gone after the next step or reset, hence the copy. Null comes back both
// for a NULL value and for failed memory; a caller that must tell them apart compares with `text`.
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
  // SQLite passes only the number of earlier calls, so the time already slept is added up again
  // from the schedule. The twelve listed delays make 328 ms and sixteen more of 100 ms make 1928.
  int slept = 0;
  for (int i = 0; i < count; ++i) {
    slept += kBusyDelaysMs[std::min(i, kBusyDelayCount - 1)];
    if (slept >= kBusyTimeoutMs) {
      return 0;
    }
  }
  // Cuts the last sleep to what is left: after 1928 ms it lasts 72 ms and not 100. At the next
  // call the sum passes the limit and 0 tells SQLite to give up with a busy error.
  int delay = std::min(kBusyDelaysMs[std::min(count, kBusyDelayCount - 1)], kBusyTimeoutMs - slept);
  platform::CurrentClock().sleepFor(std::chrono::milliseconds(delay));
  return 1;
}

// Matches upper-case text with no leading space. "INSERT OR REPLACE INTO" is covered by its first
// word, while CREATE or a lower-case "insert" starts no transaction.
bool IsImplicitWrite(const char* text) {
  return std::strncmp(text, "INSERT ", 7) == 0 || std::strncmp(text, "UPDATE ", 7) == 0 ||
         std::strncmp(text, "DELETE ", 7) == 0;
}

// Appends "a = ? AND b = ?" for the keys of `conditions` to `text`.
void AppendConditions(std::string& text, const SqliteColumnMap& conditions, const std::string& op) {
  // The map is walked in the same order here and in bindAll, which is what pairs each ? with its
  // value. Only values are bound; names and `op` become part of the text.
  bool first = true;
  for (const auto& entry : conditions) {
    text += first ? "" : " AND ";
    first = false;
    text += entry.first;
    text += op;
    text += '?';
  }
}

void AppendPlaceholders(std::string& text, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    text += i == 0 ? "?" : ", ?";
  }
}

// The value of a list entry, or of a map entry.
const std::string& ValueOf(const std::string& value) { return value; }
// Lets one bindAll loop serve lists and maps. The keys of a map are not bound, as they already
// stand in the text as column names.
const std::string& ValueOf(const SqliteColumnMap::value_type& entry) { return entry.second; }

}  // namespace

SqliteDBWrapper::SqliteDBWrapper() = default;

// A transaction still open at this point is rolled back by SQLite, so uncommitted writes are lost.
SqliteDBWrapper::~SqliteDBWrapper() { dbClose(); }

int SqliteDBWrapper::init(const std::string& path) {
  // A connection still open (with its kept statements) is closed first, so
  // that no statement of the old file runs on the new connection.
  dbClose();
  sqlite3* connection = nullptr;
  // A missing file is created, but a missing folder makes the opening fail.
  int rc = sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  mOpenSystemErrno = 0;
  if (rc != SQLITE_OK) {
    // SQLite usually hands back a connection even when opening fails. The error number and text
    // must be read from it before it is closed; it is null only when there was no memory for it.
    mOpenSystemErrno = connection != nullptr ? sqlite3_system_errno(connection) : 0;
    std::string reason = connection != nullptr ? sqlite3_errmsg(connection) : sqlite3_errstr(rc);
    mLastErrMsg = "Error opening the database - " + reason;
    // The code of a failed opening is returned, not stored; its text is.
    mLast = SqliteResult(mLast.code(), reason);
    sqlite3_close(connection);
    mConnection = nullptr;
    return rc;
  }
  mConnection = connection;
  int result = SQLITE_OK;
  rc = sqlite3_busy_handler(mConnection, &SleepWhileBusy, nullptr);
  if (rc != SQLITE_OK) {
    mLastErrMsg = std::string("Error setting busy timeout:") + sqlite3_errmsg(mConnection);
    // A refused handler does not close the connection: the code is returned while statements can
    // still run, without waiting for a busy file.
    result = rc;
  }
  setErrorCodeString();
  return result;
}

bool SqliteDBWrapper::dbClose() {
  // The kept statements must be finalized first, since sqlite3_close_v2 would otherwise leave the
  // connection lingering until the last of them is gone.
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

SqliteResult SqliteDBWrapper::resultOf(int code) const {
  // sqlite3_errmsg describes the latest call on the connection, so this must run straight after
  // the call that failed. Codes of zero and below get no text.
  if (code > 0 && mConnection != nullptr) {
    return SqliteResult(code, sqlite3_errmsg(mConnection));
  }
  return SqliteResult(code, std::string());
}

void SqliteDBWrapper::record(const SqliteResult& result) {
  // A success after a success changes nothing; the everyday path skips the
  // text assignments.
  if (result.ok() && mLast.ok() && mLast.text().empty() && mLastErrMsg.empty()) {
    return;
  }
  // Two texts exist from here on: mLast keeps SQLite's own wording, and mLastErrMsg gets the fixed
  // message for the code.
  mLast = result;
  setErrorMsgString(mLastErrMsg);
}

SqliteResult SqliteDBWrapper::notOpen() {
  // Only the message is set. mLast stays as it was, so getErrCode still answers with the last
  // recorded operation.
  mLastErrMsg = kNotInitialized;
  return SqliteResult(SQLITE_ERROR, kNotInitialized);
}

SqliteResult SqliteDBWrapper::startStatement(const char* text) {
  if (mConnection == nullptr) {
    return notOpen();
  }
  // Autocommit being on means no transaction is open, so the first write starts one and later
  // writes join it. It stays open until commit or rollback, even if the write itself then fails.
  // "BEGIN" is not matched by IsImplicitWrite, so it starts nothing further.
  if (sqlite3_get_autocommit(mConnection) != 0 && IsImplicitWrite(text)) {
    queryNoReturnVarArgs("BEGIN");
  }
  return SqliteResult();
}

SqliteResult SqliteDBWrapper::prepareOnce(Running& running, const char* text) {
  SqliteResult result = startStatement(text);
  if (!result.ok()) {
    return result;
  }
  // -1 reads up to the terminator, and the null last argument drops whatever follows the first
  // statement in the text. Success is not recorded yet; the run step does that.
  result = resultOf(sqlite3_prepare_v2(mConnection, text, -1, &running.statement, nullptr));
  if (!result.ok()) {
    record(result);
  }
  return result;
}

SqliteResult SqliteDBWrapper::prepareFormatted(Running& running, const char* format, va_list args) {
  // Handles SQLite's own '%q' besides the usual formats: it's becomes it''s, ready to stand
  // between single quotes.
  char* text = sqlite3_vmprintf(format, args);
  if (text == nullptr) {
    SqliteResult result(SQLITE_NOMEM, sqlite3_errstr(SQLITE_NOMEM));
    record(result);
    return result;
  }
  SqliteResult result = prepareOnce(running, text);
  // May be freed at once, because a prepared statement keeps its own copy of the text.
  sqlite3_free(text);
  return result;
}

SqliteResult SqliteDBWrapper::prepareKept(Running& running, const std::string& text) {
  SqliteResult result = startStatement(text.c_str());
  if (!result.ok()) {
    return result;
  }
  // The exact text is the key, so a differing space makes a new entry. A statement found here was
  // reset and unbound by release after its last use.
  auto cached = mStatementCache.find(text);
  if (cached != mStatementCache.end()) {
    running = {cached->second, true};
    return result;
  }
  // Counting the terminator in the length spares SQLite a copy of the text; the persistent flag
  // tells it that the statement will live long.
  result = resultOf(sqlite3_prepare_v3(mConnection, text.c_str(), static_cast<int>(text.size()) + 1,
                                       SQLITE_PREPARE_PERSISTENT, &running.statement, nullptr));
  if (!result.ok()) {
    record(result);
    return result;
  }
  // Once 64 texts are kept, nothing is evicted: further ones are prepared for each call and
  // finalized by release, because `kept` stays false. A text without any statement gives null and
  // is not stored.
  if (running.statement != nullptr && mStatementCache.size() < kMaxCachedStatements) {
    mStatementCache.emplace(text, running.statement);
    running.kept = true;
  }
  return result;
}

template <typename Values>
SqliteResult SqliteDBWrapper::bindAll(Running& running, const Values& values, int& place) {
  for (const auto& entry : values) {
    const std::string& value = ValueOf(entry);
    // No copy: the values outlive the run, and release unbinds them.
    int rc = sqlite3_bind_text(running.statement, place++, value.data(), static_cast<int>(value.size()),
                               SQLITE_STATIC);
    if (rc != SQLITE_OK) {
      // The error text is taken before release, whose own calls on the connection could replace
      // it.
      SqliteResult result = resultOf(rc);
      release(running);
      record(result);
      return result;
    }
  }
  return SqliteResult();
}

template <typename... Lists>
SqliteResult SqliteDBWrapper::prepareBound(Running& running, const std::string& text, const Lists&... lists) {
  SqliteResult result = prepareKept(running, text);
  // SQLite counts marks from 1. The fold below binds the lists in argument order and skips the
  // remaining ones after a failure: two assignments and one condition take places 1, 2 and 3.
  int place = 1;
  ((result = result.ok() ? bindAll(running, lists, place) : result), ...);
  return result;
}

template <typename... Lists>
SqliteResult SqliteDBWrapper::runBuiltWrite(const std::string& text, const Lists&... lists) {
  Running running;
  SqliteResult result = prepareBound(running, text, lists...);
  if (result.ok()) {
    // After a failed preparation there is nothing to run or release, and the failure has already
    // been recorded or noted by notOpen.
    result = runToEnd(running);
  }
  return result;
}

std::string& SqliteDBWrapper::builtText(std::size_t expectedSize) {
  // One buffer serves all built statements, so its capacity is reused. The returned reference is
  // good for one text at a time: the next call empties it. `expectedSize` is only an estimate, and
  // longer text still fits.
  mBuiltText.clear();
  mBuiltText.reserve(expectedSize);
  return mBuiltText;
}

int SqliteDBWrapper::release(Running& running) {
  sqlite3_stmt* statement = running.statement;
  bool kept = running.kept;
  // Cleared before the statement is dealt with, so a second release of the same object does
  // nothing.
  running = Running();
  if (statement == nullptr) {
    return SQLITE_OK;
  }
  if (!kept) {
    return sqlite3_finalize(statement);
  }
  // Like finalize, reset repeats the code of a failed step; a reset
  // statement holds no lock on the file.
  int rc = sqlite3_reset(statement);
  // The bindings point straight into the caller's texts, which may be gone by the next run, so a
  // kept statement must not hold on to them.
  sqlite3_clear_bindings(statement);
  return rc;
}

int SqliteDBWrapper::prepare(sqlite3_stmt** statement, const char* format, va_list args) {
  Running running;
  SqliteResult result = prepareFormatted(running, format, args);
  if (result.ok()) {
    // No run step follows here, so success is recorded at once. The statement is not in the cache
    // and belongs to the caller, which has to finalize it.
    record(result);
  }
  *statement = running.statement;
  return result.code();
}

SqliteResult SqliteDBWrapper::runToEnd(Running& running) {
  if (running.statement != nullptr) {
    // Rows are stepped over and dropped. An error ends the loop just as the normal end does, and
    // release then reports which of the two it was.
    while (sqlite3_step(running.statement) == SQLITE_ROW) {
    }
  }
  SqliteResult result = resultOf(release(running));
  record(result);
  return result;
}

SqliteResult SqliteDBWrapper::collectRows(Running& running, char*** rows) {
  // Entries lie flat, row after row: two rows of two columns give four entries. A NULL value takes
  // a null entry of its own.
  std::vector<char*> taken;
  int stepCode = SQLITE_DONE;
  bool outOfMemory = false;
  if (running.statement != nullptr) {
    while ((stepCode = sqlite3_step(running.statement)) == SQLITE_ROW) {
      int columns = sqlite3_column_count(running.statement);
      for (int i = 0; i < columns && !outOfMemory; ++i) {
        const unsigned char* text = sqlite3_column_text(running.statement, i);
        char* copy = CopyText(text);
        // A null copy of a text that was not null can only mean failed memory.
        outOfMemory = text != nullptr && copy == nullptr;
        taken.push_back(copy);
      }
      if (outOfMemory) {
        break;
      }
    }
  }
  // The code starts as SQLITE_DONE, so a text without a statement counts as a read without rows.
  // SQLITE_ROW is left over only when the loop was broken off for lack of memory.
  bool stoppedOnError = stepCode != SQLITE_DONE && stepCode != SQLITE_ROW;
  if (stoppedOnError || outOfMemory) {
    // A read cut short hands out nothing: its caller must not mistake a
    // busy or damaged file for a missing record.
    FreeTexts(taken);
    SqliteResult result = resultOf(release(running));
    if (outOfMemory) {
      result = SqliteResult(SQLITE_NOMEM, sqlite3_errstr(SQLITE_NOMEM));
    } else if (result.ok()) {
      result = resultOf(stepCode);
    }
    record(result);
    return result;
  }
  SqliteResult found = SqliteResult::NoRow();
  if (!taken.empty()) {
    char** array = AllocateRows(taken.size());
    if (array != nullptr) {
      std::copy(taken.begin(), taken.end(), array);
      array[taken.size()] = nullptr;
      // The texts now belong to the array; without this, FreeTexts below would free what is being
      // handed out.
      taken.clear();
      *rows = array;
      found = SqliteResult();
    }
  }
  FreeTexts(taken);
  // Records how the statement ended, which is success even when no row came. The caller learns of
  // the missing row from `found`, whose code is -1.
  record(resultOf(release(running)));
  return found;
}

SqliteResult SqliteDBWrapper::collectValues(Running& running, SqliteValueList& values) {
  // Remembers how much the caller's list held, so that a failed read can take back exactly its own
  // additions. With one earlier value and two read before an error, the size returns from 3 to 1.
  const std::size_t before = values.size();
  bool taken = false;
  bool atNull = false;
  int stepCode = SQLITE_DONE;
  if (running.statement != nullptr) {
    while ((stepCode = sqlite3_step(running.statement)) == SQLITE_ROW) {
      int columns = sqlite3_column_count(running.statement);
      // Set by the row, not by its values: a row holding only NULL counts as found although
      // nothing is added. From the row "a", NULL, "b" only "a" is added.
      taken = taken || columns > 0;
      // The list ends at the first NULL; the rows after it are still
      // stepped, so that an error among them fails the read.
      for (int i = 0; i < columns && !atNull; ++i) {
        const unsigned char* text = sqlite3_column_text(running.statement, i);
        if (text == nullptr) {
          atNull = true;
        } else {
          values.emplace_back(reinterpret_cast<const char*>(text));
        }
      }
    }
  }
  SqliteResult result = resultOf(release(running));
  if (stepCode != SQLITE_DONE && stepCode != SQLITE_ROW) {
    values.resize(before);
    // The step code is used only if release reported success, so that a failed read can never be
    // passed on as a good one.
    if (result.ok()) {
      result = resultOf(stepCode);
    }
    record(result);
    return result;
  }
  record(result);
  return taken ? SqliteResult() : SqliteResult::NoRow();
}

int SqliteDBWrapper::queryNoReturnFormatted(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int rc = queryNoReturnFixedArgs(format, args);
  va_end(args);
  return rc;
}

int SqliteDBWrapper::queryNoReturnFixedArgs(const char* format, va_list args) {
  Running running;
  SqliteResult result = prepareFormatted(running, format, args);
  if (result.ok()) {
    // The run step records its result; a failed preparation keeps its own code and skips the run.
    result = runToEnd(running);
  }
  return result.code();
}

int SqliteDBWrapper::queryForListFormatted(char*** rows, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int rc = queryForListFixedArgs(rows, format, args);
  va_end(args);
  return rc;
}

int SqliteDBWrapper::queryForListFormatted(SqliteValueList& values, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int rc = queryForListFixedArgs(values, format, args);
  va_end(args);
  return rc;
}

int SqliteDBWrapper::queryForListFixedArgs(char*** rows, const char* format, va_list args) {
  // Without a place for the result the statement is not even prepared, and the stored error state
  // stays unchanged.
  if (rows == nullptr) {
    return kNothingToDo;
  }
  *rows = nullptr;
  Running running;
  SqliteResult result = prepareFormatted(running, format, args);
  if (result.ok()) {
    result = collectRows(running, rows);
  }
  return result.code();
}

int SqliteDBWrapper::queryForListFixedArgs(SqliteValueList& values, const char* format, va_list args) {
  Running running;
  SqliteResult result = prepareFormatted(running, format, args);
  if (result.ok()) {
    // Returns 0 when a row was read, -1 when there was none, and a positive SQLite code on an
    // error.
    result = collectValues(running, values);
  }
  return result.code();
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
    return kNothingToDo;
  }
  // An empty text while the statement is prepared, so that a failed
  // preparation still hands back a text; null from the first step on.
  *value = CopyText(reinterpret_cast<const unsigned char*>(""));
  Running running;
  SqliteResult result = prepareFormatted(running, format, args);
  if (!result.ok()) {
    return result.code();
  }
  // The placeholder is an allocation too and must be freed before the pointer is replaced.
  std::free(*value);
  *value = nullptr;
  // Only the first column of the first row is used. No row and a NULL value both leave null with
  // code 0, while an error such as a busy file leaves null with its own code.
  if (running.statement != nullptr && sqlite3_step(running.statement) == SQLITE_ROW) {
    *value = CopyText(sqlite3_column_text(running.statement, 0));
  }
  result = resultOf(release(running));
  record(result);
  return result.code();
}

int SqliteDBWrapper::commit() {
  if (mConnection == nullptr) {
    return notOpen().code();
  }
  // Calling commit after reads alone is normal: with no transaction open it returns -1 and changes
  // nothing.
  if (sqlite3_get_autocommit(mConnection) != 0) {
    return kNothingToDo;
  }
  // When SQLite answers that the file is busy, the transaction stays open and commit can be called
  // again.
  return queryNoReturnVarArgs("COMMIT");
}

int SqliteDBWrapper::rollback() {
  if (mConnection == nullptr) {
    return notOpen().code();
  }
  // SQLite ends a transaction by itself after some errors, such as a full disk, and this then
  // returns -1.
  if (sqlite3_get_autocommit(mConnection) != 0) {
    return kNothingToDo;
  }
  return queryNoReturnVarArgs("ROLLBACK");
}

bool SqliteDBWrapper::inTransaction() const {
  return mConnection != nullptr && sqlite3_get_autocommit(mConnection) == 0;
}

int SqliteDBWrapper::queryWithValues(const std::string& text, const SqliteValueList& parameters,
                                     SqliteValueList& values) {
  Running running;
  // The text goes into the statement cache, so it should be constant, with changing values passed
  // in `parameters`; writing them into the text would use up a new cache place each time.
  SqliteResult result = prepareBound(running, text, parameters);
  if (result.ok()) {
    result = collectValues(running, values);
  }
  return result.code();
}

int SqliteDBWrapper::executeWithValues(const std::string& text, const SqliteValueList& parameters) {
  // An INSERT, UPDATE or DELETE given here joins or opens the transaction, so it needs a commit as
  // well.
  return runBuiltWrite(text, parameters).code();
}

bool SqliteDBWrapper::prepareAndInsertQuery(const SqliteColumnMap& columns, const std::string& table,
                                            const std::string& prefix) {
  if (mConnection == nullptr) {
    notOpen();
    return false;
  }
  // The numbers are only a guess at the length that saves regrowing. For columns k and v of table
  // t the finished text is "INSERT INTO t (`k`, `v`) VALUES (?, ?)".
  std::string& text = builtText(prefix.size() + table.size() + columns.size() * 20 + 16);
  text += prefix;
  text += table;
  text += " (";
  bool first = true;
  for (const auto& entry : columns) {
    // The back-quotes let a column carry a name that is also an SQL keyword; the table name is put
    // in without them.
    text += first ? "`" : ", `";
    first = false;
    text += entry.first;
    text += '`';
  }
  text += ") VALUES (";
  AppendPlaceholders(text, columns.size());
  text += ')';
  return runBuiltWrite(text, columns).ok();
}

bool SqliteDBWrapper::prepareAndInsertQuery(const SqliteValueList& values, const std::string& table,
                                            const std::string& prefix) {
  if (mConnection == nullptr) {
    notOpen();
    return false;
  }
  std::string& text = builtText(prefix.size() + table.size() + values.size() * 3 + 16);
  text += prefix;
  text += table;
  text += " VALUES (";
  // No columns are named, so the values must follow the table's column order and match their
  // number. Three values give "VALUES (?, ?, ?)".
  AppendPlaceholders(text, values.size());
  text += ')';
  return runBuiltWrite(text, values).ok();
}

bool SqliteDBWrapper::insertOrReplaceQuery(const SqliteColumnMap& columns, const std::string& table) {
  // On a clash with a primary or unique key the old row is removed as a whole, so columns missing
  // from the map fall back to their defaults.
  return prepareAndInsertQuery(columns, table, "INSERT OR REPLACE INTO ");
}

bool SqliteDBWrapper::insertQuery(const SqliteColumnMap& columns, const std::string& table) {
  // Here a clash with an existing key makes the insert fail and leaves the old row as it is.
  return prepareAndInsertQuery(columns, table, "INSERT INTO ");
}

bool SqliteDBWrapper::insertOrReplaceQuery(const SqliteValueList& values, const std::string& table) {
  return prepareAndInsertQuery(values, table, "INSERT OR REPLACE INTO ");
}

bool SqliteDBWrapper::insertQuery(const SqliteValueList& values, const std::string& table) {
  return prepareAndInsertQuery(values, table, "INSERT INTO ");
}

template <typename Collect>
bool SqliteDBWrapper::select(const std::string& columns, const SqliteColumnMap& conditions,
                             const std::string& table, const std::string& op, Collect collect) {
  if (mConnection == nullptr) {
    notOpen();
    return false;
  }
  std::string& text = builtText(32 + columns.size() + table.size() + conditions.size() * 24);
  text += "SELECT ";
  text += columns;
  text += " FROM ";
  text += table;
  // Without conditions the WHERE part is left out and the whole table is read, unlike in the
  // delete and update texts.
  if (!conditions.empty()) {
    text += " WHERE ";
    AppendConditions(text, conditions, op);
  }
  Running running;
  // `conditions` is used twice, for the text above and for the values here, and must not change in
  // between.
  SqliteResult result = prepareBound(running, text, conditions);
  if (!result.ok()) {
    return false;
  }
  result = collect(running);
  // The collector stored the code of the finished statement; a select
  // without rows is stored as such: its code is -1.
  if (result.noRow()) {
    record(result);
  }
  return result.ok();
}

bool SqliteDBWrapper::getQueryResult(const std::string& columns, const SqliteColumnMap& conditions,
                                     const std::string& table, char**& rows, const std::string& op) {
  // Cleared first, so that the caller holds null after a missing connection, a failure or an empty
  // result. An array handed out goes back through releaseRows.
  rows = nullptr;
  return select(columns, conditions, table, op,
                [&](Running& running) { return collectRows(running, &rows); });
}

bool SqliteDBWrapper::getQueryResult(const std::string& columns, const SqliteColumnMap& conditions,
                                     const std::string& table, SqliteValueList& values,
                                     const std::string& op) {
  return select(columns, conditions, table, op,
                [&](Running& running) { return collectValues(running, values); });
}

bool SqliteDBWrapper::deleteRecordquery(const SqliteColumnMap& conditions, const std::string& table,
                                        const std::string& op) {
  if (mConnection == nullptr) {
    notOpen();
    return false;
  }
  // An empty map leaves "WHERE" without a test, which SQLite refuses: a
  // delete never removes every row by accident.
  std::string& text = builtText(20 + table.size() + conditions.size() * 24);
  text += "DELETE FROM ";
  text += table;
  text += " WHERE ";
  // For the key k and " = " the text ends in "WHERE k = ?". Matching no row is still a success.
  AppendConditions(text, conditions, op);
  return runBuiltWrite(text, conditions).ok();
}

bool SqliteDBWrapper::updateQueryWithEqualPredicate(const SqliteColumnMap& assignments,
                                                    const SqliteColumnMap& conditions,
                                                    const std::string& table, const std::string& op) {
  // No check for an open connection is needed here: startStatement makes it before the text is
  // used.
  std::string& text = builtText(20 + table.size() + (assignments.size() + conditions.size()) * 24);
  text += "UPDATE ";
  text += table;
  text += " SET ";
  bool first = true;
  for (const auto& entry : assignments) {
    text += first ? "" : ", ";
    first = false;
    text += entry.first;
    text += " = ?";
  }
  text += " WHERE ";
  // Conditions come after the assignments in the text and in the call below. A column may appear
  // in both, as in "SET v = ? WHERE v = ?", because each place has its own value.
  AppendConditions(text, conditions, op);
  return runBuiltWrite(text, assignments, conditions).ok();
}

std::string SqliteDBWrapper::getErrMsg() { return mLastErrMsg; }

int SqliteDBWrapper::getErrCode() { return mLast.code(); }

std::string SqliteDBWrapper::getErrCodeString(int code) {
  // -1 is not an SQLite code, so its name is answered before the table is searched. A code missing
  // from the table gives an empty text.
  if (code == sqlite_texts::kNoRowCode) {
    return sqlite_texts::kNoRowName;
  }
  auto it = mErrCodeNames.find(code);
  return it == mErrCodeNames.end() ? std::string() : it->second;
}

void SqliteDBWrapper::setErrorMsgString(std::string& message) {
  // Derived from the stored code alone, so mLast must be assigned before this is called.
  message = sqlite_texts::MessageForCode(mLast.code());
}

void SqliteDBWrapper::setErrorCodeString() { mErrCodeNames = sqlite_texts::CodeNames(); }

void SqliteDBWrapper::releaseRows(char** rows) {
  if (rows == nullptr) {
    return;
  }
  // Steps back to the start of the block that AllocateRows obtained. A pointer from elsewhere, or
  // one moved forward while reading, would lead to the wrong place.
  unsigned char* block = reinterpret_cast<unsigned char*>(rows) - kHeaderSize;
  std::size_t count = reinterpret_cast<RowArrayHeader*>(block)->count;
  // Runs by the count and not up to the first null, since a NULL value may stand in the middle;
  // freeing such a null entry does nothing.
  for (std::size_t i = 0; i < count; ++i) {
    std::free(rows[i]);
  }
  std::free(block);
}
