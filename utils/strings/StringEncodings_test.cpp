#include "utils/strings/StringEncodings.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "testsupport/LogRecorder.h"

namespace {

using logging_test::RecordingLogger;

TEST(GuidTest, GuidStringsAreUpperCaseVersion4AndFresh) {
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    std::string guid;
    ASSERT_TRUE(StringUtils::GUIDString(guid));
    ASSERT_EQ(guid.size(), 36u);
    for (std::size_t k = 0; k < guid.size(); ++k) {
      if (k == 8 || k == 13 || k == 18 || k == 23) {
        EXPECT_EQ(guid[k], '-') << guid;
      } else {
        EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(guid[k])) && !std::islower(guid[k])) << guid;
      }
    }
    EXPECT_EQ(guid[14], '4') << guid;
    EXPECT_NE(std::string("89AB").find(guid[19]), std::string::npos) << guid;
    seen.insert(guid);
  }
  EXPECT_EQ(seen.size(), 50u);
}

TEST(GuidTest, GuidToBase64GivesUrlSafeFormWithoutPadding) {
  static const struct {
    const char* guid;
    const char* base64;
  } cases[] = {
      {"00000000-0000-0000-0000-000000000000", "AAAAAAAAAAAAAAAAAAAAAA"},
      {"{00112233-4455-6677-8899-AABBCCDDEEFF}", "ABEiM0RVZneImaq7zN3u_w"},
      {"fb000000-0000-0000-0000-0000000000fc", "-wAAAAAAAAAAAAAAAAAA_A"},
      {"0011223344556677", "ABEiM0RVZnc"},  // a short text: only the padding goes
      {"ABC", "qww"},                       // an odd last digit is a byte of its own
      {"zz", "AA"},                         // a pair that is not hexadecimal is 0
  };
  for (const auto& c : cases) {
    std::string guid = c.guid;
    EXPECT_TRUE(StringUtils::GUIDToBase64(guid)) << c.guid;
    EXPECT_EQ(guid, c.base64) << c.guid;
  }
}

TEST(GuidTest, GuidToBase64WithoutDigitsFailsAndLogsBothLines) {
  for (const char* text : {"", "{}", "-{-}-"}) {
    logging_test::RecordThroughLogFunction();
    RecordingLogger logger;
    std::string guid = text;
    EXPECT_FALSE(StringUtils::GUIDToBase64(guid, &logger));
    EXPECT_EQ(guid, text);
    // The encoder is called without a logger, so its line takes the hook.
    EXPECT_EQ(logging_test::Texts(logging_test::RecordedLines()),
              std::vector<std::string>{"Invalid arguments to utilEncodeDataInBase64."});
    EXPECT_EQ(logger.texts(), std::vector<std::string>{"Failed to convert GUID to Base64"});
  }
  YarrowUtils::SetLogger(nullptr, nullptr);
}

// Test vectors of RFC 4648 plus bytes across the whole range.
const struct {
  std::string bytes;
  std::string base64;
} kBase64Vectors[] = {
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
    {std::string("\x00\xFF\xFE\x80\x7F", 5), "AP/+gH8="},
    {"\xFB\xEF\xBE", "++++"},
};

TEST(Base64Test, EncodesAndAppends) {
  for (const auto& c : kBase64Vectors) {
    std::string out = "x";
    EXPECT_TRUE(StringUtils::EncodeDataInBase64(c.bytes.data(), static_cast<int>(c.bytes.size()), out));
    EXPECT_EQ(out, "x" + c.base64);
  }
}

TEST(Base64Test, EncodingRejectsMissingData) {
  RecordingLogger logger;
  std::string out = "keep";
  EXPECT_FALSE(StringUtils::EncodeDataInBase64(nullptr, 3, out, &logger));
  EXPECT_FALSE(StringUtils::EncodeDataInBase64("abc", 0, out, &logger));
  EXPECT_FALSE(StringUtils::EncodeDataInBase64("abc", -1, out, &logger));
  EXPECT_EQ(out, "keep");
  EXPECT_EQ(logger.texts(), std::vector<std::string>(3, "Invalid arguments to utilEncodeDataInBase64."));
}

TEST(Base64Test, DecodesBothForms) {
  for (const auto& c : kBase64Vectors) {
    std::string out = "old";
    EXPECT_TRUE(StringUtils::DecodeBase64Data(c.base64.c_str(), static_cast<int>(c.base64.size()), out));
    EXPECT_EQ(out, c.bytes) << c.base64;

    unsigned char* data = nullptr;
    int length = -1;
    ASSERT_TRUE(StringUtils::DecodeBase64Data(c.base64.c_str(), 1, &data, length));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), static_cast<std::size_t>(length)), c.bytes);
    delete[] data;
  }
}

