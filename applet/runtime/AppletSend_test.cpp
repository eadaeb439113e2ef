/*
 * Checks what the applet's send operations hand to the host, by initialising a TestApplet with a
 * known identity and inspecting the messages FakeHost recorded. The host's script supplies the
 * replies, which the send functions return to the caller. Sending to the parent depends on state
 * cached in the applet, so that test follows one applet through several sends. A last test runs
 * without initialize, to cover an applet that has no host.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "applet/runtime/AppletMessageManager.h"
#include "applet/runtime/RuntimeTestSupport.h"
#include "testsupport/FakeHost.h"

namespace {

// Each test gets a new applet, so the cached parent starts out empty and queries made in one test
// cannot affect the count in another.
class AppletSendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeHost::Get().Reset();
    init = FakeHost::Record(false);
    applet.initialize(
        "<CommandLineArguments><appletID>Tessaly_BL</appletID><appletVersion>1.0</appletVersion>"
        "<appletInstanceID>inst-7</appletInstanceID></CommandLineArguments>",
        &init);
  }
  InitializationStructure init{};
  TestApplet applet;
};

TEST_F(AppletSendTest, SendMessageFillsOnlyEmptySourceFields) {
  FakeHost::Get().SetScript([](const MessageObject&) { return FakeHost::Reply{"ok"}; });
  MessageObject message;
  // Only this source field is set in advance, so the test shows that a filled field is kept while
  // the two empty ones next to it are completed.
  message.sourceID = "Other";
  EXPECT_EQ(applet.sendMessage(message), "ok");
  const MessageObject sent = FakeHost::Get().Sent().at(0);
  EXPECT_EQ(sent.sourceID, "Other");
  EXPECT_EQ(sent.sourceVersion, "1.0");
  EXPECT_EQ(sent.sourceInstanceID, "inst-7");
}

TEST_F(AppletSendTest, EachSendOperationAddressesItsTarget) {
  struct Case {
    const char* name;
    // The operations differ in their parameters, so each row wraps its call in a function of one
    // common type.
    std::function<void(AppletMessageManager&)> send;
    const char* targetType;
    const char* targetID;
    const char* targetVersion;
    bool isAsync, mainThread;
  } cases[] = {
      {"sync core", [](AppletMessageManager& a) { a.sendSyncMessageToCore("M", "<x/>"); }, "Core", "", "",
       false, false},
      {"async core", [](AppletMessageManager& a) { a.sendAsyncMessageToCore("M", "<x/>"); }, "Core", "", "",
       true, false},
      {"sync container", [](AppletMessageManager& a) { a.sendSyncMessageToContainer("M", "<x/>"); },
       "Container", "", "", false, false},
      {"async container", [](AppletMessageManager& a) { a.sendAsyncMessageToContainer("M", "<x/>"); },
       "Container", "", "", true, false},
      {"sync process", [](AppletMessageManager& a) { a.sendSyncMessageToProcessExe("M", "<x/>"); },
       "ProcessExe", "", "", false, false},
      {"async process main thread",
       [](AppletMessageManager& a) { a.sendAsyncMessageToProcessExe("M", "<x/>", true); }, "ProcessExe", "",
       "", true, true},
      {"sync applet",
       [](AppletMessageManager& a) { a.sendSyncMessageToApplet("Tessaly_UI", "1.0", "M", "<x/>"); }, "Applet",
       "Tessaly_UI", "1.0", false, false},
      {"async applet",
       [](AppletMessageManager& a) { a.sendAsyncMessageToApplet("Tessaly_UI", "1.0", "M", "<x/>"); },
       "Applet", "Tessaly_UI", "1.0", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the messages of the previous row, so the size check proves that each operation sends
    // exactly one message. The applet keeps the callback it received in SetUp and needs no new
    // initialize.
    FakeHost::Get().Reset();
    c.send(applet);
    const auto sent = FakeHost::Get().Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].targetType, c.targetType);
    EXPECT_EQ(sent[0].targetID, c.targetID);
    EXPECT_EQ(sent[0].targetVersion, c.targetVersion);
    EXPECT_EQ(sent[0].targetInstanceID, "");
    EXPECT_EQ(sent[0].isAsync, c.isAsync);
    EXPECT_EQ(sent[0].mainThread, c.mainThread);
    EXPECT_TRUE(sent[0].enableLog);
    EXPECT_EQ(sent[0].message, "M");
    EXPECT_EQ(sent[0].xmlData, "<x/>");
    EXPECT_EQ(sent[0].sourceID, "Tessaly_BL");
  }
}

TEST_F(AppletSendTest, ParentRelationIsAskedUntilTheHostNamesAParent) {
  // This first answer has a version but no name, which must not count as a known parent.
  std::string relation = "<relation><relative_version>3.0</relative_version></relation>";
  // The script refers to the local string, so the assignment further down changes what the host
  // answers from then on.
  FakeHost::Get().SetScript([&relation](const MessageObject& message) {
    return FakeHost::Reply{message.message == "GetAppletRelation" ? relation : "sent"};
  });
  // Counts relation queries among everything sent so far, which is how the test sees whether the
  // cache was used.
  auto relationQueries = [] {
    int count = 0;
    for (const auto& m : FakeHost::Get().Sent()) count += m.message == "GetAppletRelation" ? 1 : 0;
    return count;
  };

  EXPECT_EQ(applet.sendMessageToParent("Hello", "<h/>", true), "sent");
  MessageObject first = FakeHost::Get().Sent().back();
  EXPECT_EQ(first.targetID, "");  // no parent named: sent with an empty target
  EXPECT_EQ(first.targetType, "Applet");
  EXPECT_TRUE(first.isAsync);
  EXPECT_EQ(relationQueries(), 1);

  // Now a parent is named, twice over. The first relative_name wins, so "second" must not appear
  // as the target.
  relation =
      "<relation><relative_name>Q7Container_BL</relative_name><relative_name>second</relative_name>"
      "<relative_version>2.0</relative_version></relation>";
  MessageObject message;
  message.targetType = "Container";
  message.message = "Hi";
  applet.sendMessageToParent(message);
  applet.sendMessageToParent(message);
  // One query came from the "Hello" message and one from the first "Hi"; the second "Hi" finds the
  // parent in the cache.
  EXPECT_EQ(relationQueries(), 2);  // asked again while empty, then kept
  const MessageObject last = FakeHost::Get().Sent().back();
  EXPECT_EQ(last.targetID, "Q7Container_BL");
  EXPECT_EQ(last.targetVersion, "2.0");
  EXPECT_EQ(last.targetType, "Container");  // the object form keeps the type
  EXPECT_EQ(last.sourceID, "Tessaly_BL");
  // The very first message is the query and not "Hello", because the parent is looked up before
  // the message is sent.
  const MessageObject query = FakeHost::Get().Sent().at(0);
  EXPECT_EQ(query.targetType, "Core");
  EXPECT_FALSE(query.isAsync);
}

// Uses no fixture, so initialize never runs and the applet has no send callback. The parent form
// passes through the relation query as well: its empty reply gives no parent, and the send that
// follows also ends in an empty string.
TEST(AppletSendNoHostTest, SendsWithoutHostGiveEmptyReplies) {
  TestApplet applet;
  EXPECT_EQ(applet.sendSyncMessageToCore("IsOnline", ""), "");
  EXPECT_EQ(applet.sendMessageToParent("X", "", false), "");
}

}  // namespace
