#include "panel/core/ProcessorCloudServices.h"

#include <gtest/gtest.h>

#include <string>

#include "applet/records/TrayNotificationData.h"
#include "applet/runtime/AppletLog.h"
#include "panel/core/ProcessorTestSupport.h"

namespace {

class ProcessorCloudServicesTest : public ProcessorTest {
 protected:
  void SetUp() override {
    ProcessorTest::SetUp();
    AppletLog::SetLogFunction(&FakeHost::Log);
  }
  void TearDown() override { AppletLog::SetLogFunction(nullptr); }
  // Answers the notification preference with `value`.
  static void NotificationPreference(const std::string& value) {
    FakeHost::Get().SetScript([value](const MessageObject& message) {
      FakeHost::Reply reply;
      if (message.message == "GetValue") reply.text = value;
      return reply;
    });
  }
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

  for (const char* off : {"0", "", "1 "}) {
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

}  // namespace
