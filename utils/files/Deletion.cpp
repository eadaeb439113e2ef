// Deleting files and folders, with the refusal of protected paths.
#include <dirent.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "utils/files/FileUtils.h"
#include "utils/files/FileUtilsInternal.h"
#include "utils/logging/Logging.h"

namespace YarrowUtils {

namespace files_internal {

std::string ErrorText(int error) {
  char buffer[256];
  return strerror_r(error, buffer, sizeof buffer);
}

}  // namespace files_internal

namespace {

using files_internal::kComponent;

// The forms under which a path may name a protected folder: as written, in
// normal form, and as the system resolves it for a delete (its folder with
// links resolved, its last name as written, since a delete removes a link
// rather than following it).
std::vector<std::string> ComparisonForms(const std::string& path) {
  std::vector<std::string> forms = {path};
  std::string normal = files_internal::NormalizeLexically(path);
  forms.push_back(normal);
  std::string trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  std::string::size_type slash = trimmed.find_last_of('/');
  std::string leaf = slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
  std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : trimmed.substr(0, slash));
  char resolved[PATH_MAX];
  if (leaf == "." || leaf == ".." || trimmed == "/") {
    if (realpath(trimmed.c_str(), resolved) != nullptr) forms.push_back(resolved);
  } else if (realpath(folder.c_str(), resolved) != nullptr) {
    std::string base = resolved;
    forms.push_back(base == "/" ? "/" + leaf : base + "/" + leaf);
  }
  return forms;
}

// True when the path's listing can be read and has an entry (".DS_Store"
// included).
bool ListingHasEntry(const std::string& path) {
  DIR* dir = opendir(path.c_str());
  if (dir == nullptr) return false;
  bool found = false;
  while (dirent* entry = readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
      found = true;
      break;
    }
  }
  closedir(dir);
  return found;
}

}  // namespace

bool FileUtils::DeleteFileAtPath(const std::string& path, bool /*unused*/, void* /*logger*/) {
  // A dangling link is something to delete too.
  if (!files_internal::ItemExists(path)) return true;
  return std::remove(path.c_str()) == 0;
}

bool FileUtils::GetVantrelSpecialPaths(std::vector<std::string>& out) {
  static const char* const kFixed[] = {
      "/Applications",
      "/Library",
      "/Library/Application Support",
      "/Library/Preferences",
      "/System",
      "/Users",
      "/usr",
      "/var",
      "/bin",
      "/sbin",
      "/etc",
      "/private",
      "/usr/local",
  };
  for (const char* entry : kFixed) out.push_back(entry);
  std::string home;
  if (GetDirectoryPath(kPathUserHome, home)) out.push_back(home);
  return true;
}

bool FileUtils::IsOSSpecialPath(const std::string& path, void* logger) {
  if (path.empty()) return false;
  std::vector<std::string> forms = ComparisonForms(path);
  for (const std::string& form : forms) {
    if (IsVolumeRoot(form)) {
      Log(logger, kLogWarning, kComponent, "", "Path %s is a special path: Volume Root", path.c_str());
      return true;
    }
  }
  // Each protected entry in normal form and, when it exists, as the system
  // resolves it: a home reached through a link is protected under its real
  // path too.
  std::vector<std::string> listedPaths;
  GetVantrelSpecialPaths(listedPaths);
  std::vector<std::string> protectedPaths;
  for (const std::string& entry : listedPaths) {
    if (entry.empty()) continue;
    protectedPaths.push_back(files_internal::NormalizeLexically(entry));
    char resolved[PATH_MAX];
    if (realpath(entry.c_str(), resolved) != nullptr) protectedPaths.push_back(resolved);
  }
  for (const std::string& form : forms) {
    bool listed = platform::IsSystemRootPath(form);
    for (const std::string& entry : protectedPaths) listed = listed || entry == form;
    if (listed) {
      Log(logger, kLogWarning, kComponent, "", "Path %s is a special path: System path", path.c_str());
      return true;
    }
  }
  return false;
}

bool FileUtils::IsVantrelSpecialPath(const std::string& path, void* logger) {
  return IsOSSpecialPath(path, logger);
}

bool FileUtils::DeleteDirectoryAtPath(const std::string& path, std::vector<std::string>& /*unusedList*/,
                                      bool recursive, bool /*unused*/, void* logger, bool logSuccess,
                                      bool checkSpecial) {
  if (path.empty()) return false;
  if (checkSpecial && IsOSSpecialPath(path, nullptr)) {
    Log(logger, kLogWarning, kComponent, "", "Directory to delete: %s is a special path, skipping.",
        path.c_str());
    return false;
  }
  if (!recursive && ListingHasEntry(path)) return false;
  int error = 0;
  if (!platform::RemoveTree(path, error)) {
    Log(logger, kLogWarning, kComponent, "", "Failed to remove file. Error: %s",
        files_internal::ErrorText(error).c_str());
    return false;
  }
  if (logSuccess) {
    Log(logger, kLogInfo, kComponent, "", "Successfully deleted directory from path: %s. Recursive: %d",
        path.c_str(), recursive ? 1 : 0);
  }
  return true;
}

bool FileUtils::DeleteDirectoryAtPath(const std::string& path, bool recursive, bool unused, void* logger,
                                      bool logSuccess, bool checkSpecial) {
  std::vector<std::string> none;
  return DeleteDirectoryAtPath(path, none, recursive, unused, logger, logSuccess, checkSpecial);
}

}  // namespace YarrowUtils
