// Questions about one process or one name.
#include "utils/process/ProcessUtils.h"
#include "utils/process/ProcessUtilsInternal.h"

namespace YarrowUtils {

namespace process_internal {

std::string LastComponent(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace process_internal

bool getProcessNameFromPID(int pid, std::string& path) {
  return platform::ProcessExecutablePath(static_cast<int32_t>(pid), path);
}

bool getBundleExecutableFromPID(int /*pid*/, std::string& /*name*/) {
  // Every process here answers as one that is not an application.
  return false;
}

bool ifProcessNameOfTypeApp(const std::string& name) {
  static const std::string kSuffix = ".app";
  return name.size() >= kSuffix.size() &&
         name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0;
}

bool checkProcessInList(const std::string& name, const std::vector<std::string>& names) {
  for (const std::string& candidate : names) {
    if (candidate == name) return true;
  }
  return false;
}

}  // namespace YarrowUtils
