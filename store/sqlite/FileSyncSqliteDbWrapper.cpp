/*
 * Passes every database call on to the connection object in mWrapper and returns its answer
 * unchanged, so transactions, error codes and ownership of results follow that object's rules. The
 * printf-style methods accept loose arguments here, while their counterparts take a va_list: each
 * opens the list, hands it over once and closes it again.
 */
#include "store/sqlite/FileSyncSqliteDbWrapper.h"

#include <cstdarg>

int FileSyncSqliteDbWrapper::init(const std::string& path) { return mWrapper.init(path); }

bool FileSyncSqliteDbWrapper::dbClose() { return mWrapper.dbClose(); }

int FileSyncSqliteDbWrapper::commit() { return mWrapper.commit(); }

int FileSyncSqliteDbWrapper::rollback() { return mWrapper.rollback(); }

// The ? marks in `text` are filled from `parameters` in order, and what is read is added to
// `values`.
int FileSyncSqliteDbWrapper::queryWithValues(const std::string& text, const SqliteValueList& parameters,
                                             SqliteValueList& values) {
  return mWrapper.queryWithValues(text, parameters, values);
}

int FileSyncSqliteDbWrapper::executeWithValues(const std::string& text, const SqliteValueList& parameters) {
  return mWrapper.executeWithValues(text, parameters);
}

std::string FileSyncSqliteDbWrapper::getErrMsg() { return mWrapper.getErrMsg(); }

int FileSyncSqliteDbWrapper::getErrCode() { return mWrapper.getErrCode(); }

std::string FileSyncSqliteDbWrapper::getErrCodeString(int code) { return mWrapper.getErrCodeString(code); }

int FileSyncSqliteDbWrapper::rowsFormatted(char*** rows, const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The list must stay open until this call returns, because the statement text is formatted from
  // it inside; `rc` carries the result past va_end.
  int rc = mWrapper.queryForListFixedArgs(rows, format, args);
  va_end(args);
  return rc;
}

int FileSyncSqliteDbWrapper::valuesFormatted(SqliteValueList& values, const char* format, ...) {
  va_list args;
  va_start(args, format);
  // A va_list is used up by one pass, so it cannot be handed to a second call without va_copy.
  int rc = mWrapper.queryForListFixedArgs(values, format, args);
  va_end(args);
  return rc;
}

int FileSyncSqliteDbWrapper::noReturnFormatted(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int rc = mWrapper.queryNoReturnFixedArgs(format, args);
  va_end(args);
  return rc;
}

int FileSyncSqliteDbWrapper::singleFormatted(char** value, const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The text left in `value` is a separate allocation that the caller frees.
  int rc = mWrapper.queryForSingleFixedArgs(value, format, args);
  va_end(args);
  return rc;
}

// The map form names its columns; the list form further down relies on the column order of the
// table.
bool FileSyncSqliteDbWrapper::insertOrReplaceQuery(const SqliteColumnMap& columns, const std::string& table) {
  return mWrapper.insertOrReplaceQuery(columns, table);
}

bool FileSyncSqliteDbWrapper::insertQuery(const SqliteColumnMap& columns, const std::string& table) {
  return mWrapper.insertQuery(columns, table);
}

bool FileSyncSqliteDbWrapper::insertOrReplaceQuery(const SqliteValueList& values, const std::string& table) {
  return mWrapper.insertOrReplaceQuery(values, table);
}

bool FileSyncSqliteDbWrapper::insertQuery(const SqliteValueList& values, const std::string& table) {
  return mWrapper.insertQuery(values, table);
}

// `op` is placed between column and mark as it stands, so it brings its own spaces: " = " gives "k
// = ?".
bool FileSyncSqliteDbWrapper::getQueryResult(const std::string& columns, const SqliteColumnMap& conditions,
                                             const std::string& table, char**& rows, const std::string& op) {
  return mWrapper.getQueryResult(columns, conditions, table, rows, op);
}

bool FileSyncSqliteDbWrapper::getQueryResult(const std::string& columns, const SqliteColumnMap& conditions,
                                             const std::string& table, SqliteValueList& values,
                                             const std::string& op) {
  return mWrapper.getQueryResult(columns, conditions, table, values, op);
}

bool FileSyncSqliteDbWrapper::deleteRecordquery(const SqliteColumnMap& conditions, const std::string& table,
                                                const std::string& op) {
  return mWrapper.deleteRecordquery(conditions, table, op);
}

// `assignments` supplies the new values and `conditions` selects the rows; swapping the two maps
// would still compile, as they have the same type.
bool FileSyncSqliteDbWrapper::updateQueryWithEqualPredicate(const SqliteColumnMap& assignments,
                                                            const SqliteColumnMap& conditions,
                                                            const std::string& table, const std::string& op) {
  return mWrapper.updateQueryWithEqualPredicate(assignments, conditions, table, op);
}
