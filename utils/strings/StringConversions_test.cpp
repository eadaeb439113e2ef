#include "utils/strings/StringConversions.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>

#include "testsupport/LogRecorder.h"

namespace {

using logging_test::RecordingLogger;

TEST(NativeTextTest, ConversionsCopyAndNullGivesEmpty) {
  std::string out = "old";
  EXPECT_TRUE(StringUtils::UTF8ToNative(static_cast<const char*>(nullptr), out));
  EXPECT_EQ(out, "");
  out = "old";
  EXPECT_TRUE(StringUtils::NativeToUTF8(static_cast<const char*>(nullptr), out));
  EXPECT_EQ(out, "");

  const std::string text = "caf\xC3\xA9\n";
  EXPECT_TRUE(StringUtils::NativeToUTF8(text.c_str(), out));
  EXPECT_EQ(out, text);
  EXPECT_TRUE(StringUtils::UTF8ToNative(text, out));
  EXPECT_EQ(out, text);
  EXPECT_EQ(StringUtils::NativeToUTF8(text), text);
  EXPECT_EQ(StringUtils::UTF8ToNative(text), text);
}

TEST(NativeTextTest, NfcComposesAndKeepsIllFormedText) {
  static const struct {
    const char* in;
    const char* nfc;
  } cases[] = {
      {"e\xCC\x81", "\xC3\xA9"},  // e + combining acute
      {"\xC3\xA9", "\xC3\xA9"},   // already composed
      {"A\xCC\x8A"
       "b",
       "\xC3\x85"
       "b"},                                         // A + ring above
      {"\xE1\x84\x80\xE1\x85\xA1", "\xEA\xB0\x80"},  // Hangul jamo to syllable
      {"\xE2\x84\xAB", "\xC3\x85"},                  // angstrom sign to its canonical form
      {"plain", "plain"},
      {"", ""},
      {"e\xCC\x81\xFF", "e\xCC\x81\xFF"},  // not UTF-8: copied unchanged
  };
  for (const auto& c : cases) {
    std::string out = "old";
    EXPECT_TRUE(StringUtils::UTF8ToNFCNative(std::string(c.in), out)) << c.in;
    EXPECT_EQ(out, c.nfc) << c.in;
    out = "old";
    EXPECT_TRUE(StringUtils::UTF8ToNFCNative(c.in, out)) << c.in;
    EXPECT_EQ(out, c.nfc) << c.in;
  }
  std::string out = "old";
  EXPECT_TRUE(StringUtils::UTF8ToNFCNative(static_cast<const char*>(nullptr), out));
  EXPECT_EQ(out, "");
}

TEST(NumberTextTest, NumbersAndPointersToText) {
  std::string out;
  EXPECT_TRUE(StringUtils::IntToNativeString(INT_MIN, out));
  EXPECT_EQ(out, "-2147483648");
  EXPECT_EQ(StringUtils::IntToNativeString(42), "42");
  EXPECT_EQ(StringUtils::IntToUTF8(-7), "-7");
  EXPECT_TRUE(StringUtils::LongToNativeString(LLONG_MIN, out));
  EXPECT_EQ(out, "-9223372036854775808");
  EXPECT_EQ(StringUtils::LongToUTF8(LONG_MAX), "9223372036854775807");

  static const struct {
    double value;
    const char* text;
  } doubles[] = {{2.5, "2.500000"},       {-0.5, "-0.500000"},     {0.0, "0.000000"},
                 {1.0000004, "1.000000"}, {1.0000005, "1.000001"}, {123456789.125, "123456789.125000"}};
  for (const auto& c : doubles) {
    EXPECT_TRUE(StringUtils::DoubleToNativeString(c.value, out));
    EXPECT_EQ(out, c.text) << c.value;
  }
  // Beyond the usual 39 characters the value is still written whole.
  EXPECT_TRUE(StringUtils::DoubleToNativeString(-1e300, out));
  EXPECT_EQ(out.size(), 1 + 301 + 7);
  EXPECT_EQ(out.substr(out.size() - 7), ".000000");

  static const struct {
    std::uintptr_t value;
    const char* text;
  } pointers[] = {{0, "0x0"}, {0x1f, "0x1f"}, {0xABCDEF0, "0xabcdef0"}, {UINTPTR_MAX, "0xffffffffffffffff"}};
  for (const auto& c : pointers) {
    EXPECT_TRUE(StringUtils::PtrToNativeStr(reinterpret_cast<const void*>(c.value), out));
    EXPECT_EQ(out, c.text);
  }
}

TEST(NumberTextTest, DecimalReadingClampsOutOfRangeValues) {
  static const struct {
    const char* text;
    int asInt;
    long long asLong;
  } cases[] = {
      {"42", 42, 42},
      {"  42abc", 42, 42},
      {"\t-7 8", -7, -7},
      {"+5", 5, 5},
      {"abc", 0, 0},
      {"", 0, 0},
      {"0x10", 0, 0},
      {"- 5", 0, 0},
      {"2147483648", INT_MAX, 2147483648LL},
      {"-2147483649", INT_MIN, -2147483649LL},
      {"99999999999999999999", INT_MAX, LLONG_MAX},
      {"-99999999999999999999", INT_MIN, LLONG_MIN},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StringUtils::NativeStringToInt(c.text), c.asInt) << c.text;
    EXPECT_EQ(StringUtils::UTF8ToInt(c.text), c.asInt) << c.text;
    EXPECT_EQ(StringUtils::UTF8ToLong(c.text), c.asLong) << c.text;
  }
}

