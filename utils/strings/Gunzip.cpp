#include "utils/strings/Gunzip.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace StringUtils {
namespace {

// Window bits for zlib: 15 (the largest window) plus 16, which admits the
// gzip format only.
constexpr int kGzipOnly = 15 + 16;
constexpr std::size_t kChunk = 16 * 1024;

}  // namespace

bool GunzipString(const std::string& compressed, std::string& out) {
  if (compressed.empty()) {
    out.clear();
    return true;
  }
  z_stream stream{};
  if (inflateInit2(&stream, kGzipOnly) != Z_OK) return false;

  // Output goes chunk by chunk into a growing string, so no write can pass the
  // end of a buffer; input longer than zlib's 32-bit counter is fed in parts.
  std::string inflated;
  unsigned char buffer[kChunk];
  const auto* next = reinterpret_cast<const unsigned char*>(compressed.data());
  std::size_t remaining = compressed.size();
  int status = Z_OK;
  while (status == Z_OK) {
    if (stream.avail_in == 0 && remaining > 0) {
      const auto part = static_cast<uInt>(std::min<std::size_t>(remaining, std::numeric_limits<uInt>::max()));
      stream.next_in = const_cast<Bytef*>(next);
      stream.avail_in = part;
      next += part;
      remaining -= part;
    }
    stream.next_out = buffer;
    stream.avail_out = sizeof buffer;
    status = inflate(&stream, Z_SYNC_FLUSH);
    inflated.append(reinterpret_cast<const char*>(buffer), sizeof buffer - stream.avail_out);
  }
  const bool released = inflateEnd(&stream) == Z_OK;
  // Only a stream read to its end counts. Damaged or non-gzip data ends in
  // Z_DATA_ERROR, data cut short in Z_BUF_ERROR (no progress once the input is
  // used up).
  if (!released || status != Z_STREAM_END) return false;
  out.swap(inflated);
  return true;
}

}  // namespace StringUtils
