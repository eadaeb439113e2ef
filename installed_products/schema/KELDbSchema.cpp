// The schema work of the product database connection: creating schema
// version 2 in an empty file and upgrading older files, in transactions.
#include <sqlite3.h>

#include <string>

#include "installed_products/schema/KELDbSchemaStatements.h"
#include "installed_products/sql/KELLog.h"
#include "installed_products/sql/KELSqliteWrapper.h"
#include "utils/strings/StringUtils.h"

using KELWrapper::kelDbCreateTableStatements;
using KELWrapper::kelDbSchemaUpgradeStatements;
using KELWrapper::kelMetaCreateTableStatement;

namespace {

const char* const kCreateTransaction = "\"CREATE DB\"";

std::string ValueOf(const KELColumnMap& map) {
  auto found = map.find("Value");
  return found != map.end() ? found->second : std::string();
}

}  // namespace

bool KELSqliteWrapper::createOrUpdateKELDbSchema() {
  int count = -1;
  if (!executeGeneralSQLQueryWithCallbackAndContext("select count(*) from sqlite_master", &countCallback,
                                                    &count)) {
    return false;
  }
  return count == 0 ? createCompleteKELDataBase() : updateKELDbSchema();
}

bool KELSqliteWrapper::bringSchemaUpToDate(bool& moved) {
  moved = false;
  if (sqlite3_db_readonly(databaseHandle, "main") != 0) return createOrUpdateKELDbSchema();
  // A file already at the current version needs no write lock.
  int count = -1;
  if (!getTableCount(count)) return false;
  if (count > 0) {
    int version = -1;
    int compatibility = -1;
    if (getKELDbSchemaVersion(version, compatibility) && version == KELWrapper::kKELDbSchemaVersion) {
      KEL_LOG_INFO(logger, "KEL DB Schema is up to date. Current schema version is %d", version);
      return true;
    }
  }
  // Whether to create or to upgrade is decided under the write lock: another
  // connection may be creating the same new file right now, and it then
  // finds the tables standing and takes the upgrade path.
  std::string begin = std::string("BEGIN IMMEDIATE TRANSACTION ") + kCreateTransaction;
  if (!executeGeneralSQLQuery(begin)) {
    KEL_LOG_CRITICAL(logger, "ERROR Failed to begin transaction %s", begin.c_str());
    return false;
  }
  std::string rollback = std::string("ROLLBACK TRANSACTION ") + kCreateTransaction;
  if (fileHasMoved()) {
    moved = true;
    executeGeneralSQLQuery(rollback);
    return true;
  }
  bool done = createOrUpdateKELDbSchema();
  int failure = lastSqliteError;
  if (done) {
    std::string end = std::string("END TRANSACTION ") + kCreateTransaction;
    done = executeGeneralSQLQuery(end);
    if (!done) {
      failure = lastSqliteError;
      KEL_LOG_CRITICAL(logger, "ERROR Failed to END transaction %s", end.c_str());
    }
  }
  if (!done) {
    if (!executeGeneralSQLQuery(rollback))
      KEL_LOG_CRITICAL(logger, "ERROR Failed to ROLEBACK transaction %s", rollback.c_str());
    lastSqliteError = failure;
  }
  return done;
}

bool KELSqliteWrapper::createCompleteKELDataBase() {
  // Inside the open's write transaction the statements run in it.
  bool own = sqlite3_get_autocommit(databaseHandle) != 0;
  std::string begin = std::string("BEGIN TRANSACTION ") + kCreateTransaction;
  if (own && !executeGeneralSQLQuery(begin)) {
    KEL_LOG_CRITICAL(logger, "ERROR Failed to begin transaction %s", begin.c_str());
    return false;
  }
  bool created = true;
  for (const std::string& statement : kelDbCreateTableStatements()) {
    if (!executeGeneralSQLQuery(statement)) {
      created = false;
      break;
    }
  }
  if (created) created = updateCurrentVersion();

  int failure = lastSqliteError;
  if (created && !own) KEL_LOG_INFO(logger, "successfully created the KEL table schemas");
  if (!own) {
    // The caller ends or rolls back its transaction.
  } else if (created) {
    std::string end = std::string("END TRANSACTION ") + kCreateTransaction;
    if (!executeGeneralSQLQuery(end))
      KEL_LOG_CRITICAL(logger, "ERROR Failed to END transaction %s", end.c_str());
    KEL_LOG_INFO(logger, "successfully created the KEL table schemas");
  } else {
    std::string rollback = std::string("ROLLBACK TRANSACTION ") + kCreateTransaction;
    if (!executeGeneralSQLQuery(rollback))
      KEL_LOG_CRITICAL(logger, "ERROR Failed to ROLEBACK transaction %s", rollback.c_str());
  }
  executeGeneralSQLQuery("select * from sqlite_master");
  if (!created) lastSqliteError = failure;
  return created;
}

