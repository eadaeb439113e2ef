// The one connection a session of the installed-products library keeps to the
// product database file: opening read-only or read-write with the schema
// brought up to date, statements built from column maps, execution with a
// bounded re-run while the file is busy, named transactions, and a bounded
// close that removes a file this connection created while it still holds
// nothing but the schema.
//
// Every value from outside (map values, field values) is bound to a "?"
// placeholder of the statement that runs; the statement texts are built by
// the bind* functions. The construct* functions build the same statements
// with each value written as an SQL string literal; they are the reference
// the twins must match and never run. Table names, column names (the map
// keys), comparison and joiner texts and the order column come from the
// program. Transaction names cannot be bound: they are written as
// double-quoted identifiers with every inner double quote doubled.
//
// Bounded waits go through platform::CurrentClock(): the busy wait of up to
// 1000 ms inside each run of a statement and the 500 ms pauses of a busy
// close.
//
// Not thread-safe: one wrapper is used by one thread at a time. Other
// processes share the file; SQLite's file locking is the only coordination.
//
// Single statements are prepared once per connection and kept (reset, with
// their bindings cleared, after each use) until the connection closes.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "installed_products/resultset/ResultSet.h"
#include "kelwrapper/YarrowLogger.h"

struct sqlite3;
struct sqlite3_stmt;

// 0 opens read-only; 1 opens read-write and creates a missing file.
enum KELDBOpenMode { kKELDBOpenReadOnly = 0, kKELDBOpenReadWrite = 1 };
// 2 sorts descending; every other value ascending.
enum KELSqliteSortOrder { kKELSqliteSortAscending = 1, kKELSqliteSortDescending = 2 };

// Column name -> value; statements list the pairs in the map's (byte-wise
// ascending) key order.
using KELColumnMap = std::map<std::string, std::string>;

// One value of a delivered row: `text` is null for SQL NULL; `length` counts
// its bytes, which may include NUL bytes.
struct KELSqlValue {
  const char* text;
  int length;
};

// Called once per delivered row with the row's values and column names;
// returns 0 to go on (non-zero aborts the statement with SQLITE_ABORT).
using KELSqlRowCallback = int (*)(void* context, int columnCount, const KELSqlValue* values,
                                  const char* const* columnNames);

// A statement text with "?" placeholders and the values bound to them, in
// order, across every statement of the text.
struct KELBoundStatement {
  std::string text;
  std::vector<std::string> values;

  KELBoundStatement& append(const std::string& more);
  KELBoundStatement& append(const KELBoundStatement& more);
};

class KELSqliteWrapper {
 public:
  KELSqliteWrapper() = default;
  KELSqliteWrapper(const KELSqliteWrapper&) = delete;
  KELSqliteWrapper& operator=(const KELSqliteWrapper&) = delete;
  // Closes the connection (closeDB).
  ~KELSqliteWrapper();

  // ---- Connection ---------------------------------------------------------

  // Opens the file and brings its schema to version 2. False when the open
  // failed (no connection is kept) or the schema step failed (the connection
  // stays open; the owner closes it). A symbolic link at the path is refused
  // (SQLITE_CANTOPEN). Creating or upgrading the schema is decided under the
  // write lock, so two connections opening a new file at once both succeed.
  bool initWithDBPath(const char* path, KELDBOpenMode mode);
  // initWithDBPath with the stored path; false while open or when no path
  // was ever given.
  bool openDB(KELDBOpenMode mode);
  bool isInitialized() const { return databaseHandle != nullptr; }
  // Closes with up to 6 attempts 500 ms apart while busy. A failed close
  // keeps the handle for a later try. Just before the close, a file that this
  // connection created and opened successfully, on which it ended no named
  // transaction, is deleted when it holds nothing but the schema and its
  // version rows, checked under an exclusive lock taken without waiting (a
  // file another connection is using is kept). True unless the close itself
  // failed.
  bool closeDB();

  void setYarrowLogger(YarrowLogger* newLogger) { logger = newLogger; }
  int getLastSqliteError() const { return lastSqliteError; }
  void setLastSqliteError(int code) { lastSqliteError = code; }
  // The open connection or null; for tests that need a second handle on it.
  sqlite3* getDatabaseHandle() const { return databaseHandle; }

  // ---- Execution ----------------------------------------------------------

  // Runs every statement of the text in order, re-running the whole text
  // while the result is SQLITE_BUSY (at most 6 runs). The final result goes
  // to lastSqliteError; true when it is 0. False without a connection.
  bool executeGeneralSQLQueryWithCallbackAndContext(const std::string& sql, KELSqlRowCallback callback,
                                                    void* context);
  bool executeBoundSQLQueryWithCallbackAndContext(const KELBoundStatement& statement,
                                                  KELSqlRowCallback callback, void* context);
  bool executeGeneralSQLQuery(const std::string& sql);
  bool executeGeneralSQLQueryWithLog(const std::string& sql);

