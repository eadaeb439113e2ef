/*
 * Hashes a bucket id with SHA-256 in one OpenSSL call and spells each byte as two hexadecimal
 * digits, assigning the caller's text only once the whole digest is ready.
 */
#include "store/folders/BucketDigest.h"

#include <openssl/evp.h>

namespace store_folders {

bool BucketDigest(const std::string& bucketId, std::string& hex) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(bucketId.data(), bucketId.size(), digest, &size, EVP_sha256(), nullptr) != 1) {
    return false;
  }
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  for (unsigned int i = 0; i < size; ++i) {
    text += kDigits[digest[i] >> 4];
    text += kDigits[digest[i] & 0x0f];
  }
  hex = text;
  return true;
}

}  // namespace store_folders
