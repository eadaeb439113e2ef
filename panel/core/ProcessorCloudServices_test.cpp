/*
 * Runs the services object against a real processor and a FakeHost that records what is sent and
 * answers from a script. The first test calls the services directly to check the preference gate
 * on tray notifications. The second starts at the cloud model and follows its calls through the
 * processor to the host.
 */
#include "panel/core/ProcessorCloudServices.h"

#include <gtest/gtest.h>

#include <string>

#include "applet/records/TrayNotificationData.h"
#include "applet/runtime/AppletLog.h"
#include "panel/core/ProcessorTestSupport.h"
#include "store/cloud/CloudProperties.h"
#include "store/cloud/OvePrivate.h"

namespace {

class ProcessorCloudServicesTest : public ProcessorTest {
 protected:
  void SetUp() override {
    ProcessorTest::SetUp();
    // Log lines go to the fake host so that a test can look for them. The function is taken out
    // again in TearDown.
    AppletLog::SetLogFunction(&FakeHost::Log);
  }
  void TearDown() override { AppletLog::SetLogFunction(nullptr); }
  // Answers the notification preference with `value`.
  static void NotificationPreference(const std::string& value) {
    // The lambda captures the value by copy because the script runs after this function has
    // returned. Messages other than GetValue get a default reply.
    FakeHost::Get().SetScript([value](const MessageObject& message) {
      FakeHost::Reply reply;
      if (message.message == "GetValue") reply.text = value;
      return reply;
    });
  }
  // This initializer runs while the fixture is constructed, before SetUp, so the processor must
  // already exist by then.
  ProcessorCloudServices services{*processor};
};

TEST_F(ProcessorCloudServicesTest, TrayNotificationsGoToTheTrayAppletOnlyWhenThePreferenceIsOne) {
  NotificationPreference("1");
  TrayNotificationData data;
  data.title = "Switched";
  services.showTrayNotificationHelper(data, true, false);
  const auto shown = sentNamed("ShowTrayNotification");
  ASSERT_EQ(1u, shown.size());
  EXPECT_EQ("Applet", shown[0].targetType);
  EXPECT_EQ("TrayNotificationManager_CoreExt", shown[0].targetID);
  EXPECT_EQ("1.0", shown[0].targetVersion);
  EXPECT_TRUE(shown[0].isAsync);
  EXPECT_FALSE(shown[0].mainThread);
  EXPECT_EQ("Tessaly_BL", shown[0].sourceID);
  EXPECT_EQ("Tessaly_BL", data.receiver.id);
  EXPECT_EQ(data.toXmlString(), shown[0].xmlData);

  // The gate wants exactly "1". The entry with a trailing blank shows that the value is neither
  // trimmed nor read as a number.
  for (const char* off : {"0", "", "1 "}) {
    // Drops what was recorded so far. Without it the notification shown for "1" would fail the
    // empty check, and a log line from one round could satisfy the next.
    FakeHost::Get().Reset();
    NotificationPreference(off);
    TrayNotificationData other;
    services.showTrayNotificationHelper(other, true, false);
    EXPECT_TRUE(sentNamed("ShowTrayNotification").empty()) << off;
    bool logged = false;
    for (const FakeHost::LogLine& line : FakeHost::Get().Logs()) {
      logged |= line.level == 20 && line.formatted == "Not showing notification as off from preferences";
    }
    EXPECT_TRUE(logged) << off;
  }
}

TEST_F(ProcessorCloudServicesTest, TheCloudModelReachesTheHostThroughTheProcessor) {
  OvePrivate& model = processor->getOvePrivate();
  // The cloud data is reset here and again at the end, so the choice made in this test does not
  // carry over into another.
  model.resetUserCloudData();

  model.setActiveCloud(kPublicCloudId, "Orvane");
  const auto writes = sentNamed("SetValue");
  ASSERT_EQ(2u, writes.size());
  // The order matters to the checks: the id is written first and the name second, each as a
  // SetValue of its own.
  EXPECT_EQ("Q7Prefs_CoreExt", writes[0].targetID);
  EXPECT_EQ("activeCloudId", XmlQuery(writes[0].xmlData, "/q7prefs/key"));
  EXPECT_EQ("activeCloudName", XmlQuery(writes[1].xmlData, "/q7prefs/key"));

  model.sendUpdateCloudSignal(kPublicCloudId, true);
  const auto broadcasts = sentNamed("any.vovc.app.UpdateActiveCloud");
  ASSERT_EQ(1u, broadcasts.size());
  EXPECT_EQ("CmdCtr", broadcasts[0].targetType);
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
