// The small records with counts and marks: dock badge, navigation pin and
// tray icon.
#include <gtest/gtest.h>

#include <string>

#include "applet/records/DockData.h"
#include "applet/records/NotificationIconData.h"
#include "applet/records/PinData.h"

namespace {

const std::string kDecl = "<?xml version=\"1.0\"?>";

// Each text is first compared with what a default record writes, then read and written again.
TEST(CountRecordsTest, DefaultsAreWrittenExactlyAndReadBack) {
  const std::string dock = kDecl + "<Dock><showCount>true</showCount><count>0</count></Dock>";
  const std::string pin = kDecl + "<PinData><type>none</type><index>-1</index></PinData>";
  const std::string icon =
      kDecl +
      "<NotificationIconData><iconType>normal</iconType><showCount>false</showCount><count>0</count>"
      "</NotificationIconData>";
  EXPECT_EQ(DockData().toXmlString(), dock);
  EXPECT_EQ(PinData().toXmlString(), pin);
  EXPECT_EQ(NotificationIconData().toXmlString(), icon);
  EXPECT_EQ(DockData(dock).toXmlString(), dock);
  EXPECT_EQ(PinData(pin).toXmlString(), pin);
  EXPECT_EQ(NotificationIconData(icon).toXmlString(), icon);
  // Empty, unclosed and non-XML texts do not parse, so every field keeps its default: the dock's
  // showCount stays true and the pin's index stays -1.
  for (const char* bad : {"", "<Dock>", "7"}) {
    EXPECT_EQ(DockData(bad).toXmlString(), dock);
    EXPECT_EQ(PinData(bad).toXmlString(), pin);
    EXPECT_EQ(NotificationIconData(bad).toXmlString(), icon);
  }
}

TEST(CountRecordsTest, CountsReadTheirLeadingDigits) {
  // After leading blanks and a sign, the text is read up to the first character that is not a
  // digit: "7x" gives 7 and " 5" gives 5.
  static const struct {
    const char* text;
    int32_t count;
  } cases[] = {{"12", 12}, {"-3", -3}, {"7x", 7}, {"x", 0}, {"", 0}, {" 5", 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = c.text;
    EXPECT_EQ(DockData("<Dock><count>" + text + "</count></Dock>").count, c.count);
    // index defaults to -1, so the 0 expected for "x" and "" shows that an element that is present
    // but holds no digits overwrites the default.
    EXPECT_EQ(PinData("<PinData><index>" + text + "</index></PinData>").index, c.count);
    EXPECT_EQ(NotificationIconData("<NotificationIconData><count>" + text + "</count></NotificationIconData>")
                  .count,
              c.count);
  }
  // Both values differ from the defaults true and 0, so a read that left the fields alone would
  // fail.
  DockData dock;
  dock.showCount = false;
  dock.count = 12;
  const DockData read(dock.toXmlString());
  EXPECT_FALSE(read.showCount);
  EXPECT_EQ(read.count, 12);
  // Only the exact "true" is true; a missing element keeps the default.
  EXPECT_FALSE(DockData("<Dock><showCount>yes</showCount></Dock>").showCount);
  EXPECT_TRUE(DockData("<Dock><count>1</count></Dock>").showCount);
}

TEST(CountRecordsTest, PinAndIconMappings) {
  const PinData pin("<PinData><type>error</type></PinData>");
  EXPECT_EQ(pin.type, PinData::kPinError);
  EXPECT_EQ(pin.index, -1);
  // "Error" differs from "error" in case, so it is read as none.
  EXPECT_EQ(pin.getPinTypeFromString("Error"), PinData::kPinNone);
  // 4 lies past the last enumerator but fits the int32_t underlying type, and it is written as
  // "none".
  EXPECT_EQ(pin.getStringOfPinType(static_cast<PinData::PinType>(4)), "none");

  // Values 0 to 5 survive the round trip, while -1 and 6 are written "normal" and come back as 5.
  static const struct {
    int32_t value;
    const char* text;
    int32_t readBack;
  } icons[] = {{0, "sync", 0},    {1, "syncerror", 1}, {2, "badge", 2},   {3, "syncpaused", 3},
               {4, "offline", 4}, {5, "normal", 5},    {-1, "normal", 5}, {6, "normal", 5}};
  for (const auto& c : icons) {
    SCOPED_TRACE(c.value);
    NotificationIconData icon;
    icon.iconType = static_cast<NotificationIconData::NotificationIconType>(c.value);
    icon.showCount = true;
    icon.count = 4;
    const std::string xml = icon.toXmlString();
    EXPECT_NE(xml.find(std::string("<iconType>") + c.text + "</iconType>"), std::string::npos);
    const NotificationIconData read(xml);
    EXPECT_EQ(read.iconType, c.readBack);
    EXPECT_TRUE(read.showCount);
    EXPECT_EQ(read.count, 4);
  }
  EXPECT_EQ(NotificationIconData().getIconTypeFromString("Sync"), NotificationIconData::kIconNormal);
}

}  // namespace
