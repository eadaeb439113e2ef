// The link-type check made before a file is written.
#include <sys/stat.h>

#include "utils/files/FileUtils.h"
#include "utils/files/FileUtilsInternal.h"

namespace YarrowUtils {

int FileUtils::CheckFileType(const std::string& path, bool checkParents, bool checkHardLinks) {
  if (files_internal::IsSymbolicLinkAtPath(path)) return kPathIsSymbolicLink;
  struct stat st {};
  if (checkHardLinks && !path.empty() && lstat(path.c_str(), &st) == 0 && st.st_nlink >= 2) {
    return kPathHasHardLinks;
  }
  if (!checkParents) return kNoLink;
  // "/var" and what lies above it are left untested: "/var" itself is a
  // link on some systems.
  std::string previous = path;
  for (;;) {
    std::string parent = previous;
    if (!GetParentDirectory(parent) || parent.empty() || parent == previous || parent == "/var")
      return kNoLink;
    if (files_internal::IsSymbolicLinkAtPath(parent)) return kParentIsSymbolicLink;
    previous = parent;
  }
}

}  // namespace YarrowUtils
