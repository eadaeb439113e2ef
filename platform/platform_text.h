// Text facilities of the platform layer: GUIDs, Base64, percent-encoding and
// UTF-8 conversions. Included through platform/platform.h.
//
// All functions are free of shared mutable state and may be called from any
// thread at the same time. None of them throws.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Writes a new random (version 4) UUID to `out`: 36 characters, upper-case
// hexadecimal digits in groups of 8, 4, 4, 4 and 12 joined by "-", without
// braces. Returns false, leaving `out` unchanged, only when the kernel's random
// source fails.
bool NewGuidString(std::string& out);

// Appends the standard Base64 encoding (RFC 4648 alphabet, "=" padding, no
// line breaks) of `size` bytes at `data` to `out`.
void Base64Encode(const unsigned char* data, std::size_t size, std::string& out);

// Decodes the Base64 text `text` (read up to its terminating NUL) and appends
// the bytes to `out`. The decoder is lenient about what lies between the
// characters: only "0" to "z" (without "_"), "+" and "/" are read, everything
// else (white space, line ends, "-", "_", bytes of 128 and above) is skipped;
// punctuation that is read but lies outside the alphabet counts as 0. Groups of
// four are decoded in turn, also after a padded group. Returns false when the
// last group is incomplete or a group has "=" in its first or second place or
// in its third without one in its fourth; the bytes of the groups before the
// bad one are already in `out` then. `text` must not be null.
bool Base64Decode(const char* text, std::string& out);

// Percent-encodes the UTF-8 text `utf8` into `out` (replacing its content):
// ASCII letters, digits and "-_.!~*'()" stay, every other byte becomes "%" and
// two upper-case hexadecimal digits. Returns false, leaving `out` unchanged,
// when `utf8` is not well-formed UTF-8.
bool PercentEncode(std::string_view utf8, std::string& out);

// Replaces every "%" followed by two hexadecimal digits (either case) in
// `text` by that byte and writes the result to `out` (replacing its content);
// "+" stays "+". Returns false, leaving `out` unchanged, when `text` is not
// well-formed UTF-8, when a "%" is not followed by two hexadecimal digits, or
// when the decoded bytes are not well-formed UTF-8.
bool PercentDecode(std::string_view text, std::string& out);

// True when `text` is well-formed UTF-8: no stray continuation bytes, no
// truncated sequences, no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

// Decodes well-formed UTF-8 into 32-bit characters (`out` replaced). Returns
// false, leaving `out` unchanged, when `utf8` is not well-formed.
bool Utf8ToWide(std::string_view utf8, std::wstring& out);

// Writes `utf8` in Unicode normalization form C (canonical decomposition
// followed by canonical composition) to `out` (replacing its content), e.g. "e"
// with a combining acute accent becomes the precomposed "é". Returns false,
// leaving `out` unchanged, when `utf8` is not well-formed UTF-8 or the Unicode
// library fails.
bool ComposeCanonical(std::string_view utf8, std::string& out);

}  // namespace platform
