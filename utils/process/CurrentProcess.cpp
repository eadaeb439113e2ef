// Questions about the calling process.
#include <pwd.h>
#include <unistd.h>

#include "utils/process/ProcessUtils.h"
#include "utils/process/ProcessUtilsInternal.h"

namespace YarrowUtils {

bool ProcessUtils::GetProcessUserId(uint32_t& id) {
  id = static_cast<uint32_t>(getuid());
  return true;
}

bool ProcessUtils::GetProcessUserName(std::string& name) {
  name.clear();
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* result = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) != 0 || result == nullptr ||
      result->pw_name == nullptr) {
    return false;
  }
  name = result->pw_name;
  return true;
}

bool ProcessUtils::isCurrentProcess64bit() { return true; }

bool ProcessUtils::GetProcessPhysicalMemoryFootprint(uint64_t& megabytes) {
  megabytes = 0;
  platform::MemoryUsage usage;
  if (!platform::ReadOwnMemoryUsage(usage)) return false;
  megabytes = usage.footprintBytes / 1048576;
  return true;
}

bool ProcessUtils::GetProcessRunningMemory(uint64_t& bytes) {
  bytes = 0;
  platform::MemoryUsage usage;
  if (platform::ReadOwnMemoryUsage(usage)) bytes = usage.privateResidentBytes;
  return bytes != 0;
}

}  // namespace YarrowUtils
