#include "installed_products/capi/InstallDirRecords.h"

#include "installed_products/session/DBSessionManager.h"

namespace KELWrapper {
namespace {

int NotFoundFor(const char* session) {
  return getZQKELSession(session) != nullptr ? kKELDBNotFound : kKELDBUnknownSession;
}

}  // namespace

int getProductInstallDir(const char* session, const char*, const char*, ZQProcessorFamily, char**) {
  return NotFoundFor(session);
}

int getProductInstallDir2(const char* session, const char*, const char*, ZQProcessorFamily, char**) {
  return NotFoundFor(session);
}

int getProductLaunchPath(const char* session, const char*, const char*, ZQProcessorFamily, char**) {
  return NotFoundFor(session);
}

int setProductInstallDir(const char* session, const char*, const char*, ZQProcessorFamily, const char*,
                         const char*) {
  return NotFoundFor(session);
}

}  // namespace KELWrapper
