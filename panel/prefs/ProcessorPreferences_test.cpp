/*
 * Checks the exact requests that the processor's preference calls send to the host, and what they
 * make of its replies. A scripted fake host stands in for the preferences applet and records every
 * message. The cases cover the making of the shared client, reads, writes, the tray-notification
 * switch and use from several threads. Since the first call also makes the client, which asks the
 * host for its configuration path, most cases look only at the last message sent.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "applet/prefs/PrefsManagerWrapper.h"
#include "panel/core/ProcessorTestSupport.h"
#include "panel/core/TessalyBLMessageProcessor.h"
#include "testsupport/FakeHost.h"
#include "testsupport/TempDir.h"

namespace {

class ProcessorPreferencesTest : public ProcessorTest {
 protected:
  // Gives the same reply to every message, including the configuration query of a client being
  // made.
  void Answer(const std::string& reply) {
    FakeHost::Get().SetScript([reply](const MessageObject&) { return FakeHost::Reply{reply}; });
  }
  // Needs at least one recorded message, as back() on an empty list is undefined.
  MessageObject LastSent() { return FakeHost::Get().Sent().back(); }
};

// The first call of this case's processor makes its client.
TEST_F(ProcessorPreferencesTest, TheFirstCallMakesTheClientAndLoadsTheLocalConfiguration) {
  tessaly::testing::TempDir folder;
  const std::string config = folder.file("Q7Config.xml");
  // The value is stored escaped, so reading back "a&b" at the end shows that the file was really
  // parsed.
  std::ofstream(config) << "<Q7Config><config><namespace name=\"files\"><p name=\"url\">a&amp;b</p>"
                           "</namespace></config></Q7Config>";
  // Only the path query gets a useful reply, and it points the client at the file written above.
  FakeHost::Get().SetScript([config](const MessageObject& message) {
    return FakeHost::Reply{
        message.message == "GetLocalConfigXmlPath" ? "<r><output>" + config + "</output></r>" : ""};
  });
  PrefsManagerWrapper* client = processor->getPrefManager();
  ASSERT_NE(client, nullptr);
  // Making the client costs exactly one message, the path query; the file itself is read without
  // the host.
  ASSERT_EQ(FakeHost::Get().Sent().size(), 1u);
  const MessageObject sent = LastSent();
  EXPECT_EQ(sent.message, "GetLocalConfigXmlPath");
  EXPECT_EQ(sent.targetID, "Q7Prefs_CoreExt");
  EXPECT_EQ(sent.sourceID, "Tessaly_BL");
  EXPECT_EQ(sent.xmlData, "<?xml version=\"1.0\"?><q7prefs><appID>vovc.panel.files</appID></q7prefs>");
  EXPECT_EQ(client->getNamespaceProperty("files", "url", ""), "a&b");
}

// Compares whole documents because optional elements matter: "global" appears only when it is
// true, while an empty default is still written.
TEST_F(ProcessorPreferencesTest, GetValueRequestsCarryTheDefaultAndReturnTheReplyUnchanged) {
  // The spaces around the value would show up any trimming of the reply.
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

  // An empty reply must stay empty and must not be replaced by the "ON" given as default.
  Answer("");
  EXPECT_EQ(processor->getPreference("com.vantrel.vov.files", "fileSync", "ON", true), "");
  EXPECT_EQ(LastSent().xmlData,
            "<?xml version=\"1.0\"?><q7prefs><appID>com.vantrel.vov.files</appID><key>fileSync</key>"
            "<default>ON</default><encrypted>false</encrypted><global>true</global></q7prefs>");
}

TEST_F(ProcessorPreferencesTest, SetValueRequestsCarryPersistAndGlobal) {
  Answer("Failure");  // the reply is not used
  // The "<" in the value has to arrive as "&lt;", or the request would not be well-formed XML.
  EXPECT_TRUE(processor->setPreference("com.vantrel.vov.files", "hasMigrated", "a<b", false, true));
  EXPECT_EQ(LastSent().message, "SetValue");
  EXPECT_EQ(LastSent().xmlData,
            "<?xml version=\"1.0\"?><q7prefs><appID>com.vantrel.vov.files</appID><key>hasMigrated</key>"
            "<value>a&lt;b</value><encrypted>false</encrypted><persist>true</persist></q7prefs>");
  // The flags are swapped here: a false "persist" is still written out, unlike a false "global".
  EXPECT_TRUE(processor->setPreference("d", "k", "v", true, false));
  EXPECT_NE(LastSent().xmlData.find("<persist>false</persist><global>true</global></q7prefs>"),
            std::string::npos);
}

// The comparison is strict, so a trailing space or the word "true" counts as off.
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

TEST_F(ProcessorPreferencesTest, OnePreferencesClientServesEveryThreadWithThePanelsIdentity) {
  // The client exists before the threads start, so they test the shared lookup and not a race to
  // create it.
  PrefsManagerWrapper* first = processor->getPrefManager();
  ASSERT_NE(first, nullptr);
  // Forgets the configuration query of the creation, so that any message found after the threads
  // have run would come from a second load.
  FakeHost::Get().Reset();
  std::vector<PrefsManagerWrapper*> seen(8, nullptr);
  std::vector<std::thread> threads;
  // Each thread writes only its own element and the vector does not change size meanwhile, so no
  // lock is needed around it.
  for (size_t t = 0; t < seen.size(); ++t) {
    threads.emplace_back([this, t, &seen] { seen[t] = processor->getPrefManager(); });
  }
  for (auto& thread : threads) thread.join();
  for (PrefsManagerWrapper* client : seen) EXPECT_EQ(client, first);
  EXPECT_TRUE(FakeHost::Get().Sent().empty());  // the configuration is loaded once, on creation

  Answer("Success");
  // A write through the client itself carries the panel's own application id, which the caller
  // does not pass.
  EXPECT_TRUE(first->setValue("k", "v", true, false));
  MessageObject sent = LastSent();
  EXPECT_EQ(sent.targetID, "Q7Prefs_CoreExt");
  EXPECT_EQ(sent.targetVersion, "1.0");
  EXPECT_EQ(sent.sourceID, "Tessaly_BL");
  EXPECT_FALSE(sent.isAsync);
  EXPECT_EQ(sent.xmlData,
            "<?xml version=\"1.0\"?><q7prefs><appID>vovc.panel.files</appID><key>k</key><value>v</value>"
            "<encrypted>false</encrypted><persist>true</persist></q7prefs>");
}

}  // namespace
