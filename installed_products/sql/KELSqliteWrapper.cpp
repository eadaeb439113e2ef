/*
 * Opens one SQLite database file, brings its schema up to date and runs statements on it. Table
 * operations turn column maps into a KELBoundStatement, whose ? marks and values stand in the same
 * order; executeBoundSQLQueryWithCallbackAndContext runs it through runOnce, which keeps prepared
 * statements and hands rows to a callback. Opening, beginning a transaction and single writes also
 * notice a file that another connection removed, and open the path again. Closing may remove a
 * file that this connection created and that holds only the schema. openDB needs a path from an
 * earlier initWithDBPath.
 */
#include "installed_products/sql/KELSqliteWrapper.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>

#include "installed_products/sql/KELLog.h"
#include "platform/clock.h"
#include "utils/files/FileUtils.h"
#include "utils/strings/StringUtils.h"

using YarrowUtils::FileUtils;

namespace {

// Each run can wait about one second in the busy handler, so a statement that stays busy may take
// around six seconds to fail.
constexpr int kMaximumRuns = 6;
constexpr int kMaximumCloseAttempts = 6;
constexpr auto kClosePause = std::chrono::milliseconds(500);
constexpr auto kBusyTimeout = std::chrono::milliseconds(1000);
// Reopens of a file found removed under an open connection.
constexpr int kMaximumReopens = 3;
// Statements kept prepared per connection; the cache starts again when full.
constexpr size_t kMaximumCachedStatements = 64;
// SQLite's own pauses between the checks of a busy file, in milliseconds.
constexpr int kBusyPauses[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};

// Appends the items joined by `joiner`, each made by `item`.
template <typename Range, typename Item>
void AppendJoined(std::string& out, const Range& range, const std::string& joiner, Item item) {
  // The item callback must append to the same string as out, since its return value is not used.
  // The joiner goes in before each element but the first, so an empty range leaves out unchanged.
  bool first = true;
  for (const auto& element : range) {
    if (!first) out += joiner;
    first = false;
    item(element);
  }
}

}  // namespace

KELBoundStatement& KELBoundStatement::append(const std::string& more) {
  text += more;
  return *this;
}

// Text and values grow together, so the nth ? still belongs to the nth value: "a == ?" with {1}
// and " AND b == ?" with {2} become "a == ? AND b == ?" with {1, 2}.
KELBoundStatement& KELBoundStatement::append(const KELBoundStatement& more) {
  text += more.text;
  values.insert(values.end(), more.values.begin(), more.values.end());
  return *this;
}

KELSqliteWrapper::~KELSqliteWrapper() { closeDB(); }

// ---- Connection -------------------------------------------------------------

bool KELSqliteWrapper::initWithDBPath(const char* path, KELDBOpenMode mode) {
  if (path == nullptr) {
    KEL_LOG_ERROR(logger, "KELSqlite::initWithDBPath NULL parameter");
    return false;
  }
  databaseFilePath = path;
  openMode = mode;
  for (int attempt = 0; attempt < kMaximumReopens; ++attempt) {
    bool moved = false;
    bool opened = openOnce(moved);
    if (!moved) return opened;
    // Another connection's close removed the file between this open and its
    // write lock: open the path again.
    KEL_LOG_WARNING(logger, "KELSqlite database file was removed while open, opening it again: %s",
                    databaseFilePath.c_str());
    closeDB();
  }
  // The closeDB above set lastSqliteError to its own result, so the reason for giving up after
  // three rounds is written here.
  lastSqliteError = SQLITE_READONLY_DBMOVED;
  return false;
}

