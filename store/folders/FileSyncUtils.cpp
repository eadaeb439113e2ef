/*
 * Names sync folders and moves them by renames that refuse a taken destination. The itemExists
 * checks therefore only choose a route: if a name appears between check and rename, the rename
 * fails and nothing is replaced. RenamePathToPathUtils answers a failed rename with one retry or
 * an archive name, while RenameCurrentDirectoryToDirectory answers it with copy, delete and
 * clean-up. The file system is the only state they share, and their output arguments are written
 * on particular outcomes only.
 */
#include "store/folders/FileSyncUtils.h"

#include <dirent.h>
#include <sys/stat.h>

#include <chrono>
#include <map>
#include <set>
#include <string>

#include "applet/runtime/AppletLog.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "store/db/FileSyncDataManager.h"
#include "utils/files/FileUtils.h"
#include "utils/files/PathComponent.h"
#include "utils/process/ProcessUtils.h"

using YarrowUtils::FileUtils;

namespace {

constexpr const char* kComponent = "FileSyncUtils";
constexpr const char* kPublicCloudName = "Orvane";
constexpr auto kRetryDelay = std::chrono::milliseconds(500);

bool Rename(const std::string& from, const std::string& to) {
  int error = 0;
  return platform::RenameWithoutReplacing(from, to, error);
}

// "/a/b//" becomes "/a/b", and "///" becomes "/" because a text of separators alone keeps its
// first one. An empty path stays empty. Double separators further inside are left as they are.
std::string WithoutTrailingSeparators(const std::string& path) {
  std::string::size_type end = path.find_last_not_of('/');
  return end == std::string::npos ? path.substr(0, 1) : path.substr(0, end + 1);
}

bool IsSamePath(const std::string& one, const std::string& other) {
  return WithoutTrailingSeparators(one) == WithoutTrailingSeparators(other);
}

// True when `inner` lies beneath `outer`, component by component ("/a/bc"
// is not inside "/a/b").
bool IsInside(const std::string& outer, const std::string& inner) {
  std::string base = WithoutTrailingSeparators(outer);
  std::string path = WithoutTrailingSeparators(inner);
  // The root already ends in its separator; adding another would give "//", which "/a" does not
  // start with.
  std::string prefix = base == "/" ? base : base + "/";
  // The strict size test keeps the folder itself from counting as its own inside.
  return path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0;
}

// The names directly inside `folder`; empty when it cannot be listed.
std::set<std::string> NamesIn(const std::string& folder) {
  std::set<std::string> names;
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) {
    return names;
  }
  for (dirent* entry = readdir(listing); entry != nullptr; entry = readdir(listing)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") {
      names.insert(name);
    }
  }
  closedir(listing);
  return names;
}

}  // namespace

bool FileSyncUtils::itemExists(const std::string& path) {
  struct stat info;
  // lstat looks at a link itself and not at its target. Any failure, such as a parent folder that
  // may not be searched, reads as absent.
  return !path.empty() && lstat(path.c_str(), &info) == 0;
}

void FileSyncUtils::getOVFFolderNameForCloudName(const std::string& cloudName, std::string& folderName) {
  if (cloudName.empty()) {
    return;
  }
  folderName =
      cloudName == kPublicCloudName
          ? std::string(kFolderBaseName)
          : YarrowUtils::SanitizedPathComponent(std::string(kFolderBaseName) + " (" + cloudName + ")");
}

std::string FileSyncUtils::folderNameForCloud(const std::string& cloudId, const std::string& cloudName) {
  // The id alone decides here, unlike in getOVFFolderNameForCloudName, so a private cloud called
  // "Orvane" gets "Orvane Files (Orvane)" and not the public folder's name.
  if (cloudId == FileSyncDataManager::kPublicCloudId) {
    return kFolderBaseName;
  }
  return YarrowUtils::SanitizedPathComponent(std::string(kFolderBaseName) + " (" + cloudName + ")");
}

std::string FileSyncUtils::archiveName(const std::string& path, int number) {
  return path + " (archived) (" + std::to_string(number) + ")";
}

