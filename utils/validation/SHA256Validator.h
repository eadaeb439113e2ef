// The SHA-256 validator: segment digests are SHA-256, written as 64
// lower-case hexadecimal characters, and signature documents name the
// algorithm "TYPE2".
#pragma once

#include <string>

#include "utils/validation/ValidatorBase.h"

namespace YarrowUtils {

class SHA256Validator : public ValidatorBase {
 public:
  // The raw digest's size in bytes.
  static constexpr unsigned long kDigestLength = 32;

  // hex := the SHA-256 digest of the bytes of `text` as 64 lower-case
  // hexadecimal characters: the one-call form for code that only needs a
  // digest. False, `hex` untouched, when the digest cannot be made (a text
  // longer than 2^32 - 1 bytes included). Any thread.
  static bool HexDigestOfText(const std::string& text, std::string& hex);

  SHA256Validator();
  ~SHA256Validator() override;

  // out := the SHA-256 digest of the `length` bytes as 64 lower-case
  // hexadecimal characters. `data` may be null only when `length` is 0.
  bool getSignatureStringOfData(const unsigned char* data, uint32_t length, std::string& out) override;
  // The 32-byte SHA-256 digest of the `length` bytes into `digest`, whose
  // size `digestLength` gives; digestLength := 32. False for a buffer
  // smaller than 32 bytes.
  bool getSignatureOfData(const unsigned char* data, uint32_t length, unsigned char* digest,
                          unsigned long& digestLength) override;
};

}  // namespace YarrowUtils
