// The digest that names a moved-aside sync folder after its bucket.
#pragma once

#include <string>

namespace store_folders {

// The SHA-256 digest of the bytes of `bucketId` as 64 lower-case hexadecimal
// characters. False, `hex` untouched, when the digest cannot be made.
bool BucketDigest(const std::string& bucketId, std::string& hex);

}  // namespace store_folders
