// A connection to one SQLite database file with printf-style statements,
// statements built from column maps, bound statements over a statement
// cache, implicit write transactions and the last error as code, name and
// message.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <map>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "store/sqlite/SqliteResult.h"

struct sqlite3;
struct sqlite3_stmt;

// The values of a printf-style statement cross a C variadic call: numbers and
// pointers only (a text goes in as its c_str()).
template <typename T>
inline constexpr bool kIsStatementValue =
    std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T>;

// Column name -> value; the map's key order is the order of the columns.
using SqliteColumnMap = std::map<std::string, std::string>;
using SqliteValueList = std::vector<std::string>;

// One connection, created closed. The wrapper takes no lock: its owner runs
// one operation at a time on it.
//
// Statement texts and formats must be constants of the program. Outside
// values enter a printf-style statement only through the formatter's "%q"
// conversion placed between single quotes ('%q' doubles each quote of the
// value); the builders (insert, select, delete, update) bind every value as a
// parameter. Table names, column names, the column list of a select and the
// operator text come from the program.
//
// Every statement whose text starts with "INSERT ", "UPDATE " or "DELETE "
// (exact case) first opens a transaction with "BEGIN" when none is open; the
// transaction stays open, and later writes join it, until `commit` (or a
// "COMMIT" or "ROLLBACK" statement). Closing the connection with a
// transaction open rolls it back.
//
// The statements that the builders make, and those of queryWithValues and
// executeWithValues, are kept prepared, by their text, and reused until the
// connection closes; a kept statement holds no lock. Their values are bound
// without a copy: they are read while the operation runs and unbound before
// it returns.
//
// Inside, every step yields a SqliteResult (code and SQLite's text); each
// public operation turns it into the int or bool it returns.
//
// Row arrays (`char**`) hold the values of all selected columns of all rows
// in row-major order, a NULL value as a null entry, then a null entry after
// the last value. The caller owns such an array and releases it, with every
// text in it, through `releaseRows`. Single values (`char*`) are released
// with free().
class SqliteDBWrapper {
 public:
  SqliteDBWrapper();
  SqliteDBWrapper(const SqliteDBWrapper&) = delete;
  SqliteDBWrapper& operator=(const SqliteDBWrapper&) = delete;
  // Closes the connection, rolling back an uncommitted transaction.
  virtual ~SqliteDBWrapper();

  // Opens (creating when missing) the database file read-write with a busy
  // time-out of 2000 ms, slept through platform::CurrentClock(). 0 on
  // success, else SQLite's code; on a failed opening no connection is kept,
  // the last error code is left as it was (getSqliteMessage() tells SQLite's
  // text of the failure), and openSystemErrno() the operating system's
  // reason. A connection still open is closed first.
  int init(const std::string& path);
  // Closes the connection. True when it closed or none was open; afterwards
  // the wrapper holds no connection in either case.
  bool dbClose();
  // True while a connection is open.
  bool isOpen() const { return mConnection != nullptr; }
  // The errno value behind the last failed opening (0 when it had none).
  int openSystemErrno() const { return mOpenSystemErrno; }

  // Insert one row naming the map's keys as columns. The replace form
  // replaces a row with the same primary key; the plain form fails with 19.
  virtual bool insertOrReplaceQuery(const SqliteColumnMap& columns, const std::string& table);
  virtual bool insertQuery(const SqliteColumnMap& columns, const std::string& table);
  // Insert one row whose values fill the table's columns in declared order.
  virtual bool insertOrReplaceQuery(const SqliteValueList& values, const std::string& table);
  virtual bool insertQuery(const SqliteValueList& values, const std::string& table);

