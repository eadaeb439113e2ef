#include "utils/url/URLUtils.h"

#include <gtest/gtest.h>

namespace {

using YarrowUtils::URLUtils;

TEST(URLUtils, AddsParametersBeforeTheFragmentWithOneQuestionMark) {
  const std::multimap<std::string, std::string> two = {{"mv2", "vovc"}, {"mv", "product"}};
  static const struct {
    const char* url;
    const char* expected;
  } cases[] = {
      {"https://h/p", "https://h/p?mv=product&mv2=vovc"},
      {"https://h/p?a=1", "https://h/p?a=1&mv=product&mv2=vovc"},
      {"x?a=1#f", "x?a=1&mv=product&mv2=vovc#f"},
      {"https://h/p#top", "https://h/p?mv=product&mv2=vovc#top"},
      {"https://h/p#a#b?c=1", "https://h/p?mv=product&mv2=vovc#a#b?c=1"},
      // A query without a pair yet never gets a second "?".
      {"https://h/p?", "https://h/p?mv=product&mv2=vovc"},
      {"https://h/p?#f", "https://h/p?mv=product&mv2=vovc#f"},
      {"https://h/p?flag", "https://h/p?flag&mv=product&mv2=vovc"},
      {"https://h/p?a=1&", "https://h/p?a=1&mv=product&mv2=vovc"},
      {"", "?mv=product&mv2=vovc"},
  };
  for (const auto& c : cases) EXPECT_EQ(URLUtils::addQueryParamsToUrl(c.url, two), c.expected) << c.url;

  // Equal names keep their order of insertion; nothing is encoded.
  std::multimap<std::string, std::string> same;
  same.emplace("k", "a b");
  same.emplace("k", "&");
  EXPECT_EQ(URLUtils::addQueryParamsToUrl("u", same), "u?k=a b&k=&");
  EXPECT_EQ(URLUtils::addQueryParamsToUrl("u?#f", {}), "u?#f");
}

TEST(URLUtils, SplitsOneArgumentAtItsFirstEquals) {
  static const struct {
    const char* argument;
    bool ok;
    const char* name;
    const char* value;
  } cases[] = {
      {"a=b=c", true, "a", "b=c"}, {"=x", true, "", "x"}, {"a=", true, "a", ""},
      {"a", false, "n", "v"},      {"", false, "n", "v"},
  };
  for (const auto& c : cases) {
    std::string name = "n", value = "v";
    EXPECT_EQ(YarrowUtils::parseSingleArgument(c.argument, name, value), c.ok) << c.argument;
    EXPECT_EQ(name, c.name) << c.argument;
    EXPECT_EQ(value, c.value) << c.argument;
  }
}

TEST(URLUtils, ParsesArgumentsAfterTheMarkerFirstValueWinning) {
  using Map = std::map<std::string, std::string>;
  static const struct {
    const char* url;
    const char* marker;
    bool ok;
    Map expected;
  } cases[] = {
      // Eight bytes are skipped from the marker's start, whatever its length.
      {"xxtessaly:a=1&b=2", "tessaly:", true, {{"a", "1"}, {"b", "2"}}},
      {"xxtess:ab=1&c=2", "tess:", true, {{"c", "2"}}},
      {"nomarker?a=1", "zz", true, {{"a", "1"}}},
      {"12345678?a=1&b=2/", "", true, {{"a", "1"}, {"b", "2"}}},
      {"12345?a=1&b=2", "", true, {{"b", "2"}}},
      {"short", "", false, {}},
      {"app://x/a=1/&b=2", "app://x/", true, {{"a", "1"}, {"b", "2"}}},
      {"app://x/b=2&a=1/&c", "app://x/", true, {{"a", "1/"}, {"b", "2"}}},
      {"app://x/a=1/", "app://x/", true, {{"a", "1"}}},
      {"u?a=1&a=2&skip&=x&v=a%20b%2C", "zz", true, {{"a", "1"}, {"", "x"}, {"v", "a b%2C"}}},
      {"u?a=1&&b=2&", "zz", true, {{"a", "1"}, {"b", "2"}}},
      {"u?", "zz", false, {}},
      {"u?/", "zz", false, {}},
  };
  for (const auto& c : cases) {
    Map arguments;
    EXPECT_EQ(URLUtils::parseURLArguments(c.url, c.marker, arguments), c.ok) << c.url;
    EXPECT_EQ(arguments, c.expected) << c.url;
  }
  // Entries already present stay.
  Map arguments = {{"a", "old"}, {"z", "kept"}};
  EXPECT_TRUE(URLUtils::parseURLArguments("u?a=new&b=1", "zz", arguments));
  EXPECT_EQ(arguments, (Map{{"a", "old"}, {"b", "1"}, {"z", "kept"}}));
}

}  // namespace
