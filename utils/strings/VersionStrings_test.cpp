#include "utils/strings/VersionStrings.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using Components = std::array<int64_t, 5>;

StringUtils::PackageVersion Version(Components components) { return StringUtils::PackageVersion{components}; }

TEST(PackageVersionTest, ReadsUpToFiveFieldsAndKeepsTheRest) {
  static const struct {
    const char* text;
    Components before;
    Components after;
  } cases[] = {
      {"1.2.3", {0, 0, 0, 0, 0}, {1, 2, 3, 0, 0}},
      {"1.2.3.4.5.6", {0, 0, 0, 0, 0}, {1, 2, 3, 4, 5}},
      {"", {9, 9, 9, 9, 9}, {9, 9, 9, 9, 9}},
      {"1", {7, 7, 7, 7, 7}, {1, 7, 7, 7, 7}},
      {"-1.x..99999999999.2b", {7, 7, 7, 7, 7}, {-1, 0, 0, INT_MAX, 2}},
  };
  for (const auto& c : cases) {
    StringUtils::PackageVersion version = Version(c.before);
    EXPECT_TRUE(StringUtils::GetPackageVersionFromPackageVersionString(c.text, version));
    EXPECT_EQ(version.components, c.after) << c.text;
  }
}

TEST(PackageVersionTest, WritesAllFiveFields) {
  std::string out;
  EXPECT_TRUE(StringUtils::GetPackageVersionStringFromPackageVersion(Version({1, 2, 3, 0, 0}), out));
  EXPECT_EQ(out, "1.2.3.0.0");
  EXPECT_TRUE(
      StringUtils::GetPackageVersionStringFromPackageVersion(Version({-1, INT64_MAX, INT64_MIN, 0, 7}), out));
  EXPECT_EQ(out, "-1.9223372036854775807.-9223372036854775808.0.7");
}

TEST(PackageVersionTest, ComparesComponentsInOrder) {
  static const struct {
    Components a, b;
    int result;
  } cases[] = {
      {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, 0},
      {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 6}, -1},
      {{2, 0, 0, 0, 0}, {1, 9, 9, 9, 9}, 1},
      {{-1, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, -1},
      {{INT64_MIN, 0, 0, 0, 0}, {INT64_MAX, 0, 0, 0, 0}, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StringUtils::ComparePackageVersion(Version(c.a), Version(c.b)), c.result);
    EXPECT_EQ(StringUtils::ComparePackageVersion(Version(c.b), Version(c.a)), -c.result);
  }
}

TEST(VersionArrayTest, ReadsEveryFieldAsANumber) {
  EXPECT_EQ(GetVersionAsArray(""), std::vector<int64_t>{});
  EXPECT_EQ(GetVersionAsArray("1..2"), (std::vector<int64_t>{1, 0, 2}));
  EXPECT_EQ(GetVersionAsArray("0x10.3.b"), (std::vector<int64_t>{16, 3, 0}));
  EXPECT_EQ(GetVersionAsArray("1."), (std::vector<int64_t>{1, 0}));
}

TEST(VersionArrayTest, ComparesDottedVersionsNumerically) {
  static const struct {
    const char* a;
    const char* b;
    int result;
  } cases[] = {
      {"2.0", "10.0", -1}, {"1.0.0", "1.0.0", 0},
      {"0x10", "15", 1},   {"1.0", "1", 1},
      {"1.10", "1.2", 1},  {"10.0", "9.9", 1},
      {"", "0", -1},       {"", "", 0},
      {"1.-1", "1.0", -1}, {"99999999999999999999", "9223372036854775807", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StringUtils::CompareNumericalVersionStrings(c.a, c.b), c.result) << c.a << " vs " << c.b;
    EXPECT_EQ(StringUtils::CompareNumericalVersionStrings(c.b, c.a), -c.result) << c.b << " vs " << c.a;
  }
}

}  // namespace