TEST(Base64Test, DecodingSkipsNoiseAndContinuesAfterPadding) {
  static const struct {
    const char* text;
    std::string bytes;
  } cases[] = {
      {"Zm9v\r\nYmFy", "foobar"},
      {" Zm 9v\tYg = = ", "foob"},
      {"Zm-9_v!", "foo"},
      {"Zm\xC3\xA9"
       "9v",
       "foo"},
      {"QQ==QQ==", "AA"},
      {"QUI=QQ==", "ABA"},
      {"", ""},
      {"\n \t", ""},
      {"::::", std::string(3, '\0')},  // read, but outside the alphabet: 0
  };
  for (const auto& c : cases) {
    std::string out = "old";
    EXPECT_TRUE(StringUtils::DecodeBase64Data(c.text, 1, out)) << c.text;
    EXPECT_EQ(out, c.bytes) << c.text;
  }
}

TEST(Base64Test, MalformedBase64FailsAndLeavesOutputs) {
  static const char* const cases[] = {"Zm9", "Zm9vY", "Zm9vYmF", "=QQQ", "Q=QQ", "QQ=Q", "Zm9v=QQQ", "Q"};
  for (const char* text : cases) {
    RecordingLogger logger;
    std::string out = "old";
    EXPECT_FALSE(StringUtils::DecodeBase64Data(text, 4, out, &logger)) << text;
    EXPECT_EQ(out, "old");
    unsigned char marker = 0;
    unsigned char* data = &marker;
    int length = -1;
    EXPECT_FALSE(StringUtils::DecodeBase64Data(text, 4, &data, length, &logger)) << text;
    EXPECT_EQ(data, &marker);
    EXPECT_EQ(length, -1);
    EXPECT_EQ(logger.texts(), std::vector<std::string>(2, "Failed to decode from base 64."));
  }
}

TEST(Base64Test, DecodingRejectsMissingTextOrZeroLength) {
  RecordingLogger logger;
  std::string out = "old";
  EXPECT_FALSE(StringUtils::DecodeBase64Data(nullptr, 4, out, &logger));
  EXPECT_FALSE(StringUtils::DecodeBase64Data("Zm9v", 0, out, &logger));
  unsigned char* data = nullptr;
  int length = -1;
  EXPECT_FALSE(StringUtils::DecodeBase64Data(nullptr, 4, &data, length, &logger));
  EXPECT_FALSE(StringUtils::DecodeBase64Data("Zm9v", 0, &data, length, &logger));
  EXPECT_EQ(out, "old");
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(length, -1);
  EXPECT_EQ(logger.texts(), std::vector<std::string>(4, "Invalid arguments to utilDecodeBase64Data."));
}

TEST(Base64Test, ArrayFormWithoutBytesOrWithoutArray) {
  unsigned char marker = 0;
  unsigned char* data = &marker;
  int length = -1;
  EXPECT_TRUE(StringUtils::DecodeBase64Data(" \n", 2, &data, length));
  EXPECT_EQ(length, 0);
  EXPECT_EQ(data, &marker);

  length = -1;
  EXPECT_TRUE(StringUtils::DecodeBase64Data("Zm9v", 4, nullptr, length));
  EXPECT_EQ(length, 3);
}

TEST(UrlEncodingTest, EncodesEverythingButUnreservedCharacters) {
  static const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"-_.!~*'()", "-_.!~*'()"},
      {"azAZ09", "azAZ09"},
      {":/?#[]@$&+,;= ", "%3A%2F%3F%23%5B%5D%40%24%26%2B%2C%3B%3D%20"},
      {"a b/c", "a%20b%2Fc"},
      {"100%", "100%25"},
      {"\"<>\\^`{|}\x7F\t", "%22%3C%3E%5C%5E%60%7B%7C%7D%7F%09"},
      {"caf\xC3\xA9", "caf%C3%A9"},
      {"\xE2\x82\xAC", "%E2%82%AC"},
      {"", ""},
  };
  for (const auto& c : cases) {
    std::string value = c.in;
    EXPECT_TRUE(StringUtils::GetURLEncodedString(value)) << c.in;
    EXPECT_EQ(value, c.out);
  }
  for (const char* bad : {"\xFF", "a\xC3", "\xC0\xAF", "\xED\xA0\x80"}) {
    std::string value = bad;
    EXPECT_FALSE(StringUtils::GetURLEncodedString(value));
    EXPECT_EQ(value, bad);
  }
}

TEST(UrlEncodingTest, DecodesEscapesAndRejectsMalformedText) {
  static const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"a%20b", "a b"},     {"a+b", "a+b"}, {"%C3%a9t%c3%A9", "\xC3\xA9t\xC3\xA9"},
      {"%25%32%30", "%20"},  // decoded once only
      {"plain", "plain"},   {"", ""},
  };
  for (const auto& c : cases) {
    std::string value = c.in;
    EXPECT_TRUE(StringUtils::GetURLDecodedString(value)) << c.in;
    EXPECT_EQ(value, c.out);
  }
  for (const char* bad : {"%zz", "%4", "%", "a%g1", "%FF", "%C3", "\xFF%20"}) {
    std::string value = bad;
    EXPECT_FALSE(StringUtils::GetURLDecodedString(value)) << bad;
    EXPECT_EQ(value, bad);
  }
}

}  // namespace
