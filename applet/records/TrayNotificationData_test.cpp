#include "applet/records/TrayNotificationData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kDefaultTray =
    "<?xml version=\"1.0\"?><TrayNotificationData><iconType>info</iconType><title></title><message></message>"
    "<notificationID></notificationID><image></image><viewDetails><viewType></viewType><primaryCta></"
    "primaryCta>"
    "<secondaryCta></secondaryCta></viewDetails><activityRequired>false</activityRequired>"
    "<onActionMessage></onActionMessage><context></context>"
    "<contextHasLocalizationInfo>false</contextHasLocalizationInfo><ActionReceiverClientInfo><id></id>"
    "<version></version><instanceId></instanceId></ActionReceiverClientInfo></TrayNotificationData>";

TEST(TrayNotificationDataTest, DefaultRecordIsWrittenExactlyAndReadsBackToTheDefault) {
  EXPECT_EQ(TrayNotificationData().toXmlString(), kDefaultTray);
  EXPECT_EQ(TrayNotificationData(kDefaultTray).toXmlString(), kDefaultTray);
  EXPECT_EQ(TrayNotificationData("<TrayNotificationData>").toXmlString(), kDefaultTray);
}

TEST(TrayNotificationDataTest, EveryWrittenFieldReadsBack) {
  TrayNotificationData tray;
  tray.iconType = TrayNotificationData::kIconError;
  tray.message = "Switched to \"Team & Co\"";
  tray.title = "Cloud";
  tray.notificationID = "n-1";
  tray.viewType = "cta";
  tray.primaryCta = "Open";
  tray.secondaryCta = "Dismiss";
  tray.image = "icon.png";
  tray.activityRequired = true;
  tray.onActionMessage = "Clicked";
  tray.context = "<ctx/>";
  tray.receiver = {"Tessaly_BL", "1.0", "inst"};
  tray.contextHasLocalizationInfo = true;
  const std::string xml = tray.toXmlString();
  EXPECT_EQ(
      xml,
      "<?xml version=\"1.0\"?><TrayNotificationData><iconType>error</iconType><title>Cloud</title>"
      "<message>Switched to \"Team &amp; Co\"</message><notificationID>n-1</notificationID>"
      "<image>icon.png</image><viewDetails><viewType>cta</viewType><primaryCta>Open</primaryCta>"
      "<secondaryCta>Dismiss</secondaryCta></viewDetails><activityRequired>true</activityRequired>"
      "<onActionMessage>Clicked</onActionMessage><context>&lt;ctx/&gt;</context>"
      "<contextHasLocalizationInfo>true</contextHasLocalizationInfo><ActionReceiverClientInfo>"
      "<id>Tessaly_BL</id><version>1.0</version><instanceId>inst</instanceId></ActionReceiverClientInfo>"
      "</TrayNotificationData>");
  EXPECT_EQ(TrayNotificationData(xml).toXmlString(), xml);
}

TEST(TrayNotificationDataTest, BooleansAndIconsReadByTheirOwnRules) {
  static const struct {
    const char* text;
    bool activity;
    bool localized;
  } cases[] = {{"true", true, true},  {"TRUE", true, false}, {"tRuE", true, false},
               {"yes", false, false}, {"", false, false},    {"true ", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = c.text;
    const TrayNotificationData read("<TrayNotificationData><activityRequired>" + text +
                                    "</activityRequired><contextHasLocalizationInfo>" + text +
                                    "</contextHasLocalizationInfo></TrayNotificationData>");
    EXPECT_EQ(read.activityRequired, c.activity);
    EXPECT_EQ(read.contextHasLocalizationInfo, c.localized);
  }
  TrayNotificationData tray;
  tray.iconType = static_cast<TrayNotificationData::NotificationIconType>(7);
  EXPECT_NE(tray.toXmlString().find("<iconType>info</iconType>"), std::string::npos);
  EXPECT_EQ(TrayNotificationData(tray.toXmlString()).iconType, TrayNotificationData::kIconInfo);
  EXPECT_EQ(tray.getIconTypeFromString("Error"), TrayNotificationData::kIconInfo);
  EXPECT_EQ(tray.getIconTypeFromString("app"), TrayNotificationData::kIconApp);
  EXPECT_EQ(tray.getStringOfIconType(TrayNotificationData::kIconWarning), "warning");
}

TEST(TrayNotificationDataTest, ViewDetailsOwnTextIsReadButNotWritten) {
  const TrayNotificationData read(
      "<TrayNotificationData><viewDetails>v<viewType>t</viewType></viewDetails></TrayNotificationData>");
  EXPECT_EQ(read.viewDetails, "v");
  EXPECT_EQ(read.viewType, "t");
  EXPECT_EQ(TrayNotificationData(read.toXmlString()).viewDetails, "");

  const TrayNotificationData outside(
      "<Wrapper><TrayNotificationData><title>x</title></TrayNotificationData>"
      "<ActionReceiverClientInfo><id>A</id><version>2</version><instanceId>3</instanceId>"
      "</ActionReceiverClientInfo></Wrapper>");
  EXPECT_EQ(outside.title, "");
  EXPECT_EQ(outside.receiver.id, "A");
  EXPECT_EQ(outside.receiver.version, "2");
  EXPECT_EQ(outside.receiver.instanceId, "3");
}

}  // namespace
