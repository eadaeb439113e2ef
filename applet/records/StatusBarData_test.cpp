#include "applet/records/StatusBarData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kDefaultStatusBar =
    "<?xml version=\"1.0\"?><StatusBar><message></message><progress></progress><actionText></actionText>"
    "<imageType>none</imageType><actionType>none</actionType><onActionMessage></onActionMessage>"
    "<context></context><ActionReceiverClientInfo><id></id><version></version><instanceId></instanceId>"
    "</ActionReceiverClientInfo></StatusBar>";

TEST(StatusBarDataTest, DefaultRecordIsWrittenExactlyAndReadsBack) {
  EXPECT_EQ(StatusBarData().toXmlString(), kDefaultStatusBar);
  EXPECT_EQ(StatusBarData(kDefaultStatusBar).toXmlString(), kDefaultStatusBar);
  EXPECT_EQ(StatusBarData("<StatusBar").toXmlString(), kDefaultStatusBar);
}

TEST(StatusBarDataTest, FieldsReadBackExceptTheTextActionWhichReadsAsNone) {
  StatusBarData bar;
  bar.imageType = StatusBarData::kImageSpinner;
  bar.message = "Syncing 3 files";
  bar.progress = "40%";
  bar.actionType = StatusBarData::kActionResume;
  bar.actionText = "Resume";
  bar.receiver = {"Tessaly_BL", "1.0", "i-1"};
  bar.onActionMessage = "ResumeClicked";
  bar.context = "c";
  const std::string xml = bar.toXmlString();
  EXPECT_EQ(xml,
            "<?xml version=\"1.0\"?><StatusBar><message>Syncing 3 files</message><progress>40%</progress>"
            "<actionText>Resume</actionText><imageType>spinner</imageType><actionType>resume</actionType>"
            "<onActionMessage>ResumeClicked</onActionMessage><context>c</context><ActionReceiverClientInfo>"
            "<id>Tessaly_BL</id><version>1.0</version><instanceId>i-1</instanceId></ActionReceiverClientInfo>"
            "</StatusBar>");
  EXPECT_EQ(StatusBarData(xml).toXmlString(), xml);

  bar.actionType = StatusBarData::kActionText;
  const std::string withText = bar.toXmlString();
  EXPECT_NE(withText.find("<actionType>text</actionType>"), std::string::npos);
  EXPECT_EQ(StatusBarData(withText).actionType, StatusBarData::kActionNone);

  const StatusBarData paused("<StatusBar><imageType>pause</imageType></StatusBar>");
  EXPECT_EQ(paused.imageType, StatusBarData::kImagePause);
  EXPECT_EQ(paused.actionType, StatusBarData::kActionNone);
  EXPECT_EQ(paused.getImageTypeFromString("Spinner"), StatusBarData::kImageNone);
  EXPECT_EQ(paused.getStringOfImageType(static_cast<StatusBarData::ImageType>(9)), "none");
  EXPECT_EQ(paused.getActionTypeFromString("pause"), StatusBarData::kActionPause);
  EXPECT_EQ(paused.getStringOfActionType(static_cast<StatusBarData::ActionType>(-2)), "none");
}

}  // namespace
