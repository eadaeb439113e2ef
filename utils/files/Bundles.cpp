// Application bundles: the version and the executable named by a bundle's
// Contents/Info.plist.
#include "utils/files/FileUtils.h"
#include "utils/files/PropertyList.h"

namespace YarrowUtils {

// Reads into a local first, so `version` keeps its old value whenever this returns false: no
// Info.plist, or no string found under the key.
bool FileUtils::getApplicationVersion(std::string applicationPath, std::string& version) {
  std::string plist = applicationPath;
  if (!AppendPath(plist, "/Contents/Info.plist") || !PathExists(plist)) return false;
  std::string value;
  if (files_internal::LookUpPlistFileString(plist, "CFBundleShortVersionString", value) !=
      files_internal::PlistLookup::kFound) {
    return false;
  }
  version = value;
  return true;
}

// True means only that the bundle is an existing directory; callers must test `executablePath` for
// empty to learn whether an executable was found. On false it is left untouched.
bool FileUtils::GetBundleExecutablePath(const std::string& bundlePath, std::string& executablePath) {
  bool isDirectory = false;
  if (bundlePath.empty() || !PathExists(bundlePath, isDirectory) || !isDirectory) return false;
  std::string plist = bundlePath;
  std::string name;
  std::string executable = bundlePath;
  executablePath.clear();
  // A name holding a slash, such as "../tool", is refused so the path cannot climb out of
  // Contents/MacOS; a name that resolves to a directory is refused too.
  if (AppendPath(plist, "Contents/Info.plist") &&
      files_internal::LookUpPlistFileString(plist, "CFBundleExecutable", name) ==
          files_internal::PlistLookup::kFound &&
      name.find('/') == std::string::npos && AppendPath(executable, "Contents/MacOS/" + name) &&
      PathExists(executable, isDirectory) && !isDirectory) {
    executablePath = executable;
  }
  return true;
}

}  // namespace YarrowUtils
