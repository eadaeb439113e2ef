// Renaming, moving and copying.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "platform/platform.h"
#include "utils/files/FileUtils.h"
#include "utils/files/FileUtilsInternal.h"
#include "utils/logging/Logging.h"
#include "utils/strings/StringUtils.h"

namespace YarrowUtils {
namespace {

using files_internal::ItemExists;
using files_internal::kComponent;

bool IsRealFolder(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string FolderOf(const std::string& path) {
  std::string folder = path;
  FileUtils::GetParentDirectory(folder);
  return folder;
}

// A free hidden name in `path`'s folder, for an item set aside or built
// before it takes `path`'s place. The name does not grow with `path`'s own
// (that one may already be near the 255-byte limit of a name): a fixed
// prefix and a GUID.
std::string NameBeside(const std::string& path, const char* purpose) {
  std::string unique;
  if (!StringUtils::GUIDString(unique)) unique = "0";
  return FileUtils::GetUniquifiedFileInDirectory(FolderOf(path),
                                                 ".tsy" + std::string(purpose) + "-" + unique);
}

// Removes an item that was set aside once the move that replaced it is done.
void DeleteSetAside(const std::string& aside) {
  if (IsRealFolder(aside)) {
    FileUtils::DeleteDirectoryAtPath(aside, true, false, nullptr, true, true);
  } else {
    FileUtils::DeleteFileAtPath(aside);
  }
}

// Moves `source` onto `destination`. Whatever is at the destination is first
// renamed aside and only deleted once the source has taken its place; when
// the move fails it is renamed back.
bool MoveReplacing(const std::string& source, const std::string& destination, bool sourceIsFolder,
                   bool copyWhenRenameFails, void* logger) {
  if (std::rename(source.c_str(), destination.c_str()) == 0) return true;

  std::string aside;
  if (ItemExists(destination)) {
    // The refusal is the one of the delete that would make room, which takes
    // no logger: its lines go through the library-wide routes.
    if (FileUtils::IsOSSpecialPath(destination, nullptr)) {
      Log(nullptr, kLogWarning, kComponent, "", "Directory to delete: %s is a special path, skipping.",
          destination.c_str());
      return false;
    }
    aside = NameBeside(destination, ".replaced");
    if (!FileUtils::RenamePathToPath(destination, aside, false, logger)) return false;
    if (FileUtils::RenamePathToPath(source, destination, false, logger)) {
      DeleteSetAside(aside);
      return true;
    }
  }

  if (copyWhenRenameFails) {
    bool copied = sourceIsFolder ? FileUtils::utilCopySrcFolderToDstFolder(source, destination)
                                 : FileUtils::CopyFileFromSourceToDestination(source, destination, true,
                                                                              false, false, nullptr);
    if (copied) {
      if (sourceIsFolder) {
        FileUtils::DeleteDirectoryAtPath(source, true, false, nullptr, true, true);
      } else {
        FileUtils::DeleteFileAtPath(source);
      }
      if (!aside.empty()) DeleteSetAside(aside);
      return true;
    }
    // Nothing was at the destination before the copy (or it was set aside):
    // what a failed folder copy left there is partial. A failed file copy
    // leaves nothing, so anything there now is not this move's to remove.
    int ignored = 0;
    if (sourceIsFolder && ItemExists(destination)) platform::RemoveTree(destination, ignored);
  }

  if (!aside.empty() && std::rename(aside.c_str(), destination.c_str()) != 0) {
    int error = errno;
    Log(logger, kLogError, kComponent, "", "Failed to put back %s at %s after a failed move (%d:%s).",
        aside.c_str(), destination.c_str(), error, files_internal::ErrorText(error).c_str());
  }
  return false;
}

}  // namespace

bool FileUtils::RenamePathToPath(const std::string& from, const std::string& to, bool /*unused*/,
                                 void* logger) {
  if (std::rename(from.c_str(), to.c_str()) == 0) return true;
  int error = errno;
  Log(logger, kLogError, kComponent, "", "Failed to rename Error code (%d:%s) the directory from %s to %s.",
      error, files_internal::ErrorText(error).c_str(), from.c_str(), to.c_str());
  return false;
}

bool FileUtils::RenamePathToPath(const std::string& from, const std::string& to,
                                 std::multimap<std::string, std::string>& /*unusedMap*/, bool unused,
                                 void* logger) {
  return RenamePathToPath(from, to, unused, logger);
}

bool FileUtils::MovePathToPath(const std::string& source, const std::string& destination, bool /*unused*/,
                               bool copyWhenRenameFails, void* logger) {
  if (!PathExists(source)) {
    Log(logger, kLogError, kComponent, "", "MovePathToPath: inSrcPath doesn't exist");
    return false;
  }
  // A link to a folder moves (and copies) as a link.
  const bool sourceIsFolder = IsRealFolder(source);
  const std::string parent = FolderOf(destination);
  bool createdParent = false;
  if (!PathExists(parent)) createdParent = CreateDirectoryAtPathEx(parent, nullptr, false);

  bool result = MoveReplacing(source, destination, sourceIsFolder, copyWhenRenameFails, logger);
  if (!result && createdParent) DeleteDirectoryAtPath(parent, true, false, nullptr, true, true);
  return result;
}

bool FileUtils::CopyFileFromSourceToDestination(const std::string& source, const std::string& destination,
                                                bool overwrite, bool /*unused1*/, bool /*unused2*/,
                                                void* logger) {
  bool sourceIsFolder = false;
  const bool replace =
      overwrite && PathExists(source, sourceIsFolder) && !sourceIsFolder && ItemExists(destination);
  // Only a file, a link or an empty folder can be replaced.
  if (replace && IsRealFolder(destination) && !isDirectoryEmpty(destination)) {
    Log(logger, kLogError, kComponent, "", "Unable to delete destination file '%s'.", destination.c_str());
    return false;
  }
  CreateDirectoryAtPathEx(FolderOf(destination), nullptr, false);

  // When replacing, the copy is made beside the destination and renamed over
  // it once complete, so a failed copy leaves the old file in place.
  const std::string target = replace ? NameBeside(destination, ".copy") : destination;
  int error = 0;
  if (!platform::CopyItem(source, target, error)) {
    Log(logger, kLogError, kComponent, "", "Error Failed to copy src file '%s' to dst file '%s'.",
        source.c_str(), destination.c_str());
    return false;
  }
  if (!replace) return true;
  if (IsRealFolder(destination)) DeleteFileAtPath(destination);
  if (std::rename(target.c_str(), destination.c_str()) != 0) {
    DeleteFileAtPath(target);
    Log(logger, kLogError, kComponent, "", "Unable to delete destination file '%s'.", destination.c_str());
    return false;
  }
  return true;
}

bool FileUtils::CopyFileToDirectory(const std::string& source, const std::string& folder, bool overwrite,
                                    bool unused1, bool unused2, void* logger) {
  std::string::size_type slash = source.find_last_of('/');
  if (slash == std::string::npos) return false;
  std::string target = folder;
  if (!AppendPath(target, source.substr(slash + 1))) return false;
  return CopyFileFromSourceToDestination(source, target, overwrite, unused1, unused2, logger);
}

bool FileUtils::utilCopySrcFolderToDstFolder(const std::string& source, const std::string& destination,
                                             bool /*unused1*/, bool /*unused2*/) {
  if (!IsRealFolder(source)) return false;
  int error = 0;
  return platform::MergeFolderInto(source, destination, error);
}

}  // namespace YarrowUtils
