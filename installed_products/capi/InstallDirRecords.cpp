#include "installed_products/capi/InstallDirRecords.h"

#include "installed_products/filerefs/FileReferences.h"
#include "installed_products/session/DBSessionManager.h"
#include "utils/files/FileUtils.h"

using YarrowUtils::FileUtils;

namespace KELWrapper {
namespace {

constexpr const char* kInstallDirAlias = "installDirAliasData";
constexpr const char* kInstallDirBookmark = "installDirBookmarkData";
constexpr const char* kInstallDir = "InstallDir";
constexpr const char* kLaunchPathAlias = "launchPathAliasData";
constexpr const char* kLaunchPathBookmark = "launchPathBookmarkData";

// A file reference read from the product's meta values: the alias record
// when it can be read, else the bookmark.
struct FileReference {
  bool read = false;  // one of the two values was read
  bool isAlias = false;
  std::string text;

  // The referenced path; false when there is no text or it does not resolve.
  bool resolve(std::string& path) const {
    if (!read) return false;
    return isAlias ? resolveAliasData(text, path) : resolveBookmarkData(text, path);
  }
};

FileReference ReadReference(const char* session, const char* code, const char* version,
                            ZQProcessorFamily family, const char* aliasKey, const char* bookmarkKey) {
  FileReference reference;
  char* text = nullptr;
  if (kelDbGetProductMetaInfoC(session, code, version, family, aliasKey, &text) == kKELDBSuccess) {
    reference.read = true;
    reference.isAlias = true;
  } else if (kelDbGetProductMetaInfoC(session, code, version, family, bookmarkKey, &text) == kKELDBSuccess) {
    reference.read = true;
  }
  if (reference.read && text != nullptr) reference.text = text;
  return reference;
}

// Something is there and it lies in no Trash.
bool IsUsablePath(const std::string& path) { return !isPathInTrash(path) && FileUtils::PathExists(path); }

// The plain "InstallDir" path: the read's status, or 10 when nothing is at
// the path.
int PlainInstallDir(const char* session, const char* code, const char* version, ZQProcessorFamily family,
                    char** dir) {
  int status = kelDbGetProductMetaInfoC(session, code, version, family, kInstallDir, dir);
  if (status != kKELDBSuccess) return status;
  return FileUtils::PathExists(*dir) ? kKELDBSuccess : kKELDBNotFound;
}

// The install folder through its file reference, with the launch path's
// reference checked; the plain path when there is no reference to follow.
int InstallDirThroughReferences(const char* session, const char* code, const char* version,
                                ZQProcessorFamily family, char** dir) {
  FileReference folder = ReadReference(session, code, version, family, kInstallDirAlias, kInstallDirBookmark);
  std::string folderPath;
  if (!folder.resolve(folderPath)) {
    // A reference that no longer finds its folder does not fall back.
    if (!folder.text.empty()) return kKELDBNotFound;
    return PlainInstallDir(session, code, version, family, dir);
  }
  if (!IsUsablePath(folderPath)) return kKELDBNotFound;

  FileReference launch = ReadReference(session, code, version, family, kLaunchPathAlias, kLaunchPathBookmark);
  if (!launch.text.empty()) {
    std::string launchPath;
    if (!launch.resolve(launchPath) || !IsUsablePath(launchPath)) return kKELDBNotFound;
  }
  std::shared_ptr<ZQKELDBSession> owner = getZQKELSession(session);
  if (owner == nullptr) return kKELDBUnknownSession;
  copyStringAndAddToMemPool(*owner, folderPath, dir);
  return kKELDBSuccess;
}

}  // namespace

bool isPathInTrash(const std::string& path) {
  return path.find("/.Trash/") != std::string::npos || path.find("/.Trashes/") != std::string::npos;
}

int getProductInstallDir(const char* session, const char* code, const char* version, ZQProcessorFamily family,
                         char** dir) {
  if (dir == nullptr) return kKELDBBadArgument;
  return InstallDirThroughReferences(session, code, version, family, dir);
}

int getProductInstallDir2(const char* session, const char* code, const char* version,
                          ZQProcessorFamily family, char** dir) {
  if (dir == nullptr) return kKELDBBadArgument;
  if (kelDbGetProductMetaInfoC(session, code, version, family, kInstallDir, dir) == kKELDBSuccess &&
      FileUtils::PathExists(*dir)) {
    return kKELDBSuccess;
  }
  return InstallDirThroughReferences(session, code, version, family, dir);
}

int getProductLaunchPath(const char* session, const char* code, const char* version, ZQProcessorFamily family,
                         char** path) {
  if (path == nullptr) return kKELDBBadArgument;
  FileReference launch = ReadReference(session, code, version, family, kLaunchPathAlias, kLaunchPathBookmark);
  std::string launchPath;
  if (launch.resolve(launchPath)) {
    if (isPathInTrash(launchPath)) return kKELDBNotFound;
    std::shared_ptr<ZQKELDBSession> owner = getZQKELSession(session);
    if (owner == nullptr) return kKELDBUnknownSession;
    copyStringAndAddToMemPool(*owner, launchPath, path);
    return kKELDBSuccess;
  }
  return kelDbGetProductMetaInfo(session, code, version, family, kProductMetaInfoAppLaunch, path);
}

int setProductInstallDir(const char* session, const char* code, const char* version, ZQProcessorFamily family,
                         const char* installDir, const char* launchPath) {
  if (getZQKELSession(session) == nullptr) return kKELDBUnknownSession;
  int result = kKELDBSuccess;
  auto write = [&](const char* key, const std::string& value) {
    int status = kelDbAddProductMetaInfoC(session, code, version, family, key, value.c_str(), false);
    if (result == kKELDBSuccess) result = status;
  };
  std::string bookmark;
  if (installDir != nullptr) {
    createBookmarkData(installDir, bookmark);
    write(kInstallDirBookmark, bookmark);
    write(kInstallDir, installDir);
  }
  if (launchPath != nullptr) {
    createBookmarkData(launchPath, bookmark);
    write(kLaunchPathBookmark, bookmark);
  }
  return result;
}

}  // namespace KELWrapper
