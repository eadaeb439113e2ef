#include <gtest/gtest.h>

#include <string>

#include "panel/core/ProcessorTestSupport.h"

namespace {

using ProcessorUITest = ProcessorTest;

TEST_F(ProcessorUITest, MessagesForTheUIBeforeItStartsLaunchItUnlessTheInstallerRuns) {
  for (const char* installerAnswer : {"0", "1"}) {
    FakeHost::Get().Reset();
    FakeHost::Get().SetScript([installerAnswer](const MessageObject& message) {
      FakeHost::Reply reply;
      if (message.message == "isEndPointAvailable") reply.text = installerAnswer;
      return reply;
    });
    EXPECT_FALSE(processor->sendMessageToUI("UpdateCloudList", "<clouds/>", true));
    EXPECT_TRUE(sentNamed("UpdateCloudList").empty());
    const auto launches = sentNamed("LaunchUIIfNotRunning");
    if (std::string(installerAnswer) == "1") {
      EXPECT_TRUE(launches.empty());
      continue;
    }
    ASSERT_EQ(1u, launches.size());
    EXPECT_EQ("Q7Container_BL", launches[0].targetID);
    EXPECT_EQ(processor->getAppletVersion(), launches[0].targetVersion);
    EXPECT_EQ("Tessaly_BL", XmlQuery(launches[0].xmlData, "/arguments/appletID"));
  }
}

}  // namespace
