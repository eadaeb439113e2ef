#include <gtest/gtest.h>

#include <string>

#include "applet/message/MessageObject.h"

namespace {

MessageObject SampleMessage() {
  MessageObject object;
  object.requestID = "r1";
  object.targetType = "Applet";
  object.targetID = "Tessaly_UI";
  object.targetVersion = "1.0";
  object.targetInstanceID = "t-inst";
  object.sourceID = "Tessaly_BL";
  object.sourceVersion = "2.0";
  object.sourceInstanceID = "s-inst";
  object.message = "UPDATE_VIEW";
  object.isAsync = true;
  object.enableLog = false;
  object.mainThread = true;
  object.isMsgExternal = true;
  object.isInterCoreMsg = true;
  object.flagV4 = true;
  return object;
}

TEST(MessageObjectXmlTest, DefaultObjectWritesEveryElementInOrder) {
  EXPECT_EQ(MessageObject().ConvertToXMLString(true),
            "<?xml version=\"1.0\"?><command><requestID></requestID><targetType>Invalid</targetType>"
            "<targetID></targetID><targetVersion></targetVersion><targetInstanceID></targetInstanceID>"
            "<sourceID></sourceID><sourceVersion></sourceVersion><sourceInstanceID></sourceInstanceID>"
            "<message></message><isAsync>false</isAsync><enableLog>true</enableLog>"
            "<mainThread>false</mainThread><isMsgExternal>false</isMsgExternal>"
            "<isInterProcessMsg>false</isInterProcessMsg><isInterCoreMsg>false</isInterCoreMsg>"
            "<xmlData></xmlData></command>");
}

TEST(MessageObjectXmlTest, PayloadIsWrittenAsSubtreeOrAsEscapedText) {
  struct Case {
    const char* name;
    std::string payload;
    bool withXmlData;
    std::string written;  // the xmlData element as written
    std::string readBack;
  } cases[] = {
      {"xml payload", "<a x=\"1\"><b/></a>", true, "<xmlData><a x=\"1\"><b/></a></xmlData>",
       "<a x=\"1\"><b/></a>"},
      {"declaration and spaces dropped", "<?xml version=\"1.0\"?>\n<a>\n  <b>t</b>\n</a>", true,
       "<xmlData><a><b>t</b></a></xmlData>", "<a><b>t</b></a>"},
      {"cdata before the root", "<![CDATA[c]]><a/>", true, "<xmlData><a/></xmlData>", "<a/>"},
      {"not xml", "<", true, "<xmlData>&lt;</xmlData>", "&lt;"},
      {"plain text", "a & b", true, "<xmlData>a &amp; b</xmlData>", "a &amp; b"},
      {"without payload", "<a/>", false, "<xmlData></xmlData>", ""},
      {"empty payload", "", true, "<xmlData></xmlData>", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MessageObject object = SampleMessage();
    object.xmlData = c.payload;
    const std::string text = object.ConvertToXMLString(c.withXmlData);
    EXPECT_NE(text.find(c.written + "</command>"), std::string::npos) << text;
    EXPECT_EQ(MessageObject(text).xmlData, c.readBack);
  }
}

TEST(MessageObjectXmlTest, ReadingBackKeepsTextsAndFirstFlagsButNotRoutingFlags) {
  MessageObject written = SampleMessage();
  const std::string text = written.ConvertToXMLString(true);
  EXPECT_NE(text.find("<isMsgExternal>true</isMsgExternal>"), std::string::npos);
  EXPECT_EQ(text.find("flagV4"), std::string::npos);
  MessageObject read(text);
  EXPECT_EQ(read.requestID, "r1");
  EXPECT_EQ(read.targetType, "Applet");
  EXPECT_EQ(read.targetID, "Tessaly_UI");
  EXPECT_EQ(read.targetVersion, "1.0");
  EXPECT_EQ(read.targetInstanceID, "t-inst");
  EXPECT_EQ(read.sourceID, "Tessaly_BL");
  EXPECT_EQ(read.sourceVersion, "2.0");
  EXPECT_EQ(read.sourceInstanceID, "s-inst");
  EXPECT_EQ(read.message, "UPDATE_VIEW");
  EXPECT_TRUE(read.isAsync);
  EXPECT_FALSE(read.enableLog);
  EXPECT_TRUE(read.mainThread);
  EXPECT_FALSE(read.isMsgExternal);
  EXPECT_FALSE(read.isInterCoreMsg);
  EXPECT_FALSE(read.flagV4);
}

TEST(MessageObjectXmlTest, ReaderKeepsDefaultsForMissingElementsAndComparesFlagsExactly) {
  struct Case {
    const char* name;
    std::string text;
    std::string targetType, message;
    bool isAsync, enableLog, mainThread;
  } cases[] = {
      {"empty", "", "Invalid", "", false, true, false},
      {"malformed", "<command><message>x</message>", "Invalid", "", false, true, false},
      {"other root", "<reply><message>x</message></reply>", "Invalid", "", false, true, false},
      {"no targetType", "<command><message>Init</message></command>", "Invalid", "Init", false, true, false},
      {"flag spellings",
       "<command><isAsync>1</isAsync><enableLog>FALSE</enableLog><mainThread>true</mainThread>"
       "</command>",
       "Invalid", "", false, true, true},
      {"enableLog false", "<command><enableLog>false</enableLog><isAsync>true</isAsync></command>", "Invalid",
       "", true, false, false},
      {"nested command", "<x><command><targetType>Core</targetType></command></x>", "Core", "", false, true,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MessageObject read(c.text);
    EXPECT_EQ(read.targetType, c.targetType);
    EXPECT_EQ(read.message, c.message);
    EXPECT_EQ(read.isAsync, c.isAsync);
    EXPECT_EQ(read.enableLog, c.enableLog);
    EXPECT_EQ(read.mainThread, c.mainThread);
    EXPECT_EQ(read.xmlData, "");
  }
}

}  // namespace
