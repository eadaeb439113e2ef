// Listing the running processes.
#include "utils/process/ProcessUtils.h"
#include "utils/process/ProcessUtilsInternal.h"

namespace YarrowUtils {

bool ProcessUtils::GetRunningProcesses(std::vector<ProcessInfo>& processes) {
  processes.clear();
  std::vector<platform::ProcessEntry> table;
  if (!platform::ReadProcessTable(table)) return true;
  // No process here is an application with a bundle: each is listed as a
  // background process, by its command name and executable.
  for (const platform::ProcessEntry& entry : table) {
    std::string path;
    (void)platform::ProcessExecutablePath(entry.pid, path);
    std::string name = entry.commandName;
    // A name at the kernel's length limit may have been cut; the file name
    // of the executable is the whole one. Without a readable executable the
    // short name stays.
    if (name.size() == platform::kCommandNameLimit && !path.empty())
      name = process_internal::LastComponent(path);
    processes.push_back({entry.pid, name, name, path});
  }
  return true;
}

}  // namespace YarrowUtils
