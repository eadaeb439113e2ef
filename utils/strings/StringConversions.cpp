#include "utils/strings/StringConversions.h"

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <sstream>

#include "platform/platform.h"
#include "utils/logging/Logging.h"

namespace StringUtils {
namespace {

constexpr const char* kComponent = "StringUtils";

void LogWarning(void* logger, const char* message) {
  YarrowUtils::Log(logger, YarrowUtils::kLogWarning, kComponent, "", "%s", message);
}

std::string CopyOrEmpty(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

// strtoll, which clamps out-of-range values to the limits of long long.
long long ParseDecimal(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

int ParseDecimalInt(const std::string& text) {
  const long long value = ParseDecimal(text);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

bool HasHexPrefix(const std::string& text) {
  return text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

// The GNU and the POSIX strerror_r differ in their result; both are covered.
[[maybe_unused]] const char* ErrorText(char* result, const char*) { return result; }
[[maybe_unused]] const char* ErrorText(int, const char* buffer) { return buffer; }

}  // namespace

bool NativeToUTF8(const char* text, std::string& out, void*) {
  out = CopyOrEmpty(text);
  return true;
}

bool NativeToUTF8(const std::string& in, std::string& out, void*) {
  out = in;
  return true;
}

std::string NativeToUTF8(const std::string& in, void*) { return in; }

// The native encoding is UTF-8, so both directions are the same copy.
bool UTF8ToNative(const char* text, std::string& out, void* logger) {
  return NativeToUTF8(text, out, logger);
}

bool UTF8ToNative(const std::string& in, std::string& out, void* logger) {
  return NativeToUTF8(in, out, logger);
}

std::string UTF8ToNative(const std::string& in, void* logger) { return NativeToUTF8(in, logger); }

bool UTF8ToNFCNative(const char* text, std::string& out, void* logger) {
  return UTF8ToNFCNative(CopyOrEmpty(text), out, logger);
}

bool UTF8ToNFCNative(const std::string& in, std::string& out, void*) {
  if (!platform::ComposeCanonical(in, out)) out = in;
  return true;
}

bool IntToNativeString(int value, std::string& out, void*) {
  out = std::to_string(value);
  return true;
}

std::string IntToNativeString(int value) { return std::to_string(value); }

std::string IntToUTF8(int value) { return std::to_string(value); }

bool LongToNativeString(long long value, std::string& out) {
  out = std::to_string(value);
  return true;
}

std::string LongToUTF8(long value) { return std::to_string(value); }

bool DoubleToNativeString(double value, std::string& out) {
  // Sized by a first call, so that values of any magnitude are written whole.
  const int length = std::snprintf(nullptr, 0, "%f", value);
  if (length <= 0) {
    out.clear();
    return true;
  }
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(&text[0], text.size(), "%f", value);
  text.resize(static_cast<std::size_t>(length));
  out.swap(text);
  return true;
}

bool PtrToNativeStr(const void* pointer, std::string& out, void*) {
  // Written by hand: the C library's "%p" gives "(nil)" for null here.
  static constexpr char kDigits[] = "0123456789abcdef";
  auto value = reinterpret_cast<std::uintptr_t>(pointer);
  std::string digits;
  do {
    digits.insert(digits.begin(), kDigits[value & 0x0F]);
    value >>= 4;
  } while (value != 0);
  out = "0x" + digits;
  return true;
}

int UTF8ToInt(const std::string& text, void*) { return ParseDecimalInt(text); }

int NativeStringToInt(const std::string& text, void*) { return ParseDecimalInt(text); }

long long UTF8ToLong(const std::string& text, void*) { return ParseDecimal(text); }

long long NativeStringToLong(const std::string& text, void*) {
  if (text.empty()) return 0;
  std::istringstream stream(text);
  stream.imbue(std::locale::classic());
  if (HasHexPrefix(text)) stream >> std::hex;
  // Extraction stores 0 when nothing is read and the nearest limit when the
  // value does not fit.
  int64_t value = 0;
  stream >> value;
  return value;
}

void* NativeStrToPtr(const std::string& text, void*) {
  std::uintptr_t value;
  if (HasHexPrefix(text)) {
    // strtoull takes the "0x" prefix and gives all bits set on overflow.
    value = static_cast<std::uintptr_t>(std::strtoull(text.c_str(), nullptr, 16));
  } else {
    value = static_cast<std::uintptr_t>(ParseDecimal(text));
  }
  return reinterpret_cast<void*>(value);
}

bool StringCopy(char* destination, int destinationSize, const char* source, int, void* logger) {
  if (destination == nullptr || source == nullptr) {
    LogWarning(logger, "srcPtr or dstPtr is NULL");
    return false;
  }
  if (destinationSize <= 0) {
    LogWarning(logger, "destination or source length is zero");
    return false;
  }
  const std::size_t capacity = static_cast<std::size_t>(destinationSize);
  const std::size_t length = std::strlen(source);
  const std::size_t copied = length < capacity ? length : capacity - 1;
  std::memcpy(destination, source, copied);
  destination[copied] = '\0';
  if (length >= capacity) {
    LogWarning(logger, "Failed to Copy SrcStr to DestStr, error: destination buffer is small");
    return false;
  }
  return true;
}

std::string GetLastErrorString(int code) {
  if (code == -1) code = errno;
  char buffer[256] = "";
  const char* text = ErrorText(strerror_r(code, buffer, sizeof buffer), buffer);
  return "Error " + std::to_string(code) + " " + (text != nullptr ? text : "");
}

std::string StdStringFromStringWithFormat(const char* format, ...) {
  if (format == nullptr) return std::string();
  char buffer[4096];
  va_list args;
  va_start(args, format);
  const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (length < 0) return std::string();
  return std::string(buffer);
}

bool IsMultiByte(const std::wstring& text) {
  for (wchar_t c : text) {
    if (static_cast<uint32_t>(c) >= 256) return true;
  }
  return false;
}

}  // namespace StringUtils
