// Finding the processes that hold a file, or files inside a folder, open.
#include <filesystem>
#include <system_error>

#include "utils/files/FileUtils.h"
#include "utils/process/ProcessUtils.h"
#include "utils/process/ProcessUtilsInternal.h"

namespace YarrowUtils {
namespace {

// Adds (file, process path) for each process holding `file` open; true when
// some process was found.
bool AddUsersOfFile(const std::string& file, std::multimap<std::string, std::string>& users) {
  std::vector<std::string> processPaths;
  if (!ProcessUtils::GetPathsOfProcessesUsingFileAtPath(file, processPaths)) return false;
  for (const std::string& processPath : processPaths) users.emplace(file, processPath);
  return true;
}

}  // namespace

bool ProcessUtils::GetPathsOfProcessesUsingFileAtPath(const std::string& path,
                                                      std::vector<std::string>& processPaths) {
  std::vector<int32_t> pids;
  if (!platform::ProcessesWithFileOpen(path, pids) || pids.empty()) return false;
  for (int32_t pid : pids) {
    std::string processPath;
    if (getProcessNameFromPID(pid, processPath)) processPaths.push_back(processPath);
  }
  return true;
}

bool ProcessUtils::GetPathOfProcessesUsingFilesAtPath(const std::string& path,
                                                      std::multimap<std::string, std::string>& users,
                                                      bool stopAtFirst) {
  bool isDirectory = false;
  if (!FileUtils::PathExists(path, isDirectory)) return false;
  if (!isDirectory) return AddUsersOfFile(path, users);

  namespace fs = std::filesystem;
  std::error_code error;
  fs::recursive_directory_iterator walk(path, fs::directory_options::skip_permission_denied, error);
  bool found = false;
  for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
    std::error_code kindError;
    const fs::file_status status = walk->symlink_status(kindError);
    if (kindError || !fs::is_regular_file(status)) continue;
    if (AddUsersOfFile(walk->path().string(), users)) {
      found = true;
      if (stopAtFirst) return true;
    }
  }
  return found;
}

bool ProcessUtils::GetListOfProcessesUsingFilesAtPath(const std::string& /*path*/,
                                                      std::multimap<std::string, std::string>& /*users*/,
                                                      const bool& /*unused*/) {
  return true;
}

}  // namespace YarrowUtils