  // Select `columns` (a column, several joined by commas, or an expression)
  // from `table` where every entry of `conditions` passes "column op ?".
  // True when a row was read to the end of the query; a query without rows
  // fails with code -1, and one whose stepping stopped on an error (busy,
  // locked, damaged) fails with that code, so that such a read never looks
  // like a missing record. The row-array form sets `rows` (see the class
  // comment, null when false); the list form appends the values up to the
  // first NULL to `values`. Each form reads the rows itself: the list form
  // does not go through the row-array form.
  virtual bool getQueryResult(const std::string& columns, const SqliteColumnMap& conditions,
                              const std::string& table, char**& rows, const std::string& op);
  virtual bool getQueryResult(const std::string& columns, const SqliteColumnMap& conditions,
                              const std::string& table, SqliteValueList& values, const std::string& op);
  // Delete the rows that pass every condition; an empty map fails.
  virtual bool deleteRecordquery(const SqliteColumnMap& conditions, const std::string& table,
                                 const std::string& op);
  // Set every assignment column (always "=") in the rows that pass every
  // condition; true also when no row matched. Empty maps fail.
  virtual bool updateQueryWithEqualPredicate(const SqliteColumnMap& assignments,
                                             const SqliteColumnMap& conditions, const std::string& table,
                                             const std::string& op);

  // Common body of the four inserts; `prefix` is "INSERT OR REPLACE INTO "
  // or "INSERT INTO ".
  bool prepareAndInsertQuery(const SqliteColumnMap& columns, const std::string& table,
                             const std::string& prefix);
  bool prepareAndInsertQuery(const SqliteValueList& values, const std::string& table,
                             const std::string& prefix);

  // Ends the open transaction with "COMMIT": its code; -1 when none is open
  // (nothing is run); 1 without a connection.
  int commit();
  // Ends the open transaction with "ROLLBACK": as commit.
  int rollback();
  // True while a transaction is open on the connection.
  bool inTransaction() const;

  // Runs the constant statement `text` with `parameters` bound to its "?"
  // places in order, through the statement cache. A write opens the
  // implicit transaction as every write does. `values` receives the values
  // of all selected columns of all rows, row-major, up to the first NULL.
  // 0 when a row was read, -1 when the query produced none, else the code
  // of the failed preparation or step.
  int queryWithValues(const std::string& text, const SqliteValueList& parameters, SqliteValueList& values);
  // The same for a statement whose rows are not wanted: 0 or the failing
  // code.
  int executeWithValues(const std::string& text, const SqliteValueList& parameters);

  // Formats and prepares one statement (opening the implicit transaction for
  // a write). Stores the code and its message; returns the code. The caller
  // finalizes `*statement`, which may be null for a text without a statement.
  int prepare(sqlite3_stmt** statement, const char* format, va_list args);

  // Run a statement to its end; the code of finalize. The argument types are
  // checked when the call is compiled.
  template <typename... Args>
  int queryNoReturnVarArgs(const char* format, Args... args) {
    static_assert((kIsStatementValue<Args> && ...), "statement values must be numbers or pointers");
    return queryNoReturnFormatted(format, args...);
  }
  int queryNoReturnFixedArgs(const char* format, va_list args);

  // Run a query: 0 when it produced values, -1 when it produced none
  // (`*rows` then stays null), else the code of a failed preparation or
  // step (no rows are handed out then).
  template <typename... Args>
  int queryForListVarArgs(char*** rows, const char* format, Args... args) {
    static_assert((kIsStatementValue<Args> && ...), "statement values must be numbers or pointers");
    return queryForListFormatted(rows, format, args...);
  }
  int queryForListFixedArgs(char*** rows, const char* format, va_list args);
  // The same, appending the values up to the first NULL to `values` (left
  // as they were unless the result is 0).
  template <typename... Args>
  int queryForListVarArgs(SqliteValueList& values, const char* format, Args... args) {
    static_assert((kIsStatementValue<Args> && ...), "statement values must be numbers or pointers");
    return queryForListFormatted(values, format, args...);
  }
  int queryForListFixedArgs(SqliteValueList& values, const char* format, va_list args);

  // The first column of the first row as a new text (null for no row or a
  // NULL value); the code of finalize, or of a failed preparation.
  template <typename... Args>
  int queryForSingleVarArgs(char** value, const char* format, Args... args) {
    static_assert((kIsStatementValue<Args> && ...), "statement values must be numbers or pointers");
    return queryForSingleFormatted(value, format, args...);
  }
  int queryForSingleFixedArgs(char** value, const char* format, va_list args);

