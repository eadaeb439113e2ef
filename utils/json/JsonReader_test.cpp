/*
 * Checks the reader on short literal texts whose results can be worked out by hand. Tests that
 * expect success parse through ParseOrFail, then look at the value through FindMember, MemberNames
 * or jsoncpp's own accessors. The refusal and nesting tests call Parse directly, because there a
 * false result is the expected one.
 */
#include "utils/json/JsonReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace YarrowUtils {
namespace {

// The check is non-fatal, since gtest's fatal ones need a void function; after a failed parse the
// caller goes on with a null value.
Json::Value ParseOrFail(const std::string& text) {
  Json::Value root;
  std::string errors;
  EXPECT_TRUE(JsonReader::Parse(text, root, &errors)) << text << ": " << errors;
  return root;
}

TEST(JsonReaderTest, MemberNameComparisonFoldsAsciiLettersOnly) {
  // Both flags false means that a sorts after b: "B" folds to 98, above "a" at 97. "ab" precedes
  // "abc" because its NUL meets 'c'.
  static const struct {
    const char* a;
    const char* b;
    bool equal;
    bool less;
  } cases[] = {
      {"name", "NAME", true, false}, {"Name", "nAmE", true, false},
      {"_x", "A", false, true},  // '_' (95) sorts before every folded letter
      {"A", "_x", false, false},     {"a", "b", false, true},
      {"B", "a", false, false},      {"\xC3\x84", "\xC3\xA4", false, true},  // only A to Z fold
      {"ab", "abc", false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.equal, JsonReader::MemberNameEqual(c.a, c.b)) << c.a << " " << c.b;
    EXPECT_EQ(c.less, JsonReader::MemberNameLess(c.a, c.b)) << c.a << " " << c.b;
  }
}

TEST(JsonReaderTest, FindsMembersWhateverTheCase) {
  Json::Value root = ParseOrFail(R"({"features": {"files": {"Sync": {"uri": "u"}}}})");
  const Json::Value* features = JsonReader::FindMember(root, "FEATURES");
  // Fatal, because the next lookup dereferences the pointer.
  ASSERT_NE(nullptr, features);
  const Json::Value* files = JsonReader::FindMember(*features, "Files");
  ASSERT_NE(nullptr, files);
  const Json::Value* sync = JsonReader::FindMember(*files, "sync");
  ASSERT_NE(nullptr, sync);
  EXPECT_EQ("u", JsonReader::FindMember(*sync, "URI")->asString());

  // A prefix is no match: the comparison runs on to the NUL.
  EXPECT_EQ(nullptr, JsonReader::FindMember(root, "feature"));
  EXPECT_EQ(nullptr, JsonReader::FindMember(Json::Value("text"), "features"));
  EXPECT_EQ(nullptr, JsonReader::FindMember(Json::Value(Json::arrayValue), "0"));
}

TEST(JsonReaderTest, MergesNamesDifferingInCaseKeepingFirstNameAndLastValue) {
  // The values start at offsets 9 ("Name"), 35 ("name") and 46 ("NAME"), so the lowest gives the
  // name and the highest the value 3.
  Json::Value root = ParseOrFail(R"({"Name": 1, "other": true, "name": 2, "NAME": 3})");
  EXPECT_EQ((std::vector<std::string>{"Name", "other"}), JsonReader::MemberNames(root));
  EXPECT_EQ(3, root["Name"].asInt());

  // Merging reaches objects inside arrays and objects, and whole values.
  root = ParseOrFail(R"([{"ID": "a", "id": {"Deep": 1, "deep": [2]}}])");
  ASSERT_TRUE(root.isArray());
  const Json::Value& element = root[0];
  EXPECT_EQ((std::vector<std::string>{"ID"}), JsonReader::MemberNames(element));
  // The value came from "id". Its own members are merged too, because MergeMembers descends only
  // after rebuilding the outer object.
  const Json::Value& id = element["ID"];
  EXPECT_EQ((std::vector<std::string>{"Deep"}), JsonReader::MemberNames(id));
  EXPECT_TRUE(id["Deep"].isArray());
}

TEST(JsonReaderTest, ListsMembersInFoldedOrder) {
  Json::Value root = ParseOrFail(R"({"b": 1, "_x": 2, "C": 3, "a": 4})");
  // Byte order would put "C" (67) first; folded to 99 it comes last.
  EXPECT_EQ((std::vector<std::string>{"_x", "a", "b", "C"}), JsonReader::MemberNames(root));
  EXPECT_TRUE(JsonReader::MemberNames(Json::Value(7)).empty());
}

TEST(JsonReaderTest, ReadsTheClassicGrammar) {
  // Comments, any root value and text after the value are accepted.
  EXPECT_EQ("x", ParseOrFail("// a comment\n\"x\" trailing").asString());
  EXPECT_EQ(2, ParseOrFail("/* c */ [1, 2] ]]").size());
  // Integers beyond 32 bits are read, and beyond 64 bits become reals.
  Json::Value numbers = ParseOrFail("[4294967296, -9223372036854775808, 18446744073709551615, 1e30]");
  EXPECT_EQ(4294967296LL, numbers[0].asLargestInt());
  EXPECT_TRUE(numbers[1].isInt64());
  EXPECT_TRUE(numbers[2].isUInt64());
  EXPECT_TRUE(numbers[3].isDouble());
}

TEST(JsonReaderTest, RefusesBadTextsWithoutChangingTheResult) {
  // Several entries depend on one setting in ConfigureReader each, such as "[1, 2,]" on
  // allowTrailingCommas and "{1: 2}" on allowNumericKeys.
  static const char* const bad[] = {
      "",    "   ",    "{",   "{\"a\": }", "[1, 2,]",        "{\"a\": 1,}",
      "'x'", "{1: 2}", "NaN", "1e400",     "\xEF\xBB\xBF[]",
  };
  for (const char* text : bad) {
    // A recognisable value shows that Parse swaps its result in only after success.
    Json::Value root("kept");
    std::string errors;
    EXPECT_FALSE(JsonReader::Parse(text, root, &errors)) << text;
    EXPECT_EQ("kept", root.asString()) << text;
    EXPECT_FALSE(errors.empty()) << text;
  }
}

TEST(JsonReaderTest, BoundsNesting) {
  // `inner` at the given level, inside arrays.
  const auto nested = [](unsigned level, const std::string& inner) {
    // Level 3 with "1" gives "[[1]]". The level must be at least 1, as the unsigned subtraction
    // would wrap at 0.
    return std::string(level - 1, '[') + inner + std::string(level - 1, ']');
  };
  Json::Value root;
  EXPECT_TRUE(JsonReader::Parse(nested(JsonReader::kMaxNesting, "[]"), root));
  EXPECT_TRUE(JsonReader::Parse(nested(JsonReader::kMaxNesting, "1"), root));
  std::string errors;
  EXPECT_FALSE(JsonReader::Parse(nested(JsonReader::kMaxNesting + 1, "1"), root, &errors));
  EXPECT_FALSE(errors.empty());
  EXPECT_FALSE(JsonReader::Parse(nested(JsonReader::kMaxNesting + 1, "{}"), root, &errors));
  EXPECT_FALSE(errors.empty());
  // Far deeper than any stack would take.
  EXPECT_FALSE(JsonReader::Parse(std::string(200000, '['), root));
  // No errors string is passed, so the failure path also runs with the default null pointer.
  EXPECT_FALSE(JsonReader::Parse(std::string(100000, '{'), root));
}

}  // namespace
}  // namespace YarrowUtils
