/*
 * Builds a GUID text from sixteen random bytes, two of which are partly overwritten with the
 * version and variant bits.
 */
#include "Guid.h"

#include <cstdio>
#include <random>

namespace simhost {

std::string NewGuid() {
  // One engine per thread, so concurrent callers need no lock.
  static thread_local std::mt19937_64 engine{std::random_device{}()};
  unsigned char bytes[16];
  for (unsigned char& b : bytes) b = static_cast<unsigned char>(engine() & 0xFF);
  // For example, 0xAB becomes 0x4B.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // variant 1
  // 32 hex digits, 4 hyphens and the terminator.
  char text[37];
  std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
  return text;
}

}  // namespace simhost
