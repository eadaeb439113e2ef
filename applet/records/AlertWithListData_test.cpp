/*
 * Checks AlertWithListData mainly through its XML form. A default record is compared with its
 * whole text, and a filled record is written, read and written again, so that a field lost on the
 * way would change the second text. Further cases take the name conversions at their edges and
 * read hand-written documents with missing, empty, repeated or misplaced elements. Each case
 * builds its own records, so the order in which they run does not matter.
 */
#include "applet/records/AlertWithListData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kDecl = "<?xml version=\"1.0\"?>";

// Icon value 0 has no text of its own: it is written "AppsError", which reads back as 0, so the
// text stays the same on the second pass.
TEST(AlertWithListDataTest, DefaultRecordIsWrittenExactly) {
  const std::string expected =
      kDecl +
      "<AlertWithList><type>modal</type><title></title><heading></heading><subHeading></subHeading>"
      "<picture></picture><linkText></linkText><iconType>AppsError</iconType>"
      "<onActionMessage></onActionMessage><sendViaMainThread>false</sendViaMainThread><context></context>"
      "<ActionReceiverClientInfo><id></id><version></version><instanceId></instanceId>"
      "</ActionReceiverClientInfo><okText></okText><cancelText></cancelText>"
      "<tertiatyButtonText></tertiatyButtonText><messages></messages></AlertWithList>";
  EXPECT_EQ(AlertWithListData().toXmlString(), expected);
  EXPECT_EQ(AlertWithListData(expected).toXmlString(), expected);
}

TEST(AlertWithListDataTest, FieldsAndMessagesReadBackInOrder) {
  AlertWithListData alert;
  alert.type = AlertWithListData::kAlertModalNoTitleFloat;
  alert.title = "T";
  alert.heading = "H";
  alert.subHeading = "S";
  alert.picture = "p.png";
  alert.iconType = AlertWithListData::kIconFilesError;
  alert.onActionMessage = "Act";
  alert.context = "c";
  alert.sendViaMainThread = true;
  alert.okText = "OK";
  alert.cancelText = "No";
  alert.tertiatyButtonText = "Later";
  alert.linkText = "More";
  alert.receiver = {"Tessaly_UI", "1.0", "i"};
  // The braces fill MessageDetails in declaration order, with context and onActionMessage before
  // icon, whereas the XML puts iconType before context.
  AlertWithListData::MessageDetails first{"h1", "s1", "l1", "c1", "m1", AlertWithListData::kTextIconWarning};
  AlertWithListData::MessageDetails second{"h2", "", "", "", "m2", AlertWithListData::kTextIconNone};
  // The parameter is a non-const reference, so each message must be a named variable; a temporary
  // would not compile.
  alert.addMessageDetails(first);
  alert.addMessageDetails(second);

  const std::string xml = alert.toXmlString();
  // The fragment runs on into the second message, which pins the element order within a message
  // and the order of the messages.
  EXPECT_NE(
      xml.find("<messages><message><heading>h1</heading><subHeading>s1</subHeading><linkText>l1</linkText>"
               "<iconType>warning</iconType><context>c1</context><onActionMessage>m1</onActionMessage>"
               "</message><message><heading>h2</heading>"),
      std::string::npos)
      << xml;
  const AlertWithListData read(xml);
  // Stops the case here on a wrong count, since the lines below index the vector.
  ASSERT_EQ(read.messages.size(), 2u);
  EXPECT_EQ(read.messages[0].heading, "h1");
  EXPECT_EQ(read.messages[0].icon, AlertWithListData::kTextIconWarning);
  EXPECT_EQ(read.messages[1].onActionMessage, "m2");
  EXPECT_EQ(read.messages[1].icon, AlertWithListData::kTextIconNone);
  EXPECT_EQ(read.toXmlString(), xml);
}

// Both 3 and 0 go out as the same text, so a reader cannot tell them apart and gets 0.
TEST(AlertWithListDataTest, IconTypeThreeIsWrittenAsAppsErrorAndReadAsZero) {
  for (auto icon : {AlertWithListData::kIconAppsError, AlertWithListData::kIconNone}) {
    AlertWithListData alert;
    alert.iconType = icon;
    const std::string xml = alert.toXmlString();
    EXPECT_NE(xml.find("<iconType>AppsError</iconType>"), std::string::npos);
    EXPECT_EQ(AlertWithListData(xml).iconType, AlertWithListData::kIconNone);
  }
  const AlertWithListData alert;
  // AlertType has a fixed underlying type, so -1 is a value it can hold and reaches the fallback.
  EXPECT_EQ(alert.getStringOfAlertType(static_cast<AlertWithListData::AlertType>(-1)), "modal");
  EXPECT_EQ(alert.getStringOfAlertType(AlertWithListData::kAlertFloat), "float");
  EXPECT_EQ(alert.getAlertTypeFromString("modal_noTitle"), AlertWithListData::kAlertModalNoTitle);
  // Names are compared with their case, so "Float" falls back to modal.
  EXPECT_EQ(alert.getAlertTypeFromString("Float"), AlertWithListData::kAlertModal);
  EXPECT_EQ(alert.getIconTypeFromString("App"), AlertWithListData::kIconApp);
  EXPECT_EQ(alert.getIconTypeFromString("FontsError"), AlertWithListData::kIconFontsError);
}

TEST(AlertWithListDataTest, MessageIconReadsFromItsOwnElement) {
  const AlertWithListData read(
      "<AlertWithList><messages>"
      "<message><heading>a</heading><other>x</other></message>"
      "<message><iconType></iconType><heading>b</heading><heading>b2</heading></message>"
      "<message><iconType>none</iconType></message>"
      "</messages><type>float</type></AlertWithList>");
  ASSERT_EQ(read.messages.size(), 3u);
  EXPECT_EQ(read.messages[0].icon, AlertWithListData::kTextIconNone);     // no iconType child
  EXPECT_EQ(read.messages[1].icon, AlertWithListData::kTextIconWarning);  // empty text
  EXPECT_EQ(read.messages[1].heading, "b");                               // the first of equal names
  EXPECT_EQ(read.messages[2].icon, AlertWithListData::kTextIconNone);
  EXPECT_EQ(read.type, AlertWithListData::kAlertFloat);

  // Absolute paths beginning at /AlertWithList match nothing under another root, while the
  // receiver is sought anywhere in the document.
  const AlertWithListData elsewhere(
      "<Other><messages><message><heading>a</heading></message></messages>"
      "<ActionReceiverClientInfo><id>R</id></ActionReceiverClientInfo></Other>");
  EXPECT_TRUE(elsewhere.messages.empty());
  EXPECT_EQ(elsewhere.receiver.id, "R");
  EXPECT_EQ(elsewhere.type, AlertWithListData::kAlertModal);
  EXPECT_EQ(AlertWithListData("garbage").toXmlString(), AlertWithListData().toXmlString());
}

}  // namespace
