#include <gtest/gtest.h>

#include "platform/platform.h"

namespace {

TEST(Utf8Test, DecodesWellFormedText) {
  static const struct {
    const char* utf8;
    std::wstring wide;
  } cases[] = {
      {"", L""},
      {"a\x7F", L"a\x7F"},
      {"\xC3\xA9", std::wstring(1, wchar_t(0xE9))},
      {"\xE2\x82\xAC", std::wstring(1, wchar_t(0x20AC))},
      {"\xEF\xBF\xBF", std::wstring(1, wchar_t(0xFFFF))},
      {"\xF0\x9F\x98\x80", std::wstring(1, wchar_t(0x1F600))},
      {"\xF4\x8F\xBF\xBF", std::wstring(1, wchar_t(0x10FFFF))},
  };
  for (const auto& c : cases) {
    std::wstring out = L"old";
    EXPECT_TRUE(platform::IsValidUtf8(c.utf8)) << c.utf8;
    EXPECT_TRUE(platform::Utf8ToWide(c.utf8, out)) << c.utf8;
    EXPECT_EQ(out, c.wide) << c.utf8;
  }
  std::wstring out;
  EXPECT_TRUE(platform::Utf8ToWide(std::string_view("a\0b", 3), out));
  EXPECT_EQ(out, std::wstring(L"a\0b", 3));
}

TEST(Utf8Test, RejectsIllFormedText) {
  static const char* const cases[] = {
      "\x80",              // stray continuation byte
      "a\xC3",             // truncated two-byte sequence
      "\xE2\x82",          // truncated three-byte sequence
      "\xC3\x28",          // bad continuation
      "\xC0\xAF",          // overlong "/"
      "\xC1\xBF",          // overlong
      "\xE0\x80\xAF",      // overlong, three bytes
      "\xF0\x80\x80\xAF",  // overlong, four bytes
      "\xED\xA0\x80",      // surrogate U+D800
      "\xED\xBF\xBF",      // surrogate U+DFFF
      "\xF4\x90\x80\x80",  // above U+10FFFF
      "\xF5\x80\x80\x80",  // lead byte out of range
      "\xFF",
  };
  for (const char* text : cases) {
    std::wstring out = L"old";
    EXPECT_FALSE(platform::IsValidUtf8(text)) << text;
    EXPECT_FALSE(platform::Utf8ToWide(text, out)) << text;
    EXPECT_EQ(out, L"old");
  }
}

TEST(Utf8Test, CanonicalCompositionRejectsIllFormedText) {
  std::string out = "old";
  EXPECT_TRUE(platform::ComposeCanonical("e\xCC\x81", out));
  EXPECT_EQ(out, "\xC3\xA9");
  out = "old";
  EXPECT_FALSE(platform::ComposeCanonical("e\xCC\x81\x80", out));
  EXPECT_EQ(out, "old");
}

}  // namespace
