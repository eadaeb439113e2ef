// The form in which the local store holds its database connection.
#pragma once

#include <string>

#include "store/sqlite/SqliteDBWrapper.h"

// Holds one SqliteDBWrapper and forwards every operation to the member's
// operation of the same name and form (see SqliteDBWrapper for the contract
// of each). Takes no lock: the store serialises all use with its own lock.
class FileSyncSqliteDbWrapper {
 public:
  FileSyncSqliteDbWrapper() = default;
  FileSyncSqliteDbWrapper(const FileSyncSqliteDbWrapper&) = delete;
  FileSyncSqliteDbWrapper& operator=(const FileSyncSqliteDbWrapper&) = delete;
  virtual ~FileSyncSqliteDbWrapper() = default;

  int init(const std::string& path);
  bool dbClose();
  bool isOpen() const { return mWrapper.isOpen(); }
  int openSystemErrno() const { return mWrapper.openSystemErrno(); }
  int commit();
  int rollback();
  bool inTransaction() const { return mWrapper.inTransaction(); }
  std::string getErrMsg();
  int getErrCode();
  std::string getErrCodeString(int code);
  std::string getSqliteMessage() const { return mWrapper.getSqliteMessage(); }

  // Statements with bound values over the statement cache: the way every
  // accessor of the store reaches the database with an outside value.
  int queryWithValues(const std::string& text, const SqliteValueList& parameters, SqliteValueList& values);
  int executeWithValues(const std::string& text, const SqliteValueList& parameters);

  // Printf-style statements: constant formats, outside values only as '%q';
  // the argument types are checked when the call is compiled. Row arrays
  // (here and from getQueryResult) are released with
  // SqliteDBWrapper::releaseRows, never with free(); a single value with
  // free().
  template <typename... Args>
  int queryForList(char*** rows, const char* format, Args... args) {
    static_assert((kIsStatementValue<Args> && ...), "statement values must be numbers or pointers");
    return rowsFormatted(rows, format, args...);
  }
  template <typename... Args>
  int queryForList(SqliteValueList& values, const char* format, Args... args) {
    static_assert((kIsStatementValue<Args> && ...), "statement values must be numbers or pointers");
    return valuesFormatted(values, format, args...);
  }
  template <typename... Args>
  int queryNoReturn(const char* format, Args... args) {
    static_assert((kIsStatementValue<Args> && ...), "statement values must be numbers or pointers");
    return noReturnFormatted(format, args...);
  }
  template <typename... Args>
  int queryForSingle(char** value, const char* format, Args... args) {
    static_assert((kIsStatementValue<Args> && ...), "statement values must be numbers or pointers");
    return singleFormatted(value, format, args...);
  }

  virtual bool insertOrReplaceQuery(const SqliteColumnMap& columns, const std::string& table);
  virtual bool insertQuery(const SqliteColumnMap& columns, const std::string& table);
  virtual bool insertOrReplaceQuery(const SqliteValueList& values, const std::string& table);
  virtual bool insertQuery(const SqliteValueList& values, const std::string& table);
  virtual bool getQueryResult(const std::string& columns, const SqliteColumnMap& conditions,
                              const std::string& table, char**& rows, const std::string& op);
  virtual bool getQueryResult(const std::string& columns, const SqliteColumnMap& conditions,
                              const std::string& table, SqliteValueList& values, const std::string& op);
  virtual bool deleteRecordquery(const SqliteColumnMap& conditions, const std::string& table,
                                 const std::string& op);
  virtual bool updateQueryWithEqualPredicate(const SqliteColumnMap& assignments,
                                             const SqliteColumnMap& conditions, const std::string& table,
                                             const std::string& op);

 private:
  int rowsFormatted(char*** rows, const char* format, ...);
  int valuesFormatted(SqliteValueList& values, const char* format, ...);
  int noReturnFormatted(const char* format, ...);
  int singleFormatted(char** value, const char* format, ...);

  SqliteDBWrapper mWrapper;
};
