// The read side of the communicator: install statuses, meta values, installed
// versions, the product, package and reference lists, and the products
// document. Every select reads only the columns it names, with one " == "
// condition per identifying argument joined by " AND ", into a ResultSet.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "installed_products/session/KELDBCommunicator.h"
#include "installed_products/session/KELTables.h"
#include "installed_products/sql/KELLog.h"
#include "utils/xml/XMLParser1.h"

namespace KELWrapper {
namespace {

// The four columns a ZQProdRefStruct is filled from, in record order.
struct ReferenceColumns {
  const char* code;
  const char* version;
  const char* family;
  const char* typeOrStatus;

  std::vector<std::string> names() const { return {code, version, family, typeOrStatus}; }
};

const ReferenceColumns kReferencedProduct{kColumnCode, kColumnVersion, kColumnFamily, kColumnType};
const ReferenceColumns kReferencingProduct{kColumnReferencingCode, kColumnReferencingVersion,
                                           kColumnReferencingFamily, kColumnType};
const ReferenceColumns kInstalledProduct{kColumnCode, kColumnVersion, kColumnFamily, kColumnStatus};

std::string ValueAt(const ResultSet& rows, int row, const char* column) {
  std::string value;
  rows.getValueForKeyAtRow(column, row, value);
  return value;
}

// Blocks handed out are registered in the pool as soon as they exist.
char* PoolCopy(MemoryManager& pool, const std::string& text) {
  char* copy = nullptr;
  kelCopyString(text, &copy);
  std::unique_ptr<char[]> owner(copy);
  pool.addToMemoryPool(copy);
  return owner.release();
}

template <typename T>
T* PoolRecord(MemoryManager& pool) {
  std::unique_ptr<T> owner(new T{});
  pool.addRecordToMemoryPool(owner.get());
  return owner.release();
}

template <typename T>
T* PoolArray(MemoryManager& pool, size_t size) {
  std::unique_ptr<T[]> owner(new T[size]{});
  pool.addArrayToMemoryPool(owner.get());
  return owner.release();
}

void FillReference(MemoryManager& pool, const ResultSet& rows, int row, const ReferenceColumns& columns,
                   ZQProdRefStruct& record) {
  record.productCode = PoolCopy(pool, ValueAt(rows, row, columns.code));
  record.productVersion = PoolCopy(pool, ValueAt(rows, row, columns.version));
  record.processorFamily = KELDBCommunicator::toProcessorFamilyEnum(ValueAt(rows, row, columns.family));
  record.typeOrStatus = PoolCopy(pool, ValueAt(rows, row, columns.typeOrStatus));
}

// The count, the array of record pointers and one record per kept row.
void BuildReferenceList(MemoryManager& pool, const ResultSet& rows, const std::vector<int>& kept,
                        const ReferenceColumns& columns, ZQProdRefStruct*** list, int** count) {
  int* size = PoolRecord<int>(pool);
  *size = static_cast<int>(kept.size());
  ZQProdRefStruct** records = PoolArray<ZQProdRefStruct*>(pool, kept.size());
  for (size_t i = 0; i < kept.size(); ++i) {
    records[i] = PoolRecord<ZQProdRefStruct>(pool);
    FillReference(pool, rows, kept[i], columns, *records[i]);
  }
  *count = size;
  *list = records;
}

std::vector<int> AllRows(const ResultSet& rows) {
  std::vector<int> all(rows.getNumberOfRows());
  for (int row = 0; row < rows.getNumberOfRows(); ++row) all[row] = row;
  return all;
}

using Columns = std::vector<std::string>;
using ProductId = std::pair<std::string, std::string>;  // code, version
using KeyValues = std::vector<std::pair<std::string, std::string>>;

// Appends one child per pair, named by the key; a key that is not an XML
// name gives no child.
void AddKeyValueChildren(YarrowUtils::XMLParser1& document, void* parent, const KeyValues& pairs) {
  for (const auto& pair : pairs) document.addChildToNode(pair.first, pair.second, parent);
}

}  // namespace

bool KELDBCommunicator::selectRows(const KELColumnMap& where, const char* table, ResultSet& rows) {
  return sqliteWrapper.getResultSetFromTableWithMapAndPredicates(where, " == ", " AND ", table, rows);
}

int KELDBCommunicator::statementFailureStatus() const {
  int status = lastStatus();
  return status != kKELDBSuccess ? status : kKELDBDatabaseError;
}

int KELDBCommunicator::readFirstValue(const KELColumnMap& where, const char* table, const char* column,
                                      std::string& value) {
  ResultSet rows(Columns{column});
  if (!selectRows(where, table, rows)) return statementFailureStatus();
  if (rows.getNumberOfRows() == 0) return kKELDBNotFound;
  value = ValueAt(rows, 0, column);
  return kKELDBSuccess;
}

int KELDBCommunicator::getProductInstallStatus(const char* code, const char* version,
                                               ZQProcessorFamily family, ZQInstallStatus* status) {
  if (code == nullptr || version == nullptr || !isValidProcessorFamily(family)) return kKELDBBadArgument;
  KELColumnMap where;
  insertIntoQueryMap(where, code, version, family);
  std::string text;
  int result = readFirstValue(where, kProductInstallationTable, kColumnStatus, text);
  if (result == kKELDBNotFound) {
    if (status != nullptr) *status = kZQInstallStatusNotInstalled;
    return result;
  }
  if (result != kKELDBSuccess) {
    KEL_LOG_ERROR(logger,
                  "Error in getting product install status for vexCode='%s' and version='%s'. Error Code: %d",
                  code, version, result);
    return result;
  }
  if (status != nullptr) *status = getInstallStatusFromString(text.c_str());
  return kKELDBSuccess;
}

int KELDBCommunicator::getPackageInstallStatus(const char* code, const char* version,
                                               ZQProcessorFamily family, const char* packageName,
                                               const char* packageVersion, ZQInstallStatus* status) {
  if (code == nullptr || version == nullptr || packageName == nullptr || packageVersion == nullptr ||
      status == nullptr || !isValidProcessorFamily(family)) {
    return kKELDBBadArgument;
  }
  KELColumnMap where;
  insertIntoQueryMap(where, code, version, family, packageName, packageVersion);
  std::string count;
  int result = readFirstValue(where, kPackageInstallationTable, "count(*)", count);
  if (result == kKELDBNotFound) return result;
  if (result != kKELDBSuccess) {
    KEL_LOG_ERROR(logger,
                  "Error in getting product install status for "
                  "vexCode='%s',version='%s',packageName='%s',packageVersion='%s'. Error Code: %d",
                  code, version, packageName, packageVersion, result);
    return result;
  }
  *status = count == "0" ? 0 : 1;
  return kKELDBSuccess;
}

int KELDBCommunicator::getProductMetaInfo(const char* code, const char* version, ZQProcessorFamily family,
                                          ProductMetaInfoKey key, std::string& value) {
  std::string keyText = getStringFromProductMetaInfoKey(key);
  return getProductMetaInfo(code, version, family, keyText.c_str(), value);
}

int KELDBCommunicator::getProductMetaInfo(const char* code, const char* version, ZQProcessorFamily family,
                                          const char* key, std::string& value) {
  if (code == nullptr || version == nullptr || !isValidProcessorFamily(family)) return kKELDBBadArgument;
  KELColumnMap where;
  insertIntoQueryMap(where, code, version, family, nullptr, nullptr, key);
  int result = readFirstValue(where, kProductMetaTable, kColumnValue, value);
  if (result != kKELDBSuccess && result != kKELDBNotFound) {
    KEL_LOG_ERROR(logger,
                  "Error in getting product install status for vexCode='%s' and version='%s'. Error Code: %d",
                  code, version, result);
  }
  return result;
}

int KELDBCommunicator::getPackageMetaInfo(const char* code, const char* version, ZQProcessorFamily family,
                                          const char* packageName, const char* packageVersion,
                                          PackageMetaInfoKey key, std::string& value) {
  std::string keyText = getStringFromPackageMetaInfoKey(key);
  return getPackageMetaInfo(code, version, family, packageName, packageVersion, keyText.c_str(), value);
}

int KELDBCommunicator::getPackageMetaInfo(const char* code, const char* version, ZQProcessorFamily family,
                                          const char* packageName, const char* packageVersion,
                                          const char* key, std::string& value) {
  if (code == nullptr || version == nullptr || !isValidProcessorFamily(family)) return kKELDBBadArgument;
  KELColumnMap where;
  insertIntoQueryMap(where, code, version, family, packageName, packageVersion, key);
  int result = readFirstValue(where, kPackageMetaTable, kColumnValue, value);
  if (result != kKELDBSuccess && result != kKELDBNotFound) {
    KEL_LOG_ERROR(logger,
                  "Error in getting product install status for vexCode='%s' and version='%s'. Error Code: %d",
                  code, version, result);
  }
  return result;
}

int KELDBCommunicator::getProductInstalledVersions(const char* code, ZQProcessorFamily family,
                                                   const char* language, std::string& versions) {
  if (code == nullptr || !isValidProcessorFamily(family)) return kKELDBBadArgument;
  KELColumnMap where;
  insertIntoQueryMap(where, code, nullptr, family);
  ResultSet rows(Columns{kColumnVersion});
  if (!selectRows(where, kProductInstallationTable, rows)) {
    int status = statementFailureStatus();
    KEL_LOG_ERROR(logger, "Error in getting installed product versions for vexcode='%s'. Error Code: %d",
                  code, status);
    return status;
  }
  if (rows.getNumberOfRows() == 0) return kKELDBNotFound;
  bool filter = language != nullptr && *language != '\0';
  for (int row = 0; row < rows.getNumberOfRows(); ++row) {
    std::string version = ValueAt(rows, row, kColumnVersion);
    if (filter) {
      // The language is looked for anywhere in the stored list, unsplit.
      std::string languages;
      if (getProductMetaInfo(code, version.c_str(), family, kProductMetaInfoInstallLang, languages) !=
          kKELDBSuccess) {
        languages.clear();
      }
      if (languages.find(language) == std::string::npos) continue;
    }
    versions += version + ",";
  }
  if (!versions.empty()) versions.pop_back();
  return kKELDBSuccess;
}

int KELDBCommunicator::getAllProductsList(ZQProdRefStruct*** list, int** count) {
  return installedProductList(false, list, count);
}

int KELDBCommunicator::getAllTopLevelProductsList(ZQProdRefStruct*** list, int** count) {
  return installedProductList(true, list, count);
}

int KELDBCommunicator::installedProductList(bool topLevelOnly, ZQProdRefStruct*** list, int** count) {
  if (list == nullptr || count == nullptr) return kKELDBBadArgument;
  ResultSet rows(kInstalledProduct.names());
  if (!selectRows({}, kProductInstallationTable, rows)) {
    int status = statementFailureStatus();
    if (topLevelOnly) {
      KEL_LOG_ERROR(logger, "Error in getting installed product list. Error Code: ?%d", status);
    } else {
      KEL_LOG_ERROR(logger, "Error in getting installed product list. Error Code: %d", status);
    }
    return status;
  }
  if (rows.getNumberOfRows() == 0) return kKELDBNotFound;
  std::vector<int> kept = AllRows(rows);
  if (topLevelOnly) {
    // A product is top-level when no reference row names it as the one
    // depended on; a family text none of the three names is never top-level.
    // The inner lists stay in the pool.
    kept.clear();
    for (int row = 0; row < rows.getNumberOfRows(); ++row) {
      std::string code = ValueAt(rows, row, kColumnCode);
      std::string version = ValueAt(rows, row, kColumnVersion);
      ZQProcessorFamily family = toProcessorFamilyEnum(ValueAt(rows, row, kColumnFamily));
      ZQProdRefStruct** references = nullptr;
      int* referenceCount = nullptr;
      if (getProductReferenceProductList(code.c_str(), version.c_str(), family, &references,
                                         &referenceCount) == kKELDBNotFound) {
        kept.push_back(row);
      }
    }
    if (kept.empty()) return kKELDBNotFound;
  }
  BuildReferenceList(memoryManager, rows, kept, kInstalledProduct, list, count);
  return kKELDBSuccess;
}

int KELDBCommunicator::getInstalledPackagesForProduct(const char* code, const char* version,
                                                      ZQProcessorFamily family, ZQProdStruct** product) {
  if (code == nullptr || version == nullptr || product == nullptr) return kKELDBBadArgument;
  // An invalid family puts no condition on the family.
  KELColumnMap where;
  insertIntoQueryMap(where, code, version, family);
  ResultSet rows(Columns{kColumnPackageName, kColumnPackageVersion});
  if (!selectRows(where, kPackageInstallationTable, rows)) {
    int status = statementFailureStatus();
    KEL_LOG_ERROR(logger,
                  "Error in getting installed product list for vexCode='%s' and version='%s and processor "
                  "family='%s''. Error Code: %d",
                  code, version, toProcessorFamilyString(family).c_str(), status);
    return status;
  }
  int size = rows.getNumberOfRows();
  if (size == 0) return kKELDBNotFound;
  ZQProdStruct* record = PoolRecord<ZQProdStruct>(memoryManager);
  record->productCode = PoolCopy(memoryManager, code);
  record->productVersion = PoolCopy(memoryManager, version);
  record->processorFamily = family;
  record->packageCount = size;
  record->packages = PoolArray<ZQPackageStruct*>(memoryManager, size);
  for (int row = 0; row < size; ++row) {
    ZQPackageStruct* package = PoolRecord<ZQPackageStruct>(memoryManager);
    package->packageName = PoolCopy(memoryManager, ValueAt(rows, row, kColumnPackageName));
    package->packageVersion = PoolCopy(memoryManager, ValueAt(rows, row, kColumnPackageVersion));
    record->packages[row] = package;
  }
  *product = record;
  return kKELDBSuccess;
}

int KELDBCommunicator::getProductDependentProductList(const char* code, const char* version,
                                                      ZQProcessorFamily family, ZQProdRefStruct*** list,
                                                      int** count) {
  return productReferenceList(code, version, family, true, list, count);
}

int KELDBCommunicator::getProductReferenceProductList(const char* code, const char* version,
                                                      ZQProcessorFamily family, ZQProdRefStruct*** list,
                                                      int** count) {
  return productReferenceList(code, version, family, false, list, count);
}

int KELDBCommunicator::productReferenceList(const char* code, const char* version, ZQProcessorFamily family,
                                            bool dependencies, ZQProdRefStruct*** list, int** count) {
  if (code == nullptr || version == nullptr || !isValidProcessorFamily(family) || list == nullptr ||
      count == nullptr) {
    return kKELDBBadArgument;
  }
  // Dependencies: the rows in which the product references; references: the
  // rows in which it is referenced.
  KELColumnMap where;
  if (dependencies) {
    insertIntoQueryMap(where, nullptr, nullptr, kZQProcessorFamilyInvalid, nullptr, nullptr, nullptr, code,
                       version, family);
  } else {
    insertIntoQueryMap(where, code, version, family);
  }
  const ReferenceColumns& columns = dependencies ? kReferencedProduct : kReferencingProduct;
  ResultSet rows(columns.names());
  if (!selectRows(where, kProductReferenceTable, rows)) {
    int status = statementFailureStatus();
    if (dependencies) {
      KEL_LOG_ERROR(
          logger,
          "Error in getting product dependent product list for product='%s' and version='%s'. Error "
          "Code: %d",
          code, version, status);
    } else {
      KEL_LOG_ERROR(
          logger,
          "Error in getting product reference product list for product='%s' and version='%s'. Error "
          "Code: %d",
          code, version, status);
    }
    return status;
  }
  if (rows.getNumberOfRows() == 0) return kKELDBNotFound;
  BuildReferenceList(memoryManager, rows, AllRows(rows), columns, list, count);
  return kKELDBSuccess;
}

int KELDBCommunicator::getPackageDependentProductList(const char* packageName, const char* packageVersion,
                                                      ZQProdRefStruct** records, int** count) {
  if (packageName == nullptr || packageVersion == nullptr || records == nullptr || count == nullptr) {
    return kKELDBBadArgument;
  }
  KELColumnMap where;
  insertIntoQueryMap(where, nullptr, nullptr, kZQProcessorFamilyInvalid, packageName, packageVersion);
  ResultSet rows(kReferencedProduct.names());
  if (!selectRows(where, kPackageReferenceTable, rows)) {
    int status = statementFailureStatus();
    KEL_LOG_ERROR(logger,
                  "Error in getting package dependent product list for package='%s' and version='%s'. Error "
                  "Code: %d",
                  packageName, packageVersion, status);
    return status;
  }
  int size = rows.getNumberOfRows();
  if (size == 0) return kKELDBNotFound;
  // One block of consecutive records rather than an array of pointers.
  int* total = PoolRecord<int>(memoryManager);
  *total = size;
  ZQProdRefStruct* block = PoolArray<ZQProdRefStruct>(memoryManager, size);
  for (int row = 0; row < size; ++row)
    FillReference(memoryManager, rows, row, kReferencedProduct, block[row]);
  *count = total;
  *records = block;
  return kKELDBSuccess;
}

int KELDBCommunicator::getProductInfo(const char* code, const char* version, char** document) {
  if (document == nullptr) return kKELDBBadArgument;
  // A version narrows the products only together with a code.
  KELColumnMap where;
  if (code != nullptr) insertIntoQueryMap(where, code, version);

  // A failed select counts as one without rows.
  std::map<ProductId, KeyValues> productMeta;
  ResultSet metaRows(Columns{kColumnCode, kColumnVersion, kColumnKey, kColumnValue});
  selectRows(where, kProductMetaTable, metaRows);
  for (int row = 0; row < metaRows.getNumberOfRows(); ++row) {
    productMeta[{ValueAt(metaRows, row, kColumnCode), ValueAt(metaRows, row, kColumnVersion)}].emplace_back(
        ValueAt(metaRows, row, kColumnKey), ValueAt(metaRows, row, kColumnValue));
  }

  std::map<ProductId, std::map<ProductId, KeyValues>> packages;  // product -> (name, version) -> meta
  ResultSet packageRows(Columns{kColumnCode, kColumnVersion, kColumnPackageName, kColumnPackageVersion});
  selectRows(where, kPackageInstallationTable, packageRows);
  for (int row = 0; row < packageRows.getNumberOfRows(); ++row) {
    packages[{ValueAt(packageRows, row, kColumnCode), ValueAt(packageRows, row, kColumnVersion)}].emplace(
        ProductId{ValueAt(packageRows, row, kColumnPackageName),
                  ValueAt(packageRows, row, kColumnPackageVersion)},
        KeyValues{});
  }

  ResultSet packageMetaRows(Columns{kColumnCode, kColumnVersion, kColumnPackageName, kColumnPackageVersion,
                                    kColumnKey, kColumnValue});
  selectRows(where, kPackageMetaTable, packageMetaRows);
  for (int row = 0; row < packageMetaRows.getNumberOfRows(); ++row) {
    auto product = packages.find(
        {ValueAt(packageMetaRows, row, kColumnCode), ValueAt(packageMetaRows, row, kColumnVersion)});
    if (product == packages.end()) continue;
    auto package = product->second.find({ValueAt(packageMetaRows, row, kColumnPackageName),
                                         ValueAt(packageMetaRows, row, kColumnPackageVersion)});
    if (package == product->second.end()) continue;
    package->second.emplace_back(ValueAt(packageMetaRows, row, kColumnKey),
                                 ValueAt(packageMetaRows, row, kColumnValue));
  }

  YarrowUtils::XMLParser1 xml;
  if (!xml.initWithXMLString("<ProductsInfo></ProductsInfo>")) {
    KEL_LOG_ERROR(logger, "Error Description : XML initWithXMLString failed");
    return kKELDBProductInfoFailed;
  }
  void* root = nullptr;
  if (!xml.getRootNode(root)) {
    KEL_LOG_ERROR(logger, "Error Description : XML is not initialized. Could not get root node");
    return kKELDBProductInfoFailed;
  }
  // Only products with packages appear; stored keys that are not XML names
  // give no element.
  for (const auto& product : packages) {
    void* productInfo = nullptr;
    xml.addChildToNode("ProductInfo", "", root, productInfo);
    xml.addChildToNode(kColumnCode, product.first.first, productInfo);
    xml.addChildToNode("version", product.first.second, productInfo);
    auto meta = productMeta.find(product.first);
    if (meta != productMeta.end()) AddKeyValueChildren(xml, productInfo, meta->second);
    void* packagesNode = nullptr;
    xml.addChildToNode("Packages", "", productInfo, packagesNode);
    for (const auto& package : product.second) {
      void* packageNode = nullptr;
      xml.addChildToNode("Package", "", packagesNode, packageNode);
      xml.addChildToNode(kColumnPackageName, package.first.first, packageNode);
      xml.addChildToNode(kColumnPackageVersion, package.first.second, packageNode);
      AddKeyValueChildren(xml, packageNode, package.second);
    }
  }
  std::string text;
  if (!xml.getXMLString(text)) {
    KEL_LOG_ERROR(logger, "Error Description : XML is not initialized. Could not get root node");
    return kKELDBProductInfoFailed;
  }
  *document = PoolCopy(memoryManager, text);
  return kKELDBSuccess;
}

}  // namespace KELWrapper
