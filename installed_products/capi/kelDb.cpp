// The exported C interface of the installed-products library, all 34
// functions. Each catches everything at the boundary (out of memory gives
// kKELDBOutOfMemory, anything else kKELDBDatabaseError), checks its own
// arguments, then finds the session by its id pointer (kKELDBUnknownSession
// for an unknown or null one) and forwards to the session's communicator.
#include "kelwrapper/kelDb.h"

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "installed_products/capi/InstallDirRecords.h"
#include "installed_products/capi/InstalledVersionList.h"
#include "installed_products/session/DBSessionManager.h"

using KELWrapper::copyStringAndAddToMemPool;
using KELWrapper::DBSessionManager;
using KELWrapper::KELDBCommunicator;
using KELWrapper::ZQKELDBSession;

namespace {

template <typename Work>
int Guarded(Work work) noexcept {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    return kKELDBOutOfMemory;
  } catch (...) {
    return kKELDBDatabaseError;
  }
}

// Runs `work` (session&) -> status on the session registered under `id`.
template <typename Work>
int WithSession(const char* id, Work work) noexcept {
  return Guarded([&] {
    // Held for the length of the call, also past a close on another thread.
    std::shared_ptr<ZQKELDBSession> session = KELWrapper::getZQKELSession(id);
    return session != nullptr ? work(*session) : kKELDBUnknownSession;
  });
}

// Runs `work` (communicator&) -> status on the session's communicator.
template <typename Work>
int WithCommunicator(const char* id, Work work) noexcept {
  return WithSession(id, [&](ZQKELDBSession& session) { return work(*session.getKELDBCommicator()); });
}

// A meta-value read: `read` (communicator&, text&) -> status; the value,
// empty when none was read, is copied into the session's pool whatever the
// status.
template <typename Read>
int ReadMetaValue(const char* id, char** value, Read read) noexcept {
  return WithSession(id, [&](ZQKELDBSession& session) {
    std::string text;
    int status = read(*session.getKELDBCommicator(), text);
    copyStringAndAddToMemPool(session, text, value);
    return status;
  });
}

// The install status, with the install-folder check when `checkFolder`.
int InstallStatus(const char* id, const char* code, const char* version, ZQProcessorFamily family,
                  ZQInstallStatus* status, bool checkFolder) noexcept {
  return WithCommunicator(id, [&](KELDBCommunicator& communicator) {
    int result = communicator.getProductInstallStatus(code, version, family, status);
    if (result == kKELDBSuccess && checkFolder) {
      char* folder = nullptr;
      result = kelDbGetProductInstallDir(id, code, version, family, &folder);
    }
    if (result == kKELDBNotFound && status != nullptr) *status = kZQInstallStatusNotInstalled;
    return result;
  });
}

}  // namespace

