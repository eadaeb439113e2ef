/*
 * Drives the processor from both sides: requests delivered to it as messages, and calls made on it
 * or on its cloud model. The checks look at what arrives at the fake host, since the direct
 * replies say little. Recorded messages pile up until Reset, so a test that expects silence resets
 * first.
 */
#include <gtest/gtest.h>

#include <string>

#include "panel/core/ProcessorTestSupport.h"
#include "utils/xml/XMLParser2.h"

namespace {

// The placeholder survives when the text does not parse, so a comparison then fails with a visible
// value and not with an empty one.
std::string Query(const std::string& xml, const std::string& query) {
  YarrowUtils::XMLParser2 document;
  std::string value = "<none>";
  if (document.initWithXMLString(xml)) document.stringValueForXQuery(query, value);
  return value;
}

using ProcessorCloudTest = ProcessorTest;

TEST_F(ProcessorCloudTest, AnswersActiveCloudRequestsThroughTheCommandCenter) {
  // This reply is the acknowledgement; the answer itself is the separate message looked up next.
  EXPECT_EQ("Success",
            deliverMessage("vovc.app.GetActiveCloudRequest", "<request><requestid>Q1</requestid></request>"));
  const auto answers = sentNamed("any.app.GetActiveCloudResponse");
  ASSERT_EQ(1u, answers.size());
  EXPECT_EQ("CmdCtr", answers[0].targetType);
  EXPECT_EQ("Asking_Applet", answers[0].targetID);
  EXPECT_EQ("2.0", answers[0].targetVersion);
  EXPECT_EQ("Tessaly_BL", answers[0].sourceID);
  // Sign-in has not been done yet.
  EXPECT_EQ("Err_SignInPending", Query(answers[0].xmlData, "/response/error/@code"));
  // The asker's request id comes back in the answer, which lets it match the two.
  EXPECT_EQ("Q1", Query(answers[0].xmlData, "/response/requestid"));

  // Without a choice of clouds a change request changes nothing.
  FakeHost::Get().Reset();
  EXPECT_EQ("Success", deliverMessage("vovc.app.ChangeActiveCloudRequest", "<request/>"));
  EXPECT_TRUE(FakeHost::Get().Sent().empty());
}

TEST_F(ProcessorCloudTest, MessagesForTheUIBeforeItStartsLaunchItUnlessTheInstallerRuns) {
  // With "0" the installer counts as not running, isOVInstallerRunning gives "false" and one
  // launch goes out. With "1" no launch is sent.
  for (const char* installerAnswer : {"0", "1"}) {
    FakeHost::Get().Reset();
    FakeHost::Get().SetScript([installerAnswer](const MessageObject& message) {
      FakeHost::Reply reply;
      if (message.message == "isEndPointAvailable") reply.text = installerAnswer;
      return reply;
    });
    // The UI has not started in either round, so the call returns false and the message is dropped
    // in both, launch or no launch.
    EXPECT_FALSE(processor->sendMessageToUI("UpdateCloudList", "<clouds/>", true));
    EXPECT_TRUE(sentNamed("UpdateCloudList").empty());
    const auto launches = sentNamed("LaunchUIIfNotRunning");
    // The conversion to std::string makes this a comparison of text; two plain character pointers
    // would be compared by address.
    if (std::string(installerAnswer) == "1") {
      EXPECT_TRUE(launches.empty());
      // The checks below read the first launch message, which does not exist in this round.
      continue;
    }
    ASSERT_EQ(1u, launches.size());
    EXPECT_EQ("Q7Container_BL", launches[0].targetID);
    // The container is addressed with this applet's own version, not with a fixed one as in the
    // list broadcast further down.
    EXPECT_EQ(processor->getAppletVersion(), launches[0].targetVersion);
    EXPECT_EQ("Tessaly_BL", Query(launches[0].xmlData, "/arguments/appletID"));
  }
}

TEST_F(ProcessorCloudTest, TheCloudModelReachesTheHostThroughTheProcessor) {
  OvePrivate& model = processor->getOvePrivate();
  // Clears any earlier choice of cloud, so that the writes counted below come from setActiveCloud
  // on a known state.
  model.resetUserCloudData();

  model.setActiveCloud(kPublicCloudId, "Orvane");
  const auto writes = sentNamed("SetValue");
  ASSERT_EQ(2u, writes.size());
  EXPECT_EQ("Q7Prefs_CoreExt", writes[0].targetID);
  EXPECT_EQ("activeCloudId", Query(writes[0].xmlData, "/q7prefs/key"));
  EXPECT_EQ("activeCloudName", Query(writes[1].xmlData, "/q7prefs/key"));

  model.sendUpdateCloudSignal(kPublicCloudId, true);
  const auto broadcasts = sentNamed("any.vovc.app.UpdateActiveCloud");
  ASSERT_EQ(1u, broadcasts.size());
  EXPECT_EQ("CmdCtr", broadcasts[0].targetType);
  // The signal names no single applet: its target id is the word Broadcast, and the target type
  // sends it by way of the command center.
  EXPECT_EQ("Broadcast", broadcasts[0].targetID);

  // The panel is enabled by default: the public cloud is listed under the
  // public-cloud name, and the list reaches the other panels.
  EXPECT_EQ("Orvane", model.getCloudDataList().at(kPublicCloudId).name);
  model.sendCloudDataList();
  const auto copies = sentNamed("BroadCastMessageToAllPanels");
  ASSERT_EQ(1u, copies.size());
  EXPECT_EQ("Q7Container_BL", copies[0].targetID);
  EXPECT_EQ("1.0", copies[0].targetVersion);
  model.resetUserCloudData();
}

}  // namespace
