#include "installed_products/session/KELDBCommunicator.h"

#include <sqlite3.h>

#include <cstring>

#include "installed_products/sql/KELLog.h"
#include "utils/files/FileUtils.h"
#include "utils/strings/StringUtils.h"

using YarrowUtils::FileUtils;

namespace KELWrapper {
namespace {

const char* const kProcessorFamilies[] = {"32Bit", "64Bit", "Arm64Bit"};
const char* const kProductMetaKeys[] = {
    "AppLaunch",    "InstallLang",          "LatestInstalledVersion",  "BaseVersion",
    "Platform",     "ConflictingProcesses", "ConflictingProcessesXML", "Name",
    "BuildVersion", "QMVConfig.LEID"};
const char* const kPackageMetaKeys[] = {"Type",
                                        "SequenceNumber",
                                        "UninstallKELX",
                                        "UninstallKELXHash",
                                        "UninstallKELXHash256",
                                        "RepairKELX",
                                        "RepairKELXHash",
                                        "RepairKELXHash256",
                                        "InstallSize",
                                        "ProcessorFamily",
                                        "TargetFolderList"};

template <size_t N>
std::string TableText(const char* const (&table)[N], int value) {
  return value >= 0 && static_cast<size_t>(value) < N ? table[value] : "";
}

}  // namespace

void kelCopyString(const std::string& text, char** out) {
  char* copy = new char[text.size() + 1];
  std::memcpy(copy, text.c_str(), text.size() + 1);
  *out = copy;
}

KELDBCommunicator::~KELDBCommunicator() { sqliteWrapper.closeDB(); }

int KELDBCommunicator::init(DBOpenMode mode) {
  std::string path;
  // Without the machine-wide folder there is no file to open.
  if (!FileUtils::GetDirectoryPath(FileUtils::kPathLocalApplicationSupport, path)) return kKELDBCannotOpen;
  FileUtils::AppendPath(path, "Vantrel");
  FileUtils::AppendPath(path, "tolv");
  // A read-only session creates nothing.
  if (mode != kDBOpenModeReadOnly && !FileUtils::PathExists(path))
    FileUtils::CreateDirectoryAtPath(path, false);
  FileUtils::AppendPath(path, "zqkel.db");
  databaseFilePath = StringUtils::NativeToUTF8(path);

  if (sqliteWrapper.isInitialized()) return kKELDBSuccess;
  KELDBOpenMode openMode = mode == kDBOpenModeReadOnly ? kKELDBOpenReadOnly : kKELDBOpenReadWrite;
  if (sqliteWrapper.initWithDBPath(databaseFilePath.c_str(), openMode)) return kKELDBSuccess;
  int status = lastStatus();
  // A failure whose last SQLite result reads as success must still fail.
  if (status == kKELDBSuccess)
    status = sqliteWrapper.isInitialized() ? kKELDBDatabaseError : kKELDBCannotOpen;
  return status;
}

int KELDBCommunicator::finalize() { return sqliteWrapper.closeDB() ? kKELDBSuccess : kKELDBCloseFailed; }

void KELDBCommunicator::setLogger(YarrowLogger* newLogger) {
  logger = newLogger;
  sqliteWrapper.setYarrowLogger(newLogger);
}

int KELDBCommunicator::mapSqliteErrorToKELDBWrapperStatus(int sqliteResult) {
  switch (sqliteResult & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
      return kKELDBSuccess;
    case SQLITE_NOMEM:
      return kKELDBOutOfMemory;
    case SQLITE_IOERR:
    case SQLITE_FULL:
      return kKELDBIOError;
    case SQLITE_CORRUPT:
      return kKELDBCorrupt;
    case SQLITE_CONSTRAINT:
      return kKELDBConstraint;
    case SQLITE_NOTFOUND:
    case SQLITE_EMPTY:
      return kKELDBNotFound;
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return kKELDBNoPermission;
    case SQLITE_BUSY:
      return kKELDBBusy;
    case SQLITE_READONLY:
      return kKELDBReadOnly;
    case SQLITE_CANTOPEN:
      return kKELDBCannotOpen;
    case SQLITE_NOTADB:
      return kKELDBNotADatabase;
    case SQLITE_MISMATCH:
      return kKELDBTypeMismatch;
    case SQLITE_FORMAT:
      return kKELDBFormatError;
    default:
      return kKELDBDatabaseError;
  }
}

std::string KELDBCommunicator::toProcessorFamilyString(const ZQProcessorFamily& family) {
  return TableText(kProcessorFamilies, family);
}

ZQProcessorFamily KELDBCommunicator::toProcessorFamilyEnum(const std::string& text) {
  for (int family = 0; family < 3; ++family) {
    if (text == kProcessorFamilies[family]) return family;
  }
  return kZQProcessorFamilyInvalid;
}

std::string KELDBCommunicator::toInstallStatusString(const ZQInstallStatus& status) {
  return isValidInstallStatus(status) ? std::to_string(status) : std::string();
}

ZQInstallStatus KELDBCommunicator::getInstallStatusFromString(const char* text) {
  if (text == nullptr || *text == '\0') return kZQInstallStatusNotInstalled;
  int value = StringUtils::NativeStringToInt(text);
  return value >= 0 && value <= 2 ? value : kZQInstallStatusNotInstalled;
}

std::string KELDBCommunicator::getStringFromProductMetaInfoKey(ProductMetaInfoKey key) {
  return TableText(kProductMetaKeys, key);
}

std::string KELDBCommunicator::getStringFromPackageMetaInfoKey(PackageMetaInfoKey key) {
  return TableText(kPackageMetaKeys, key);
}

void KELDBCommunicator::insertIntoQueryMap(KELColumnMap& map, const char* productCode,
                                           const char* productVersion, ZQProcessorFamily family,
                                           const char* packageName, const char* packageVersion,
                                           const char* key, const char* refCode, const char* refVersion,
                                           ZQProcessorFamily refFamily) {
  auto addText = [&map](const char* column, const char* value) {
    if (value != nullptr) map.emplace(column, value);
  };
  auto addFamily = [&map](const char* column, ZQProcessorFamily value) {
    if (isValidProcessorFamily(value)) map.emplace(column, toProcessorFamilyString(value));
  };
  addText("VEXCode", productCode);
  addText("ProductVersion", productVersion);
  addFamily("ProcessorFamily", family);
  addText("PackageName", packageName);
  addText("PackageVersion", packageVersion);
  addText("Key", key);
  addText("ReferencingVEXCode", refCode);
  addText("ReferencingProductVersion", refVersion);
  addFamily("ReferencingProcessorFamily", refFamily);
}

}  // namespace KELWrapper
