#include <gtest/gtest.h>

#include <string>

#include "panel/core/ProcessorTestSupport.h"
#include "panel/core/TessalyBLMessageProcessor.h"
#include "testsupport/FakeHost.h"

namespace {

class ProcessorPreferencesTest : public ProcessorTest {
 protected:
  void Answer(const std::string& reply) {
    FakeHost::Get().SetScript([reply](const MessageObject&) { return FakeHost::Reply{reply}; });
  }
  MessageObject LastSent() { return FakeHost::Get().Sent().back(); }
};

TEST_F(ProcessorPreferencesTest, GetValueRequestsCarryTheDefaultAndReturnTheReplyUnchanged) {
  Answer(" stored ");
  EXPECT_EQ(processor->getPreference("com.vantrel.vov.files", "activeCloudId", "", false), " stored ");
  MessageObject sent = LastSent();
  EXPECT_EQ(sent.targetType, "Applet");
  EXPECT_EQ(sent.targetID, "Q7Prefs_CoreExt");
  EXPECT_EQ(sent.targetVersion, "1.0");
  EXPECT_EQ(sent.message, "GetValue");
  EXPECT_FALSE(sent.isAsync);
  EXPECT_EQ(sent.sourceID, "Tessaly_BL");
  EXPECT_EQ(sent.xmlData,
            "<?xml version=\"1.0\"?><q7prefs><appID>com.vantrel.vov.files</appID><key>activeCloudId</key>"
            "<default></default><encrypted>false</encrypted></q7prefs>");

  Answer("");
  EXPECT_EQ(processor->getPreference("com.vantrel.vov.files", "fileSync", "ON", true), "");
  EXPECT_EQ(LastSent().xmlData,
            "<?xml version=\"1.0\"?><q7prefs><appID>com.vantrel.vov.files</appID><key>fileSync</key>"
            "<default>ON</default><encrypted>false</encrypted><global>true</global></q7prefs>");
}

TEST_F(ProcessorPreferencesTest, SetValueRequestsCarryPersistAndGlobal) {
  Answer("Failure");  // the reply is not used
  EXPECT_TRUE(processor->setPreference("com.vantrel.vov.files", "hasMigrated", "a<b", false, true));
  EXPECT_EQ(LastSent().message, "SetValue");
  EXPECT_EQ(LastSent().xmlData,
            "<?xml version=\"1.0\"?><q7prefs><appID>com.vantrel.vov.files</appID><key>hasMigrated</key>"
            "<value>a&lt;b</value><encrypted>false</encrypted><persist>true</persist></q7prefs>");
  EXPECT_TRUE(processor->setPreference("d", "k", "v", true, false));
  EXPECT_NE(LastSent().xmlData.find("<persist>false</persist><global>true</global></q7prefs>"),
            std::string::npos);
}

TEST_F(ProcessorPreferencesTest, TrayNotificationsAreOnOnlyForTheExactReplyOne) {
  for (const auto& [reply, on] :
       {std::pair<std::string, bool>{"1", true}, {"0", false}, {"", false}, {"1 ", false}, {"true", false}}) {
    Answer(reply);
    EXPECT_EQ(processor->isOSNotificationPrefsOn(), on) << reply;
  }
  EXPECT_EQ(LastSent().xmlData,
            "<?xml version=\"1.0\"?><q7prefs><appID>com.vantrel.vov.notifications</appID>"
            "<key>files.general.showTrayNotifications</key><default>1</default><encrypted>false</encrypted>"
            "</q7prefs>");
}

}  // namespace
