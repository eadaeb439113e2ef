// Loading file contents, sizes, modes and flushing.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <limits>

#include "platform/platform.h"
#include "utils/files/FileUtils.h"
#include "utils/files/FileUtilsInternal.h"

namespace YarrowUtils {
namespace {

// Reads up to `limit` bytes of the regular file at `path`. Opened without
// blocking, so a pipe or device at the path cannot stall the caller; those
// are refused, as are files of 2 GiB and more.
bool ReadBytes(const std::string& path, std::size_t limit, std::vector<uint8_t>& out) {
  out.clear();
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= std::numeric_limits<int32_t>::max();
  if (ok && st.st_size > 0) {
    std::size_t want = static_cast<std::size_t>(st.st_size);
    if (want > limit) want = limit;
    out.resize(want);
    std::size_t done = 0;
    while (done < want) {
      ssize_t got = read(fd, out.data() + done, want - done);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        ok = false;
        break;
      }
      if (got == 0) break;  // the file shrank meanwhile
      done += static_cast<std::size_t>(got);
    }
    out.resize(ok ? done : 0);
  }
  close(fd);
  return ok;
}

void AppendUtf8(uint32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// UTF-16 text that starts with its byte-order mark, as UTF-8. False for an
// odd length or an unpaired surrogate.
bool DecodeUtf16WithMark(const std::vector<uint8_t>& bytes, std::string& out) {
  if (bytes.size() < 2 || bytes.size() % 2 != 0) return false;
  bool little;
  if (bytes[0] == 0xFF && bytes[1] == 0xFE) {
    little = true;
  } else if (bytes[0] == 0xFE && bytes[1] == 0xFF) {
    little = false;
  } else {
    return false;
  }
  auto unit = [&](std::size_t i) -> uint32_t {
    return little ? (bytes[i] | (bytes[i + 1] << 8)) : ((bytes[i] << 8) | bytes[i + 1]);
  };
  std::string text;
  for (std::size_t i = 2; i < bytes.size(); i += 2) {
    uint32_t c = unit(i);
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 3 >= bytes.size()) return false;
      uint32_t low = unit(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) return false;
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return false;
    }
    AppendUtf8(c, text);
  }
  out = text;
  return true;
}

}  // namespace

bool FileUtils::LoadContentOfFileAtPath(const std::string& path, std::string& out, void* /*logger*/) {
  if (!PathExists(path)) return false;
  std::vector<uint8_t> bytes;
  if (!ReadBytes(path, std::numeric_limits<std::size_t>::max(), bytes)) return false;
  std::string text(bytes.begin(), bytes.end());
  if (platform::IsValidUtf8(text)) {
    // A leading byte-order mark is not part of the text.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    out = text;
    return true;
  }
  return DecodeUtf16WithMark(bytes, out);
}

bool FileUtils::LoadContentOfFileAtPath(const std::string& path, std::vector<uint8_t>& out,
                                        void* /*logger*/) {
  return ReadBytes(path, std::numeric_limits<std::size_t>::max(), out);
}

bool FileUtils::LoadContentOfFileAtPath(const std::string& path, size_t limit, std::vector<uint8_t>& out,
                                        void* /*logger*/) {
  return ReadBytes(path, limit, out);
}

bool FileUtils::GetFileSize(const std::string& path, uint64_t& size) {
  size = 0;
  struct stat st {};
  if (path.empty() || lstat(path.c_str(), &st) != 0) return false;
  size = static_cast<uint64_t>(st.st_size);
  return true;
}

bool FileUtils::SetMode(const std::string& path, int mode) {
  return !path.empty() && chmod(path.c_str(), static_cast<mode_t>(mode)) == 0;
}

bool FileUtils::FlushFileBuffers(const std::string& /*path*/) { return true; }

}  // namespace YarrowUtils
