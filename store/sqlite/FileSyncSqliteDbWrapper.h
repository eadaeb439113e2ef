// The form in which the local store holds its database connection.
#pragma once

#include "store/sqlite/SqliteDBWrapper.h"

// The store's connection: a SqliteDBWrapper (see there for the contract of
// every operation) that adds the store's short names for the printf-style
// operations. Takes no lock: the store serialises all use with its own lock.
//
// Printf-style statements: constant formats, outside values only as '%q';
// the argument types are checked when the call is compiled. Row arrays (here
// and from getQueryResult) are released with releaseRows, never with free();
// a single value with free().
class FileSyncSqliteDbWrapper : public SqliteDBWrapper {
 public:
  template <typename... Args>
  int queryForList(char*** rows, const char* format, Args... args) {
    return queryForListVarArgs(rows, format, args...);
  }
  template <typename... Args>
  int queryForList(SqliteValueList& values, const char* format, Args... args) {
    return queryForListVarArgs(values, format, args...);
  }
  template <typename... Args>
  int queryNoReturn(const char* format, Args... args) {
    return queryNoReturnVarArgs(format, args...);
  }
  template <typename... Args>
  int queryForSingle(char** value, const char* format, Args... args) {
    return queryForSingleVarArgs(value, format, args...);
  }
};
