#include "installed_products/filerefs/FileReferences.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "utils/files/FileUtils.h"
#include "utils/strings/StringUtils.h"

namespace KELWrapper {
namespace {

// A bookmark's bytes: the magic text, a format version, the path's length as
// four bytes (most significant first) and the path's bytes.
constexpr char kBookmarkMagic[] = "TSLYBKMK";
constexpr size_t kMagicLength = sizeof kBookmarkMagic - 1;
constexpr unsigned char kBookmarkFormat = 1;
constexpr size_t kHeaderLength = kMagicLength + 1 + 4;
constexpr size_t kLineLength = 64;

std::string BookmarkBytes(const std::string& path) {
  std::string bytes(kBookmarkMagic, kMagicLength);
  bytes += static_cast<char>(kBookmarkFormat);
  uint32_t length = static_cast<uint32_t>(path.size());
  for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((length >> shift) & 0xff);
  return bytes + path;
}

bool PathFromBookmarkBytes(const std::string& bytes, std::string& path) {
  if (bytes.size() <= kHeaderLength || bytes.compare(0, kMagicLength, kBookmarkMagic) != 0 ||
      static_cast<unsigned char>(bytes[kMagicLength]) != kBookmarkFormat) {
    return false;
  }
  uint32_t length = 0;
  for (size_t i = kMagicLength + 1; i < kHeaderLength; ++i) {
    length = (length << 8) | static_cast<unsigned char>(bytes[i]);
  }
  std::string recorded = bytes.substr(kHeaderLength);
  if (recorded.size() != length || recorded[0] != '/' || recorded.find('\0') != std::string::npos) {
    return false;
  }
  path = recorded;
  return true;
}

}  // namespace

bool resolveAliasData(const std::string&, std::string&) { return false; }

bool resolveBookmarkData(const std::string& text, std::string& path) {
  if (text.empty()) return false;
  std::string bytes;
  if (!StringUtils::DecodeBase64Data(text.c_str(), static_cast<int>(text.size()), bytes)) return false;
  return PathFromBookmarkBytes(bytes, path);
}

void createBookmarkData(const std::string& path, std::string& text) {
  text.clear();
  if (path.empty() || path.find('\0') != std::string::npos || !YarrowUtils::FileUtils::PathExists(path))
    return;
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return;
  std::string recorded = absolute.string();
  while (recorded.size() > 1 && recorded.back() == '/') recorded.pop_back();

  std::string bytes = BookmarkBytes(recorded);
  std::string encoded;
  if (!StringUtils::EncodeDataInBase64(bytes.data(), static_cast<int>(bytes.size()), encoded)) return;
  for (size_t start = 0; start < encoded.size(); start += kLineLength) {
    if (start > 0) text += "\r\n";
    text += encoded.substr(start, kLineLength);
  }
}

}  // namespace KELWrapper
