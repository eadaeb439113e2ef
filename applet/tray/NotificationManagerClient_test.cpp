/*
 * Checks the messages that the tray-notification client hands to its gateway, using FakeHost as
 * the receiving end. Each step sends one message, fetches it with OnlySent and compares address,
 * flags and payload, and a Reset between steps keeps the count at one.
 */
#include "applet/tray/NotificationManagerClient.h"

#include <gtest/gtest.h>

#include <string>

#include "applet/records/TrayNotificationData.h"
#include "applet/runtime/ExternalGatewayBase.h"
#include "testsupport/FakeHost.h"

namespace {

class NotificationManagerClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeHost::Get().Reset();
    init = FakeHost::Record();
    gateway.registerHost(&init);
  }
  // Expects exactly one message since the last Reset. With none it returns a default message, so
  // the test goes on to report failures and does not index an empty list.
  MessageObject OnlySent() {
    const auto sent = FakeHost::Get().Sent();
    EXPECT_EQ(sent.size(), 1u);
    return sent.empty() ? MessageObject() : sent[0];
  }
  static void ExpectAddressed(const MessageObject& sent) {
    EXPECT_EQ(sent.targetType, "Applet");
    EXPECT_EQ(sent.targetID, "TrayNotificationManager_CoreExt");
    EXPECT_EQ(sent.targetVersion, "1.0");
    // The target instance stays empty, while the client's own instance goes into the source
    // fields.
    EXPECT_EQ(sent.targetInstanceID, "");
    EXPECT_EQ(sent.sourceID, "Tessaly_BL");
    EXPECT_EQ(sent.sourceVersion, "1.0");
    EXPECT_EQ(sent.sourceInstanceID, "inst-7");
  }
  InitializationStructure init{};
  ExternalGatewayBase gateway;
  // Must follow gateway in the class, because members are built in declaration order and the
  // client keeps the gateway's address.
  NotificationManagerClient client{&gateway, {"Tessaly_BL", "1.0", "inst-7"}};
};

TEST_F(NotificationManagerClientTest, ShowFillsOnlyTheEmptyReceiverFieldsOfTheCallersRecord) {
  FakeHost::Get().SetScript([](const MessageObject&) { return FakeHost::Reply{"shown"}; });
  TrayNotificationData empty;
  empty.title = "T";
  EXPECT_EQ(client.showTrayNotification(empty, true, true), "shown");
  MessageObject sent = OnlySent();
  ExpectAddressed(sent);
  EXPECT_EQ(sent.message, "ShowTrayNotification");
  EXPECT_TRUE(sent.isAsync);
  EXPECT_TRUE(sent.mainThread);
  EXPECT_EQ(empty.receiver.id, "Tessaly_BL");
  EXPECT_EQ(empty.receiver.version, "1.0");
  EXPECT_EQ(empty.receiver.instanceId, "inst-7");
  // The record was changed in place, so writing it out again gives the same text as the payload,
  // receiver included.
  EXPECT_EQ(sent.xmlData, empty.toXmlString());

  // Clears the recorded messages. The gateway keeps the callbacks from SetUp, so the host is not
  // registered again.
  FakeHost::Get().Reset();
  TrayNotificationData toUI;
  // Only the id is set, so the version and instance are still filled from the client, as checked
  // below.
  toUI.receiver.id = "Tessaly_UI";
  client.showTrayNotification(toUI, false, false);
  sent = OnlySent();
  EXPECT_FALSE(sent.isAsync);
  EXPECT_FALSE(sent.mainThread);
  EXPECT_EQ(toUI.receiver.id, "Tessaly_UI");
  EXPECT_EQ(toUI.receiver.version, "1.0");
  EXPECT_EQ(toUI.receiver.instanceId, "inst-7");
  // Parsing the payload back shows that the id set by the caller was also sent, not just kept in
  // the record.
  EXPECT_EQ(TrayNotificationData(sent.xmlData).receiver.id, "Tessaly_UI");
}

TEST_F(NotificationManagerClientTest, RemoveSendsThePlainIdAndRawSendsNeverUseTheMainThread) {
  // The angle brackets would change if the id were escaped or wrapped in XML.
  client.removeTrayNotification("note-<1>", false, true);
  MessageObject sent = OnlySent();
  ExpectAddressed(sent);
  EXPECT_EQ(sent.message, "RemoveTrayNotification");
  EXPECT_EQ(sent.xmlData, "note-<1>");
  EXPECT_FALSE(sent.isAsync);
  EXPECT_TRUE(sent.mainThread);

  FakeHost::Get().Reset();
  FakeHost::Get().SetScript([](const MessageObject&) {
    FakeHost::Reply reply;
    reply.isNull = true;
    return reply;
  });
  EXPECT_EQ(client.sendMessageToTrayNotificationManager("Any", "<x/>", true), "");
  sent = OnlySent();
  ExpectAddressed(sent);
  EXPECT_EQ(sent.message, "Any");
  EXPECT_EQ(sent.xmlData, "<x/>");
  EXPECT_TRUE(sent.isAsync);
  EXPECT_FALSE(sent.mainThread);

  // With a null gateway nothing can be sent, and the result is still the empty text.
  const NotificationManagerClient noHost(nullptr, {"a", "b", "c"});
  TrayNotificationData data;
  EXPECT_EQ(noHost.showTrayNotification(data, true, false), "");
}

}  // namespace
