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
  int commit();
  std::string getErrMsg();
  int getErrCode();
  std::string getErrCodeString(int code);

  // Printf-style statements: constant formats, outside values only as '%q'.
  // Row arrays (here and from getQueryResult) are released with
  // SqliteDBWrapper::releaseRows, never with free(); a single value with
  // free().
  int queryForList(char*** rows, const char* format, ...);
  int queryForList(SqliteValueList& values, const char* format, ...);
  int queryNoReturn(const char* format, ...);
  int queryForSingle(char** value, const char* format, ...);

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
  SqliteDBWrapper mWrapper;
};
