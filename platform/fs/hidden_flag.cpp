// The user "hidden" flag. Linux file systems have none: hiding is a no-op
// that succeeds for an existing path.
#include <sys/stat.h>

#include "platform/platform.h"

namespace platform {

bool SetHiddenFlag(const std::string& path, bool /*hidden*/) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

}  // namespace platform
