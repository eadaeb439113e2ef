// Existence tests and the emptiness rule for folders.
#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>

#include "utils/files/FileUtils.h"
#include "utils/files/FileUtilsInternal.h"

namespace YarrowUtils {

namespace files_internal {

bool ItemExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && lstat(path.c_str(), &st) == 0;
}

bool IsSymbolicLinkAtPath(const std::string& path) {
  struct stat st {};
  return !path.empty() && lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace files_internal

bool FileUtils::PathExists(const std::string& path, void* /*logger*/) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0;
}

bool FileUtils::PathExists(const std::string& path, bool& isDirectory, void* /*logger*/) {
  struct stat st {};
  bool exists = !path.empty() && stat(path.c_str(), &st) == 0;
  isDirectory = exists && S_ISDIR(st.st_mode);
  return exists;
}

bool FileUtils::isDirectoryEmpty(const std::string& path) {
  if (path.empty()) return false;
  DIR* dir = opendir(path.c_str());
  if (dir == nullptr) return false;
  // A folder that holds only the desktop's view settings counts as empty. A
  // listing that fails before its end proves nothing: not empty.
  bool empty = true;
  for (;;) {
    errno = 0;
    dirent* entry = readdir(dir);
    if (entry == nullptr) {
      empty = empty && errno == 0;
      break;
    }
    std::string name = entry->d_name;
    if (name == "." || name == ".." || name == ".DS_Store") continue;
    empty = false;
    break;
  }
  closedir(dir);
  return empty;
}

}  // namespace YarrowUtils
