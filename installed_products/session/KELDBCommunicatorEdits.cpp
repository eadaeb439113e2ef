// The write side of the communicator: named transactions, and the product
// and package edits, which answer "not found" and write nothing until they
// are built. The enum forms of the meta writes already look their key texts
// up.
#include "installed_products/session/KELDBCommunicator.h"
#include "installed_products/sql/KELLog.h"

namespace KELWrapper {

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

int KELDBCommunicator::addProduct(const char*, const char*, ZQProcessorFamily, ZQInstallStatus) {
  return kKELDBNotFound;
}

int KELDBCommunicator::addPackageInfo(const char*, const char*, ZQProcessorFamily, const char*, const char*,
                                      bool) {
  return kKELDBNotFound;
}

int KELDBCommunicator::addProductMetaInfo(const char* code, const char* version, ZQProcessorFamily family,
                                          ProductMetaInfoKey key, const char* value, bool append) {
  std::string keyText = getStringFromProductMetaInfoKey(key);
  return addProductMetaInfo(code, version, family, keyText.c_str(), value, append);
}

int KELDBCommunicator::addProductMetaInfo(const char*, const char*, ZQProcessorFamily, const char*,
                                          const char*, bool) {
  return kKELDBNotFound;
}

int KELDBCommunicator::addPackageMetaInfo(const char* code, const char* version, ZQProcessorFamily family,
                                          const char* packageName, const char* packageVersion,
                                          PackageMetaInfoKey key, const char* value, bool append) {
  std::string keyText = getStringFromPackageMetaInfoKey(key);
  return addPackageMetaInfo(code, version, family, packageName, packageVersion, keyText.c_str(), value,
                            append);
}

int KELDBCommunicator::addPackageMetaInfo(const char*, const char*, ZQProcessorFamily, const char*,
                                          const char*, const char*, const char*, bool) {
  return kKELDBNotFound;
}

int KELDBCommunicator::addDependentProduct(const char*, const char*, ZQProcessorFamily, const char*,
                                           const char*, ZQProcessorFamily) {
  return kKELDBNotFound;
}

int KELDBCommunicator::deleteDependentProduct(const char*, const char*, ZQProcessorFamily, const char*,
                                              const char*, ZQProcessorFamily) {
  return kKELDBNotFound;
}

int KELDBCommunicator::deleteProductInfo(const char*, const char*, ZQProcessorFamily) {
  return kKELDBNotFound;
}

int KELDBCommunicator::deletePackageInfo(const char*, const char*, ZQProcessorFamily, const char*,
                                         const char*) {
  return kKELDBNotFound;
}

int KELDBCommunicator::deleteTopLevelProduct(const char*, const char*, ZQProcessorFamily) {
  return kKELDBNotFound;
}

}  // namespace KELWrapper
