#include "applet/records/AlertData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kDecl = "<?xml version=\"1.0\"?>";
const std::string kDefaultAlert =
    kDecl +
    "<AlertData><showIcon>false</showIcon><iconType>panel</iconType><titleText></titleText>"
    "<alertText></alertText><isModal>false</isModal><isAutoRetry>false</isAutoRetry>"
    "<onActionMessage></onActionMessage><context></context><okText></okText><cancelText></cancelText>"
    "<visibilityState>no_network</visibilityState><ActionReceiverClientInfo><id></id><version></version>"
    "<instanceId></instanceId></ActionReceiverClientInfo></AlertData>";

AlertData FilledAlert() {
  AlertData alert;
  alert.visibilityState = AlertData::kScrimNoNetworkRetryAfter;
  alert.showIcon = true;
  alert.iconType = AlertData::kIconWarn;
  alert.titleText = "Title";
  alert.alertText = "Moving <folder> & co";
  alert.isModal = true;
  alert.isAutoRetry = true;
  alert.onActionMessage = "RetryClicked";
  alert.context = "ctx";
  alert.okText = "OK";
  alert.cancelText = "Cancel";
  alert.receiver = {"Tessaly_BL", "1.0", "inst-1"};
  return alert;
}

TEST(AlertDataTest, DefaultRecordIsWrittenExactlyAndReadsBackToTheDefault) {
  EXPECT_EQ(AlertData().toXmlString(), kDefaultAlert);
  EXPECT_EQ(AlertData(kDefaultAlert).toXmlString(), kDefaultAlert);
}

TEST(AlertDataTest, EveryFieldButTheTitleReadsBack) {
  const AlertData alert = FilledAlert();
  const std::string xml = alert.toXmlString();
  EXPECT_EQ(xml,
            kDecl +
                "<AlertData><showIcon>true</showIcon><iconType>warn</iconType><titleText>Title</titleText>"
                "<alertText>Moving &lt;folder&gt; &amp; co</alertText><isModal>true</isModal>"
                "<isAutoRetry>true</isAutoRetry><onActionMessage>RetryClicked</onActionMessage>"
                "<context>ctx</context><okText>OK</okText><cancelText>Cancel</cancelText>"
                "<visibilityState>no_network_retryafter</visibilityState><ActionReceiverClientInfo>"
                "<id>Tessaly_BL</id><version>1.0</version><instanceId>inst-1</instanceId>"
                "</ActionReceiverClientInfo></AlertData>");
  const AlertData read(xml);
  // The title is never read; peers rely on the written form only.
  EXPECT_EQ(read.titleText, "");
  AlertData expected = alert;
  expected.titleText.clear();
  EXPECT_EQ(read.toXmlString(), expected.toXmlString());
}

TEST(AlertDataTest, ScrimAndIconMappings) {
  const AlertData alert;
  static const struct {
    int32_t value;
    const char* text;
  } scrims[] = {{0, "modal"},  {1, "hide_modal"}, {2, "hide_no_network"},      {3, "no_network"},
                {4, "signin"}, {5, "generic"},    {6, "no_network_retryafter"}};
  for (const auto& c : scrims) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(alert.getStringOfScrimType(static_cast<AlertData::ScrimType>(c.value)), c.text);
    EXPECT_EQ(alert.getScrimTypeFromString(c.text), c.value);
  }
  for (int32_t value : {7, 9, -1}) {
    EXPECT_EQ(alert.getStringOfScrimType(static_cast<AlertData::ScrimType>(value)), "no_network");
  }
  for (const char* text : {"", "Modal", "unknown", "no_network "}) {
    EXPECT_EQ(alert.getScrimTypeFromString(text), AlertData::kScrimNoNetwork) << text;
  }
  EXPECT_EQ(alert.getStringOfAlertIconType(AlertData::kIconWarn), "warn");
  EXPECT_EQ(alert.getStringOfAlertIconType(static_cast<AlertData::AlertIconType>(5)), "panel");
  EXPECT_EQ(alert.getAlertIconTypeFromString("warn"), AlertData::kIconWarn);
  EXPECT_EQ(alert.getAlertIconTypeFromString("WARN"), AlertData::kIconPanel);

  AlertData unknown;
  unknown.visibilityState = static_cast<AlertData::ScrimType>(9);
  EXPECT_EQ(AlertData(unknown.toXmlString()).visibilityState, AlertData::kScrimNoNetwork);
}

TEST(AlertDataTest, ReaderKeepsDefaultsForWhatIsMissingOrNotXml) {
  // Only the root's own elements count, except the receiver, found anywhere.
  const AlertData other(
      "<Other><showIcon>true</showIcon><isModal>true</isModal>"
      "<deep><ActionReceiverClientInfo><id>X</id><version>2</version></ActionReceiverClientInfo></deep></"
      "Other>");
  EXPECT_FALSE(other.showIcon);
  EXPECT_FALSE(other.isModal);
  EXPECT_EQ(other.receiver.id, "X");
  EXPECT_EQ(other.receiver.version, "2");
  EXPECT_EQ(other.receiver.instanceId, "");

  const AlertData partial("<AlertData><isModal>TRUE</isModal><okText>Go</okText></AlertData>");
  EXPECT_FALSE(partial.isModal);  // only the exact "true" is true
  EXPECT_EQ(partial.okText, "Go");
  EXPECT_EQ(partial.visibilityState, AlertData::kScrimNoNetwork);
  EXPECT_EQ(partial.iconType, AlertData::kIconPanel);

  for (const char* bad : {"", "not xml", "<AlertData><showIcon>true</showIcon>"}) {
    EXPECT_EQ(AlertData(bad).toXmlString(), kDefaultAlert) << bad;
  }
}

}  // namespace
