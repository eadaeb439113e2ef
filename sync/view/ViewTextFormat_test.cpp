#include "sync/view/ViewTextFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "sync/view/DisplayData.h"

namespace {

DisplayData UnitTexts() {
  DisplayData texts;
  texts.bytesText = "@#<space>@# B";
  texts.kbText = "@#<space>@# KB";
  texts.mbText = "@#<space>@# MB";
  texts.gbText = "@#<space>@# GB";
  texts.tbText = "@#<space>@# TB";
  texts.secondText = "@#<time>@# s";
  texts.minuteText = "@#<time>@# min";
  texts.hourText = "@#<time>@# h";
  texts.decimalSeperator = ".";
  return texts;
}

TEST(ViewTextFormatTest, DoubleToString) {
  const struct {
    double value;
    const char* separator;
    const char* expected;
  } cases[] = {
      {0.0, ".", "0"},
      {1.04, ".", "1"},
      {1.05, ".", "1.1"},
      {0.95, ".", "1"},
      {1.96, ".", "2"},
      {2.0, ".", "2"},
      {12.34, ".", "12.3"},
      {99.95, ".", "100"},
      {2.3, ".", "2.3"},
      {0.7, ".", "0.7"},
      {1023.99, ".", "1024"},
      {3.25, ",", "3,3"},
      {3.25, "", "33"},
      {-2.5, ".", "-2"},
      {-1.5, ".", "-1"},
      {-0.4, ".", "0"},
      {-0.05, ".", "0"},
      // Beyond the 32-bit range, and not a number.
      {1e12, ".", "2147483647"},
      {-1e12, ".", "-2147483648"},
      {std::numeric_limits<double>::infinity(), ".", "2147483647"},
      {std::nan(""), ".", "0"},
  };
  for (const auto& c : cases) {
    std::string out = "old";
    EXPECT_TRUE(ViewTextFormat::doubleToString(c.value, c.separator, out));
    EXPECT_EQ(out, c.expected) << c.value;
  }
}

TEST(ViewTextFormatTest, GetSpaceString) {
  const struct {
    int64_t bytes;
    const char* expected;
  } cases[] = {
      {0, "0 B"},
      {1023, "1023 B"},
      {-1023, "-1023 B"},
      {1024, "1 KB"},
      {-1024, "-1 KB"},
      {1536, "1.5 KB"},
      {-1536, "-1 KB"},
      {1048575, "1024 KB"},
      {1048576, "1 MB"},
      {1073741823, "1024 MB"},
      {1073741824, "1 GB"},
      {1099511627775, "1024 GB"},
      {1099511627776, "1 TB"},
      {1649267441664, "1.5 TB"},
      {std::numeric_limits<int64_t>::max(), "8388608 TB"},
      {std::numeric_limits<int64_t>::min(), "-8388608 TB"},
  };
  const DisplayData texts = UnitTexts();
  for (const auto& c : cases) {
    EXPECT_EQ(ViewTextFormat::getSpaceString(texts, c.bytes), c.expected) << c.bytes;
  }
}

TEST(ViewTextFormatTest, GetTimeString) {
  const struct {
    int64_t seconds;
    const char* expected;
  } cases[] = {
      {0, "0 s"},       {59, "59 s"},  {-59, "-59 s"}, {60, "1 min"},   {119, "1 min"},  {-60, "-1 min"},
      {3599, "59 min"}, {3600, "1 h"}, {7199, "1 h"},  {-3600, "-1 h"}, {86400, "24 h"},
  };
  const DisplayData texts = UnitTexts();
  for (const auto& c : cases) {
    EXPECT_EQ(ViewTextFormat::getTimeString(texts, c.seconds), c.expected) << c.seconds;
  }
}

TEST(ViewTextFormatTest, TemplatesWithoutOrWithSeveralPlaceholders) {
  DisplayData texts = UnitTexts();
  texts.kbText = "@#<space>@# of @#<space>@# KB";
  texts.minuteText = "a few minutes";
  texts.bytesText = "";
  texts.hourText = "@#<time>@";  // not the placeholder
  EXPECT_EQ(ViewTextFormat::getSpaceString(texts, 2048), "2 of 2 KB");
  EXPECT_EQ(ViewTextFormat::getTimeString(texts, 600), "a few minutes");
  EXPECT_EQ(ViewTextFormat::getSpaceString(texts, 10), "");
  EXPECT_EQ(ViewTextFormat::getTimeString(texts, 7200), "@#<time>@");
}

TEST(ViewTextFormatTest, TheLoadedSeparatorOrADotWhileNoneIsLoaded) {
  DisplayData texts = UnitTexts();
  texts.decimalSeperator = ",";
  EXPECT_EQ(ViewTextFormat::getSpaceString(texts, 1536), "1,5 KB");
  texts.decimalSeperator = "";
  EXPECT_EQ(ViewTextFormat::getSpaceString(texts, 1536), "1.5 KB");
}

}  // namespace
