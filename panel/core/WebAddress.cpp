/*
 * Judges a link by its text alone: the scheme first, then the first host character, then every
 * byte for blanks and control characters.
 */
#include "panel/core/WebAddress.h"

#include <cctype>

namespace PanelLinks {

namespace {

// Whether `text` starts with `prefix`, letters compared without case.
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    // Only `text` is lowered, so `prefix` must be given in lower case.
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool IsWebAddress(const std::string& url) {
  std::size_t hostStart = 0;
  if (StartsWithNoCase(url, "https://")) {
    hostStart = 8;
  } else if (StartsWithNoCase(url, "http://")) {
    hostStart = 7;
  } else {
    return false;
  }
  if (hostStart >= url.size() || url[hostStart] == '/' || url[hostStart] == '?' || url[hostStart] == '#')
    return false;
  for (const char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up pass; the cast keeps them from comparing as negative.
    if (byte <= 0x20 || byte == 0x7f) return false;
  }
  return true;
}

}  // namespace PanelLinks
