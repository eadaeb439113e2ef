#include <gtest/gtest.h>

#include <string>

#include "applet/analytics/AnalyticsEvents.h"
#include "panel/core/ProcessorTestSupport.h"
#include "panel/core/TessalyBLMessageProcessor.h"
#include "testsupport/FakeHost.h"

namespace {

using ProcessorAnalyticsTest = ProcessorTest;

TEST_F(ProcessorAnalyticsTest, FileSyncIngestEventCarriesItsAttributesInOrder) {
  EXPECT_TRUE(processor->sendFileSyncIngestEvent("folder", "move", "a<b"));
  const auto sent = FakeHost::Get().Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].targetType, "Applet");
  EXPECT_EQ(sent[0].targetID, "Analytics_CoreExt");
  EXPECT_EQ(sent[0].targetVersion, "1.0");
  EXPECT_EQ(sent[0].message, "vovc.analytics.ingest.sendEvent");
  EXPECT_FALSE(sent[0].isAsync);

  Analytics::IngestEvent expected;
  for (const auto& [name, value] : {std::pair<const char*, const char*>{"event.workflow", "TessalyBL"},
                                    {"event.subcategory", "file_sync"},
                                    {"event.type", "folder"},
                                    {"event.subtype", "move"},
                                    {"event.value", "a<b"}}) {
    expected.addEventAttribute(name, value);
  }
  std::string xml;
  ASSERT_TRUE(expected.toXMLString(xml));
  EXPECT_EQ(sent[0].xmlData, xml);
}

TEST_F(ProcessorAnalyticsTest, RqxEventGoesOutInBothFormsAndKeepsItsIngestAttributes) {
  Analytics::RQXEvent event;
  event.eventCode = "VOVC_FILES_SYNC_ERROR";
  event.addEventAttribute("Error_Code", "SQLITE_CORRUPT");
  Analytics::RQXEvent copy = event;
  std::string rqx, ingest;
  ASSERT_TRUE(copy.toXMLString(rqx));
  ASSERT_TRUE(copy.toIngestXMLString(ingest));

  EXPECT_TRUE(processor->sendAnalyticsEvent(event));
  const auto sent = FakeHost::Get().Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].message, "vovc.analytics.rqx.sendEvent");
  EXPECT_EQ(sent[0].xmlData, rqx);
  EXPECT_EQ(sent[1].message, "vovc.analytics.ingest.sendEvent");
  EXPECT_EQ(sent[1].xmlData, ingest);
  EXPECT_EQ(sent[1].targetID, "Analytics_CoreExt");
  EXPECT_EQ(event.eventAttributes, copy.eventAttributes);  // the ingest form's additions stay in the event
}

TEST_F(ProcessorAnalyticsTest, VisitIsOneRqxEventInBothFormsAndAnEmptyIngestValueIsKept) {
  processor->sendVisitAnalytics();
  auto sent = FakeHost::Get().Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].message, "vovc.analytics.rqx.sendEvent");
  EXPECT_EQ(sent[1].message, "vovc.analytics.ingest.sendEvent");
  for (const MessageObject& message : sent) {
    EXPECT_NE(message.xmlData.find("VOVC_FILES_VISIT"), std::string::npos) << message.message;
  }

  FakeHost::Get().Reset();
  EXPECT_TRUE(processor->sendFileSyncIngestEvent("error", "kestrun_error_bucketid_not_found", ""));
  sent = FakeHost::Get().Sent();
  ASSERT_EQ(sent.size(), 1u);
  Analytics::IngestEvent expected;
  expected.addEventAttribute("event.workflow", "TessalyBL");
  expected.addEventAttribute("event.subcategory", "file_sync");
  expected.addEventAttribute("event.type", "error");
  expected.addEventAttribute("event.subtype", "kestrun_error_bucketid_not_found");
  expected.addEventAttribute("event.value", "");
  std::string xml;
  ASSERT_TRUE(expected.toXMLString(xml));
  EXPECT_EQ(sent[0].xmlData, xml);
  EXPECT_NE(sent[0].xmlData.find("event.value"), std::string::npos);
}

}  // namespace
