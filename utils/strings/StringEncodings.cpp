#include "utils/strings/StringEncodings.h"

#include <climits>
#include <cstdlib>

#include "platform/platform.h"
#include "utils/logging/Logging.h"
#include "utils/strings/TextOperations.h"

namespace StringUtils {
namespace {

constexpr const char* kComponent = "StringUtils";

void LogWarning(void* logger, const char* message) {
  YarrowUtils::Log(logger, YarrowUtils::kLogWarning, kComponent, "", "%s", message);
}

// Runs the decoder for both forms of DecodeBase64Data: checks, logging and a
// fresh buffer that reaches the caller only on success.
bool DecodeChecked(const char* text, int length, std::string& decoded, void* logger) {
  if (text == nullptr || length == 0) {
    LogWarning(logger, "Invalid arguments to utilDecodeBase64Data.");
    return false;
  }
  if (!platform::Base64Decode(text, decoded)) {
    LogWarning(logger, "Failed to decode from base 64.");
    return false;
  }
  return true;
}

}  // namespace

bool GUIDString(std::string& out) {
  if (!platform::NewGuidString(out)) {
    LogWarning(nullptr, "Failed to create GUID");
    return false;
  }
  return true;
}

bool GUIDToBase64(std::string& guid, void* logger) {
  std::string digits = guid;
  Replace(digits, "}", "");
  Replace(digits, "{", "");
  Replace(digits, "-", "");
  std::string bytes;
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    const std::string pair = digits.substr(i, 2);
    bytes.push_back(static_cast<char>(std::strtol(pair.c_str(), nullptr, 16)));
  }
  std::string encoded;
  if (!EncodeDataInBase64(bytes.data(), static_cast<int>(bytes.size()), encoded, nullptr)) {
    LogWarning(logger, "Failed to convert GUID to Base64");
    return false;
  }
  Replace(encoded, "/", "_");
  Replace(encoded, "+", "-");
  // Only the padding goes: for a 16-byte GUID that is the final "==".
  while (!encoded.empty() && encoded.back() == '=') encoded.pop_back();
  guid.swap(encoded);
  return true;
}

bool EncodeDataInBase64(const char* data, int length, std::string& out, void* logger) {
  if (data == nullptr || length <= 0) {
    LogWarning(logger, "Invalid arguments to utilEncodeDataInBase64.");
    return false;
  }
  platform::Base64Encode(reinterpret_cast<const unsigned char*>(data), static_cast<std::size_t>(length), out);
  return true;
}

bool DecodeBase64Data(const char* text, int length, std::string& out, void* logger) {
  std::string decoded;
  if (!DecodeChecked(text, length, decoded, logger)) return false;
  out.swap(decoded);
  return true;
}

bool DecodeBase64Data(const char* text, int length, unsigned char** data, int& dataLength, void* logger) {
  std::string decoded;
  if (!DecodeChecked(text, length, decoded, logger)) return false;
  if (decoded.size() > static_cast<std::size_t>(INT_MAX)) {
    LogWarning(logger, "Failed to decode from base 64.");
    return false;
  }
  dataLength = static_cast<int>(decoded.size());
  if (data != nullptr && !decoded.empty()) {
    auto* bytes = new unsigned char[decoded.size()];
    decoded.copy(reinterpret_cast<char*>(bytes), decoded.size());
    *data = bytes;
  }
  return true;
}

bool GetURLEncodedString(std::string& value) { return platform::PercentEncode(value, value); }

bool GetURLDecodedString(std::string& value) {
  if (value.empty()) return true;
  return platform::PercentDecode(value, value);
}

}  // namespace StringUtils
