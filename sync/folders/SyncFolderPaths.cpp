/*
 * Builds and compares folder paths on top of FileUtils, whose functions change their argument in
 * place; the helpers here work on copies and return the result.
 */
#include "sync/folders/SyncFolderPaths.h"

#include "utils/files/FileUtils.h"

using YarrowUtils::FileUtils;

namespace sync_folders {

std::string NormalisedPath(const std::string& path) {
  std::string normal = path;
  FileUtils::ConvertPathToOSPath(normal);
  return normal;
}

std::string ResolvedPath(const std::string& path) {
  const std::string normal = NormalisedPath(path);
  std::string resolved;
  return FileUtils::getAbsoluteFilePath(normal, resolved) ? resolved : normal;
}

bool IsSameFolder(const std::string& one, const std::string& other) {
  if (one.empty() || other.empty()) {
    return false;
  }
  // The lexical forms are compared first, so the disk is consulted for links only when they
  // differ.
  return NormalisedPath(one) == NormalisedPath(other) || ResolvedPath(one) == ResolvedPath(other);
}

bool IsWithinFolder(const std::string& folder, const std::string& path) {
  if (folder.empty() || path.empty()) {
    return false;
  }
  if (path == folder) {
    return true;
  }
  // A folder "/" already ends in the separator; a second one would give "//", which "/a" does not
  // start with.
  const std::string prefix = folder.back() == '/' ? folder : folder + "/";
  return path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0;
}

std::string JoinPath(std::string parent, const std::string& name) {
  FileUtils::AppendPath(parent, name);
  return parent;
}

std::string ParentOf(std::string path) {
  FileUtils::GetParentDirectory(path);
  return path;
}

std::string HomeFolder() {
  std::string home;
  if (!FileUtils::GetDirectoryPath(FileUtils::kPathUserHome, home)) {
    return std::string();
  }
  return home;
}

}  // namespace sync_folders
