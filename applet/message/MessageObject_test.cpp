#include "applet/message/MessageObject.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A record of the given version whose every byte past the nine texts and the
// first three flags is set, as a host of an older version might leave it.
MessageStruct RecordOfVersion(int32_t version) {
  MessageStruct record;
  std::memset(&record, 0xFF, sizeof record);
  record.version = version;
  record.targetType = "Applet";
  record.targetID = "Tessaly_BL";
  record.targetVersion = "1.0";
  record.targetInstanceID = "inst";
  record.sourceID = "Tessaly_UI";
  record.sourceVersion = "2.0";
  record.sourceInstanceID = "ui-1";
  record.message = "Init";
  record.xmlData = "<data/>";
  record.isAsync = 1;
  record.enableLog = 0;
  record.mainThread = 7;  // any non-zero byte is true
  record.requestID = "req-1";
  return record;
}

TEST(MessageObjectTest, RecordFieldsAreReadByVersion) {
  struct Case {
    int32_t version;
    bool requestID, isMsgExternal, interFlags, flagV4;
  } cases[] = {
      {-3, false, false, false, false}, {0, false, false, false, false}, {1, false, false, false, false},
      {2, true, true, false, false},    {3, true, true, true, false},    {4, true, true, true, true},
      {7, true, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    MessageStruct record = RecordOfVersion(c.version);
    MessageObject object(record);
    EXPECT_EQ(object.targetType, "Applet");
    EXPECT_EQ(object.targetID, "Tessaly_BL");
    EXPECT_EQ(object.targetVersion, "1.0");
    EXPECT_EQ(object.targetInstanceID, "inst");
    EXPECT_EQ(object.sourceID, "Tessaly_UI");
    EXPECT_EQ(object.sourceVersion, "2.0");
    EXPECT_EQ(object.sourceInstanceID, "ui-1");
    EXPECT_EQ(object.message, "Init");
    EXPECT_EQ(object.xmlData, "<data/>");
    EXPECT_TRUE(object.isAsync);
    EXPECT_FALSE(object.enableLog);
    EXPECT_TRUE(object.mainThread);
    EXPECT_EQ(object.requestID, c.requestID ? "req-1" : "");
    EXPECT_EQ(object.isMsgExternal, c.isMsgExternal);
    EXPECT_EQ(object.isInterProcessMsg, c.interFlags);
    EXPECT_EQ(object.isInterCoreMsg, c.interFlags);
    EXPECT_EQ(object.flagV4, c.flagV4);
  }
}

TEST(MessageObjectTest, NullRequestIdReadsAsEmpty) {
  MessageStruct record = RecordOfVersion(2);
  record.requestID = nullptr;
  EXPECT_EQ(MessageObject(record).requestID, "");
}

TEST(MessageObjectTest, ValidityNeedsTheNineTextsOnly) {
  EXPECT_FALSE(MessageObject::IsValidMessageStruct(nullptr));
  MessageStruct record = RecordOfVersion(4);
  record.requestID = nullptr;
  EXPECT_TRUE(MessageObject::IsValidMessageStruct(&record));
  const char* MessageStruct::*texts[] = {
      &MessageStruct::targetType,       &MessageStruct::targetID, &MessageStruct::targetVersion,
      &MessageStruct::targetInstanceID, &MessageStruct::sourceID, &MessageStruct::sourceVersion,
      &MessageStruct::sourceInstanceID, &MessageStruct::message,  &MessageStruct::xmlData,
  };
  for (auto text : texts) {
    MessageStruct broken = RecordOfVersion(4);
    broken.*text = nullptr;
    EXPECT_FALSE(MessageObject::IsValidMessageStruct(&broken));
  }
}

TEST(MessageObjectTest, DefaultsAndRecordOfEmptyObject) {
  MessageObject object;
  EXPECT_EQ(object.targetType, "Invalid");
  EXPECT_TRUE(object.enableLog);
  object.targetType.clear();
  const MessageStruct* record = object.convertToMessageStruct();
  EXPECT_EQ(record->version, 4);
  for (const char* text : {record->targetType, record->targetID, record->targetVersion,
                           record->targetInstanceID, record->sourceID, record->sourceVersion,
                           record->sourceInstanceID, record->message, record->xmlData, record->requestID}) {
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "");
  }
  EXPECT_EQ(record->enableLog, 1);
  EXPECT_EQ(record->isAsync, 0);
}

TEST(MessageObjectTest, RecordRoundTripKeepsEveryFieldAndCopiesOwnTheirBuffer) {
  MessageStruct original = RecordOfVersion(4);
  original.isMsgExternal = 1;
  original.isInterProcessMsg = 0;
  original.isInterCoreMsg = 1;
  original.flagV4 = 1;
  MessageObject object(original);
  MessageObject copy(object);
  const MessageStruct* a = object.convertToMessageStruct();
  const MessageStruct* b = copy.convertToMessageStruct();
  EXPECT_NE(a, b);
  EXPECT_NE(a->message, b->message);  // each points at its own object's texts
  MessageObject back(*b);
  EXPECT_EQ(back.message, "Init");
  EXPECT_EQ(back.requestID, "req-1");
  EXPECT_TRUE(back.isMsgExternal);
  EXPECT_FALSE(back.isInterProcessMsg);
  EXPECT_TRUE(back.isInterCoreMsg);
  EXPECT_TRUE(back.flagV4);
  EXPECT_EQ(b->mainThread, 1);  // flags are written as 0 or 1

  MessageObject assigned;
  const MessageStruct* ownBuffer = assigned.convertToMessageStruct();
  assigned = object;
  EXPECT_EQ(assigned.convertToMessageStruct(), ownBuffer);  // assignment keeps the target's buffer
  EXPECT_STREQ(ownBuffer->message, "Init");
}

}  // namespace
