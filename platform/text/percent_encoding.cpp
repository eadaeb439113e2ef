#include "platform/platform.h"

namespace platform {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool IsUnreserved(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case '-':
    case '_':
    case '.':
    case '!':
    case '~':
    case '*':
    case '\'':
    case '(':
    case ')':
      return true;
    default:
      return false;
  }
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

bool PercentEncode(std::string_view utf8, std::string& out) {
  if (!IsValidUtf8(utf8)) return false;
  std::string result;
  result.reserve(utf8.size());
  for (char ch : utf8) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c)) {
      result.push_back(ch);
    } else {
      result.push_back('%');
      result.push_back(kHexDigits[c >> 4]);
      result.push_back(kHexDigits[c & 0x0F]);
    }
  }
  out.swap(result);
  return true;
}

bool PercentDecode(std::string_view text, std::string& out) {
  if (!IsValidUtf8(text)) return false;
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      result.push_back(text[i]);
      continue;
    }
    if (text.size() - i < 3) return false;
    const int high = HexValue(text[i + 1]);
    const int low = HexValue(text[i + 2]);
    if (high < 0 || low < 0) return false;
    result.push_back(static_cast<char>((high << 4) | low));
    i += 2;
  }
  if (!IsValidUtf8(result)) return false;
  out.swap(result);
  return true;
}

}  // namespace platform
