// Path arithmetic: texts in, texts out; only the existence tests touch the
// file system.
#include <climits>
#include <cstdlib>
#include <vector>

#include "platform/platform.h"
#include "utils/files/FileUtils.h"
#include "utils/files/FileUtilsInternal.h"
#include "utils/strings/TextOperations.h"

namespace YarrowUtils {

namespace files_internal {

std::string NormalizeLexically(const std::string& path) {
  if (path.empty()) return path;
  const bool absolute = path[0] == '/';
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  while (start <= path.size()) {
    std::string::size_type end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == ".." && absolute) {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  std::string out = absolute ? "/" : "";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += '/';
    out += parts[i];
  }
  return out.empty() ? "." : out;
}

}  // namespace files_internal

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool FileUtils::RemoveSeparatorAtEnd(std::string& path) {
  if (path.empty()) return false;
  while (!path.empty() && path.back() == '/') path.pop_back();
  return true;
}

bool FileUtils::ConvertPathToOSPath(std::string& path) {
  StringUtils::Replace(path, "\\", "/");
  if (!path.empty() && path[0] == '~' && (path.size() == 1 || path[1] == '/')) {
    std::string home;
    if (platform::HomeFolderOfUser(platform::EffectiveUserId(), home)) path = home + path.substr(1);
  }
  if (!path.empty()) path = files_internal::NormalizeLexically(path);
  return true;
}

bool FileUtils::getAbsoluteFilePath(const std::string& path, std::string& out) {
  char resolved[PATH_MAX];
  if (path.empty() || realpath(path.c_str(), resolved) == nullptr) {
    out = path;
    return false;
  }
  out = resolved;
  return true;
}

bool FileUtils::GetParentDirectory(std::string& path) {
  if (path.empty()) return false;
  std::string::size_type end = path.find_last_not_of('/');
  if (end == std::string::npos) {  // only separators
    path = "/";
    return true;
  }
  std::string::size_type slash = path.find_last_of('/', end);
  if (slash == std::string::npos) {
    path = ".";
    return true;
  }
  std::string::size_type parentEnd = path.find_last_not_of('/', slash);
  path = parentEnd == std::string::npos ? "/" : path.substr(0, parentEnd + 1);
  return true;
}

bool FileUtils::AppendPath(std::string& path, const std::string& component, void* /*logger*/) {
  if (path.empty() || component.empty()) return false;
  std::string::size_type start = component.find_first_not_of('/');
  if (path.back() != '/') path += '/';
  if (start != std::string::npos) path.append(component, start, std::string::npos);
  return true;
}

bool FileUtils::GetFileNameFromPath(const std::string& path, std::string& out, void* /*logger*/) {
  std::string::size_type slash = path.find_last_of('/');
  if (slash != std::string::npos) out = path.substr(slash + 1);
  return true;
}

std::string FileUtils::GetRelativePath(const std::string& base, const std::string& path) {
  if (path.size() <= base.size()) return std::string();
  std::size_t i = 0, j = 0;
  while (i < base.size() && j < path.size()) {
    if (IsSeparator(base[i])) {
      ++i;
    } else if (IsSeparator(path[j])) {
      ++j;
    } else if (AsciiLower(base[i]) != AsciiLower(path[j])) {
      return std::string();
    } else {
      ++i;
      ++j;
    }
  }
  if (i < base.size()) return std::string();
  while (j < path.size() && IsSeparator(path[j])) ++j;
  return path.substr(j);
}

std::string FileUtils::RenameExtension(const std::string& path, const std::string& newExtension) {
  std::string::size_type dot = path.find_last_of('.');
  return (dot == std::string::npos ? path : path.substr(0, dot)) + newExtension;
}

std::string FileUtils::GetExistentParentDirectory(std::string path) {
  while (!path.empty()) {
    if (PathExists(path)) return path;
    std::string previous = path;
    GetParentDirectory(path);
    if (path == previous) return std::string();  // the top does not exist
  }
  return path;
}

std::string FileUtils::GetUniquifiedFileInDirectory(const std::string& folder, const std::string& name) {
  std::string candidate = folder;
  AppendPath(candidate, name);
  if (!files_internal::ItemExists(candidate)) return candidate;
  std::string::size_type dot = name.find_last_of('.');
  const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
  for (long number = 1; number <= 2147483646L; ++number) {
    candidate = folder;
    AppendPath(candidate, stem + "(" + std::to_string(number) + ")" + extension);
    if (!files_internal::ItemExists(candidate)) return candidate;
  }
  return candidate;
}

}  // namespace YarrowUtils
