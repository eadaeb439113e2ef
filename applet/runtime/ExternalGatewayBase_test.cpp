/*
 * Checks the gateway against FakeHost, which records what was sent and counts the releases. The
 * fixture registers the fake's callbacks with a new gateway, and the tests then script a reply and
 * compare the returned copy with the release count.
 */
#include "applet/runtime/ExternalGatewayBase.h"

#include <gtest/gtest.h>

#include "testsupport/FakeHost.h"

namespace {

class ExternalGatewayBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeHost::Get().Reset();
    init = FakeHost::Record();
    ASSERT_TRUE(gateway.registerHost(&init));
  }
  InitializationStructure init{};
  ExternalGatewayBase gateway;
};

// Uses a gateway without the fixture, because the fixture would already have registered a host.
TEST(ExternalGatewayBaseNoHostTest, NullRecordChangesNothingAndSendsGiveEmptyReplies) {
  ExternalGatewayBase gateway;
  EXPECT_FALSE(gateway.registerHost(nullptr));
  EXPECT_EQ(gateway.sendCallback(), nullptr);
  MessageObject message;
  EXPECT_EQ(gateway.sendMessage(message), "");
}

TEST_F(ExternalGatewayBaseTest, RegisterHostCopiesTheFourWords) {
  int a = 0, b = 0;
  init.extraWord1 = &a;
  init.extraWord2 = &b;
  // Set as well, although the gateway offers no getter for it and copies only the four words
  // checked below.
  init.hostWord = &a;
  ASSERT_TRUE(gateway.registerHost(&init));
  EXPECT_EQ(gateway.sendCallback(), &FakeHost::Send);
  EXPECT_EQ(gateway.logCallback(), &FakeHost::Log);
  EXPECT_EQ(gateway.extraWord1(), &a);
  EXPECT_EQ(gateway.extraWord2(), &b);
}

TEST_F(ExternalGatewayBaseTest, ReplyIsCopiedThenReleasedExactlyOnce) {
  FakeHost::Get().SetScript([](const MessageObject&) { return FakeHost::Reply{"pong"}; });
  MessageObject message;
  message.message = "ping";
  EXPECT_EQ(gateway.sendMessage(message), "pong");
  // One release and nothing outstanding together rule out both a leaked reply and a double
  // release.
  EXPECT_EQ(FakeHost::Get().Releases(), 1);
  EXPECT_EQ(FakeHost::Get().Outstanding(), 0);
  ASSERT_EQ(FakeHost::Get().Sent().size(), 1u);
  EXPECT_EQ(FakeHost::Get().Sent()[0].message, "ping");
  // "Invalid" is the target type of a message nobody has addressed, so seeing it here shows that
  // the gateway left the field alone.
  EXPECT_EQ(FakeHost::Get().Sent()[0].targetType, "Invalid");  // the gateway adds nothing
  EXPECT_EQ(FakeHost::Get().Sent()[0].sourceID, "");
}

TEST_F(ExternalGatewayBaseTest, NullReplyIsEmptyAndItsReleaseFunctionIsNotCalled) {
  FakeHost::Get().SetScript([](const MessageObject&) {
    FakeHost::Reply reply;
    reply.isNull = true;  // the fake also leaves its release function in the slot
    return reply;
  });
  MessageObject message;
  EXPECT_EQ(gateway.sendMessage(message), "");
  // The count stays 0 although the slot was filled, because a null reply returns before the
  // release guard is made.
  EXPECT_EQ(FakeHost::Get().Releases(), 0);
}

TEST_F(ExternalGatewayBaseTest, ConstantReplyWithoutReleaseFunctionIsCopied) {
  FakeHost::Get().SetScript([](const MessageObject&) {
    FakeHost::Reply reply{"constant"};
    // The slot stays empty, as with a host that answers with a string constant.
    reply.withRelease = false;
    return reply;
  });
  MessageObject message;
  EXPECT_EQ(gateway.sendMessageToHost(message), "constant");
  EXPECT_EQ(FakeHost::Get().Releases(), 0);
}

TEST_F(ExternalGatewayBaseTest, CoreAndProcessContainerSendsOverwriteTheTargetType) {
  MessageObject message;
  message.targetType = "Applet";
  gateway.sendMessageToCore(message);
  // The message is passed by reference, so the new target type is visible in the caller's object.
  // The second send then overwrites "Core" in the same object.
  EXPECT_EQ(message.targetType, "Core");
  gateway.sendMessageToProcContainer(message);
  const auto sent = FakeHost::Get().Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].targetType, "Core");
  EXPECT_EQ(sent[1].targetType, "ProcessExe");
}

}  // namespace
