#include "utils/strings/TextOperations.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

TEST(ReplaceTest, ReplacesEveryOccurrenceWithoutRescanning) {
  static const struct {
    const char* value;
    const char* from;
    const char* to;
    const char* result;
  } cases[] = {
      {"00000000-0000", "-", "", "000000000000"},
      {"a'b", "'", "''", "a''b"},
      {"aa", "a", "aa", "aaaa"},
      {"abcabc", "bc", "X", "aXaX"},
      {"aaa", "aa", "b", "ba"},
      {"abc", "x", "y", "abc"},
      {"", "a", "b", ""},
      {"abc", "", "y", "abc"},
  };
  for (const auto& c : cases) {
    std::string value = c.value;
    StringUtils::Replace(value, c.from, c.to);
    EXPECT_EQ(value, c.result) << c.value << " " << c.from;
  }
}

TEST(SplitTest, SingleSeparatorKeepsEmptyPieces) {
  static const struct {
    const char* value;
    const char* separator;
    Texts parts;
  } cases[] = {
      {"a.b", ".", {"a", "b"}},
      {"a.", ".", {"a", ""}},
      {".a", ".", {"", "a"}},
      {"a..b", ".", {"a", "", "b"}},
      {".", ".", {"", ""}},
      {"abc", ".", {"abc"}},
      {"", ".", {}},
      {"a::b:c", "::", {"a", "b:c"}},
      {"abc", "", {"abc"}},
  };
  for (const auto& c : cases) {
    Texts parts = {"stale"};
    EXPECT_EQ(StringUtils::SplitStrings(parts, c.value, c.separator), c.parts.size()) << c.value;
    EXPECT_EQ(parts, c.parts) << c.value;
  }
}

TEST(SplitTest, SeparatorListCutsOnlyTheRestAndAppends) {
  const Texts separators = {";", ","};
  static const struct {
    const char* value;
    Texts added;
  } cases[] = {
      {"a,b;c", {"a,b", "c"}},
      {"a;b,c", {"a", "b", "c"}},
      {"a;", {"a"}},
      {";a", {"", "a"}},
      {"a;;b", {"a", "", "b"}},
      {"a,b;", {"a", "b"}},  // ";" leaves nothing behind, so "," cuts the same rest
      {"abc", {"abc"}},
      {"", {""}},
  };
  for (const auto& c : cases) {
    Texts parts = {"kept"};
    EXPECT_EQ(StringUtils::SplitStrings(parts, c.value, separators), c.added.size()) << c.value;
    Texts expected = {"kept"};
    expected.insert(expected.end(), c.added.begin(), c.added.end());
    EXPECT_EQ(parts, expected) << c.value;
  }
  Texts parts;
  EXPECT_EQ(StringUtils::SplitStrings(parts, "a;b", Texts{"", ";"}), 2u);
  EXPECT_EQ(parts, (Texts{"a", "b"}));
}

TEST(CombineTest, JoinsWithSeparatorBetweenNeighbours) {
  EXPECT_EQ(StringUtils::CombineStrings({}, ","), "");
  EXPECT_EQ(StringUtils::CombineStrings({"a"}, ","), "a");
  EXPECT_EQ(StringUtils::CombineStrings({"a", "", "b"}, ", "), "a, , b");
}

TEST(TrimTest, RemovesLeadingAndTrailingBytesOfTheSet) {
  static const struct {
    const char* value;
    const char* characters;
    const char* result;
  } cases[] = {
      {"  a b  ", " ", "a b"},    {"   ", " ", ""},     {"", " ", ""},       {" a ", "", " a "},
      {"\t\n a\n", " \t\n", "a"}, {"xyaxy", "yx", "a"}, {"abc", " ", "abc"},
  };
  for (const auto& c : cases) EXPECT_EQ(StringUtils::Trim(c.value, c.characters), c.result) << c.value;
}

TEST(CaseTest, ChangesOnlyAsciiLetters) {
  const std::string mixed = "AbZ09-\xC3\x89\xC3\xA9z";
  EXPECT_EQ(StringUtils::ToLower(mixed), "abz09-\xC3\x89\xC3\xA9z");
  EXPECT_EQ(StringUtils::ToUpper(mixed), "ABZ09-\xC3\x89\xC3\xA9Z");
}

TEST(QuotedListTest, QuotesItemsAndDoublesQuotes) {
  std::string list;
  StringUtils::AppendQuotedString(list, "it's");
  StringUtils::AppendQuotedString(list, "b");
  StringUtils::AppendQuotedString(list, "");
  StringUtils::AppendQuotedString(list, "''");
  EXPECT_EQ(list, "'it''s','b','',''''''");
}

TEST(QueryParametersTest, ReadsNameValuePairsAfterTheFirstQuestionMark) {
  using Map = std::map<std::string, std::string>;
  static const struct {
    const char* url;
    Map parameters;
  } cases[] = {
      {"page?a=1&b=&c&d=4#f", {{"a", "1"}, {"b", ""}, {"d", "4#f"}, {"old", "x"}}},
      {"p?a=1=2&=b&&a%20=%41", {{"a", "1"}, {"", "b"}, {"a%20", "%41"}, {"old", "x"}}},
      {"p?a=1&a=2&old=y", {{"a", "2"}, {"old", "y"}}},
      {"p?x=1?y=2", {{"x", "1?y"}, {"old", "x"}}},
      {"page", {{"old", "x"}}},
      {"page?", {{"old", "x"}}},
  };
  for (const auto& c : cases) {
    Map parameters = {{"old", "x"}};
    EXPECT_TRUE(StringUtils::GetURLQueryParamsList(c.url, parameters)) << c.url;
    EXPECT_EQ(parameters, c.parameters) << c.url;
  }
  Map parameters = {{"old", "x"}};
  EXPECT_FALSE(StringUtils::GetURLQueryParamsList("", parameters));
  EXPECT_EQ(parameters, (Map{{"old", "x"}}));
}

}  // namespace