  // A one-column row's value read as a decimal integer into the int* context.
  static int countCallback(void* context, int columnCount, const KELSqlValue* values,
                           const char* const* columnNames);
  // Sets the values of the KELColumnMap* context's keys from columns of the
  // same name (NULL gives ""); the last row wins.
  static int mapValuesCallback(void* context, int columnCount, const KELSqlValue* values,
                               const char* const* columnNames);
  // Adds a record to the ResultSet* context and sets its columns by name.
  static int resultSetCallback(void* context, int columnCount, const KELSqlValue* values,
                               const char* const* columnNames);
  static int noOpCallback(void* context, int columnCount, const KELSqlValue* values,
                          const char* const* columnNames);

  // ---- Named transactions -------------------------------------------------

  // "BEGIN IMMEDIATE TRANSACTION " (a write transaction, so that waiting for
  // other writers happens at the begin under the busy handler; "BEGIN
  // TRANSACTION " on a read-only connection), "END TRANSACTION " or
  // "ROLLBACK TRANSACTION " and the quoted name. SQLite does not match the
  // names: END and ROLLBACK end whatever transaction is open. A begin that
  // finds its file removed by another connection's close reopens the path
  // first. A successful END flushes the file and marks the connection
  // committed. False for a null name.
  bool beginTransction(const char* name);
  bool endTransaction(const char* name);
  bool rolebackTransaction(const char* name);

  // ---- Statement texts ----------------------------------------------------

  // The value between single quotes with each inner single quote doubled.
  static std::string toSqlStringLiteral(const std::string& value);
  // The name between double quotes with each inner double quote doubled.
  static std::string toSqlIdentifier(const std::string& name);

  // Appends "( k1, k2 ) VALUES ( 'v1', 'v2' )".
  static bool constructInssertStringFromMap(const KELColumnMap& map, std::string& out);
  // Appends prefix + table + the text above.
  static bool constructInsertORReplaceRecordSQLQueryWithMapForTable(const KELColumnMap& map,
                                                                    const char* table, const char* prefix,
                                                                    std::string& out);
  static bool constructWhereSQLQueryFromMap(const KELColumnMap& map, std::string& out);
  // Empty map: out becomes empty. Else out += " WHERE " + the pairs
  // "key" + comparison + literal, joined by joiner.
  static bool constructWhereSQLQueryFromMapAndPredicates(const KELColumnMap& map,
                                                         const std::string& comparison,
                                                         const std::string& joiner, std::string& out);
  // Empty list: out unchanged. Else out becomes " c1, c2 ".
  static bool constructSelectStringFromMap(const std::vector<std::string>& columns, std::string& out);
  // The field-list select: chunks of at most kFieldListChunkSize values, each
  // "SELECT * FROM table WHERE field cmp 'v' joiner ...", joined by " UNION ".
  static bool constructFieldListSelect(const std::vector<std::string>& values, int count,
                                       const std::string& comparison, const std::string& joiner,
                                       const char* table, const char* field, std::string& out);

  // The twins of the construct* functions that run: each value is a "?" and
  // goes, in the same order, into the statement's values.
  static bool bindInsertStringFromMap(const KELColumnMap& map, KELBoundStatement& out);
  static bool bindInsertORReplaceRecordSQLQueryWithMapForTable(const KELColumnMap& map, const char* table,
                                                               const char* prefix, KELBoundStatement& out);
  static bool bindWhereSQLQueryFromMapAndPredicates(const KELColumnMap& map, const std::string& comparison,
                                                    const std::string& joiner, KELBoundStatement& out);
  static bool bindFieldListSelect(const std::vector<std::string>& values, int count,
                                  const std::string& comparison, const std::string& joiner, const char* table,
                                  const char* field, KELBoundStatement& out);

  static constexpr int kFieldListChunkSize = 990;

  // ---- Table operations ---------------------------------------------------

