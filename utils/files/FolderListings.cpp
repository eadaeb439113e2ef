// Folder listings and deleting files by extension.
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <system_error>

#include "utils/files/FileUtils.h"
#include "utils/files/FileUtilsInternal.h"
#include "utils/logging/Logging.h"

namespace YarrowUtils {
namespace {

namespace fs = std::filesystem;

// Calls `visit` with each entry below `folder` (its path relative to the
// folder and its path joined to the folder), in the file system's order.
// Links are yielded and never entered. When `visit` returns false for a
// folder, that folder's contents are skipped. Unreadable folders are passed
// over; a missing folder yields nothing.
void Walk(const std::string& folder,
          const std::function<bool(const std::string&, const std::string&)>& visit) {
  std::error_code error;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
  if (error) return;
  const fs::recursive_directory_iterator end;
  while (it != end) {
    const fs::path entry = it->path();
    const std::string relative = entry.lexically_relative(folder).string();
    std::string joined = folder;
    if (!FileUtils::AppendPath(joined, relative)) joined = entry.string();
    bool enter = visit(relative, joined);
    if (!enter) it.disable_recursion_pending();
    it.increment(error);
    if (error) {
      // The entry cannot be opened or read further: go on after it.
      error.clear();
      if (it == end) break;
    }
  }
}

bool IsFolderFollowingLinks(const std::string& path) {
  bool isDirectory = false;
  return FileUtils::PathExists(path, isDirectory) && isDirectory;
}

// The suffix a name must end with for `extension`.
std::string SuffixFor(const std::string& extension) {
  return !extension.empty() && extension[0] == '.' ? extension : "." + extension;
}

bool EndsWithLonger(const std::string& text, const std::string& suffix) {
  return text.size() > suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

bool FileUtils::GetFilePathsAtPath(const std::string& folder, std::vector<std::string>& out, bool recursive,
                                   void* /*logger*/) {
  Walk(folder, [&](const std::string&, const std::string& path) {
    if (recursive) {
      out.push_back(path);
      return true;
    }
    if (!IsFolderFollowingLinks(path)) out.push_back(path);
    return false;
  });
  return true;
}

bool FileUtils::GetDirectoryPathsAtPath(const std::string& folder, std::vector<std::string>& out,
                                        void* /*logger*/) {
  Walk(folder, [&](const std::string&, const std::string& path) {
    if (IsFolderFollowingLinks(path)) out.push_back(path);
    return false;
  });
  return true;
}

bool FileUtils::GetFilePathsWithExtensionAtPath(const std::string& folder, const std::string& extension,
                                                std::vector<std::string>& out, bool recursive,
                                                void* /*logger*/) {
  const std::string suffix = SuffixFor(extension);
  Walk(folder, [&](const std::string& relative, const std::string& path) {
    if (!recursive && IsFolderFollowingLinks(path)) return false;
    if (EndsWithLonger(relative, suffix)) out.push_back(path);
    return recursive;
  });
  return true;
}

void FileUtils::DeleteFilesWithExtension(std::string folder, std::string extension, std::string exclude,
                                         void* logger) {
  // Only files and links are candidates: a folder whose name ends with the
  // suffix, or a link to one, is neither deleted nor entered.
  const std::string suffix = SuffixFor(extension);
  std::vector<std::string> files;
  Walk(folder, [&](const std::string& relative, const std::string& path) {
    if (IsFolderFollowingLinks(path)) return !files_internal::IsSymbolicLinkAtPath(path);
    if (EndsWithLonger(relative, suffix)) files.push_back(path);
    return false;
  });
  for (const std::string& path : files) {
    if (exclude.find(path) != std::string::npos) {
      Log(logger, kLogInfo, files_internal::kComponent, "", "Excluding File from delete : %s", path.c_str());
      continue;
    }
    if (DeleteFileAtPath(path)) {
      Log(logger, kLogInfo, files_internal::kComponent, "", "Deleted File : %s", path.c_str());
    } else {
      Log(logger, kLogInfo, files_internal::kComponent, "", "Failed to delete File : %s", path.c_str());
    }
  }
}

}  // namespace YarrowUtils