bool KELSqliteWrapper::openOnce(bool& moved) {
  // Cleared first so that closeDB, after an open that fails part way, leaves the file alone, even
  // one this call created.
  openSucceeded = false;
  // A link at the path is refused: SQLite would follow it (creating a
  // missing target), and the removal at close would then remove the link.
  struct stat entry {};
  bool exists = lstat(databaseFilePath.c_str(), &entry) == 0;
  if (exists && S_ISLNK(entry.st_mode)) {
    lastSqliteError = SQLITE_CANTOPEN;
    KEL_LOG_ERROR(logger, "Error unable to open Sqlite Data base from the path: %s",
                  databaseFilePath.c_str());
    return false;
  }
  // closeDB removes a file only if this is true, so one that was there before the open is kept
  // whatever it holds.
  fileWasCreated = !exists;

  // SQLITE_OPEN_NOFOLLOW also refuses a link that appears after the lstat above. The read-only
  // flags leave out SQLITE_OPEN_CREATE, so a missing file fails with SQLITE_CANTOPEN and nothing
  // is created.
  int flags =
      SQLITE_OPEN_NOFOLLOW |
      (openMode == kKELDBOpenReadOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
  lastSqliteError = sqlite3_open_v2(databaseFilePath.c_str(), &databaseHandle, flags, nullptr);
  if (lastSqliteError != SQLITE_OK) {
    KEL_LOG_ERROR(logger, "Error unable to open Sqlite Data base from the path: %s",
                  databaseFilePath.c_str());
    // The failed open may still have left a handle; the open's code is what
    // the caller needs to see, not the close's.
    int openResult = lastSqliteError;
    closeDB();
    if (databaseHandle == nullptr) lastSqliteError = openResult;
    return false;
  }
  KEL_LOG_ERROR(logger, "Success sqlite3_open from the path: %s", databaseFilePath.c_str());
  sqlite3_busy_handler(databaseHandle, &KELSqliteWrapper::busyHandler, this);

  if (!bringSchemaUpToDate(moved)) {
    KEL_LOG_ERROR(logger, "Could not createOrUpdateKELDbSchema.");
    return false;
  }
  if (moved) return false;
  KEL_LOG_INFO(logger, "KEL Database is Up To Date");
  openSucceeded = true;
  return true;
}

bool KELSqliteWrapper::openDB(KELDBOpenMode mode) {
  if (isInitialized()) {
    KEL_LOG_WARNING(logger, "KELSqlite is already initialized, Could not reInitialize");
    return false;
  }
  if (databaseFilePath.empty()) {
    KEL_LOG_WARNING(
        logger,
        "KELSqlite is not even initialized once with initWithDBPath, DatabaseFilePath is empty, Could not "
        "reInitialize");
    return false;
  }
  // initWithDBPath assigns databaseFilePath from its argument, so it is given a copy rather than a
  // pointer into that same string.
  std::string path = databaseFilePath;
  return initWithDBPath(path.c_str(), mode);
}

// Succeeds at once when nothing is open, so it may be called repeatedly. The cached statements go
// first because sqlite3_close answers SQLITE_BUSY while a prepared statement of the connection
// remains. When the close fails the handle is kept, so that a later call can try again.
bool KELSqliteWrapper::closeDB() {
  if (databaseHandle == nullptr) return true;
  finalizeStatements();
  // All three must hold: this connection made the file, no endTransaction succeeded, and the open
  // went through. A file refused for its schema version therefore stays.
  if (fileWasCreated && !committed && openSucceeded) removeFileIfOnlySchema();
  platform::Clock& clock = platform::CurrentClock();
  int result = sqlite3_close(databaseHandle);
  // The first close came before the loop, so attempts 1 to 5 each sleep and close again, about 2.5
  // seconds of pauses at most.
  for (int attempt = 1; result == SQLITE_BUSY && attempt < kMaximumCloseAttempts; ++attempt) {
    clock.sleepFor(kClosePause);
    result = sqlite3_close(databaseHandle);
  }
  lastSqliteError = result;
  KEL_LOG_INFO(logger, "KELSqlite closeDB status %d", result);
  if (result != SQLITE_OK) {
    KEL_LOG_ERROR(logger, "Failed to close KELSqlite DB");
    return false;
  }
  databaseHandle = nullptr;
  return true;
}

void KELSqliteWrapper::removeFileIfOnlySchema() {
  // An open transaction of the caller's is rolled back by the close; its
  // file is kept.
  if (!sqlite3_get_autocommit(databaseHandle)) return;
  // Without waiting: a file another connection is using is kept.
  sqlite3_busy_handler(databaseHandle, nullptr, nullptr);
  if (sqlite3_exec(databaseHandle, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK) {
    // Under the exclusive lock no other connection can write; removing the
    // file before the lock is released leaves nothing for one to write into
    // unseen (a connection that still has it open reopens the path).
    if (!fileHasMoved() && holdsOnlySchema()) {
      // fileHasMoved has just said that the path still names the file under this lock. Without
      // that test the delete could take a newer file that another connection made at the same
      // path.
      if (FileUtils::DeleteFileAtPath(databaseFilePath)) {
        // closeDB can run again after a failed sqlite3_close; with the flag cleared it does not
        // try to remove a file at this path a second time.
        fileWasCreated = false;
      } else {
        KEL_LOG_ERROR(logger, "Failed to delete empty file Path '%s'", databaseFilePath.c_str());
      }
    }
    sqlite3_exec(databaseHandle, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  sqlite3_busy_handler(databaseHandle, &KELSqliteWrapper::busyHandler, this);
}

bool KELSqliteWrapper::holdsOnlySchema() {
  // Every object is one of the schema's tables or their key indexes, every
  // table but kel_meta is empty, and kel_meta holds the two version rows.
  static const char* const kCheck =
      "SELECT (SELECT count(*) FROM sqlite_master WHERE NOT ((type = 'table' AND name IN ("
      "'product_installation_info', 'package_installation_info', 'product_installation_meta_info', "
      "'package_installation_meta_info', 'product_reference_info', 'Package_reference_info', "
      "'user_action_info', 'kel_meta')) OR (type = 'index' AND name LIKE 'sqlite_autoindex_%'))) "
      "+ EXISTS (SELECT 1 FROM product_installation_info) + EXISTS (SELECT 1 FROM package_installation_info) "
      "+ EXISTS (SELECT 1 FROM product_installation_meta_info) "
      "+ EXISTS (SELECT 1 FROM package_installation_meta_info) "
      "+ EXISTS (SELECT 1 FROM product_reference_info) + EXISTS (SELECT 1 FROM Package_reference_info) "
      "+ EXISTS (SELECT 1 FROM user_action_info) "
      "+ (SELECT count(*) FROM kel_meta WHERE NOT ((Key = 'schema_version' AND Value = '2') OR "
      "(Key = 'schema_compatibility_version' AND Value = '1'))), "
      "(SELECT count(*) FROM kel_meta)";
  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(databaseHandle, kCheck, -1, &check, nullptr) != SQLITE_OK) return false;
  // The first column counts what does not belong: one product row makes it 1, and the file is
  // kept. The second must be 2, since a kel_meta without its version rows would add nothing to the
  // first. A missing table already fails the prepare, which also answers false.
  bool onlySchema = sqlite3_step(check) == SQLITE_ROW && sqlite3_column_int(check, 0) == 0 &&
                    sqlite3_column_int(check, 1) == 2;
  sqlite3_finalize(check);
  return onlySchema;
}

// A closed database, or a file layer that does not answer the question, counts as not moved, so
// callers carry on with the handle they have.
bool KELSqliteWrapper::fileHasMoved() {
  int moved = 0;
  return databaseHandle != nullptr &&
         sqlite3_file_control(databaseHandle, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK &&
         moved != 0;
}

bool KELSqliteWrapper::reopenMovedFile() {
  KEL_LOG_WARNING(logger, "KELSqlite database file was removed while open, opening it again: %s",
                  databaseFilePath.c_str());
  // The removed file held nothing but the schema (it was removed under an
  // exclusive lock by a connection that found it so): nothing is lost.
  if (!closeDB()) return false;
  std::string path = databaseFilePath;
  return initWithDBPath(path.c_str(), openMode);
}

void KELSqliteWrapper::finalizeStatements() {
  for (auto& cached : statementCache) sqlite3_finalize(cached.second);
  statementCache.clear();
}

// SQLite calls this while a lock is held elsewhere; count is the number of earlier calls for the
// same wait. Returning 1 lets SQLite try again, 0 ends in SQLITE_BUSY. If the sleeps are exact,
// the twelve listed pauses take 328 ms, six more of 100 ms reach 928 ms, the next is cut to 72 ms,
// and the call at 1000 ms returns 0.
int KELSqliteWrapper::busyHandler(void* self, int count) {
  auto* wrapper = static_cast<KELSqliteWrapper*>(self);
  platform::Clock& clock = platform::CurrentClock();
  auto now = clock.now();
  if (count == 0) wrapper->busyWaitStart = now;
  auto waited = now - wrapper->busyWaitStart;
  if (waited >= kBusyTimeout) return 0;
  constexpr int kLast = static_cast<int>(sizeof kBusyPauses / sizeof kBusyPauses[0]) - 1;
  auto pause = std::chrono::duration_cast<platform::Clock::duration>(
      std::chrono::milliseconds(kBusyPauses[std::min(count, kLast)]));
  clock.sleepFor(std::min(pause, kBusyTimeout - waited));
  return 1;
}

// ---- Execution ----------------------------------------------------------------

namespace {

// Binds the statement's parameters from `values`, from `bound` on, and steps
// it to its end, handing each row to the callback. SQLite's result.
int StepStatement(sqlite3_stmt* prepared, const std::vector<std::string>& values, size_t& bound,
                  KELSqlRowCallback callback, void* context) {
  // bound carries over from one statement of a text to the next. With values {a, b, c}, an INSERT
  // with two marks takes a and b, and a following DELETE with one mark takes c. Marks beyond the
  // values are left unbound, which SQLite reads as NULL.
  int parameters = sqlite3_bind_parameter_count(prepared);
  for (int i = 1; i <= parameters; ++i, ++bound) {
    if (bound < values.size()) {
      const std::string& value = values[bound];
      // SQLITE_STATIC makes SQLite keep the pointer without a copy, so the strings must stay alive
      // and unchanged until the bindings are cleared or the statement is finalized.
      sqlite3_bind_text(prepared, i, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    }
  }
  int columns = sqlite3_column_count(prepared);
  std::vector<const char*> names(columns);
  std::vector<KELSqlValue> row(columns);
  for (int i = 0; i < columns; ++i) names[i] = sqlite3_column_name(prepared, i);
  int result;
  while ((result = sqlite3_step(prepared)) == SQLITE_ROW) {
    if (callback == nullptr) continue;
    for (int i = 0; i < columns; ++i) {
      // The pointer holds only until the next step, so a callback has to copy what it wants to
      // keep. The length is asked after the text because it then counts the bytes of the text
      // form: an integer 42 gives 2. NULL gives a null pointer and length 0.
      row[i].text = reinterpret_cast<const char*>(sqlite3_column_text(prepared, i));
      row[i].length = sqlite3_column_bytes(prepared, i);
    }
    if (callback(context, columns, row.data(), names.data()) != 0) {
      result = SQLITE_ABORT;
      break;
    }
  }
  return result == SQLITE_DONE ? SQLITE_OK : result;
}

// Tells runOnce whether a text ends after its first statement. A trailing comment counts as more
// text, so such a statement is run but not kept.
bool OnlyBlanks(const char* from, const char* end) {
  for (; from < end; ++from) {
    if (*from != ' ' && *from != '\t' && *from != '\n' && *from != '\r') return false;
  }
  return true;
}

}  // namespace

int KELSqliteWrapper::runOnce(const KELBoundStatement& statement, KELSqlRowCallback callback, void* context,
                              std::string& message) {
  size_t bound = 0;
  // The key is the exact text. Because values are bound and not written into it, the same
  // operation on other values finds the same prepared statement.
  auto cached = statementCache.find(statement.text);
  if (cached != statementCache.end()) {
    int result = StepStatement(cached->second, statement.values, bound, callback, context);
    if (result != SQLITE_OK) message = sqlite3_errmsg(databaseHandle);
    // The reset ends the statement's hold on the database, which a half-read SELECT would
    // otherwise keep. Clearing the bindings drops pointers to strings that belong to the caller.
    sqlite3_reset(cached->second);
    sqlite3_clear_bindings(cached->second);
    return result;
  }
  const char* begin = statement.text.c_str();
  const char* next = begin;
  const char* end = next + statement.text.size();
  while (next < end) {
    sqlite3_stmt* prepared = nullptr;
    const char* start = next;
    // Compiles one statement and moves next behind it. Each is compiled only after the one before
    // has run, so a text may create a table and then fill it.
    int result = sqlite3_prepare_v2(databaseHandle, next, static_cast<int>(end - next), &prepared, &next);
    if (result != SQLITE_OK) {
      message = sqlite3_errmsg(databaseHandle);
      return result;
    }
    if (prepared == nullptr) continue;  // blanks or a comment
    // A text of one statement is kept prepared for the next run of the same
    // text.
    bool keep = start == begin && OnlyBlanks(next, end);
    if (keep) {
      // Room is made before the new statement goes in; the other way round, finalizeStatements
      // would destroy the statement about to be stepped.
      if (statementCache.size() >= kMaximumCachedStatements) finalizeStatements();
      statementCache.emplace(statement.text, prepared);
    }
    result = StepStatement(prepared, statement.values, bound, callback, context);
    if (result != SQLITE_OK) message = sqlite3_errmsg(databaseHandle);
    if (keep) {
      sqlite3_reset(prepared);
      sqlite3_clear_bindings(prepared);
    } else {
      sqlite3_finalize(prepared);
    }
    if (result != SQLITE_OK) return result;
  }
  return SQLITE_OK;
}

bool KELSqliteWrapper::executeBoundSQLQueryWithCallbackAndContext(const KELBoundStatement& statement,
                                                                  KELSqlRowCallback callback, void* context) {
  if (databaseHandle == nullptr) {
    KEL_LOG_WARNING(logger, "KELSqlite not initialized. Not executing the SQL Query");
    return false;
  }
  std::string message;
  int result = SQLITE_BUSY;
  // Only SQLITE_BUSY is tried again, and from the text's first statement. result starts as
  // SQLITE_BUSY so that the first run happens.
  for (int run = 0; run < kMaximumRuns && result == SQLITE_BUSY; ++run) {
    message.clear();
    result = runOnce(statement, callback, context, message);
  }
  lastSqliteError = result;
  if (result != SQLITE_OK && !message.empty()) KEL_LOG_ERROR(logger, "error : %s", message.c_str());
  return result == SQLITE_OK;
}

bool KELSqliteWrapper::executeGeneralSQLQueryWithCallbackAndContext(const std::string& sql,
                                                                    KELSqlRowCallback callback,
                                                                    void* context) {
  return executeBoundSQLQueryWithCallbackAndContext(KELBoundStatement{sql, {}}, callback, context);
}

bool KELSqliteWrapper::executeGeneralSQLQuery(const std::string& sql) {
  return executeGeneralSQLQueryWithCallbackAndContext(sql, &noOpCallback, nullptr);
}

bool KELSqliteWrapper::executeGeneralSQLQueryWithLog(const std::string& sql) {
  return executeGeneralSQLQueryWithCallbackAndContext(sql, &noOpCallback, nullptr);
}

// Meant for a SELECT count(*): the single column of the row is parsed into the int behind context.
// Rows with another number of columns are passed over, and with a null context the number is
// dropped.
int KELSqliteWrapper::countCallback(void* context, int columnCount, const KELSqlValue* values,
                                    const char* const*) {
  if (columnCount == 1 && context != nullptr) {
    std::string text =
        values[0].text != nullptr ? std::string(values[0].text, values[0].length) : std::string();
    *static_cast<int*>(context) = StringUtils::NativeStringToInt(text);
  }
  return 0;
}

// Fills only the keys that the map already has, so a caller picks columns by putting them in
// first: {Status: ""} and a row with Status 3 and Type 1 give {Status: "3"}. With several rows the
// last one wins, with none the map stays as it was, and NULL becomes empty text.
int KELSqliteWrapper::mapValuesCallback(void* context, int columnCount, const KELSqlValue* values,
                                        const char* const* columnNames) {
  auto* map = static_cast<KELColumnMap*>(context);
  if (map == nullptr) return 0;
  for (int i = 0; i < columnCount; ++i) {
    auto found = map->find(columnNames[i]);
    if (found == map->end()) continue;
    found->second = values[i].text != nullptr ? std::string(values[i].text, values[i].length) : std::string();
  }
  return 0;
}

// Adds a record for each row, where mapValuesCallback overwrites. NULL and empty text come out the
// same.
int KELSqliteWrapper::resultSetCallback(void* context, int columnCount, const KELSqlValue* values,
                                        const char* const* columnNames) {
  auto* result = static_cast<ResultSet*>(context);
  if (result == nullptr) return 0;
  int row = 0;
  result->addNewRecord(row);
  for (int i = 0; i < columnCount; ++i) {
    std::string value =
        values[i].text != nullptr ? std::string(values[i].text, values[i].length) : std::string();
    result->setValueForKeyAtRow(columnNames[i], row, value);
  }
  return 0;
}

int KELSqliteWrapper::noOpCallback(void*, int, const KELSqlValue*, const char* const*) { return 0; }

// ---- Named transactions ---------------------------------------------------------

bool KELSqliteWrapper::runTransactionStatement(const char* verb, const char* name,
                                               const char* failureFormat) {
  if (name == nullptr) return false;
  // Install gives BEGIN TRANSACTION "Install". SQLite accepts a name here but ignores it, so
  // transactions do not nest by name and END closes whichever one is open.
  std::string statement = std::string(verb) + toSqlIdentifier(name);
  if (executeGeneralSQLQuery(statement)) return true;
  KEL_LOG_CRITICAL(logger, failureFormat, statement.c_str());
  return false;
}

bool KELSqliteWrapper::beginTransction(const char* name) {
  if (name == nullptr) return false;
  // A write transaction, so that waiting for another writer happens here
  // under the busy handler; a deferred one would meet that writer at its
  // first write, where SQLite reports busy at once to avoid a deadlock.
  const char* verb = databaseHandle != nullptr && sqlite3_db_readonly(databaseHandle, "main") == 0
                         ? "BEGIN IMMEDIATE TRANSACTION "
                         : "BEGIN TRANSACTION ";
  for (int attempt = 0;; ++attempt) {
    if (!runTransactionStatement(verb, name, "ERROR Faild to beginTransction %s")) return false;
    // With the write lock held no other connection can remove the file; one
    // removed before is opened again, and the transaction begun there.
    if (attempt + 1 >= kMaximumReopens || !fileHasMoved()) return true;
    // The transaction sits in the removed file, so it is ended before that connection is closed
    // and the path opened anew.
    executeGeneralSQLQuery("ROLLBACK");
    if (!reopenMovedFile()) return false;
  }
}

bool KELSqliteWrapper::endTransaction(const char* name) {
  if (!runTransactionStatement("END TRANSACTION ", name, "ERROR Faild to endTransaction %s")) return false;
  FileUtils::FlushFileBuffers(databaseFilePath);
  // Set only after END succeeded. From now on closeDB keeps the file, even if the transaction
  // wrote no row.
  committed = true;
  return true;
}

bool KELSqliteWrapper::rolebackTransaction(const char* name) {
  return runTransactionStatement("ROLLBACK TRANSACTION ", name, "ERROR Faild to rolebackTransaction %s");
}

// ---- Statement texts ------------------------------------------------------------

std::string KELSqliteWrapper::toSqlStringLiteral(const std::string& value) {
  // A quote inside the value is doubled, as SQL literals need: it's becomes 'it''s'.
  std::string out = "'";
  for (char c : value) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

std::string KELSqliteWrapper::toSqlIdentifier(const std::string& name) {
  std::string out = "\"";
  for (char c : name) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

// Appends to out, so the caller can put the verb and the table before it. Both passes go through
// the map in the same order, which keeps each value under its column: {Key: k, Value: it's} gives
// ( Key, Value ) VALUES ( 'k', 'it''s' ). Names go in unquoted and must be valid column names.
bool KELSqliteWrapper::constructInssertStringFromMap(const KELColumnMap& map, std::string& out) {
  out += "( ";
  AppendJoined(out, map, ", ", [&](const auto& pair) { out += pair.first; });
  out += " ) VALUES ( ";
  AppendJoined(out, map, ", ", [&](const auto& pair) { out += toSqlStringLiteral(pair.second); });
  out += " )";
  return true;
}

// For the same map the text ends in VALUES ( ?, ? ) and values gains k and it's, unescaped,
// because bound values are not parsed as SQL. The text depends only on the column names, which
// lets the statement cache match it again.
bool KELSqliteWrapper::bindInsertStringFromMap(const KELColumnMap& map, KELBoundStatement& out) {
  out.text += "( ";
  AppendJoined(out.text, map, ", ", [&](const auto& pair) { out.text += pair.first; });
  out.text += " ) VALUES ( ";
  AppendJoined(out.text, map, ", ", [&](const auto& pair) {
    out.text += "?";
    out.values.push_back(pair.second);
  });
  out.text += " )";
  return true;
}

bool KELSqliteWrapper::constructInsertORReplaceRecordSQLQueryWithMapForTable(const KELColumnMap& map,
                                                                             const char* table,
                                                                             const char* prefix,
                                                                             std::string& out) {
  out += prefix != nullptr ? prefix : "";
  out += table != nullptr ? table : "";
  return constructInssertStringFromMap(map, out);
}

bool KELSqliteWrapper::bindInsertORReplaceRecordSQLQueryWithMapForTable(const KELColumnMap& map,
                                                                        const char* table, const char* prefix,
                                                                        KELBoundStatement& out) {
  out.text += prefix != nullptr ? prefix : "";
  out.text += table != nullptr ? table : "";
  return bindInsertStringFromMap(map, out);
}

bool KELSqliteWrapper::constructWhereSQLQueryFromMap(const KELColumnMap& map, std::string& out) {
  return constructWhereSQLQueryFromMapAndPredicates(map, " == ", " AND ", out);
}

bool KELSqliteWrapper::constructWhereSQLQueryFromMapAndPredicates(const KELColumnMap& map,
                                                                  const std::string& comparison,
                                                                  const std::string& joiner,
                                                                  std::string& out) {
  // An empty map clears out, with the text that was there before, unlike
  // bindWhereSQLQueryFromMapAndPredicates, which leaves its statement as it is.
  if (map.empty()) {
    out.clear();
    return true;
  }
  out += " WHERE ";
  AppendJoined(out, map, joiner,
               [&](const auto& pair) { out += pair.first + comparison + toSqlStringLiteral(pair.second); });
  return true;
}

bool KELSqliteWrapper::bindWhereSQLQueryFromMapAndPredicates(const KELColumnMap& map,
                                                             const std::string& comparison,
                                                             const std::string& joiner,
                                                             KELBoundStatement& out) {
  if (map.empty()) return true;
  out.text += " WHERE ";
  AppendJoined(out.text, map, joiner, [&](const auto& pair) {
    out.text += pair.first + comparison + "?";
    out.values.push_back(pair.second);
  });
  return true;
}

bool KELSqliteWrapper::constructSelectStringFromMap(const std::vector<std::string>& columns,
                                                    std::string& out) {
  // Leaves out untouched, so the caller's default, such as " * ", stands. Otherwise out is
  // replaced, not extended: Status and Type give " Status, Type ".
  if (columns.empty()) return true;
  out = " ";
  AppendJoined(out, columns, ", ", [&](const std::string& column) { out += column; });
  out += " ";
  return true;
}

namespace {

// The chunked field-list select; `value` writes one value's operand.
template <typename Operand>
void BuildFieldListSelect(const std::vector<std::string>& values, int count, const std::string& comparison,
                          const std::string& joiner, const char* table, const char* field, std::string& out,
                          Operand value) {
  // count is limited to what values holds and a negative one to 0, so with nothing to look for no
  // text is written at all.
  size_t used = std::min(values.size(), static_cast<size_t>(std::max(count, 0)));
  for (size_t start = 0; start < used; start += KELSqliteWrapper::kFieldListChunkSize) {
    // Each chunk is a SELECT of its own; one value more than kFieldListChunkSize gives two. UNION
    // also drops equal rows, so a row that matches in two chunks comes back once.
    if (start > 0) out += " UNION ";
    out += std::string("SELECT * FROM ") + table + " WHERE ";
    size_t stop = std::min(used, start + KELSqliteWrapper::kFieldListChunkSize);
    for (size_t i = start; i < stop; ++i) {
      if (i > start) out += joiner;
      out += std::string(field) + comparison;
      value(values[i]);
    }
  }
}

}  // namespace

bool KELSqliteWrapper::constructFieldListSelect(const std::vector<std::string>& values, int count,
                                                const std::string& comparison, const std::string& joiner,
                                                const char* table, const char* field, std::string& out) {
  if (table == nullptr || field == nullptr) return false;
  BuildFieldListSelect(values, count, comparison, joiner, table, field, out,
                       [&](const std::string& v) { out += toSqlStringLiteral(v); });
  return true;
}

bool KELSqliteWrapper::bindFieldListSelect(const std::vector<std::string>& values, int count,
                                           const std::string& comparison, const std::string& joiner,
                                           const char* table, const char* field, KELBoundStatement& out) {
  if (table == nullptr || field == nullptr) return false;
  BuildFieldListSelect(values, count, comparison, joiner, table, field, out.text, [&](const std::string& v) {
    out.text += "?";
    out.values.push_back(v);
  });
  return true;
}

// ---- Table operations -------------------------------------------------------------

bool KELSqliteWrapper::runTableStatement(const KELBoundStatement& statement, KELSqlRowCallback callback,
                                         void* context, const char* failureFormat) {
  if (executeBoundSQLQueryWithCallbackAndContext(statement, callback, context)) return true;
  // The format takes the statement text in its one %s. That text shows ? marks, so bound values do
  // not reach this log line. A null format keeps the failure quiet.
  if (failureFormat != nullptr) KEL_LOG_ERROR(logger, failureFormat, statement.text.c_str());
  return false;
}

// sqlite3_extended_errcode is asked because the primary code would be SQLITE_READONLY, which also
// stands for a database opened read-only. The conditions run left to right, so the path is
// reopened only for a removed file outside a transaction, and the write is repeated once.
bool KELSqliteWrapper::runWriteStatement(const KELBoundStatement& statement, const char* failureFormat) {
  if (executeBoundSQLQueryWithCallbackAndContext(statement, &noOpCallback, nullptr)) return true;
  // Outside a transaction nothing else is lost by opening the path again.
  if (databaseHandle != nullptr && sqlite3_extended_errcode(databaseHandle) == SQLITE_READONLY_DBMOVED &&
      sqlite3_get_autocommit(databaseHandle) && reopenMovedFile() &&
      executeBoundSQLQueryWithCallbackAndContext(statement, &noOpCallback, nullptr)) {
    return true;
  }
  KEL_LOG_ERROR(logger, failureFormat, statement.text.c_str());
  return false;
}

bool KELSqliteWrapper::acceptsWriteArguments(const char* operation, const KELColumnMap& map,
                                             const char* table) {
  if (table == nullptr) {
    KEL_LOG_ERROR(logger, "ERROR %s invalid params: map or table name is null", operation);
    return false;
  }
  // An empty map would leave deleteRecordWithMapFromDb without a WHERE and clear the whole table,
  // and would give an insert no columns.
  if (map.empty()) {
    KEL_LOG_ERROR(logger, "ERROR %s invalid params: map size is less than zero", operation);
    return false;
  }
  return true;
}

bool KELSqliteWrapper::insertRecordWithMapIntoTable(const KELColumnMap& map, const char* table) {
  if (!acceptsWriteArguments("insertRecordWithMapIntoTable", map, table)) return false;
  KELBoundStatement statement;
  bindInsertORReplaceRecordSQLQueryWithMapForTable(map, table, "INSERT INTO ", statement);
  return runWriteStatement(statement, "ERROR Failed to execute insert query %s");
}

// REPLACE deletes the row with the same key and inserts a new one, so columns missing from the map
// get their defaults and do not keep the old values.
bool KELSqliteWrapper::insertOrReplaceRecordWithMapIntoTable(const KELColumnMap& map, const char* table) {
  if (!acceptsWriteArguments("insertOrReplaceRecordWithMapIntoTable", map, table)) return false;
  KELBoundStatement statement;
  bindInsertORReplaceRecordSQLQueryWithMapForTable(map, table, "INSERT OR REPLACE INTO ", statement);
  return runWriteStatement(statement, "ERROR Failed to execute insert query <%s>");
}

bool KELSqliteWrapper::deleteRecordWithMapFromDb(const KELColumnMap& map, const char* table) {
  if (!acceptsWriteArguments("deleteRecordWithMapFromDb", map, table)) return false;
  KELBoundStatement statement{std::string("DELETE FROM ") + table, {}};
  bindWhereSQLQueryFromMapAndPredicates(map, " == ", " AND ", statement);
  return runWriteStatement(statement, "ERROR Failed to execute delete query %s");
}

// An empty map counts the whole table. countCallback sets *count, so it keeps its old value when
// no row arrives.
bool KELSqliteWrapper::getNumberOfRowsWithMapInTable(const KELColumnMap& map, const char* table, int* count) {
  if (table == nullptr) {
    KEL_LOG_ERROR(logger, "ERROR getNumberOfRowsWithMapInTable invalid params: map or table name is null");
    return false;
  }
  KELBoundStatement statement{std::string("SELECT count(*) FROM ") + table, {}};
  bindWhereSQLQueryFromMapAndPredicates(map, " == ", " AND ", statement);
  return runTableStatement(statement, &countCallback, count,
                           "ERROR Failed to execute getNumberOfRowsWithMapInTable query %s");
}

// The keys in values name the wanted columns. Success does not mean that a row was found; a caller
// can tell only by the values it put in before.
bool KELSqliteWrapper::getMapValuesWithMapAndPredicatesFromTable(const KELColumnMap& where,
                                                                 const std::string& comparison,
                                                                 const std::string& joiner, const char* table,
                                                                 KELColumnMap& values) {
  if (table == nullptr) {
    KEL_LOG_ERROR(
        logger, "ERROR getMapValuesWithMapAndPredicatesFromTable invalid params: map or table name is null");
    return false;
  }
  KELBoundStatement statement{std::string("SELECT * FROM ") + table, {}};
  bindWhereSQLQueryFromMapAndPredicates(where, comparison, joiner, statement);
  return runTableStatement(statement, &mapValuesCallback, &values,
                           "ERROR Failed to execute getMapValuesWithMapAndPredicatesFromTable query %s");
}

bool KELSqliteWrapper::getResultSetFromTableWithMapAndPredicatesOrderBy(
    const KELColumnMap& where, const std::string& comparison, const std::string& joiner, const char* table,
    const char* orderColumn, KELSqliteSortOrder order, ResultSet& result) {
  if (table == nullptr) return false;
  // The result set's own column names choose what is selected; with none it is every column.
  // Finding no row is success and adds no record.
  std::vector<std::string> columns;
  result.getColumnNames(columns);
  std::string list = " * ";
  constructSelectStringFromMap(columns, list);
  KELBoundStatement statement{"SELECT " + list + " FROM " + table, {}};
  bindWhereSQLQueryFromMapAndPredicates(where, comparison, joiner, statement);
  if (orderColumn != nullptr) {
    // A column name cannot be a bound parameter, so it is written into the text and must be a
    // valid name.
    statement.text +=
        std::string(" ORDER BY ") + orderColumn + (order == kKELSqliteSortDescending ? " DESC " : " ASC ");
  }
  return runTableStatement(statement, &resultSetCallback, &result, nullptr);
}

bool KELSqliteWrapper::getResultSetFromTableWithMapAndPredicates(const KELColumnMap& where,
                                                                 const std::string& comparison,
                                                                 const std::string& joiner, const char* table,
                                                                 ResultSet& result) {
  return getResultSetFromTableWithMapAndPredicatesOrderBy(where, comparison, joiner, table, nullptr,
                                                          kKELSqliteSortAscending, result);
}

bool KELSqliteWrapper::getMapValuesWithStringsAndPredicatesFromTableForField(
    const std::vector<std::string>& values, int count, const std::string& comparison,
    const std::string& joiner, const char* table, const char* field, KELColumnMap& out) {
  // Nothing to look for is success, settled before the names are checked, so it holds even with a
  // null table.
  if (count < 1) return true;
  KELBoundStatement statement;
  if (!bindFieldListSelect(values, count, comparison, joiner, table, field, statement)) {
    KEL_LOG_ERROR(
        logger,
        "ERROR getMapValuesWithStringsAndPredicatesFromTableForField invalid params: table or field is null");
    return false;
  }
  return runTableStatement(
      statement, &mapValuesCallback, &out,
      "ERROR Failed to execute getMapValuesWithStringsAndPredicatesFromTableForField query %s");
}

bool KELSqliteWrapper::getMapValuesWithStringsAndPredicatesFromTableForField(
    const char* const* values, int count, const std::string& comparison, const std::string& joiner,
    const char* table, const char* field, KELColumnMap& out) {
  if (count < 1) return true;
  if (values == nullptr) return false;
  std::vector<std::string> list;
  // A null entry becomes empty text and keeps its place, so the list has exactly count entries.
  // Compared for equality, it matches rows whose field is empty, not those where it is NULL.
  for (int i = 0; i < count; ++i) list.emplace_back(values[i] != nullptr ? values[i] : "");
  return getMapValuesWithStringsAndPredicatesFromTableForField(list, count, comparison, joiner, table, field,
                                                               out);
}
