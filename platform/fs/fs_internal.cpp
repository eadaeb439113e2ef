/*
 * Small path and file helpers: they trim and split path strings without touching the disk, read a
 * file whole, and take the root prefix from the environment.
 */
#include "platform/fs/fs_internal.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace platform {
namespace fs_internal {

std::string WithoutTrailingSeparators(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string RootPrefix() {
  // A test setting: ignored in a set-user-id or otherwise privileged process.
  const char* prefix = secure_getenv("TESSALY_ROOT_PREFIX");
  if (prefix == nullptr || *prefix == '\0') return std::string();
  std::string text = WithoutTrailingSeparators(prefix);
  // A prefix of "/" becomes empty, so that RootPrefix() + "/etc" gives "/etc" and not "//etc".
  return text == "/" ? std::string() : text;
}

bool ReadSmallFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return false;
  // Assigned last, so a call that returns false leaves `out` unchanged.
  out = text.str();
  return true;
}

std::string FolderOf(const std::string& path) {
  std::string::size_type slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace fs_internal
}  // namespace platform