TEST(NumberTextTest, NativeStringToLongReadsDecimalOrPrefixedHex) {
  static const struct {
    const char* text;
    long long value;
  } cases[] = {
      {"0x1F", 31},
      {"0X10", 16},
      {"0xffz", 255},
      {"0x", 0},
      {"0xg", 0},
      {"  42abc", 42},
      {"-42", -42},
      {"abc", 0},
      {"", 0},
      {"-0x10", 0},
      {" 0x10", 0},
      {"99999999999999999999", LLONG_MAX},
      {"-99999999999999999999", LLONG_MIN},
      {"0x7FFFFFFFFFFFFFFF", LLONG_MAX},
      {"0xFFFFFFFFFFFFFFFFFF", LLONG_MAX},
  };
  for (const auto& c : cases) EXPECT_EQ(StringUtils::NativeStringToLong(c.text), c.value) << c.text;
}

TEST(NumberTextTest, NativeStrToPtrReadsHexOrDecimal) {
  static const struct {
    const char* text;
    std::uintptr_t value;
  } cases[] = {
      {"0x10", 16},
      {"0XaB", 0xab},
      {"16", 16},
      {"7", 7},
      {"", 0},
      {"x", 0},
      {"0xzz", 0},
      {"0x1ffffffffffffffff", UINTPTR_MAX},
      {"-1", UINTPTR_MAX},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(StringUtils::NativeStrToPtr(c.text)), c.value) << c.text;
  }
}

TEST(StringCopyTest, CopiesWithinBoundsAndReportsTruncation) {
  static const struct {
    int size;
    const char* source;
    bool fits;
    const char* copied;
  } cases[] = {
      {4, "abc", true, "abc"}, {4, "abcd", false, "abc"}, {1, "abc", false, ""},
      {1, "", true, ""},       {8, "", true, ""},
  };
  for (const auto& c : cases) {
    RecordingLogger logger;
    char buffer[16];
    std::memset(buffer, 'X', sizeof buffer);
    EXPECT_EQ(StringUtils::StringCopy(buffer, c.size, c.source, 99, &logger), c.fits) << c.source;
    EXPECT_STREQ(buffer, c.copied);
    EXPECT_EQ(buffer[c.size], 'X') << "wrote past the destination";
    if (c.fits) {
      EXPECT_TRUE(logger.lines.empty());
    } else {
      EXPECT_EQ(logger.texts(), std::vector<std::string>{
                                    "Failed to Copy SrcStr to DestStr, error: destination buffer is small"});
    }
  }
}

TEST(StringCopyTest, BadArgumentsWriteNothing) {
  RecordingLogger logger;
  char buffer[4] = "old";
  EXPECT_FALSE(StringUtils::StringCopy(nullptr, 4, "abc", 3, &logger));
  EXPECT_FALSE(StringUtils::StringCopy(buffer, 4, nullptr, 3, &logger));
  EXPECT_FALSE(StringUtils::StringCopy(buffer, 0, "abc", 3, &logger));
  EXPECT_FALSE(StringUtils::StringCopy(buffer, -1, "abc", 3, &logger));
  EXPECT_STREQ(buffer, "old");
  EXPECT_EQ(logger.texts(), (std::vector<std::string>{"srcPtr or dstPtr is NULL", "srcPtr or dstPtr is NULL",
                                                      "destination or source length is zero",
                                                      "destination or source length is zero"}));
  ASSERT_FALSE(logger.lines.empty());
  EXPECT_EQ(logger.lines[0].level, 40);
  EXPECT_EQ(logger.lines[0].component, "StringUtils");
  EXPECT_EQ(logger.lines[0].tag, "");
}

TEST(MiscellaneousTextTest, LastErrorString) {
  EXPECT_EQ(StringUtils::GetLastErrorString(ENOENT), std::string("Error 2 ") + std::strerror(ENOENT));
  errno = EACCES;
  EXPECT_EQ(StringUtils::GetLastErrorString(-1), std::string("Error 13 ") + std::strerror(EACCES));
}

TEST(MiscellaneousTextTest, FormattingIsCutAt4095Bytes) {
  EXPECT_EQ(StringUtils::StdStringFromStringWithFormat("%d-%s", 7, "x%sy"), "7-x%sy");
  const std::string longText(5000, 'z');
  EXPECT_EQ(StringUtils::StdStringFromStringWithFormat("%s", longText.c_str()), longText.substr(0, 4095));
  EXPECT_EQ(StringUtils::StdStringFromStringWithFormat("%s", ""), "");
}

TEST(MiscellaneousTextTest, IsMultiByteLooksForCodesFrom256) {
  static const struct {
    std::wstring text;
    bool multiByte;
  } cases[] = {
      {L"", false},
      {L"abc", false},
      {std::wstring(1, wchar_t(0xE9)), false},
      {std::wstring(1, wchar_t(0xFF)), false},
      {std::wstring(1, wchar_t(0x100)), true},
      {L"a" + std::wstring(1, wchar_t(0x20AC)), true},
      {std::wstring(1, wchar_t(0x1F600)), true},
      {std::wstring(1, static_cast<wchar_t>(-1)), true},
  };
  for (const auto& c : cases) EXPECT_EQ(StringUtils::IsMultiByte(c.text), c.multiByte);
}

}  // namespace
