// The calling process's memory use, from /proc/self/status.
#include <sstream>

#include "platform/fs/fs_internal.h"
#include "platform/platform.h"

namespace platform {

bool ReadOwnMemoryUsage(MemoryUsage& out) {
  std::string status;
  if (!fs_internal::ReadSmallFile("/proc/self/status", status)) return false;
  uint64_t anon = 0, shmem = 0, swap = 0;
  bool sawAnon = false;
  std::istringstream lines(status);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string key;
    uint64_t kilobytes = 0;
    // Skips lines whose second field is not a number.
    if (!(fields >> key >> kilobytes)) continue;
    if (key == "RssAnon:") {
      anon = kilobytes * 1024;
      sawAnon = true;
    } else if (key == "RssShmem:") {
      shmem = kilobytes * 1024;
    } else if (key == "VmSwap:") {
      swap = kilobytes * 1024;
    }
  }
  // Without RssAnon there is no usable result and `out` stays untouched; a missing RssShmem or
  // VmSwap counts as 0.
  if (!sawAnon) return false;
  // With 2000 kB anonymous, 100 kB shared and 50 kB swapped, the footprint is 2150 * 1024 =
  // 2201600 bytes.
  out.footprintBytes = anon + shmem + swap;
  out.privateResidentBytes = anon;
  return true;
}

}  // namespace platform
