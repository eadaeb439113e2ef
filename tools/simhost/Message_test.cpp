/*
 * Checks that a Message survives the trip into the C record and back. Each test builds a
 * HostRecord from one sample message and reads it with ReadRecord. One test changes the version on
 * a copy of the record, the other sets texts to NULL one at a time.
 */
#include "Message.h"

#include <gtest/gtest.h>

namespace simhost {
namespace {

// The flags that depend on the version are true here while their defaults are false, so a field
// that was read can be told from one that was skipped.
Message Sample() {
  Message m;
  m.targetType = "Applet";
  m.targetID = "Tessaly_UI";
  m.targetVersion = "1.0";
  m.sourceID = "Tessaly_BL";
  m.message = "INIT";
  m.xmlData = "<data/>";
  m.requestID = "R1";
  m.isAsync = true;
  m.isMsgExternal = true;
  m.isInterProcessMsg = true;
  m.isInterCoreMsg = true;
  m.flagV4 = true;
  return m;
}

TEST(SimhostMessageTest, RecordRoundTripsAndVersionLimitsTheFieldsRead) {
  static const struct {
    // Version 2 brings requestID and isMsgExternal, version 3 the two inter flags, version 4
    // flagV4. Version 0 reads like 1 and 9 like 4.
    int32_t version;
    bool requestID, external, interProcess, flagV4;
  } cases[] = {
      {1, false, false, false, false}, {0, false, false, false, false}, {2, true, true, false, false},
      {3, true, true, true, false},    {4, true, true, true, true},     {9, true, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    HostRecord record(Sample());
    // get() gives const access, so the version is changed on a shallow copy. Its text pointers
    // still lead into `record`, which must outlive the read.
    MessageStruct copy = *record.get();
    copy.version = c.version;
    Message read;
    std::string problem;
    ASSERT_TRUE(ReadRecord(&copy, read, problem));
    EXPECT_EQ(read.targetID, "Tessaly_UI");
    EXPECT_EQ(read.xmlData, "<data/>");
    EXPECT_TRUE(read.isAsync);
    EXPECT_TRUE(read.enableLog);
    EXPECT_EQ(read.requestID, c.requestID ? "R1" : "");
    EXPECT_EQ(read.isMsgExternal, c.external);
    EXPECT_EQ(read.isInterProcessMsg, c.interProcess);
    EXPECT_EQ(read.isInterCoreMsg, c.interProcess);
    EXPECT_EQ(read.flagV4, c.flagV4);
  }
}

TEST(SimhostMessageTest, NullTextsMakeARecordInvalidExceptRequestID) {
  for (const char* field : {"targetType", "targetID", "targetVersion", "targetInstanceID", "sourceID",
                            "sourceVersion", "sourceInstanceID", "message", "xmlData"}) {
    HostRecord record(Sample());
    ASSERT_TRUE(record.clearField(field));
    Message read;
    std::string problem;
    EXPECT_FALSE(ReadRecord(record.get(), read, problem)) << field;
    EXPECT_EQ(problem, std::string("NULL ") + field);
  }
  HostRecord record(Sample());
  ASSERT_TRUE(record.clearField("requestID"));
  Message read;
  std::string problem;
  EXPECT_TRUE(ReadRecord(record.get(), read, problem));
  EXPECT_EQ(read.requestID, "");
  EXPECT_FALSE(ReadRecord(nullptr, read, problem));
  EXPECT_EQ(problem, "NULL record");
  EXPECT_FALSE(record.clearField("isAsync"));
}

}  // namespace
}  // namespace simhost
