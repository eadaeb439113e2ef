#include <cstdint>

#include "platform/platform.h"

namespace platform {
namespace {

static_assert(sizeof(wchar_t) == 4, "wide text holds 32-bit characters");

// Reads one code point at `text[i]` and advances i past it. Returns false for
// an ill-formed sequence (stray continuation byte, truncation, overlong form,
// surrogate, value above U+10FFFF).
bool NextCodePoint(std::string_view text, std::size_t& i, char32_t& out) {
  const auto lead = static_cast<unsigned char>(text[i]);
  if (lead < 0x80) {
    out = lead;
    ++i;
    return true;
  }
  std::size_t length;
  char32_t value;
  char32_t minimum;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    return false;
  }
  if (text.size() - i < length) return false;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return false;
    value = (value << 6) | (next & 0x3F);
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
  out = value;
  i += length;
  return true;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  char32_t ignored;
  for (std::size_t i = 0; i < text.size();) {
    if (!NextCodePoint(text, i, ignored)) return false;
  }
  return true;
}

bool Utf8ToWide(std::string_view utf8, std::wstring& out) {
  std::wstring result;
  result.reserve(utf8.size());
  char32_t c;
  for (std::size_t i = 0; i < utf8.size();) {
    if (!NextCodePoint(utf8, i, c)) return false;
    result.push_back(static_cast<wchar_t>(c));
  }
  out.swap(result);
  return true;
}

}  // namespace platform
