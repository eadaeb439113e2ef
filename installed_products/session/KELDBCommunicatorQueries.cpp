// The read side of the communicator. Until the product and package queries
// are built, each answers "not found" and hands nothing out; the enum forms
// of the meta queries already look their key texts up.
#include "installed_products/session/KELDBCommunicator.h"

namespace KELWrapper {

int KELDBCommunicator::getProductInstallStatus(const char*, const char*, ZQProcessorFamily,
                                               ZQInstallStatus*) {
  return kKELDBNotFound;
}

int KELDBCommunicator::getPackageInstallStatus(const char*, const char*, ZQProcessorFamily, const char*,
                                               const char*, ZQInstallStatus*) {
  return kKELDBNotFound;
}

int KELDBCommunicator::getProductMetaInfo(const char* code, const char* version, ZQProcessorFamily family,
                                          ProductMetaInfoKey key, std::string& value) {
  std::string keyText = getStringFromProductMetaInfoKey(key);
  return getProductMetaInfo(code, version, family, keyText.c_str(), value);
}

int KELDBCommunicator::getProductMetaInfo(const char*, const char*, ZQProcessorFamily, const char*,
                                          std::string&) {
  return kKELDBNotFound;
}

int KELDBCommunicator::getPackageMetaInfo(const char* code, const char* version, ZQProcessorFamily family,
                                          const char* packageName, const char* packageVersion,
                                          PackageMetaInfoKey key, std::string& value) {
  std::string keyText = getStringFromPackageMetaInfoKey(key);
  return getPackageMetaInfo(code, version, family, packageName, packageVersion, keyText.c_str(), value);
}

int KELDBCommunicator::getPackageMetaInfo(const char*, const char*, ZQProcessorFamily, const char*,
                                          const char*, const char*, std::string&) {
  return kKELDBNotFound;
}

int KELDBCommunicator::getProductInstalledVersions(const char*, ZQProcessorFamily, const char*,
                                                   std::string&) {
  return kKELDBNotFound;
}

int KELDBCommunicator::getAllProductsList(ZQProdRefStruct***, int**) { return kKELDBNotFound; }

int KELDBCommunicator::getAllTopLevelProductsList(ZQProdRefStruct***, int**) { return kKELDBNotFound; }

int KELDBCommunicator::getInstalledPackagesForProduct(const char*, const char*, ZQProcessorFamily,
                                                      ZQProdStruct**) {
  return kKELDBNotFound;
}

int KELDBCommunicator::getProductDependentProductList(const char*, const char*, ZQProcessorFamily,
                                                      ZQProdRefStruct***, int**) {
  return kKELDBNotFound;
}

int KELDBCommunicator::getProductReferenceProductList(const char*, const char*, ZQProcessorFamily,
                                                      ZQProdRefStruct***, int**) {
  return kKELDBNotFound;
}

int KELDBCommunicator::getPackageDependentProductList(const char*, const char*, ZQProdRefStruct**, int**) {
  return kKELDBNotFound;
}

int KELDBCommunicator::getProductInfo(const char*, const char*, char**) { return kKELDBNotFound; }

}  // namespace KELWrapper