std::string FileSyncUtils::getRenamableOVFolderNameForcefully(const std::string& path) {
  // Stops before 100 because that name is the answer whether or not it is free. With 1 and 2 taken
  // the result ends in 3. Nothing is reserved: the caller's rename can still fail.
  for (int number = 1; number < kMaxArchiveNumber; ++number) {
    std::string candidate = archiveName(path, number);
    if (!itemExists(candidate)) {
      return candidate;
    }
  }
  return archiveName(path, kMaxArchiveNumber);
}

bool FileSyncUtils::tryRenamingExistingOVFolderForceFully(const std::string& path) {
  for (int number = 1; number <= kMaxArchiveNumber; ++number) {
    std::string candidate = archiveName(path, number);
    // A failed rename also moves on to the next number, for instance when the name was taken just
    // after the check.
    if (!itemExists(candidate) && Rename(path, candidate)) {
      return true;
    }
  }
  return false;
}

bool FileSyncUtils::RenamePathToPathUtils(const std::string& source, const std::string& destination,
                                          std::string& finalPath, bool /*flag*/) {
  if (Rename(source, destination)) {
    finalPath = destination;
    return true;
  }
  AppletLog::Write(AppletLog::kWarning, kComponent, "",
                   "Our renamePathToPath api failed. We should try one more time after 500 millisecods");
  // A free destination means the rename failed for another reason, perhaps a passing one, so
  // waiting can help. With a taken destination the wait is skipped and an archive name is used.
  if (!itemExists(destination)) {
    platform::CurrentClock().sleepFor(kRetryDelay);
    if (Rename(source, destination)) {
      finalPath = destination;
      return true;
    }
    std::multimap<std::string, std::string> holders;
    YarrowUtils::ProcessUtils::GetListOfProcessesUsingFilesAtPath(source, holders, true);
    for (const auto& [file, process] : holders) {
      AppletLog::Write(
          AppletLog::kWarning, kComponent, "",
          "The fileName : %s is locked by the process : %s and therfore our rename api got failed",
          file.c_str(), process.c_str());
    }
    AppletLog::Write(
        AppletLog::kInfo, kComponent, "",
        "Our OVF is locked and therefore not able to be renamed and we are trying copy and delete "
        "operation in this case");
    return false;
  }
  AppletLog::Write(AppletLog::kWarning, kComponent, "",
                   "Our renamePathToPath api failed because we already have the folder with same name in "
                   "destination, we will rename it with (archived) (no.)");
  // When all 100 names are taken this is the last of them, and the rename below refuses it.
  std::string archived = getRenamableOVFolderNameForcefully(destination);
  if (!Rename(source, archived)) {
    return false;
  }
  finalPath = archived;
  return true;
}

bool FileSyncUtils::RenameCurrentDirectoryToDirectory(const std::string& source,
                                                      const std::string& destination, bool& deleteFailed,
                                                      bool /*flag*/) {
  // Tested before anything moves, since a folder copied into its own inside would meet its own
  // output while being read.
  if (IsInside(source, destination)) {
    return false;
  }
  if (IsSamePath(source, destination)) {
    return itemExists(source);  // already in place; never copied onto itself
  }
  if (Rename(source, destination)) {
    return true;
  }
  // Both facts must be gathered before the copy starts; afterwards nothing tells the copied
  // entries from those already there.
  const bool destinationExisted = itemExists(destination);
  const std::set<std::string> namesBefore = NamesIn(destination);
  if (FileUtils::utilCopySrcFolderToDstFolder(source, destination, false, true)) {
    // The source is removed only after the whole copy succeeded, so a failed copy leaves the
    // original complete.
    if (!FileUtils::DeleteDirectoryAtPath(source, true, true, nullptr, true, true)) {
      deleteFailed = true;
    }
    return true;
  }
  // Remove only what this copy created: the destination itself when it was
  // not there before, else the entries that were not.
  int ignored = 0;
  if (!destinationExisted) {
    if (itemExists(destination)) {
      platform::RemoveTree(destination, ignored);
    }
  } else {
    for (const std::string& name : NamesIn(destination)) {
      if (namesBefore.count(name) == 0) {
        platform::RemoveTree(destination + "/" + name, ignored);
      }
    }
  }
  return false;
}
