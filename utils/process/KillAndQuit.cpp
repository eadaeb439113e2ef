// Killing and quitting the processes selected by name, path prefix and user.
#include <signal.h>
#include <unistd.h>

#include "utils/logging/Logging.h"
#include "utils/process/ProcessUtils.h"
#include "utils/process/ProcessUtilsInternal.h"

namespace YarrowUtils {
namespace {

using process_internal::kComponent;
using process_internal::LastComponent;

struct Selected {
  int32_t pid;
  std::string name;
};

// The processes of `table` selected by name (byPath false) or by path
// prefix alone (byPath true), with the user filter.
std::vector<Selected> Select(const std::vector<platform::ProcessEntry>& table, const std::string& name,
                             const std::string& pathPrefix, bool byPath, const uint32_t* userFilter) {
  std::vector<Selected> selected;
  for (const platform::ProcessEntry& entry : table) {
    std::string path;
    if (!getProcessNameFromPID(entry.pid, path)) continue;
    std::string processName = LastComponent(path);
    if (!byPath && processName != name) {
      std::string bundleExecutable;
      if (getBundleExecutableFromPID(entry.pid, bundleExecutable)) path = processName = bundleExecutable;
      if (processName != name) continue;
    }
    if (userFilter != nullptr && entry.effectiveUserId != *userFilter) continue;
    if (!pathPrefix.empty() && !process_internal::StartsWith(path, pathPrefix)) continue;
    selected.push_back({entry.pid, processName});
  }
  return selected;
}

bool ReadTable(std::vector<platform::ProcessEntry>& table) {
  return platform::ReadProcessTable(table) && !table.empty();
}

}  // namespace

int ProcessUtils::KillAllProcessInstancesEx(const std::string& name, std::string& failedName,
                                            const std::string& pathPrefix, bool byPath,
                                            const uint32_t* const& userFilter, void* /*logger*/) {
  if (byPath && pathPrefix.empty()) return 0;
  std::vector<platform::ProcessEntry> table;
  if (!ReadTable(table)) return -1;
  int killed = 0;
  bool failed = false;
  for (const Selected& process : Select(table, name, pathPrefix, byPath, userFilter)) {
    int error = 0;
    if (!platform::SendSignal(process.pid, SIGKILL, error)) {
      failed = true;
      failedName = process.name;
    }
    ++killed;
  }
  return failed ? -1 : killed;
}

int ProcessUtils::KillAllProcessInstancesEx(const std::vector<std::string>& names,
                                            std::vector<std::string>& failedNames,
                                            const uint32_t* const& userFilter, void* logger) {
  Log(logger, kLogInfo, kComponent, "", "KillAllProcessInstancesEx no of process to kill : %d",
      static_cast<int>(names.size()));
  std::vector<platform::ProcessEntry> table;
  if (!ReadTable(table)) return -1;
  int killed = 0;
  for (const platform::ProcessEntry& entry : table) {
    std::string path;
    if (!getProcessNameFromPID(entry.pid, path)) continue;
    const std::string processName = LastComponent(path);
    if (!checkProcessInList(processName, names)) continue;
    if (userFilter != nullptr && entry.effectiveUserId != *userFilter) continue;
    int error = 0;
    if (!platform::SendSignal(entry.pid, SIGKILL, error)) failedNames.push_back(processName);
    ++killed;
  }
  return killed;
}

int ProcessUtils::KillAllProcessInstances(const std::string& name, const std::string& pathPrefix, bool byPath,
                                          const uint32_t* const& userFilter, void* logger) {
  std::string failedName;
  return KillAllProcessInstancesEx(name, failedName, pathPrefix, byPath, userFilter, logger);
}

int ProcessUtils::KillAllProcessInstances(const std::vector<std::string>& names,
                                          const uint32_t* const& userFilter, void* logger) {
  std::vector<std::string> failedNames;
  return KillAllProcessInstancesEx(names, failedNames, userFilter, logger);
}

int ProcessUtils::KillAllUserProcessInstances(const std::string& name, const std::string& pathPrefix,
                                              bool byPath, void* logger) {
  const uint32_t user = static_cast<uint32_t>(getuid());
  const uint32_t* filter = &user;
  return KillAllProcessInstances(name, pathPrefix, byPath, filter, logger);
}

void ProcessUtils::QuitAllProcessInstances(const std::string& name, const std::string& pathPrefix,
                                           bool byPath, const uint32_t* const& userFilter, void* /*logger*/) {
  if (byPath && pathPrefix.empty()) return;
  std::vector<platform::ProcessEntry> table;
  if (!ReadTable(table)) return;
  for (const Selected& process : Select(table, name, pathPrefix, byPath, userFilter)) {
    int error = 0;
    (void)platform::SendSignal(process.pid, SIGTERM, error);
  }
}

}  // namespace YarrowUtils
