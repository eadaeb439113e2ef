/*
 * Checks the digest against known SHA-256 results, through both the validator object and the
 * static one-call form, and then the buffer rules of the raw digest and of the hexadecimal
 * conversion. The buffer tests go one byte to either side of the required size, and a recording
 * logger shows which refusals leave a log line.
 */
#include "utils/validation/SHA256Validator.h"

#include <gtest/gtest.h>

#include <string>

#include "testsupport/LogRecorder.h"

namespace YarrowUtils {
namespace {

const unsigned char* Bytes(const std::string& text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

TEST(SHA256ValidatorTest, DigestsMatchThePublishedVectors) {
  static const struct {
    std::string input;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  SHA256Validator validator;
  for (const auto& c : cases) {
    // The old content shows that the digest replaces `out` and is not appended to it.
    std::string out = "old";
    EXPECT_TRUE(
        validator.getSignatureStringOfData(Bytes(c.input), static_cast<uint32_t>(c.input.size()), out));
    EXPECT_EQ(out, c.digest) << c.input.substr(0, 20);
  }
  for (const auto& c : cases) {
    std::string hex;
    EXPECT_TRUE(SHA256Validator::HexDigestOfText(c.input, hex));
    EXPECT_EQ(hex, c.digest) << c.input.substr(0, 20);
  }
  std::string out;
  // Null with length 0 counts as the empty input, so it must give the digest of the first case;
  // null with length 1 is refused.
  EXPECT_TRUE(validator.getSignatureStringOfData(nullptr, 0, out));
  EXPECT_EQ(out, cases[0].digest);
  EXPECT_FALSE(validator.getSignatureStringOfData(nullptr, 1, out));
}

TEST(SHA256ValidatorTest, RawDigestNeedsA32ByteBuffer) {
  SHA256Validator validator;
  unsigned char digest[33] = {};
  // A guard byte just past the 32 digest bytes; it must still hold its value after the call,
  // although the buffer is given as 33 bytes.
  digest[32] = 0x5A;
  unsigned long length = 33;
  ASSERT_TRUE(validator.getSignatureOfData(Bytes("abc"), 3, digest, length));
  EXPECT_EQ(length, 32u);
  EXPECT_EQ(digest[0], 0xba);
  EXPECT_EQ(digest[31], 0xad);
  EXPECT_EQ(digest[32], 0x5A);
  length = 31;
  EXPECT_FALSE(validator.getSignatureOfData(Bytes("abc"), 3, digest, length));
  // A refused call leaves the length as the caller set it.
  EXPECT_EQ(length, 31u);
  length = 32;
  EXPECT_FALSE(validator.getSignatureOfData(Bytes("abc"), 3, nullptr, length));
}

TEST(SHA256ValidatorTest, HexNeedsRoomForTwoDigitsPerByteAndANul) {
  logging_test::RecordingLogger logger;
  SHA256Validator validator;
  validator.setLogger(&logger);
  // The values cover a zero byte, a leading zero digit, two different nibbles and the largest
  // byte.
  const unsigned char bytes[] = {0x00, 0x0f, 0xa5, 0xff};
  char buffer[9];
  // Four bytes need 2 * 4 + 1 = 9 characters, so 9 just fits and 8 is one short.
  ASSERT_TRUE(validator.getHashValueInHex(bytes, 4, buffer, 9));
  EXPECT_STREQ(buffer, "000fa5ff");
  EXPECT_TRUE(logger.lines.empty());

  EXPECT_FALSE(validator.getHashValueInHex(bytes, 4, buffer, 8));
  ASSERT_EQ(logger.lines.size(), 1u);
  EXPECT_EQ(logger.lines[0].level, 50);
  EXPECT_EQ(logger.lines[0].component, "Validator");
  EXPECT_EQ(logger.lines[0].tag, "getHashValueInHex");
  EXPECT_EQ(logger.lines[0].formatted, "Failed in getHashValueInHex  while calculating buffer requirement");
  // 2 * count + 1 must not wrap around in 32 bits.
  EXPECT_FALSE(validator.getHashValueInHex(bytes, 0x80000000u, buffer, 1));
  // No bytes still need one character, for the NUL.
  EXPECT_TRUE(validator.getHashValueInHex(nullptr, 0, buffer, 1));
  EXPECT_STREQ(buffer, "");
}

}  // namespace
}  // namespace YarrowUtils
