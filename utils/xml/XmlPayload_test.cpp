#include "utils/xml/XmlPayload.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(XmlPayloadTest, BuildsChildrenAndAttributesInOrder) {
  YarrowUtils::XmlPayload payload("<q7prefs/>");
  void* clouds = nullptr;
  payload.child("appID", "a&b").child("default", "").child("clouds", "x", clouds);
  payload.attribute("count", "2", clouds).attribute("v", "1");
  ASSERT_TRUE(payload.ok());
  EXPECT_EQ(payload.text(),
            "<?xml version=\"1.0\"?><q7prefs v=\"1\"><appID>a&amp;b</appID><default></default>"
            "<clouds count=\"2\">x</clouds></q7prefs>");
}

// A root that does not parse fails the payload: every later step does
// nothing and the text is empty, so no half-built request goes out.
TEST(XmlPayloadTest, ABadRootGivesTheEmptyText) {
  for (const char* root : {"", "<open>", "text only"}) {
    SCOPED_TRACE(root);
    YarrowUtils::XmlPayload payload(root);
    void* node = reinterpret_cast<void*>(1);
    payload.child("a", "1", node).attribute("b", "2");
    EXPECT_FALSE(payload.ok());
    EXPECT_EQ(node, nullptr);
    EXPECT_EQ(payload.text(), "");
  }
}

// Every byte, whitespace-only and empty texts: the text written directly
// equals the document's own escaping (a root literal with content always
// builds the document), and so does a payload that moves to the document
// halfway through.
TEST(XmlPayloadTest, TextWrittenDirectlyEqualsTheDocumentsText) {
  std::vector<std::string> values = {
      "", " ", "\t\r\n", "a\r\nb", "<&>\"'", "caf\xc3\xa9", std::string("a\0b", 3)};
  for (int c = 1; c < 256; ++c) values.push_back("x" + std::string(1, static_cast<char>(c)) + "y");
  for (const std::string& value : values) {
    SCOPED_TRACE(testing::PrintToString(value));
    YarrowUtils::XmlPayload direct("<data/>");
    YarrowUtils::XmlPayload built("<data></data>");
    YarrowUtils::XmlPayload moved("<data/>");
    YarrowUtils::XmlPayload builtMoved("<data></data>");
    for (YarrowUtils::XmlPayload* payload : {&direct, &built, &moved, &builtMoved}) {
      payload->attribute("v", value).child("a", value).attribute("w", value).child("b", "");
    }
    direct.child("c", value);
    built.child("c", value);
    for (YarrowUtils::XmlPayload* payload : {&moved, &builtMoved}) {
      void* node = nullptr;
      payload->child("c", value, node).attribute("n", value, node).child("d", value);
    }
    ASSERT_TRUE(direct.ok() && built.ok() && moved.ok() && builtMoved.ok());
    EXPECT_EQ(built.text(), direct.text());
    EXPECT_EQ(builtMoved.text(), moved.text());
  }
}

// Bare roots without attributes or children, and the document asked for.
TEST(XmlPayloadTest, BareRootsAndTheDocumentOnRequest) {
  YarrowUtils::XmlPayload empty("<valid/>");
  EXPECT_EQ("<?xml version=\"1.0\"?><valid/>", empty.text());
  YarrowUtils::XmlPayload asked("<data/>");
  asked.child("a", "1&2").attribute("k", "\"");
  asked.document().addChildToNode("b", "2", asked.root());
  EXPECT_EQ("<?xml version=\"1.0\"?><data k=\"&quot;\"><a>1&amp;2</a><b>2</b></data>", asked.text());
}

}  // namespace