  // Null table names and (for inserts and deletes) empty maps are refused
  // with a log line before any statement is built.
  bool insertRecordWithMapIntoTable(const KELColumnMap& map, const char* table);
  bool insertOrReplaceRecordWithMapIntoTable(const KELColumnMap& map, const char* table);
  bool deleteRecordWithMapFromDb(const KELColumnMap& map, const char* table);
  // "SELECT count(*)" of the rows matching every pair (all rows for an empty
  // map) into *count.
  bool getNumberOfRowsWithMapInTable(const KELColumnMap& map, const char* table, int* count);
  // "SELECT *" of the matching rows into `values`, whose keys name the
  // wanted columns.
  bool getMapValuesWithMapAndPredicatesFromTable(const KELColumnMap& where, const std::string& comparison,
                                                 const std::string& joiner, const char* table,
                                                 KELColumnMap& values);
  // Selects the result set's columns (every column when it has none) of the
  // matching rows into it, ordered by `orderColumn` when it is not null.
  // Writes no log line.
  bool getResultSetFromTableWithMapAndPredicatesOrderBy(const KELColumnMap& where,
                                                        const std::string& comparison,
                                                        const std::string& joiner, const char* table,
                                                        const char* orderColumn, KELSqliteSortOrder order,
                                                        ResultSet& result);
  bool getResultSetFromTableWithMapAndPredicates(const KELColumnMap& where, const std::string& comparison,
                                                 const std::string& joiner, const char* table,
                                                 ResultSet& result);
  // The rows whose `field` matches any of the first `count` values, in
  // chunks joined by UNION, into `out` as getMapValues... does. A count
  // below 1 is true at once.
  bool getMapValuesWithStringsAndPredicatesFromTableForField(const std::vector<std::string>& values,
                                                             int count, const std::string& comparison,
                                                             const std::string& joiner, const char* table,
                                                             const char* field, KELColumnMap& out);
  bool getMapValuesWithStringsAndPredicatesFromTableForField(const char* const* values, int count,
                                                             const std::string& comparison,
                                                             const std::string& joiner, const char* table,
                                                             const char* field, KELColumnMap& out);

  // ---- Schema (KELDbSchema.cpp) -------------------------------------------

  // Creates schema version 2 in an empty file or upgrades an older one.
  bool createOrUpdateKELDbSchema();
  bool createCompleteKELDataBase();
  bool updateKELDbSchema();
  // Reads kel_meta; a missing kel_meta gives 0 and 0 and true.
  bool getKELDbSchemaVersion(int& version, int& compatibility);
  bool upgradeSchemaToLatestVersion(int fromVersion);
  bool updateCurrentVersion();
  bool getTableCount(int& count);
  bool isKELDbUpToDate();

 private:
  // One run of every statement of the text; SQLite's result. `message`
  // receives SQLite's error message of a failure.
  int runOnce(const KELBoundStatement& statement, KELSqlRowCallback callback, void* context,
              std::string& message);
  // SQLite's busy handler: sleeps on the current clock until 1000 ms have
  // passed since the wait began.
  static int busyHandler(void* self, int count);
  // Runs a statement built by a table operation, logging its text under
  // `failureFormat` when it fails.
  bool runTableStatement(const KELBoundStatement& statement, KELSqlRowCallback callback, void* context,
                         const char* failureFormat);
  // Whether a table of that name exists (read through sqlite_master).
  bool hasTable(const char* name, bool& exists);
  // Refuses a null table or an empty map with the operation's log line.
  bool acceptsWriteArguments(const char* operation, const KELColumnMap& map, const char* table);
  bool runTransactionStatement(const char* verb, const char* name, const char* failureFormat);
  // Runs a write of a table operation; outside a transaction, a write that
  // finds its file removed by another connection's close reopens the path
  // and runs once more.
  bool runWriteStatement(const KELBoundStatement& statement, const char* failureFormat);
  // One open of databaseFilePath in openMode (initWithDBPath); `moved` as
  // below.
  bool openOnce(bool& moved);
  // The open's schema step; `moved` is set when the write lock was taken on
  // a file that another connection has removed meanwhile.
  bool bringSchemaUpToDate(bool& moved);
  bool schemaWriteStep();
  // Whether the connection's file is no longer the one at its path.
  bool fileHasMoved();
  // Closes a connection whose file was removed and opens the path again.
  bool reopenMovedFile();
  // Deletes the file when it holds nothing but the schema (see closeDB).
  void removeFileIfOnlySchema();
  bool holdsOnlySchema();
  // Finalizes every cached statement.
  void finalizeStatements();

  sqlite3* databaseHandle = nullptr;
  int lastSqliteError = 0;
  bool fileWasCreated = false;
  bool committed = false;
  // The last initWithDBPath succeeded: only then may closeDB delete the file.
  bool openSucceeded = false;
  KELDBOpenMode openMode = kKELDBOpenReadOnly;
  std::unordered_map<std::string, sqlite3_stmt*> statementCache;
  std::string databaseFilePath;
  YarrowLogger* logger = nullptr;
  std::chrono::steady_clock::time_point busyWaitStart{};
};
