#include "utils/strings/RegularExpressions.h"

#include <gtest/gtest.h>

namespace {

// Thirty "a" make the expression library give up on "(a*)*b" with an error.
const std::string kTooComplexValue(30, 'a');

TEST(RegularExpressionTest, MatchesAnywhereAndIgnoresCaseUnlessAsked) {
  static const struct {
    const char* pattern;
    const char* value;
    bool caseSensitive;
    bool matches;
  } cases[] = {
      {"^abc", "xabc", false, false},
      {"abc$", "xabc", false, true},
      {"b", "ABC", false, true},
      {"b", "ABC", true, false},
      {"\\d+\\.\\d+", "version 10.2 build", true, true},
      {"^Finder$", "finder", false, true},
      {"", "anything", true, true},
      {"(", "x", true, false},
      {"[a-", "a", false, false},
      {"a{2,1}", "aa", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StringUtils::MatchRegularExpression(c.pattern, c.value, c.caseSensitive), c.matches)
        << c.pattern << " in " << c.value;
  }
  EXPECT_FALSE(StringUtils::MatchRegularExpression("(a*)*b", kTooComplexValue, true));
}

TEST(RegularExpressionTest, ReplacesEveryMatchInPerlFormat) {
  static const struct {
    const char* pattern;
    const char* value;
    const char* replacement;
    bool caseSensitive;
    const char* result;
  } cases[] = {
      {"b", "abcb", "X", true, "aXcX"},
      {"B", "abcb", "X", true, "abcb"},
      {"B", "abcb", "X", false, "aXcX"},
      {"(\\w+)@(\\w+)", "me@host, you@there", "$2 at $1", true, "host at me, there at you"},
      {"o+", "foo bo", "<$&>", true, "f<oo> b<o>"},
      {"aa", "aaaaa", "b", true, "bba"},
      {"(", "abc", "x", true, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StringUtils::ReplaceRegularExpression(c.pattern, c.value, c.replacement, c.caseSensitive),
              c.result)
        << c.pattern << " in " << c.value;
  }
  EXPECT_EQ(StringUtils::ReplaceRegularExpression("(a*)*b", kTooComplexValue, "x", true), "");
}

}  // namespace