  std::string getErrMsg();
  int getErrCode();
  // SQLite's own message (sqlite3_errmsg) of the last failed statement, or
  // of the last failed opening; the empty text after a success or a query
  // without rows.
  std::string getSqliteMessage() const { return mLast.text(); }
  // "DB_EMPTY" for -1; SQLite's name of a code once a database was opened;
  // the empty text for a code without a name.
  std::string getErrCodeString(int code);

  // Sets `message` to the message of the last error code.
  void setErrorMsgString(std::string& message);
  // Fills the names of the codes.
  void setErrorCodeString();

  // Releases a row array and every text in it; null is ignored.
  static void releaseRows(char** rows);

 private:
  // A statement while one operation runs it: a kept one goes back to the
  // statement cache when it is released, any other is finalized.
  struct Running {
    sqlite3_stmt* statement = nullptr;
    bool kept = false;
  };

  int queryNoReturnFormatted(const char* format, ...);
  int queryForListFormatted(char*** rows, const char* format, ...);
  int queryForListFormatted(SqliteValueList& values, const char* format, ...);
  int queryForSingleFormatted(char** value, const char* format, ...);

  // `code` with SQLite's message when it is a failure.
  SqliteResult resultOf(int code) const;
  // Makes `result` the last error: its code, the table's message of it and
  // SQLite's text.
  void record(const SqliteResult& result);
  // The failure of an operation without a connection: sets the message
  // "db is not initialized" and leaves the last code as it was.
  SqliteResult notOpen();
  // Checks the connection and runs "BEGIN" when `text` is a write and no
  // transaction is open.
  SqliteResult startStatement(const char* text);
  // Prepares `text` for this one run; records a failure.
  SqliteResult prepareOnce(Running& running, const char* text);
  // Formats and prepares a printf-style statement; records a failure.
  SqliteResult prepareFormatted(Running& running, const char* format, va_list args);
  // Takes the kept statement of `text`, preparing and keeping it when there
  // is none (while the cache has room); records a failure.
  SqliteResult prepareKept(Running& running, const std::string& text);
  // Binds the values of `values` (a value list, or the values of a column
  // map) to the places from `place` on, advancing it. On a failure the
  // statement is released and the failure recorded.
  template <typename Values>
  SqliteResult bindAll(Running& running, const Values& values, int& place);
  // prepareKept, then the values of every list in order; after a failure
  // nothing runs.
  template <typename... Lists>
  SqliteResult prepareBound(Running& running, const std::string& text, const Lists&... lists);
  // Resets and unbinds a kept statement, finalizes any other; the code of
  // the last step either way.
  int release(Running& running);
  // Steps to the end, releases and records the code.
  SqliteResult runToEnd(Running& running);
  // Collects the rows into a row array, releases and records the code.
  // Success with values, NoRow without; a read cut short by an error hands
  // out nothing and fails with its code.
  SqliteResult collectRows(Running& running, char*** rows);
  // The same, appending the values up to the first NULL to `values`.
  SqliteResult collectValues(Running& running, SqliteValueList& values);
  // Runs a bound write to its end.
  template <typename... Lists>
  SqliteResult runBuiltWrite(const std::string& text, const Lists&... lists);
  // The emptied buffer in which the builders make their statement text: it
  // keeps its memory from one statement to the next, and is read only
  // until the statement is prepared or found in the cache.
  std::string& builtText(std::size_t expectedSize);
  // Runs the built select of the getQueryResult forms; `collect` (a
  // collectRows or collectValues call) reads its rows.
  template <typename Collect>
  bool select(const std::string& columns, const SqliteColumnMap& conditions, const std::string& table,
              const std::string& op, Collect collect);

  sqlite3* mConnection = nullptr;
  std::string mLastErrMsg;
  // The last statement's code (the last error code) and SQLite's text.
  SqliteResult mLast;
  int mOpenSystemErrno = 0;
  std::map<int, std::string> mErrCodeNames;
  std::unordered_map<std::string, sqlite3_stmt*> mStatementCache;
  std::string mBuiltText;
};