extern "C" {

// ---- Sessions -----------------------------------------------------------------

int kelDbCreateSession(const char** sessionId, DBOpenMode mode) {
  if (sessionId == nullptr) return kKELDBBadArgument;
  return Guarded([&] { return DBSessionManager::getInstance().createSession(mode, sessionId); });
}

int kelDbSetYarrowLogger(const char* session, void* logger) {
  if (logger == nullptr) return kKELDBBadArgument;
  return WithCommunicator(session, [&](KELDBCommunicator& communicator) {
    communicator.setLogger(static_cast<YarrowLogger*>(logger));
    return kKELDBSuccess;
  });
}

int kelDbCloseSession(const char* session) {
  if (session == nullptr) return kKELDBBadArgument;
  return Guarded([&] {
    return DBSessionManager::getInstance().removeSession(session) ? kKELDBSuccess : kKELDBUnknownSession;
  });
}

// ---- Transactions -------------------------------------------------------------

int kelDbBeginTransaction(const char* session, const char* name) {
  return WithCommunicator(session, [&](KELDBCommunicator& c) { return c.beginTransction(name); });
}

int kelDbEndTransaction(const char* session, const char* name) {
  return WithCommunicator(session, [&](KELDBCommunicator& c) { return c.endTransaction(name); });
}

// ---- Queries ------------------------------------------------------------------

int kelDbGetProductInstallStatus(const char* session, const char* code, const char* version,
                                 ZQProcessorFamily family, ZQInstallStatus* status) {
  return InstallStatus(session, code, version, family, status, true);
}

int kelDbGetProductInstallStatusDBOnly(const char* session, const char* code, const char* version,
                                       ZQProcessorFamily family, ZQInstallStatus* status) {
  return InstallStatus(session, code, version, family, status, false);
}

int kelDbGetPackageInstallStatus(const char* session, const char* code, const char* version,
                                 ZQProcessorFamily family, const char* packageName,
                                 const char* packageVersion, ZQInstallStatus* status) {
  return WithCommunicator(session, [&](KELDBCommunicator& c) {
    return c.getPackageInstallStatus(code, version, family, packageName, packageVersion, status);
  });
}

int kelDbGetProductMetaInfo(const char* session, const char* code, const char* version,
                            ZQProcessorFamily family, ProductMetaInfoKey key, char** value) {
  if (code == nullptr || version == nullptr || value == nullptr) return kKELDBBadArgument;
  return ReadMetaValue(session, value, [&](KELDBCommunicator& c, std::string& text) {
    return c.getProductMetaInfo(code, version, family, key, text);
  });
}

int kelDbGetProductMetaInfoC(const char* session, const char* code, const char* version,
                             ZQProcessorFamily family, const char* key, char** value) {
  if (code == nullptr || version == nullptr || value == nullptr) return kKELDBBadArgument;
  return ReadMetaValue(session, value, [&](KELDBCommunicator& c, std::string& text) {
    return c.getProductMetaInfo(code, version, family, key, text);
  });
}

int kelDbGetPackageMetaInfo(const char* session, const char* code, const char* version,
                            ZQProcessorFamily family, const char* packageName, const char* packageVersion,
                            PackageMetaInfoKey key, char** value) {
  if (code == nullptr || version == nullptr || packageName == nullptr || packageVersion == nullptr ||
      value == nullptr) {
    return kKELDBBadArgument;
  }
  return ReadMetaValue(session, value, [&](KELDBCommunicator& c, std::string& text) {
    return c.getPackageMetaInfo(code, version, family, packageName, packageVersion, key, text);
  });
}

int kelDbGetPackageMetaInfoC(const char* session, const char* code, const char* version,
                             ZQProcessorFamily family, const char* packageName, const char* packageVersion,
                             const char* key, char** value) {
  if (code == nullptr || version == nullptr || packageName == nullptr || packageVersion == nullptr ||
      value == nullptr) {
    return kKELDBBadArgument;
  }
  return ReadMetaValue(session, value, [&](KELDBCommunicator& c, std::string& text) {
    return c.getPackageMetaInfo(code, version, family, packageName, packageVersion, key, text);
  });
}

int kelDbGetProductInstalledVersions(const char* session, const char* code, ZQProcessorFamily family,
                                     const char* language, char** versions) {
  if (code == nullptr || versions == nullptr) return kKELDBBadArgument;
  return WithSession(session, [&](ZQKELDBSession& owner) {
    std::string recorded;
    int result = owner.getKELDBCommicator()->getProductInstalledVersions(code, family, language, recorded);
    // A failed query keeps its own status; only an empty list is "not found".
    if (result != kKELDBSuccess) return result;
    if (recorded.empty()) return static_cast<int>(kKELDBNotFound);
    // Only the versions whose install folders are still there.
    std::vector<std::string> kept;
    for (const std::string& token : KELWrapper::splitInstalledVersionList(recorded)) {
      if (kelDbGetProductInstallStatus(session, code, token.c_str(), family, nullptr) == kKELDBSuccess) {
        kept.push_back(token);
      }
    }
    if (kept.empty()) return static_cast<int>(kKELDBNotFound);
    copyStringAndAddToMemPool(owner, KELWrapper::joinInstalledVersionList(kept), versions);
    return result;
  });
}

int kelDbGetInstalledPackagesForProduct(const char* session, const char* code, const char* version,
                                        ZQProcessorFamily family, ZQProdStruct** product) {
  return WithCommunicator(session, [&](KELDBCommunicator& c) {
    return c.getInstalledPackagesForProduct(code, version, family, product);
  });
}

int kelDbGetAllProducts(const char* session, ZQProdRefStruct*** list, int** count) {
  return WithCommunicator(session, [&](KELDBCommunicator& c) { return c.getAllProductsList(list, count); });
}

int kelDbGetAllTopLevelProducts(const char* session, ZQProdRefStruct*** list, int** count) {
  return WithCommunicator(session,
                          [&](KELDBCommunicator& c) { return c.getAllTopLevelProductsList(list, count); });
}

int kelDbGetProductDependentProductList(const char* session, const char* code, const char* version,
                                        ZQProcessorFamily family, ZQProdRefStruct*** list, int** count) {
  return WithCommunicator(session, [&](KELDBCommunicator& c) {
    return c.getProductDependentProductList(code, version, family, list, count);
  });
}

int kelDbGetProductReferenceProductList(const char* session, const char* code, const char* version,
                                        ZQProcessorFamily family, ZQProdRefStruct*** list, int** count) {
  return WithCommunicator(session, [&](KELDBCommunicator& c) {
    return c.getProductReferenceProductList(code, version, family, list, count);
  });
}

int kelDbGetPackageDependentProductList(const char* session, const char* packageName,
                                        const char* packageVersion, ZQProdRefStruct** product, int** count) {
  return WithCommunicator(session, [&](KELDBCommunicator& c) {
    return c.getPackageDependentProductList(packageName, packageVersion, product, count);
  });
}

// ---- Edits --------------------------------------------------------------------

int kelDbAddProduct(const char* session, const char* code, const char* version, ZQProcessorFamily family,
                    ZQInstallStatus status) {
  return WithCommunicator(session,
                          [&](KELDBCommunicator& c) { return c.addProduct(code, version, family, status); });
}

int kelDbAddProductMetaInfo(const char* session, const char* code, const char* version,
                            ZQProcessorFamily family, ProductMetaInfoKey key, const char* value,
                            bool append) {
  return WithCommunicator(session, [&](KELDBCommunicator& c) {
    return c.addProductMetaInfo(code, version, family, key, value, append);
  });
}

int kelDbAddProductMetaInfoC(const char* session, const char* code, const char* version,
                             ZQProcessorFamily family, const char* key, const char* value, bool append) {
  return WithCommunicator(session, [&](KELDBCommunicator& c) {
    return c.addProductMetaInfo(code, version, family, key, value, append);
  });
}

int kelDbAddPackage(const char* session, const char* code, const char* version, ZQProcessorFamily family,
                    const char* packageName, const char* packageVersion, bool addReference) {
  return WithCommunicator(session, [&](KELDBCommunicator& c) {
    return c.addPackageInfo(code, version, family, packageName, packageVersion, addReference);
  });
}

int kelDbAddPackageMetaInfo(const char* session, const char* code, const char* version,
                            ZQProcessorFamily family, const char* packageName, const char* packageVersion,
                            PackageMetaInfoKey key, const char* value, bool append) {
  return WithCommunicator(session, [&](KELDBCommunicator& c) {
    return c.addPackageMetaInfo(code, version, family, packageName, packageVersion, key, value, append);
  });
}

int kelDbAddPackageMetaInfoC(const char* session, const char* code, const char* version,
                             ZQProcessorFamily family, const char* packageName, const char* packageVersion,
                             const char* key, const char* value, bool append) {
  return WithCommunicator(session, [&](KELDBCommunicator& c) {
    return c.addPackageMetaInfo(code, version, family, packageName, packageVersion, key, value, append);
  });
}

int kelDbDeleteProduct(const char* session, const char* code, const char* version, ZQProcessorFamily family) {
  return WithCommunicator(session,
                          [&](KELDBCommunicator& c) { return c.deleteProductInfo(code, version, family); });
}

int kelDbAddDependentProduct(const char* session, const char* code, const char* version,
                             ZQProcessorFamily family, const char* refCode, const char* refVersion,
                             ZQProcessorFamily refFamily) {
  return WithCommunicator(session, [&](KELDBCommunicator& c) {
    return c.addDependentProduct(code, version, family, refCode, refVersion, refFamily);
  });
}

int kelDbDeleteDependentProduct(const char* session, const char* code, const char* version,
                                ZQProcessorFamily family, const char* refCode, const char* refVersion,
                                ZQProcessorFamily refFamily) {
  return WithCommunicator(session, [&](KELDBCommunicator& c) {
    return c.deleteDependentProduct(code, version, family, refCode, refVersion, refFamily);
  });
}

int kelDbDeletePackage(const char* session, const char* code, const char* version, ZQProcessorFamily family,
                       const char* packageName, const char* packageVersion) {
  return WithCommunicator(session, [&](KELDBCommunicator& c) {
    return c.deletePackageInfo(code, version, family, packageName, packageVersion);
  });
}

int kelDbDeleteTopLevelProduct(const char* session, const char* code, const char* version,
                               ZQProcessorFamily family) {
  return WithCommunicator(
      session, [&](KELDBCommunicator& c) { return c.deleteTopLevelProduct(code, version, family); });
}

// ---- Install folders and launch paths -------------------------------------------

int kelDbGetProductInstallDir(const char* session, const char* code, const char* version,
                              ZQProcessorFamily family, char** dir) {
  return Guarded([&] { return KELWrapper::getProductInstallDir(session, code, version, family, dir); });
}

int kelDbGetProductInstallDir2(const char* session, const char* code, const char* version,
                               ZQProcessorFamily family, char** dir) {
  return Guarded([&] { return KELWrapper::getProductInstallDir2(session, code, version, family, dir); });
}

int kelDbGetProductLaunchPath(const char* session, const char* code, const char* version,
                              ZQProcessorFamily family, char** path) {
  return Guarded([&] { return KELWrapper::getProductLaunchPath(session, code, version, family, path); });
}

int kelDbSetProductInstallDir(const char* session, const char* code, const char* version,
                              ZQProcessorFamily family, const char* installDir, const char* launchPath) {
  return Guarded([&] {
    return KELWrapper::setProductInstallDir(session, code, version, family, installDir, launchPath);
  });
}

}  // extern "C"
