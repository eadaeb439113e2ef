// Encodings of StringUtils: GUID texts and their compact form, Base64 and
// percent-encoding. Include "strings/StringUtils.h" for all of StringUtils.
#pragma once

#include <string>

namespace StringUtils {

// out = a new random GUID: 36 upper-case characters, hexadecimal digits in
// groups of 8, 4, 4, 4 and 12 joined by "-", without braces. True; false
// (logged, out unchanged) only if the system's random source fails.
bool GUIDString(std::string& out);

// Replaces a GUID text (braces and "-" allowed) by the URL-safe Base64 form of
// its bytes without padding: 22 characters for a 32-digit GUID. The digits are
// read in pairs from the start. False (logged, guid unchanged) when there are
// no digits to encode.
bool GUIDToBase64(std::string& guid, void* logger = nullptr);

// Appends the standard Base64 text of `length` bytes at `data` to out. False
// (logged, out untouched) for null data or a length of zero or less.
bool EncodeDataInBase64(const char* data, int length, std::string& out, void* logger = nullptr);

// Decodes the Base64 text `text`, read up to its NUL (`length` only has to be
// non-zero). White space, line ends and other characters outside the alphabet
// between the characters are skipped. On success out is replaced by the bytes.
// False (logged, out untouched) for a null text, a length of 0 or malformed
// Base64.
bool DecodeBase64Data(const char* text, int length, std::string& out, void* logger = nullptr);

// As above, giving the bytes in a new array: on success dataLength is the
// number of bytes and, when `data` is not null and there is at least one byte,
// *data is set to an array the caller releases with delete[]. With no bytes
// *data is left as it was. On failure neither is written.
bool DecodeBase64Data(const char* text, int length, unsigned char** data, int& dataLength,
                      void* logger = nullptr);

// Percent-encodes value in place: ASCII letters, digits and "-_.!~*'()" stay,
// every other byte becomes "%" and two upper-case hexadecimal digits. False,
// value unchanged, when value is not well-formed UTF-8.
bool GetURLEncodedString(std::string& value);

// Replaces the "%XX" escapes of value in place; "+" stays "+". False, value
// unchanged, for malformed escapes or when the text before or after decoding
// is not well-formed UTF-8.
bool GetURLDecodedString(std::string& value);

}  // namespace StringUtils
