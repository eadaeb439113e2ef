// Hiding, unhiding and showing folders in the file browser.
#include "platform/platform.h"
#include "utils/files/FileUtils.h"
#include "utils/files/FileUtilsInternal.h"
#include "utils/logging/Logging.h"

namespace YarrowUtils {
namespace {

bool IsExistingFolder(const std::string& path, void* logger) {
  bool isDirectory = false;
  if (FileUtils::PathExists(path, isDirectory) && isDirectory) return true;
  Log(logger, kLogWarning, files_internal::kComponent, "", "Directory to open not present at location '%s'",
      path.c_str());
  return false;
}

}  // namespace

bool FileUtils::HideDirectoryAtPath(const std::string& path, void* logger) {
  return IsExistingFolder(path, logger) && platform::SetHiddenFlag(path, true);
}

bool FileUtils::UnHideDirectoryAtPath(const std::string& path, void* logger) {
  return IsExistingFolder(path, logger) && platform::SetHiddenFlag(path, false);
}

bool FileUtils::OpenDirectoryAtPath(const std::string& path, void* logger) {
  if (!IsExistingFolder(path, logger)) return false;
  // The file browser's own answer does not matter here.
  (void)platform::OpenInFileBrowser(path);
  return true;
}

}  // namespace YarrowUtils
