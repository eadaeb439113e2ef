#include "applet/analytics/AnalyticsEvents.h"

#include <gtest/gtest.h>

#include <string>

namespace Analytics {
namespace {

const std::string kDecl = "<?xml version=\"1.0\"?>";

std::string Param(const std::string& name, const std::string& value) {
  return "<eventParam name=\"" + name + "\">" + value + "</eventParam>";
}

const std::string kDefaultIngest = Param("event.workflow", "Debug") + Param("event.subtype", "log") +
                                   Param("event.subcategory", "OVD") + Param("event.type", "debug");

TEST(RQXEventTest, EventAndIngestFormsOfOneEvent) {
  RQXEvent event;
  event.eventCode = "E";
  ASSERT_TRUE(event.addEventAttribute("A", "1"));

  std::string xml;
  ASSERT_TRUE(event.toXMLString(xml));
  EXPECT_EQ(xml, kDecl + "<event><eventCode>E</eventCode><eventParamData>" + Param("A", "1") +
                     "</eventParamData></event>");
  EXPECT_EQ(event.eventAttributes.size(), 1u);

  ASSERT_TRUE(event.toIngestXMLString(xml));
  EXPECT_EQ(xml, kDecl + "<event><eventParamData>" + Param("ovd.A", "1") + Param("ovd.event_code", "E") +
                     kDefaultIngest + "</eventParamData></event>");
  EXPECT_EQ(event.eventAttributes, (AttributeList{{"A", "1"}, {"event_code", "E"}}));
  EXPECT_EQ(event.ingestAttributes.size(), 4u);

  // A second ingest form writes the header attributes again, no defaults.
  ASSERT_TRUE(event.toIngestXMLString(xml));
  EXPECT_EQ(xml, kDecl + "<event><eventParamData>" + Param("ovd.A", "1") + Param("ovd.event_code", "E") +
                     Param("ovd.event_code", "E") + kDefaultIngest + "</eventParamData></event>");
  EXPECT_EQ(event.ingestAttributes.size(), 4u);
}

TEST(RQXEventTest, HeaderTextsInOrderWhenSet) {
  RQXEvent event;
  event.eventCode = "C";
  event.eventSubCode = "S";
  event.userGuid = "G";
  event.eventReqActionCode = "R";
  event.userTID = "T";
  event.blob = "B&<";
  ASSERT_TRUE(event.addIngestAttribute("i.1", "x"));

  std::string xml;
  ASSERT_TRUE(event.toXMLString(xml));
  EXPECT_EQ(xml, kDecl +
                     "<event><eventCode>C</eventCode><eventSubCode>S</eventSubCode><userGuid>G</userGuid>"
                     "<eventReqActionCode>R</eventReqActionCode><userTID>T</userTID><blob>B&amp;&lt;</blob>"
                     "<eventParamData></eventParamData></event>");

  ASSERT_TRUE(event.toIngestXMLString(xml));
  EXPECT_EQ(xml, kDecl + "<event><eventParamData>" + Param("ovd.event_code", "C") +
                     Param("ovd.event_subcode", "S") + Param("ovd.userGuid", "G") +
                     Param("ovd.eventReqActionCode", "R") + Param("ovd.userTID", "T") +
                     Param("ovd.blob", "B&amp;&lt;") + Param("i.1", "x") + kDefaultIngest +
                     "</eventParamData></event>");
}

TEST(RQXEventTest, EmptyCodeIsStillWritten) {
  RQXEvent event;
  std::string xml;
  ASSERT_TRUE(event.toXMLString(xml));
  EXPECT_EQ(xml, kDecl + "<event><eventCode></eventCode><eventParamData></eventParamData></event>");
  ASSERT_TRUE(event.toIngestXMLString(xml));
  EXPECT_EQ(xml, kDecl + "<event><eventParamData>" + Param("ovd.event_code", "") + kDefaultIngest +
                     "</eventParamData></event>");
}

TEST(RQXEventTest, DefaultsOnlyBelowFourIngestAttributes) {
  static const struct {
    int callerAttributes;
    size_t expectedSize;
  } cases[] = {{0, 4}, {3, 7}, {4, 4}, {5, 5}};
  for (const auto& c : cases) {
    RQXEvent event;
    std::string expected;
    for (int i = 0; i < c.callerAttributes; ++i) {
      const std::string name = "n" + std::to_string(i);
      ASSERT_TRUE(event.addIngestAttribute(name.c_str(), "v"));
      expected += Param(name, "v");
    }
    if (c.callerAttributes < 4) expected += kDefaultIngest;
    std::string xml;
    ASSERT_TRUE(event.toIngestXMLString(xml));
    EXPECT_EQ(event.ingestAttributes.size(), c.expectedSize) << c.callerAttributes;
    EXPECT_EQ(xml, kDecl + "<event><eventParamData>" + Param("ovd.event_code", "") + expected +
                       "</eventParamData></event>")
        << c.callerAttributes;
  }
}

TEST(RQXEventTest, NullTextsAreRefused) {
  RQXEvent event;
  EXPECT_FALSE(event.addEventAttribute(nullptr, "v"));
  EXPECT_FALSE(event.addEventAttribute("n", nullptr));
  EXPECT_FALSE(event.addIngestAttribute(nullptr, "v"));
  EXPECT_FALSE(event.addIngestAttribute("n", nullptr));
  EXPECT_TRUE(event.eventAttributes.empty());
  EXPECT_TRUE(event.ingestAttributes.empty());
  EXPECT_TRUE(event.addEventAttribute("n", ""));
  EXPECT_TRUE(event.addEventAttribute("n", "again"));
  EXPECT_EQ(event.eventAttributes, (AttributeList{{"n", ""}, {"n", "again"}}));
}

TEST(IngestEventTest, AttributesAndProjectName) {
  IngestEvent event;
  std::string xml;
  ASSERT_TRUE(event.toXMLString(xml));
  EXPECT_EQ(xml, kDecl + "<event><eventParamData></eventParamData></event>");

  ASSERT_TRUE(event.addEventAttribute("event.workflow", "TessalyBL"));
  ASSERT_TRUE(event.addEventAttribute("event.value", ""));
  ASSERT_TRUE(event.addEventAttribute("q\"", "<&>"));
  event.projectName = "P";
  ASSERT_TRUE(event.toXMLString(xml));
  EXPECT_EQ(xml, kDecl + "<event><projectName>P</projectName><eventParamData>" +
                     Param("event.workflow", "TessalyBL") + Param("event.value", "") +
                     Param("q&quot;", "&lt;&amp;&gt;") + "</eventParamData></event>");
}

TEST(IngestEventTest, ReplaceChangesFirstOrAppends) {
  IngestEvent event;
  ASSERT_TRUE(event.addEventAttribute("k", "1"));
  ASSERT_TRUE(event.addEventAttribute("k", "2"));
  EXPECT_TRUE(event.replaceEventAttribute("k", "3"));
  EXPECT_TRUE(event.replaceEventAttribute("K", "4"));
  EXPECT_FALSE(event.replaceEventAttribute(nullptr, "5"));
  EXPECT_FALSE(event.replaceEventAttribute("k", nullptr));
  EXPECT_FALSE(event.addEventAttribute(nullptr, "6"));
  EXPECT_EQ(event.attributes, (AttributeList{{"k", "3"}, {"k", "2"}, {"K", "4"}}));
}

TEST(ClientAppDescriptorTest, AllFieldsAlwaysWritten) {
  ClientAppDescriptor descriptor;
  std::string xml;
  ASSERT_TRUE(descriptor.toXMLString(xml));
  EXPECT_EQ(xml,
            kDecl +
                "<ClientAppDescriptor><clientAppName></clientAppName><clientAppVersion></clientAppVersion>"
                "<rqxPrefix></rqxPrefix></ClientAppDescriptor>");
  descriptor.clientAppName = "Tessaly";
  descriptor.clientAppVersion = "1.0";
  descriptor.rqxPrefix = "ovd";
  ASSERT_TRUE(descriptor.toXMLString(xml));
  EXPECT_EQ(xml, kDecl +
                     "<ClientAppDescriptor><clientAppName>Tessaly</clientAppName><clientAppVersion>1.0"
                     "</clientAppVersion><rqxPrefix>ovd</rqxPrefix></ClientAppDescriptor>");
}

}  // namespace
}  // namespace Analytics
