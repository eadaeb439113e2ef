#include "applet/message/AppletMessageOutput.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace {

// A bare pointer (say the c_str() of a local string) must not become a reply
// that the host reads after the string is gone: only Constant() keeps one.
static_assert(!std::is_constructible_v<AppletMessageOutput, const char*>);
static_assert(!std::is_convertible_v<const char*, AppletMessageOutput>);
static_assert(!std::is_convertible_v<std::string, AppletMessageOutput>);
static_assert(std::is_constructible_v<AppletMessageOutput, std::string>);

constexpr const char kSuccess[] = "Success";
constexpr const char kEmptyConstant[] = "";

TEST(AppletMessageOutputTest, ConstantAndEmptyRepliesAreNeverHandedOverForRelease) {
  struct Case {
    const char* name;
    AppletMessageOutput output;
    const char* expectedPointer;  // null: any constant empty text
    bool hasData;
  } cases[] = {
      {"default", AppletMessageOutput(), nullptr, false},
      {"empty built", AppletMessageOutput(std::string()), nullptr, false},
      {"constant", AppletMessageOutput::Constant(kSuccess), kSuccess, true},
      {"empty constant", AppletMessageOutput::Constant(kEmptyConstant), kEmptyConstant, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    TessalyReleaseFunction slot = &freeOutputString;  // must be reset
    const char* reply = c.output.GetOutput(&slot);
    EXPECT_EQ(slot, nullptr);
    ASSERT_NE(reply, nullptr);
    if (c.expectedPointer != nullptr) {
      EXPECT_EQ(reply, c.expectedPointer);
    } else {
      EXPECT_STREQ(reply, "");
    }
    EXPECT_EQ(c.output.HasOutputData(), c.hasData);
  }
}

TEST(AppletMessageOutputTest, BuiltReplyIsAFreshCopyReleasedByTheSlotFunction) {
  AppletMessageOutput output(std::string("abc"));
  TessalyReleaseFunction slot = nullptr;
  const char* first = output.GetOutput(&slot);
  ASSERT_EQ(slot, &freeOutputString);
  EXPECT_STREQ(first, "abc");
  EXPECT_NE(first, output.text.c_str());
  TessalyReleaseFunction secondSlot = nullptr;
  const char* second = output.GetOutput(&secondSlot);
  EXPECT_NE(first, second);  // each hand-over is its own allocation
  EXPECT_TRUE(slot(first));
  EXPECT_TRUE(secondSlot(second));
  EXPECT_TRUE(freeOutputString(nullptr));
}

TEST(AppletMessageOutputTest, ConstantWinsOverBuiltTextOnlyWhereEachRuleSaysSo) {
  AppletMessageOutput output;
  output.text = "built";
  output.staticText = kEmptyConstant;
  TessalyReleaseFunction slot = nullptr;
  EXPECT_EQ(output.GetOutput(&slot), kEmptyConstant);  // a non-null constant always wins here
  EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(output.GetOutputStr(), "built");  // but only a non-empty one here
  output.staticText = kSuccess;
  EXPECT_EQ(output.GetOutputStr(), "Success");
}

TEST(AppletMessageOutputTest, NullSlotGetsNoAllocation) {
  AppletMessageOutput built(std::string("abc"));
  EXPECT_STREQ(built.GetOutput(nullptr), "");
  AppletMessageOutput constant = AppletMessageOutput::Constant(kSuccess);
  EXPECT_EQ(constant.GetOutput(nullptr), kSuccess);
}

}  // namespace
