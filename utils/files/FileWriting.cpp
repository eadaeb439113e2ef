// Writing a file's whole content safely with respect to links.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/platform.h"
#include "utils/files/FileUtils.h"
#include "utils/files/FileUtilsInternal.h"

namespace YarrowUtils {
namespace {

// Opens a new file next to `path` under a name nobody else holds; -1 when
// none can be made. Created 0666 less the umask, as a plain open would.
int OpenSiblingTemporary(const std::string& path, std::string& temporary) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    uint64_t random = 0;
    if (!platform::RandomBytes(&random, sizeof random)) return -1;
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".tmp-%016llx", static_cast<unsigned long long>(random));
    temporary = path + suffix;
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAll(int fd, const std::string& content) {
  std::size_t done = 0;
  while (done < content.size()) {
    ssize_t wrote = write(fd, content.data() + done, content.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

}  // namespace

bool FileUtils::CreateFileWithContentAtPath(const std::string& path, const std::string& content, void* logger,
                                            bool skipLinkCheck) {
  if (path.empty()) return false;
  if (!skipLinkCheck) {
    int type = CheckFileType(path, true, false);
    if (type == kParentIsSymbolicLink) return false;
    if (type == kPathIsSymbolicLink && !DeleteFileAtPath(path, false, logger)) return false;
  }
  // Written beside the path and renamed over it: readers see the old file or
  // the whole new one, and a failed write leaves the old file as it was.
  std::string temporary;
  int fd = OpenSiblingTemporary(path, temporary);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, content) && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  ok = ok && rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) unlink(temporary.c_str());
  return ok;
}

}  // namespace YarrowUtils
