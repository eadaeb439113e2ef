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

#include <set>
#include <string>
#include <tuple>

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
  // 0, 1 for a bad argument (nothing read or written), 10 when no row
  // matches, else a failed statement's status (logged). A product is its
  // code, version and family; an invalid family is refused except by
  // getInstalledPackagesForProduct, where it matches every family. A null
  // meta key puts no condition on the key. The references lists:
  // getProductDependentProductList gives what the product depends on,
  // getProductReferenceProductList what depends on it.
  // getPackageDependentProductList hands out one block of *count records;
  // getProductInfo (19 when the document cannot be built) a "ProductsInfo"
  // XML text of the products that have packages.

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
  // 0, 1 for a bad argument (any required text null, a family or status out
  // of range; nothing written), else a failed statement's status. Writes
  // replace the row of the same key. A meta write with `append` puts the
  // value in front of the stored comma-separated list unless the list
  // already contains it (or it is empty). addDependentProduct records that
  // the first product depends on the second. deleteTopLevelProduct also
  // deletes the dependencies that nothing else references, its packages and
  // its base version, always answering 0 after the argument checks; a cycle
  // of references ends.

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
  // A product as the delete cascade tracks it: code, version, family.
  using ProductKey = std::tuple<std::string, std::string, ZQProcessorFamily>;

  // The status of the wrapper's last SQLite result.
  int lastStatus() const { return mapSqliteErrorToKELDBWrapperStatus(sqliteWrapper.getLastSqliteError()); }
  // The status of a failed statement: the mapped result, and never success
  // (a statement that did not run leaves no result of its own).
  int statementFailureStatus() const;
  // Selects the result set's columns of the rows of `table` that match
  // every pair of `where`; false when the statement failed.
  bool selectRows(const KELColumnMap& where, const char* table, ResultSet& rows);
  // `value` := `column` of the first matching row: 0; no row: 10, `value`
  // unchanged; a failed statement: its status.
  int readFirstValue(const KELColumnMap& where, const char* table, const char* column, std::string& value);
  // Every product row, or only the top-level ones.
  int installedProductList(bool topLevelOnly, ZQProdRefStruct*** list, int** count);
  // The products this product references (`dependencies`) or the products
  // that reference it.
  int productReferenceList(const char* code, const char* version, ZQProcessorFamily family, bool dependencies,
                           ZQProdRefStruct*** list, int** count);
  // Writes one row (insert or replace): 0 or the failed statement's status.
  int writeRow(const KELColumnMap& row, const char* table);
  // Deletes the matching rows: 0 or the failed statement's status.
  int deleteRows(const KELColumnMap& where, const char* table);
  // The identifying columns of the reference row by which the first product
  // depends on the second; false (nothing added) for a null text or an
  // invalid family.
  static bool referenceRow(const char* code, const char* version, ZQProcessorFamily family,
                           const char* refCode, const char* refVersion, ZQProcessorFamily refFamily,
                           KELColumnMap& row);
  // deleteTopLevelProduct for one product of a running cascade; `deleting`
  // holds the products the cascade is deleting, so that a cycle of
  // references ends.
  void deleteTopLevelProduct(const ProductKey& product, std::set<ProductKey>& deleting);

  YarrowLogger* logger = nullptr;
  std::string databaseFilePath;
  KELSqliteWrapper sqliteWrapper;
  MemoryManager memoryManager;
};

}  // namespace KELWrapper
