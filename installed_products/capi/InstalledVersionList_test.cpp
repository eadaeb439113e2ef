#include "installed_products/capi/InstalledVersionList.h"

#include <gtest/gtest.h>

namespace {

using Tokens = std::vector<std::string>;

TEST(InstalledVersionListTest, TokensFollowTheEscapeAndBlankRules) {
  const struct {
    const char* text;
    Tokens tokens;
  } cases[] = {
      {"1.0, 2.0,3.0", {"1.0", "2.0", "3.0"}},
      {" \t1.0 ,2.0", {"1.0 ", "2.0"}},
      {"a,,b", {"a", "", "b"}},
      {"a,", {"a", ""}},
      {"", {""}},
      {"a\\,b,c", {"a,b", "c"}},
      {"a\\\\,b", {"a,b"}},
      {"a\\\\x", {"a\\x"}},
      {"a\\x", {"a\\x"}},
      {"a\\", {"a\\"}},
      {" \\, x", {", x"}},
  };
  for (const auto& c : cases) EXPECT_EQ(KELWrapper::splitInstalledVersionList(c.text), c.tokens) << c.text;
  EXPECT_EQ(KELWrapper::joinInstalledVersionList({"1.0", "3.0"}), "1.0,3.0");
  EXPECT_EQ(KELWrapper::joinInstalledVersionList({"1.0"}), "1.0");
}

}  // namespace
