/*
 * Hashes byte ranges with OpenSSL's one-shot EVP interface and supplies the digest step that
 * ValidatorBase leaves to its concrete kinds. The text form runs the raw digest into a stack
 * buffer and has the base class turn it into hexadecimal; the static form does the same through a
 * temporary validator. Both text forms assign their output only after the steps below them have
 * succeeded.
 */
#include "utils/validation/SHA256Validator.h"

#include <openssl/evp.h>

#include <cstdint>
#include <limits>

namespace YarrowUtils {

SHA256Validator::SHA256Validator() : ValidatorBase(kValidatorTypeSHA256) { algorithm_ = "TYPE2"; }

SHA256Validator::~SHA256Validator() = default;

bool SHA256Validator::getSignatureOfData(const unsigned char* data, uint32_t length, unsigned char* digest,
                                         unsigned long& digestLength) {
  if (digest == nullptr || digestLength < kDigestLength || (data == nullptr && length != 0)) {
    return false;
  }
  // Gives EVP_Digest a valid pointer when `data` is null; the length is 0 then, so the byte itself
  // is not hashed.
  static const unsigned char kNothing = 0;
  unsigned int written = 0;
  if (EVP_Digest(data != nullptr ? data : &kNothing, length, digest, &written, EVP_sha256(), nullptr) != 1 ||
      written != kDigestLength) {
    return false;
  }
  digestLength = written;
  return true;
}

bool SHA256Validator::getSignatureStringOfData(const unsigned char* data, uint32_t length, std::string& out) {
  unsigned char digest[kDigestLength];
  unsigned long digestLength = kDigestLength;
  if (!getSignatureOfData(data, length, digest, digestLength)) {
    return false;
  }
  // 64 digits plus the NUL that getHashValueInHex appends; only the digits go into `out`.
  char hex[2 * kDigestLength + 1];
  if (!getHashValueInHex(digest, static_cast<uint32_t>(digestLength), hex, sizeof hex)) {
    return false;
  }
  out.assign(hex, 2 * digestLength);
  return true;
}

bool SHA256Validator::HexDigestOfText(const std::string& text, std::string& hex) {
  // The size is narrowed to 32 bits below: without this check a text of 2^32 + 3 bytes would be
  // hashed as its first 3 bytes.
  if (text.size() > std::numeric_limits<uint32_t>::max()) {
    return false;
  }
  std::string digest;
  if (!SHA256Validator().getSignatureStringOfData(reinterpret_cast<const unsigned char*>(text.data()),
                                                  static_cast<uint32_t>(text.size()), digest)) {
    return false;
  }
  hex = digest;
  return true;
}

}  // namespace YarrowUtils
