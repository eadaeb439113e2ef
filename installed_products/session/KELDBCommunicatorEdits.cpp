// The write side of the communicator: named transactions, products,
// packages, meta values, references between products, and the deletes. Every
// write replaces the row with the same primary key; no edit begins a
// transaction of its own.
#include "installed_products/session/KELDBCommunicator.h"
#include "installed_products/session/KELTables.h"
#include "installed_products/sql/KELLog.h"

namespace KELWrapper {
namespace {

// The text of a meta write with the append flag: "" when nothing is to be
// written, else the value to store. An item already in the stored list
// (anywhere, as a substring) or an empty item leaves the list alone; a new
// item goes in front.
bool AppendedValue(const std::string& stored, const char* given, std::string& value) {
  if (stored.empty()) {
    value = given;
    return true;
  }
  if (*given == '\0' || stored.find(given) != std::string::npos) return false;
  value = std::string(given) + "," + stored;
  return true;
}

}  // namespace

int KELDBCommunicator::writeRow(const KELColumnMap& row, const char* table) {
  return sqliteWrapper.insertOrReplaceRecordWithMapIntoTable(row, table) ? kKELDBSuccess
                                                                         : statementFailureStatus();
}

int KELDBCommunicator::deleteRows(const KELColumnMap& where, const char* table) {
  return sqliteWrapper.deleteRecordWithMapFromDb(where, table) ? kKELDBSuccess : statementFailureStatus();
}

int KELDBCommunicator::beginTransction(const char* name) {
  if (name == nullptr) return kKELDBBadArgument;
  if (sqliteWrapper.beginTransction(name)) return kKELDBSuccess;
  KEL_LOG_ERROR(logger, "error in beginning transaction Install");
  return lastStatus();
}

int KELDBCommunicator::endTransaction(const char* name) {
  if (name == nullptr) return kKELDBBadArgument;
  if (sqliteWrapper.endTransaction(name)) return kKELDBSuccess;
  KEL_LOG_ERROR(logger, "error in committing transaction Install");
  return lastStatus();
}

int KELDBCommunicator::addProduct(const char* code, const char* version, ZQProcessorFamily family,
                                  ZQInstallStatus status) {
  if (code == nullptr || version == nullptr || !isValidProcessorFamily(family) ||
      !isValidInstallStatus(status)) {
    return kKELDBBadArgument;
  }
  KELColumnMap row;
  insertIntoQueryMap(row, code, version, family);
  row.emplace(kColumnStatus, toInstallStatusString(status));
  return writeRow(row, kProductInstallationTable);
}

int KELDBCommunicator::addPackageInfo(const char* code, const char* version, ZQProcessorFamily family,
                                      const char* packageName, const char* packageVersion,
                                      bool addReference) {
  if (code == nullptr || version == nullptr || packageName == nullptr || packageVersion == nullptr ||
      !isValidProcessorFamily(family)) {
    return kKELDBBadArgument;
  }
  KELColumnMap row;
  insertIntoQueryMap(row, code, version, family, packageName, packageVersion);
  int status = writeRow(row, kPackageInstallationTable);
  if (status != kKELDBSuccess || !addReference) return status;
  row.emplace(kColumnType, "");
  return writeRow(row, kPackageReferenceTable);
}

int KELDBCommunicator::addProductMetaInfo(const char* code, const char* version, ZQProcessorFamily family,
                                          ProductMetaInfoKey key, const char* value, bool append) {
  std::string keyText = getStringFromProductMetaInfoKey(key);
  return addProductMetaInfo(code, version, family, keyText.c_str(), value, append);
}

int KELDBCommunicator::addProductMetaInfo(const char* code, const char* version, ZQProcessorFamily family,
                                          const char* key, const char* value, bool append) {
  // A null key would add a row without a key on every call.
  if (code == nullptr || version == nullptr || key == nullptr || value == nullptr ||
      !isValidProcessorFamily(family)) {
    return kKELDBBadArgument;
  }
  std::string newValue = value;
  if (append) {
    std::string stored;
    if (getProductMetaInfo(code, version, family, key, stored) != kKELDBSuccess) stored.clear();
    if (!AppendedValue(stored, value, newValue)) return kKELDBSuccess;
  }
  KELColumnMap row;
  insertIntoQueryMap(row, code, version, family, nullptr, nullptr, key);
  row.emplace(kColumnValue, newValue);
  return writeRow(row, kProductMetaTable);
}

int KELDBCommunicator::addPackageMetaInfo(const char* code, const char* version, ZQProcessorFamily family,
                                          const char* packageName, const char* packageVersion,
                                          PackageMetaInfoKey key, const char* value, bool append) {
  std::string keyText = getStringFromPackageMetaInfoKey(key);
  return addPackageMetaInfo(code, version, family, packageName, packageVersion, keyText.c_str(), value,
                            append);
}

int KELDBCommunicator::addPackageMetaInfo(const char* code, const char* version, ZQProcessorFamily family,
                                          const char* packageName, const char* packageVersion,
                                          const char* key, const char* value, bool append) {
  if (code == nullptr || version == nullptr || packageName == nullptr || packageVersion == nullptr ||
      key == nullptr || value == nullptr || !isValidProcessorFamily(family)) {
    return kKELDBBadArgument;
  }
  std::string newValue = value;
  if (append) {
    std::string stored;
    if (getPackageMetaInfo(code, version, family, packageName, packageVersion, key, stored) !=
        kKELDBSuccess) {
      stored.clear();
    }
    if (!AppendedValue(stored, value, newValue)) return kKELDBSuccess;
  }
  KELColumnMap row;
  insertIntoQueryMap(row, code, version, family, packageName, packageVersion, key);
  row.emplace(kColumnValue, newValue);
  return writeRow(row, kPackageMetaTable);
}

bool KELDBCommunicator::referenceRow(const char* code, const char* version, ZQProcessorFamily family,
                                     const char* refCode, const char* refVersion, ZQProcessorFamily refFamily,
                                     KELColumnMap& row) {
  if (code == nullptr || version == nullptr || refCode == nullptr || refVersion == nullptr ||
      !isValidProcessorFamily(family) || !isValidProcessorFamily(refFamily)) {
    return false;
  }
  // The dependency in the product columns, the depending product in the
  // referencing ones.
  insertIntoQueryMap(row, refCode, refVersion, refFamily, nullptr, nullptr, nullptr, code, version, family);
  return true;
}

int KELDBCommunicator::addDependentProduct(const char* code, const char* version, ZQProcessorFamily family,
                                           const char* refCode, const char* refVersion,
                                           ZQProcessorFamily refFamily) {
  KELColumnMap row;
  if (!referenceRow(code, version, family, refCode, refVersion, refFamily, row)) return kKELDBBadArgument;
  row.emplace(kColumnType, "");
  return writeRow(row, kProductReferenceTable);
}

int KELDBCommunicator::deleteDependentProduct(const char* code, const char* version, ZQProcessorFamily family,
                                              const char* refCode, const char* refVersion,
                                              ZQProcessorFamily refFamily) {
  KELColumnMap where;
  if (!referenceRow(code, version, family, refCode, refVersion, refFamily, where)) return kKELDBBadArgument;
  return deleteRows(where, kProductReferenceTable);
}

int KELDBCommunicator::deleteProductInfo(const char* code, const char* version, ZQProcessorFamily family) {
  if (code == nullptr || version == nullptr || !isValidProcessorFamily(family)) return kKELDBBadArgument;
  KELColumnMap product;
  insertIntoQueryMap(product, code, version, family);
  int status = deleteRows(product, kProductInstallationTable);
  if (status == kKELDBSuccess) status = deleteRows(product, kProductMetaTable);
  if (status != kKELDBSuccess) return status;
  // The product's own references to what it depends on; references to it
  // from other products stay.
  KELColumnMap references;
  insertIntoQueryMap(references, nullptr, nullptr, kZQProcessorFamilyInvalid, nullptr, nullptr, nullptr, code,
                     version, family);
  return deleteRows(references, kProductReferenceTable);
}

int KELDBCommunicator::deletePackageInfo(const char* code, const char* version, ZQProcessorFamily family,
                                         const char* packageName, const char* packageVersion) {
  if (code == nullptr || version == nullptr || packageName == nullptr || packageVersion == nullptr ||
      !isValidProcessorFamily(family)) {
    return kKELDBBadArgument;
  }
  KELColumnMap package;
  insertIntoQueryMap(package, code, version, family, packageName, packageVersion);
  int status = kKELDBSuccess;
  for (const char* table : {kPackageInstallationTable, kPackageMetaTable, kPackageReferenceTable}) {
    status = deleteRows(package, table);
    if (status != kKELDBSuccess) break;
  }
  return status;
}

int KELDBCommunicator::deleteTopLevelProduct(const char* code, const char* version,
                                             ZQProcessorFamily family) {
  if (code == nullptr || version == nullptr || !isValidProcessorFamily(family)) return kKELDBBadArgument;
  std::set<ProductKey> deleting;
  deleteTopLevelProduct(ProductKey{code, version, family}, deleting);
  return kKELDBSuccess;
}

void KELDBCommunicator::deleteTopLevelProduct(const ProductKey& product, std::set<ProductKey>& deleting) {
  const char* code = std::get<0>(product).c_str();
  const char* version = std::get<1>(product).c_str();
  ZQProcessorFamily family = std::get<2>(product);
  if (!isValidProcessorFamily(family)) return;
  deleting.insert(product);

  // The dependencies that only this product references go with it. The
  // lists stay in the pool, so their texts outlive the inner deletes.
  ZQProdRefStruct** dependencies = nullptr;
  int* dependencyCount = nullptr;
  if (getProductDependentProductList(code, version, family, &dependencies, &dependencyCount) ==
      kKELDBSuccess) {
    for (int i = 0; i < *dependencyCount; ++i) {
      const ZQProdRefStruct& dependency = *dependencies[i];
      ZQProdRefStruct** referencing = nullptr;
      int* referencingCount = nullptr;
      if (getProductReferenceProductList(dependency.productCode, dependency.productVersion,
                                         dependency.processorFamily, &referencing,
                                         &referencingCount) != kKELDBSuccess ||
          *referencingCount > 1) {
        continue;
      }
      std::string latest;
      if (getProductMetaInfo(dependency.productCode, dependency.productVersion, dependency.processorFamily,
                             kProductMetaInfoLatestInstalledVersion, latest) != kKELDBSuccess ||
          latest.empty()) {
        latest = dependency.productVersion;
      }
      ProductKey next{dependency.productCode, latest, dependency.processorFamily};
      // A product the cascade is already deleting is not entered again.
      if (deleting.count(next) == 0) deleteTopLevelProduct(next, deleting);
      deleteDependentProduct(code, version, family, dependency.productCode, dependency.productVersion,
                             dependency.processorFamily);
    }
  }

  ZQProdStruct* packages = nullptr;
  if (getInstalledPackagesForProduct(code, version, family, &packages) == kKELDBSuccess) {
    for (int i = 0; i < packages->packageCount; ++i) {
      deletePackageInfo(code, version, family, packages->packages[i]->packageName,
                        packages->packages[i]->packageVersion);
    }
  }
  std::string baseVersion;
  if (getProductMetaInfo(code, version, family, kProductMetaInfoBaseVersion, baseVersion) == kKELDBSuccess &&
      !baseVersion.empty()) {
    deleteProductInfo(code, baseVersion.c_str(), family);
  }
  deleteProductInfo(code, version, family);
}

}  // namespace KELWrapper
