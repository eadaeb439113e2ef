// Renaming without replacing what stands at the destination.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/platform.h"

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

namespace platform {

bool RenameWithoutReplacing(const std::string& from, const std::string& to, int& error) {
  error = 0;
  if (syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  error = errno;
  if (error != EINVAL && error != ENOSYS) {
    return false;
  }
  // A file system without the flag: check, then rename. Another process
  // could still create the destination between the two steps.
  struct stat info;
  if (lstat(to.c_str(), &info) == 0) {
    error = EEXIST;
    return false;
  }
  if (std::rename(from.c_str(), to.c_str()) == 0) {
    error = 0;
    return true;
  }
  error = errno;
  return false;
}

}  // namespace platform
