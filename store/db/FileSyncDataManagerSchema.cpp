// Creating the schema of a new database and upgrading older ones.
#include <string>

#include "store/db/FileSyncDataManager.h"
#include "store/db/FileSyncSchema.h"
#include "store/db/SqliteFailureKinds.h"
#include "store/db/StoreLog.h"

using YarrowUtils::AutoAcquireCriticalSection;

namespace {

constexpr int kMalformedCode = 11;

// The whole number at the start of `text`; 0 when it does not start with a
// digit. Versions too large for an int count as newer than any known one.
int LeadingNumber(const std::string& text) {
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') {
      break;
    }
    value = value * 10 + (c - '0');
    if (value > 1000000) {
      return 1000000;
    }
  }
  return static_cast<int>(value);
}

}  // namespace

bool FileSyncDataManager::createDbSchemaOnMachine() {
  AutoAcquireCriticalSection hold(mStoreLock);
  if (!isOpen()) {
    return false;
  }
  bool allRan = true;
  for (const std::string& statement : mCreateSchemaStatements) {
    int rc = mDbWrapper->queryNoReturn(statement.c_str());
    if (rc != 0) {
      store_log::Write(AppletLog::kError, "There is some error is executing this query - %s",
                       statement.c_str());
      store_log::Write(AppletLog::kError, "The Error code is %d and error description is %s", rc,
                       store_log::ErrorText(*mDbWrapper).c_str());
      allRan = false;
      break;
    }
  }
  // What ran before a failure stays in the file.
  mDbWrapper->commit();
  return allRan;
}

bool FileSyncDataManager::loadSchema(const int& version, int& code) {
  AutoAcquireCriticalSection hold(mStoreLock);
  store_log::Write(AppletLog::kTrace, "Loading schema version %d", version);
  code = 0;
  if (mDbWrapper == nullptr || version < 1 || version > filesync_schema::kCurrentVersion) {
    return false;
  }
  // A step that did not start its own transaction could not be undone whole.
  int rc = mDbWrapper->queryNoReturn("BEGIN");
  if (rc != 0) {
    store_log::Write(AppletLog::kWarning, "Error initializing the schema.Error code - %d, and Error msg - %s",
                     rc, store_log::ErrorText(*mDbWrapper).c_str());
    code = rc;
    return false;
  }
  for (const std::string& statement : mSchemaUpgradeSteps[version - 1]) {
    store_log::Write(AppletLog::kTrace, "Processing schema statement: %s", statement.c_str());
    rc = mDbWrapper->queryNoReturn(statement.c_str());
    if (rc != 0) {
      store_log::Write(AppletLog::kWarning, "Processing schema statement: %s", statement.c_str());
      store_log::Write(AppletLog::kWarning,
                       "Error initializing the schema.Error code - %d, and Error msg - %s", rc,
                       store_log::ErrorText(*mDbWrapper).c_str());
      mDbWrapper->queryNoReturn("ROLLBACK");
      code = rc;
      return false;
    }
  }
  // A commit that fails (another connection still reading) leaves the step
  // undone; reporting it as applied would let the next step's BEGIN fail and
  // its rollback take this step with it.
  rc = mDbWrapper->queryNoReturn("COMMIT");
  if (rc != 0) {
    store_log::Write(AppletLog::kWarning, "Error initializing the schema.Error code - %d, and Error msg - %s",
                     rc, store_log::ErrorText(*mDbWrapper).c_str());
    mDbWrapper->queryNoReturn("ROLLBACK");
    code = rc;
    return false;
  }
  return true;
}

bool FileSyncDataManager::updateDBSchemaToCurrentVersion(int& code) {
  AutoAcquireCriticalSection hold(mStoreLock);
  code = 0;
  if (mDbWrapper == nullptr) {
    code = kMalformedCode;
    return false;
  }
  std::vector<std::string> values;
  int rc = mDbWrapper->queryForList(values, filesync_schema::kVersionQuery);
  if (rc != 0 || values.empty()) {
    // A read that failed because another connection holds the file says
    // nothing about the file itself; report that code so the file is kept.
    int cause = rc > 0 ? rc : mDbWrapper->getErrCode();
    code = store_failures::IsPassing(cause) ? cause : kMalformedCode;
    return false;
  }
  int version = LeadingNumber(values.front());
  if (version >= filesync_schema::kCurrentVersion) {
    return true;
  }
  store_log::Write(AppletLog::kInfo, "Going to apply the latest schema");
  for (int next = version + 1; next <= filesync_schema::kCurrentVersion; ++next) {
    if (!loadSchema(next, code)) {
      return false;
    }
  }
  return true;
}