bool KELSqliteWrapper::getKELDbSchemaVersion(int& version, int& compatibility) {
  int rows = 0;
  if (!executeGeneralSQLQueryWithCallbackAndContext("select count(*) from kel_meta", &countCallback, &rows)) {
    version = 0;
    compatibility = 0;
    KEL_LOG_INFO(logger,
                 "Could not get KELDb SchemaVersion from current kel db, so tring to update the schema");
    return true;
  }
  KELColumnMap values{{"Value", ""}};
  if (!getMapValuesWithMapAndPredicatesFromTable({{"Key", "schema_version"}}, " == ", " AND ", "kel_meta",
                                                 values)) {
    KEL_LOG_ERROR(logger, "Error get schema_version  from the kel_meta table");
    return false;
  }
  std::string versionText = ValueOf(values);
  if (!getMapValuesWithMapAndPredicatesFromTable({{"Key", "schema_compatibility_version"}}, " == ", " AND ",
                                                 "kel_meta", values)) {
    KEL_LOG_ERROR(logger, "Error get schema_compatibility_version  from the kel_meta table");
    return false;
  }
  version = StringUtils::NativeStringToInt(versionText);
  compatibility = StringUtils::NativeStringToInt(ValueOf(values));
  return true;
}

bool KELSqliteWrapper::updateKELDbSchema() {
  int version = -1;
  int compatibility = -1;
  if (!getKELDbSchemaVersion(version, compatibility)) {
    KEL_LOG_ERROR(logger, "Failed to get the database schema version");
    return false;
  }
  if (version == KELWrapper::kKELDbSchemaVersion) {
    KEL_LOG_INFO(logger, "KEL DB Schema is up to date. Current schema version is %d", version);
    return true;
  }
  // A version this library does not know has no upgrade path: refuse the
  // file rather than run statements meant for another layout.
  if (version < 0 || version > KELWrapper::kKELDbSchemaVersion) {
    KEL_LOG_ERROR(logger, "KEL DB schema version %d is not supported", version);
    return false;
  }
  if (!upgradeSchemaToLatestVersion(version)) return false;
  KEL_LOG_INFO(logger, "SUCCESS Created Tables");
  executeGeneralSQLQuery("select * from sqlite_master");
  return true;
}

bool KELSqliteWrapper::hasTable(const char* name, bool& exists) {
  int count = 0;
  KELBoundStatement statement{"SELECT count(*) FROM sqlite_master WHERE type == 'table' AND name == ?",
                              {name}};
  if (!executeBoundSQLQueryWithCallbackAndContext(statement, &countCallback, &count)) return false;
  exists = count > 0;
  return true;
}

bool KELSqliteWrapper::upgradeSchemaToLatestVersion(int fromVersion) {
  // Version 0: the file records no version, and its kel_meta may be missing.
  bool versionUnrecorded = fromVersion == 0;
  int from = versionUnrecorded ? 1 : fromVersion;
  if (from == KELWrapper::kKELDbSchemaVersion) return true;
  if (from < 1 || from > KELWrapper::kKELDbSchemaVersion) return false;

  // Inside the open's write transaction the steps run in it.
  bool own = sqlite3_get_autocommit(databaseHandle) != 0;
  for (int version = from; version < KELWrapper::kKELDbSchemaVersion; ++version) {
    const std::string begin = "BEGIN TRANSACTION ";
    if (own && !executeGeneralSQLQuery(begin)) {
      KEL_LOG_ERROR(logger, "ERROR Failed to begin transaction %s", begin.c_str());
      return false;
    }
    bool done = true;
    // kel_meta and its version rows are written in the upgrade's own
    // transaction, so a failed upgrade leaves the file as it was.
    if (versionUnrecorded && version == from) {
      bool exists = false;
      done = hasTable("kel_meta", exists);
      if (done && !exists && !executeGeneralSQLQuery(kelMetaCreateTableStatement())) {
        KEL_LOG_ERROR(logger, "ERROR Faild to execute %s", kelMetaCreateTableStatement().c_str());
        done = false;
      }
    }
    for (const std::string& statement : kelDbSchemaUpgradeStatements(version)) {
      if (!done) break;
      if (!executeGeneralSQLQuery(statement)) {
        KEL_LOG_ERROR(logger, "ERROR Faild to execute %s", statement.c_str());
        done = false;
      }
    }
    if (done && !updateCurrentVersion()) {
      KEL_LOG_ERROR(logger, "ERROR Faild to update current version");
      done = false;
    }
    if (done && !own) continue;
    if (done) {
      const std::string end = "END TRANSACTION ";
      if (!executeGeneralSQLQuery(end))
        KEL_LOG_ERROR(logger, "ERROR Faild to END transaction %s", end.c_str());
      continue;
    }
    if (!own) return false;
    int failure = lastSqliteError;
    const std::string rollback = "ROLLBACK TRANSACTION ";
    if (!executeGeneralSQLQuery(rollback))
      KEL_LOG_ERROR(logger, "ERROR Faild to ROLLBACK transaction %s", rollback.c_str());
    lastSqliteError = failure;
    return false;
  }
  return true;
}

bool KELSqliteWrapper::updateCurrentVersion() {
  if (!insertOrReplaceRecordWithMapIntoTable({{"Key", "schema_version"}, {"Value", "2"}}, "kel_meta")) {
    return false;
  }
  return insertOrReplaceRecordWithMapIntoTable({{"Key", "schema_compatibility_version"}, {"Value", "1"}},
                                               "kel_meta");
}

bool KELSqliteWrapper::getTableCount(int& count) {
  return executeGeneralSQLQueryWithCallbackAndContext("select count(*) from sqlite_master", &countCallback,
                                                      &count);
}

bool KELSqliteWrapper::isKELDbUpToDate() {
  int count = 0;
  return getTableCount(count) && count >= 1;
}
