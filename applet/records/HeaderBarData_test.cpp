/*
 * Checks how HeaderBarData's free data and its fixed fields share one set of child elements. One
 * case compares the whole written text and reads it back, and one lets a data key collide with a
 * fixed field. The last takes states outside 0 to 3, lookups of missing and empty keys, and a text
 * that does not parse.
 */
#include "applet/records/HeaderBarData.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

TEST(HeaderBarDataTest, DataComesFirstAndReadsBackWithTheFixedFields) {
  HeaderBarData bar;
  bar.progress = "2 of 5";
  bar.showButton = true;
  bar.buttonText = "Stop";
  bar.headerBarState = 2;
  bar.glowIcon = true;
  bar.color = -16;
  // Given out of key order; the map sorts its keys, so actionMessage is written before zeta.
  bar.data = {{"zeta", "z"}, {"actionMessage", "Go"}};
  const std::string xml = bar.toXmlString();
  EXPECT_EQ(xml,
            "<?xml version=\"1.0\"?><HeaderBar><actionMessage>Go</actionMessage><zeta>z</zeta>"
            "<progress>2 of 5</progress><showButton>true</showButton><buttonText>Stop</buttonText>"
            "<glowIcon>true</glowIcon><color>-16</color><headerBarState>2</headerBarState></HeaderBar>");
  const HeaderBarData read(xml);
  // data gains the six fixed fields' elements, so two entries become eight. The extra parentheses
  // keep the commas in the braces from splitting the macro's arguments.
  EXPECT_EQ(read.data, (std::map<std::string, std::string>{{"actionMessage", "Go"},
                                                           {"zeta", "z"},
                                                           {"progress", "2 of 5"},
                                                           {"showButton", "true"},
                                                           {"buttonText", "Stop"},
                                                           {"glowIcon", "true"},
                                                           {"color", "-16"},
                                                           {"headerBarState", "2"}}));
  EXPECT_EQ(read.progress, "2 of 5");
  EXPECT_TRUE(read.showButton);
  EXPECT_EQ(read.buttonText, "Stop");
  EXPECT_TRUE(read.glowIcon);
  EXPECT_EQ(read.color, -16);
  EXPECT_EQ(read.headerBarState, 2);
}

TEST(HeaderBarDataTest, ADataKeyNamedLikeAFixedFieldWinsOnReading) {
  HeaderBarData bar;
  bar.progress = "fixed";
  bar.data = {{"progress", "from data"}};
  // The document holds two progress elements, "from data" first, and the reader takes the first
  // match.
  const HeaderBarData read(bar.toXmlString());
  EXPECT_EQ(read.progress, "from data");
  EXPECT_EQ(read.getData("progress"), "from data");
}

TEST(HeaderBarDataTest, StatesOutsideTheRangeAndLookups) {
  // "01" has the value 1 but two characters, and a state is taken just from a single digit.
  for (const char* text : {"4", "-1", "", "01", "x"}) {
    EXPECT_EQ(
        HeaderBarData(std::string("<HeaderBar><headerBarState>") + text + "</headerBarState></HeaderBar>")
            .headerBarState,
        0)
        << text;
  }
  EXPECT_EQ(HeaderBarData("<HeaderBar><headerBarState>3</headerBarState></HeaderBar>").headerBarState, 3);
  HeaderBarData bar;
  // The field itself holds 7; the range is applied on writing.
  bar.headerBarState = 7;
  EXPECT_NE(bar.toXmlString().find("<headerBarState>0</headerBarState>"), std::string::npos);

  EXPECT_FALSE(bar.hasActionReceiver());
  // The lookup must not insert the key, so data is still empty afterwards.
  EXPECT_EQ(bar.getData("missing"), "");
  EXPECT_TRUE(bar.data.empty());
  bar.data["actionMessage"] = "";
  EXPECT_FALSE(bar.hasActionReceiver());
  bar.data["actionMessage"] = "Clicked";
  EXPECT_TRUE(bar.hasActionReceiver());

  const HeaderBarData notXml("<HeaderBar><progress>p</progress>");
  EXPECT_TRUE(notXml.data.empty());
  EXPECT_EQ(notXml.progress, "");
  // The loose text has no tag and is dropped from data, leaving just the element a.
  EXPECT_TRUE(HeaderBarData("<HeaderBar>loose text<a>1</a></HeaderBar>").data ==
              (std::map<std::string, std::string>{{"a", "1"}}));
}

}  // namespace
