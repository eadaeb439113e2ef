// Counting the processes that match a name.
#include <unistd.h>

#include "utils/process/ProcessUtils.h"
#include "utils/process/ProcessUtilsInternal.h"
#include "utils/strings/RegularExpressions.h"
#include "utils/strings/TextOperations.h"

namespace YarrowUtils {
namespace {

using process_internal::LastComponent;
using process_internal::StartsWith;

// Whether the process named `processName` with executable `path` matches.
bool Matches(const std::string& name, const std::string& processName, const std::string& path,
             bool useRegex) {
  if (useRegex) return StringUtils::MatchRegularExpression(name, processName, false);
  return StringUtils::ToLower(processName) == StringUtils::ToLower(name) ||
         (ifProcessNameOfTypeApp(name) && path.find(name) != std::string::npos);
}

// `pathPrefix` empty counts every path.
uint32_t Count(const std::string& name, const std::string& pathPrefix, bool useRegex,
               const uint32_t* userFilter) {
  std::vector<platform::ProcessEntry> table;
  if (!platform::ReadProcessTable(table)) return 0;
  uint32_t count = 0;
  for (const platform::ProcessEntry& entry : table) {
    const bool userMatches = userFilter == nullptr || entry.effectiveUserId == *userFilter;
    bool holds = false;
    std::string path;
    if (getProcessNameFromPID(entry.pid, path)) {
      // A process of another user is not tried again by its bundle.
      if (!userMatches) continue;
      holds = StartsWith(path, pathPrefix) && Matches(name, LastComponent(path), path, useRegex);
    }
    std::string bundleExecutable;
    if (!holds && userMatches && getBundleExecutableFromPID(entry.pid, bundleExecutable)) {
      holds = StartsWith(bundleExecutable, pathPrefix) &&
              Matches(name, LastComponent(bundleExecutable), bundleExecutable, useRegex);
    }
    if (holds) ++count;
  }
  return count;
}

}  // namespace

uint32_t ProcessUtils::GetProcessInstancesCount(const std::string& name, bool useRegex,
                                                const uint32_t* const& userFilter, void* /*logger*/) {
  return Count(name, std::string(), useRegex, userFilter);
}

uint32_t ProcessUtils::GetProcessInstancesCountForGivenPath(const std::string& name,
                                                            const std::string& pathPrefix, bool useRegex,
                                                            const uint32_t* const& userFilter,
                                                            void* /*logger*/) {
  return Count(name, pathPrefix, useRegex, userFilter);
}

uint32_t ProcessUtils::GetUserProcessInstancesCount(const std::string& name, bool useRegex, void* logger) {
  const uint32_t user = static_cast<uint32_t>(getuid());
  const uint32_t* filter = &user;
  return GetProcessInstancesCount(name, useRegex, filter, logger);
}

}  // namespace YarrowUtils
