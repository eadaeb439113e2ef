// The work of one session of the installed-products library: its connection
// to the product database, the value tables, the status mapping and the
// queries and edits that the C interface forwards to. Not thread-safe: used
// by one thread at a time through its session.
//
// Every operation returns a KELDBWrapperStatus (kelwrapper/kelDb.h). Lists
// and records handed out by the list queries live in the communicator's
// pool until it is destroyed; texts returned through a std::string belong to
// the caller.
#pragma once

#include <string>

#include "installed_products/session/MemoryManager.h"
#include "installed_products/sql/KELSqliteWrapper.h"
#include "kelwrapper/YarrowLogger.h"
#include "kelwrapper/kelDb.h"

namespace KELWrapper {

// Copies `text` with its terminating NUL into a new char array (new[]);
// the caller registers it in a pool.
void kelCopyString(const std::string& text, char** out);

class KELDBCommunicator {
 public:
  KELDBCommunicator() = default;
  KELDBCommunicator(const KELDBCommunicator&) = delete;
  KELDBCommunicator& operator=(const KELDBCommunicator&) = delete;
  // Closes the connection (again) and frees the pool.
  virtual ~KELDBCommunicator();

  // Finds (or, for read-write, makes) the database folder and opens the file
  // in the mode; 0 also when already open, else the mapped failure.
  int init(DBOpenMode mode);
  // 0 when the connection closed, kKELDBCloseFailed when it did not.
  int finalize();
  void setLogger(YarrowLogger* newLogger);

  // ---- Value tables -------------------------------------------------------

  static int mapSqliteErrorToKELDBWrapperStatus(int sqliteResult);
  static bool isValidProcessorFamily(ZQProcessorFamily family) { return family >= 0 && family <= 2; }
  static bool isValidInstallStatus(ZQInstallStatus status) { return status >= 0 && status <= 3; }
  // "32Bit", "64Bit", "Arm64Bit"; "" for any other value.
  static std::string toProcessorFamilyString(const ZQProcessorFamily& family);
  // The value whose text equals `text` exactly, else 3.
  static ZQProcessorFamily toProcessorFamilyEnum(const std::string& text);
  // "0" to "3"; "" for any other value.
  static std::string toInstallStatusString(const ZQInstallStatus& status);
  // 3 for an empty or null text; else its leading number, kept when 0 to 2.
  static ZQInstallStatus getInstallStatusFromString(const char* text);
  static std::string getStringFromProductMetaInfoKey(ProductMetaInfoKey key);
  static std::string getStringFromPackageMetaInfoKey(PackageMetaInfoKey key);

  // Adds, for each argument given (a text that is not null, a valid
  // family), its column pair; a key already in the map is kept.
  static void insertIntoQueryMap(KELColumnMap& map, const char* productCode, const char* productVersion,
                                 ZQProcessorFamily family = kZQProcessorFamilyInvalid,
                                 const char* packageName = nullptr, const char* packageVersion = nullptr,
                                 const char* key = nullptr, const char* refCode = nullptr,
                                 const char* refVersion = nullptr,
                                 ZQProcessorFamily refFamily = kZQProcessorFamilyInvalid);

  // ---- Queries (KELDBCommunicatorQueries.cpp) ------------------------------

  int getProductInstallStatus(const char* code, const char* version, ZQProcessorFamily family,
                              ZQInstallStatus* status);
  int getPackageInstallStatus(const char* code, const char* version, ZQProcessorFamily family,
                              const char* packageName, const char* packageVersion, ZQInstallStatus* status);
  int getProductMetaInfo(const char* code, const char* version, ZQProcessorFamily family,
                         ProductMetaInfoKey key, std::string& value);
  int getProductMetaInfo(const char* code, const char* version, ZQProcessorFamily family, const char* key,
                         std::string& value);
  int getPackageMetaInfo(const char* code, const char* version, ZQProcessorFamily family,
                         const char* packageName, const char* packageVersion, PackageMetaInfoKey key,
                         std::string& value);
  int getPackageMetaInfo(const char* code, const char* version, ZQProcessorFamily family,
                         const char* packageName, const char* packageVersion, const char* key,
                         std::string& value);
  int getProductInstalledVersions(const char* code, ZQProcessorFamily family, const char* language,
                                  std::string& versions);
  int getAllProductsList(ZQProdRefStruct*** list, int** count);
  int getAllTopLevelProductsList(ZQProdRefStruct*** list, int** count);
  int getInstalledPackagesForProduct(const char* code, const char* version, ZQProcessorFamily family,
                                     ZQProdStruct** product);
  int getProductDependentProductList(const char* code, const char* version, ZQProcessorFamily family,
                                     ZQProdRefStruct*** list, int** count);
  int getProductReferenceProductList(const char* code, const char* version, ZQProcessorFamily family,
                                     ZQProdRefStruct*** list, int** count);
  int getPackageDependentProductList(const char* packageName, const char* packageVersion,
                                     ZQProdRefStruct** records, int** count);
  int getProductInfo(const char* code, const char* version, char** document);

  // ---- Edits (KELDBCommunicatorEdits.cpp) ----------------------------------

  int beginTransction(const char* name);
  int endTransaction(const char* name);
  int addProduct(const char* code, const char* version, ZQProcessorFamily family, ZQInstallStatus status);
  int addPackageInfo(const char* code, const char* version, ZQProcessorFamily family, const char* packageName,
                     const char* packageVersion, bool addReference);
  int addProductMetaInfo(const char* code, const char* version, ZQProcessorFamily family,
                         ProductMetaInfoKey key, const char* value, bool append);
  int addProductMetaInfo(const char* code, const char* version, ZQProcessorFamily family, const char* key,
                         const char* value, bool append);
  int addPackageMetaInfo(const char* code, const char* version, ZQProcessorFamily family,
                         const char* packageName, const char* packageVersion, PackageMetaInfoKey key,
                         const char* value, bool append);
  int addPackageMetaInfo(const char* code, const char* version, ZQProcessorFamily family,
                         const char* packageName, const char* packageVersion, const char* key,
                         const char* value, bool append);
  int addDependentProduct(const char* code, const char* version, ZQProcessorFamily family,
                          const char* refCode, const char* refVersion, ZQProcessorFamily refFamily);
  int deleteDependentProduct(const char* code, const char* version, ZQProcessorFamily family,
                             const char* refCode, const char* refVersion, ZQProcessorFamily refFamily);
  int deleteProductInfo(const char* code, const char* version, ZQProcessorFamily family);
  int deletePackageInfo(const char* code, const char* version, ZQProcessorFamily family,
                        const char* packageName, const char* packageVersion);
  int deleteTopLevelProduct(const char* code, const char* version, ZQProcessorFamily family);

  // The connection, for the operations above and for tests.
  KELSqliteWrapper& getSqliteWrapper() { return sqliteWrapper; }
  const std::string& getDatabaseFilePath() const { return databaseFilePath; }

 private:
  // The status of the wrapper's last SQLite result.
  int lastStatus() const { return mapSqliteErrorToKELDBWrapperStatus(sqliteWrapper.getLastSqliteError()); }

  YarrowLogger* logger = nullptr;
  std::string databaseFilePath;
  KELSqliteWrapper sqliteWrapper;
  MemoryManager memoryManager;
};

}  // namespace KELWrapper
