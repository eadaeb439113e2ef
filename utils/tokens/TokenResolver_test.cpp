#include "utils/tokens/TokenResolver.h"

#include "utils/files/FilesTestSupport_test.h"

namespace {

using YarrowUtils::TokenResolver;

class TokenResolverTest : public files_test::FilesTest {};

TEST_F(TokenResolverTest, ExpandsKnownTokensAndKeepsTheRest) {
  const std::string library = prefix_ + "/etc";
  const struct {
    std::string text;
    std::string expected;
  } cases[] = {
      {"[Temp]/x", "/tmp/x"},
      {"[Temp][Temp]", "/tmp/tmp"},
      {"[FontsFolder]", library + "/Fonts"},
      {"[VantrelCommon]/a", library + "/Application Support/Vantrel/a"},
      {"[Utilities]", prefix_ + "/opt/Utilities"},
      {"[SharedDocuments]", prefix_ + "/home"},
      {"[UserHome]/f", home_ + "/f"},
      {"[UserPreferences]", home_ + "/Library/Preferences"},
      {"[UserDocuments]", home_ + "/Documents"},
      {"[Unknown]/a", "[Unknown]/a"},
      {"a]b", "a]b"},
      {"[]", "[]"},
      {"[temp]", "[temp]"},
      {"[[Temp]]", "[/tmp]"},
      {"no tokens", "no tokens"},
      {"", ""},
  };
  for (const auto& c : cases) {
    TokenResolver resolver(false, '[', ']');
    EXPECT_EQ(resolver.ResolveToken(c.text), c.expected) << c.text;
  }
  TokenResolver braces(false, '{', '}');
  EXPECT_EQ(braces.ResolveToken("{Temp}/[Temp]"), "/tmp/[Temp]");
}

TEST_F(TokenResolverTest, ValuesAreComputedOnceAndCachedExpanded) {
  TokenResolver resolver(false, '[', ']');
  EXPECT_EQ(resolver.ResolveToken("[UserHome]"), home_);
  std::string value;
  // The first lookup gives the computed text, later ones the cached expansion.
  TokenResolver fresh(false, '[', ']');
  ASSERT_TRUE(fresh.GetTokenValue("Common", value));
  EXPECT_EQ(value, "[Library]/Application Support");
  ASSERT_TRUE(fresh.GetTokenValue("Common", value));
  EXPECT_EQ(value, prefix_ + "/etc/Application Support");
  ASSERT_TRUE(fresh.GetTokenValue("Library", value));  // cached on the way
  EXPECT_EQ(value, prefix_ + "/etc");
  EXPECT_FALSE(fresh.GetTokenValue("Nothing", value));

  // A later change of the home is not seen by the same resolver.
  SetEnv("HOME", Path("other").c_str());
  EXPECT_EQ(resolver.ResolveToken("[UserHome]/x"), home_ + "/x");
  EXPECT_EQ(TokenResolver(false, '[', ']').ResolveToken("[UserHome]"), Path("other"));

  fresh.AddTokenValue("Mine", "[Temp]/mine");
  EXPECT_EQ(fresh.ResolveToken("[Mine]"), "/tmp/mine");
}

TEST_F(TokenResolverTest, AFolderNamedLikeItsOwnTokenIsNotExpandedWithoutEnd) {
  // The home's name holds its own token.
  SetEnv("HOME", Path("a[UserHome]b").c_str());
  TokenResolver direct(false, '[', ']');
  EXPECT_EQ(direct.ResolveToken("[UserHome]/x"), "[UserHome]/x");
  EXPECT_EQ(direct.ResolveToken("[Temp]/[UserHome]"), "/tmp/[UserHome]");

  // The machine-wide Library holds "[Common]", which is defined through
  // "[Library]": the cyclic token stays, the others expand around it.
  SetEnv("TESSALY_ROOT_PREFIX", Path("p[Common]").c_str());
  TokenResolver indirect(false, '[', ']');
  EXPECT_EQ(indirect.ResolveToken("[Library]"), "[Library]");
  EXPECT_EQ(indirect.ResolveToken("[FontsFolder]|[Temp]"), "[Library]/Fonts|/tmp");

  // Close characters without an open one before them reset the scan's round
  // limit, so more than 30 tokens expand.
  SetEnv("HOME", Path("]x]").c_str());
  TokenResolver stray(false, '[', ']');
  std::string text, expected;
  for (int i = 0; i < 40; ++i) {
    text += "[UserHome]";
    expected += Path("]x]");
  }
  EXPECT_EQ(stray.ResolveToken(text), expected);
}

TEST_F(TokenResolverTest, AnAddedValueThatNeedsItsOwnNameLeavesTheTokenUnexpanded) {
  TokenResolver direct(false, '[', ']');
  direct.AddTokenValue("Loop", "x/[Loop]");
  EXPECT_EQ(direct.ResolveToken("[Loop]/y"), "[Loop]/y");
  // A later value without the cycle is taken.
  direct.AddTokenValue("Loop", "[Temp]/z");
  EXPECT_EQ(direct.ResolveToken("[Loop]/y"), "/tmp/z/y");

  TokenResolver indirect(false, '[', ']');
  indirect.AddTokenValue("A", "[B]");
  indirect.AddTokenValue("B", "[A]/b");
  EXPECT_EQ(indirect.ResolveToken("[B]|[A]|[Temp]"), "[B]|[B]|/tmp");
}

}  // namespace
