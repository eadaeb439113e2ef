// Folder creation with inherited ownership.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/platform.h"
#include "utils/files/FileUtils.h"
#include "utils/files/FileUtilsInternal.h"
#include "utils/files/SwitchToLoginUser.h"
#include "utils/logging/Logging.h"

namespace YarrowUtils {
namespace {

using files_internal::kComponent;

// Types whose folder lies in the console user's home.
bool IsConsoleUserFolder(FileUtils::PathType type) {
  switch (type) {
    case FileUtils::kPathUserHome:
    case FileUtils::kPathConsoleUserHome:
    case FileUtils::kPathUserDocuments:
    case FileUtils::kPathUserApplicationSupport:
    case FileUtils::kPathUserVantrel:
    case FileUtils::kPathUserYarrow:
    case FileUtils::kPathUserMorvik:
    case FileUtils::kPathUserPreferences:
    case FileUtils::kPathUserLogs:
    case FileUtils::kPathUserLibrary:
    case FileUtils::kPathUserDesktop:
    case FileUtils::kPathUserDownloads:
      return true;
    default:
      return false;
  }
}

// Mode 0755 and the console user as owner, without following a link.
void GiveToConsoleUser(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  (void)fchmod(fd, 0755);
  platform::ConsoleUser user;
  if (platform::GetConsoleUser(user)) (void)fchown(fd, user.uid, user.gid);
  close(fd);
}

}  // namespace

bool FileUtils::CreateDirectoryAtPath(const std::string& path, bool shouldSetPermission, void* logger) {
  return CreateDirectoryAtPathEx(path, logger, shouldSetPermission);
}

bool FileUtils::CreateDirectoryAtPathEx(const std::string& path, void* logger, bool shouldSetPermission) {
  platform::FolderAttributes attributes;
  const platform::FolderAttributes* apply = nullptr;
  if (shouldSetPermission) {
    std::string parent = GetExistentParentDirectory(path);
    Log(logger, kLogInfo, kComponent, "", " shouldSetPermission is true, parent folder found  =  %s ",
        parent.c_str());
    struct stat st {};
    if (!parent.empty() && lstat(parent.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) {
      Log(logger, kLogInfo, kComponent, "", "shouldSetPermission is true,owner =%d,group =%d",
          static_cast<int>(st.st_uid), static_cast<int>(st.st_gid));
      attributes.setOwner = true;
      attributes.uid = st.st_uid;
      attributes.gid = st.st_gid;
    }
    attributes.setMode = true;
    attributes.mode = 0775;
    apply = &attributes;
  }
  int error = 0;
  if (path.empty() || !platform::CreateFolderChain(path, apply, error)) {
    Log(logger, kLogError, kComponent, "", "Failed to create directory at path ex %s ", path.c_str());
    return false;
  }
  return true;
}

bool FileUtils::CreateDirectoryAtPath(PathType type, std::string& path, bool shouldSetPermission) {
  if (!GetDirectoryPath(type, path)) return false;
  if (PathExists(path)) return true;
  const bool ownedByConsoleUser = type == kPathUserVantrel || type == kPathUserYarrow;
  // Folders in the console user's home are made as that user, so that none
  // of them (the intermediate ones included) ends up owned by root.
  if (IsConsoleUserFolder(type)) {
    SwitchToLoginUser asConsoleUser;
    if (!CreateDirectoryAtPathEx(path, nullptr, shouldSetPermission && !ownedByConsoleUser)) return false;
  } else if (!CreateDirectoryAtPathEx(path, nullptr, shouldSetPermission && !ownedByConsoleUser)) {
    return false;
  }
  if (shouldSetPermission && ownedByConsoleUser) GiveToConsoleUser(path);
  return true;
}

}  // namespace YarrowUtils
