#include "utils/xml/XmlPayload.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
