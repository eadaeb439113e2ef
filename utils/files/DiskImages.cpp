// Disk images and app translocation. This platform has neither a disk-image
// tool nor translocation: those operations give their failure answers. The
// property list embedded in an image file is read from the file itself.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <vector>

#include "utils/files/BinaryView.h"
#include "utils/files/FileUtils.h"
#include "utils/files/FileUtilsInternal.h"
#include "utils/logging/Logging.h"

namespace YarrowUtils {
namespace {

using files_internal::kComponent;

// The image trailer: 512 bytes at the end of the file, holding the offset
// and length (big-endian) of the embedded property list.
constexpr std::size_t kTrailerSize = 512;
constexpr std::size_t kPlistOffsetField = 216;
constexpr std::size_t kPlistLengthField = 224;

bool ReadAt(int fd, uint64_t offset, std::size_t length, uint8_t* out) {
  std::size_t done = 0;
  while (done < length) {
    ssize_t got = pread(fd, out + done, length - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace

bool FileUtils::MountDmgAtPath(const std::string& /*imagePath*/, std::string& /*mountPoint*/,
                               std::string& mountedAt, bool /*unused*/, bool& /*mountedNow*/, void* logger) {
  // No image can be attached here, nor found attached.
  Log(logger, kLogError, kComponent, "",
      "NOTE Failed to mount the package dmg. checking if already mounted...");
  mountedAt.clear();
  Log(logger, kLogError, kComponent, "", "Error Failed to find the already mounted location ....");
  return false;
}

bool FileUtils::UnmountDmgAtPath(const std::string& /*mountPath*/, void* logger) {
  Log(logger, kLogError, kComponent, "", "Error Failed to unmount");
  return false;
}

bool FileUtils::GetDmgPathFromMountPath(const std::string& mountPathOrDevice, std::string& /*imagePath*/) {
  if (mountPathOrDevice.empty()) return false;
  Log(nullptr, kLogInfo, kComponent, "", "DMGMount path is %s ", mountPathOrDevice.c_str());
  return false;
}

bool FileUtils::GetSelfDmgPath(const std::string& /*sourcePath*/, std::string& imagePath,
                               std::string& /*mountPath*/) {
  imagePath.clear();
  return false;
}

bool FileUtils::GetEmbeddedDataFromDMG(const std::string& imagePath, std::string& xml) {
  Log(nullptr, kLogInfo, kComponent, "", "Mounted DMG path : %s", imagePath.c_str());
  int fd = open(imagePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat st {};
  if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    close(fd);
    fd = -1;
  }
  if (fd < 0) {
    Log(nullptr, kLogError, kComponent, "", "Unable to read DMG file from path: %s", imagePath.c_str());
    return false;
  }
  const uint64_t fileSize = static_cast<uint64_t>(st.st_size);
  uint8_t trailer[kTrailerSize];
  bool ok = fileSize >= kTrailerSize && ReadAt(fd, fileSize - kTrailerSize, kTrailerSize, trailer);
  uint64_t offset = 0;
  uint64_t length = 0;
  files_internal::BinaryView view(trailer, sizeof trailer);
  ok = ok && view.ReadU64BE(kPlistOffsetField, offset) && view.ReadU64BE(kPlistLengthField, length);
  // The property list must lie wholly inside the file.
  ok = ok && offset <= fileSize && length <= fileSize - offset;
  std::vector<uint8_t> bytes;
  if (ok) {
    try {
      bytes.resize(static_cast<std::size_t>(length));
    } catch (const std::bad_alloc&) {
      ok = false;
    }
  }
  ok = ok && ReadAt(fd, offset, bytes.size(), bytes.data());
  close(fd);
  if (!ok) return false;
  std::size_t end = 0;
  while (end < bytes.size() && bytes[end] != 0) ++end;
  xml.assign(reinterpret_cast<const char*>(bytes.data()), end);
  return true;
}

bool FileUtils::GetMountPathForTranslocatedApp(const std::string& /*url*/,
                                               std::string& /*untranslocatedPath*/) {
  // No translocation here: nothing is ever moved aside.
  return false;
}

}  // namespace YarrowUtils
