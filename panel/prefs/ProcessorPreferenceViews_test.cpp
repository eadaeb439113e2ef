/*
 * Runs the panel's preference handlers against a fake host and checks the XML that reaches the UI
 * applet. Each case sets the preference state or the cloud model directly, calls a handler and
 * then reads the recorded message back by name. The host's record is shared by the steps of a
 * case, so a case that looks for a second message of the same name resets it in between. Whole
 * documents are compared where element order matters, and single elements are queried elsewhere.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "panel/prefs/PreferencesTestSupport_test.h"

namespace {

using Access = PreferencesTestAccess;

// Adds the post-sign-in state that these cases start from, and a reader for the recorded UI
// messages that also checks how they were addressed.
class PreferenceViewsTest : public PreferencesTest {
 protected:
  void SetUp() override {
    PreferencesTest::SetUp();
    Access::setPostSignInStarted(*processor, true);
  }
  // The one message of that name sent to the UI applet, synchronously.
  MessageObject SentToUI(const std::string& name) {
    // Demanding exactly one message catches a view sent twice as well as one not sent.
    const auto sent = sentNamed(name);
    EXPECT_EQ(1u, sent.size()) << name;
    // EXPECT_EQ does not end the function, so without this return an empty list would be indexed
    // below. The caller then gets a blank message and fails on its content.
    if (sent.empty()) return MessageObject();
    EXPECT_EQ("Tessaly_UI", sent[0].targetID);
    EXPECT_EQ("1.0", sent[0].targetVersion);
    EXPECT_FALSE(sent[0].isAsync);
    return sent[0];
  }
};

// Covers both shapes of the view: without private clouds the pending element is absent from the
// document, with them it is present.
TEST_F(PreferenceViewsTest, ShowingPreferencesSendsTheActiveCloudsView) {
  PreferencesData& data = processor->getPreferencesData();
  data.setFolderLocation(kPublicCloudId, "/home/u/Orvane Files");
  data.setDownloadSpeed("512");
  data.setOsNotificationPrefOn(true);
  // The payload is not XML at all, which shows that the handler does not parse it.
  EXPECT_EQ("Success", Run(Access::ShowingPreferences(), "not read"));
  EXPECT_EQ(
      "<?xml version=\"1.0\"?><data><syncLocation>/home/u</syncLocation><downloadSpeed>512</downloadSpeed>"
      "<uploadSpeed>max</uploadSpeed><notificationPref1Value>checked</notificationPref1Value></data>",
      SentToUI("ShowingPreferences").xmlData);

  // With private clouds the view says whether a cloud switch is pending.
  ListPrivateClouds();
  Access::setJobCreationPending(*processor, true);
  data.setOsNotificationPrefOn(false);
  // Forgets the first view; otherwise SentToUI would find two messages of this name.
  FakeHost::Get().Reset();
  Script();
  EXPECT_EQ("Success", Run(Access::ShowingPreferences(), ""));
  const std::string view = SentToUI("ShowingPreferences").xmlData;
  EXPECT_EQ("unchecked", XmlQuery(view, "/data/notificationPref1Value"));
  EXPECT_EQ("true", XmlQuery(view, "/data/isWaitingForUpdateActiveCloudCompleted"));
}

// Two separate causes lead to the same empty element, which stays in the document in both cases.
TEST_F(PreferenceViewsTest, AFrozenPanelOrAnUnknownFolderShowsNoLocation) {
  // A folder is stored first, so the empty location below can only come from the frozen panel.
  processor->getPreferencesData().setFolderLocation(kPublicCloudId, "/home/u/Orvane Files");
  Access::setPanelFrozen(*processor, true);
  Run(Access::ShowingPreferences(), "");
  EXPECT_EQ("", XmlQuery(SentToUI("ShowingPreferences").xmlData, "/data/syncLocation"));

  // The panel is thawed before the folder is cleared, so that the second half tests the missing
  // folder alone.
  Access::setPanelFrozen(*processor, false);
  processor->getPreferencesData().setFolderLocation(kPublicCloudId, "");
  FakeHost::Get().Reset();
  Script();
  Run(Access::ShowingPreferences(), "");
  EXPECT_EQ("", XmlQuery(SentToUI("ShowingPreferences").xmlData, "/data/syncLocation"));
}

// Delivers the message by name instead of calling the handler, so the dispatch to
// ShowingPreferences is covered too.
TEST_F(PreferenceViewsTest, AnErrorScreenOfTheActiveCloudKeepsTheViewAsItIs) {
  // The kinds the cloud model records for a cloud, as the job answers record
  // them; only the active cloud's error screen holds the view back.
  static const struct {
    // The last row puts the error screen on a cloud that is not active, and the view must still go
    // out.
    const char* cloudId;
    OvePrivateErrors kind;
    bool viewSent;
  } cases[] = {{kPublicCloudId, OvePrivateErrorScreen, false},
               {kPublicCloudId, OvePrivateErrorBar, true},
               {kPublicCloudId, OvePrivateErrorNone, true},
               {"cloud-a", OvePrivateErrorScreen, true}};
  for (const auto& c : cases) {
    // Clears what the previous row recorded, since rows name different clouds and an old error
    // screen would otherwise carry over.
    processor->getOvePrivate().clearOvePrivateErrorTypes();
    processor->getOvePrivate().setOvePrivateErrorTypeForCloudId(c.cloudId, c.kind);
    FakeHost::Get().Reset();
    Script();
    // The answer is "Success" in every row; only the record of sent messages tells whether the
    // view was held back.
    EXPECT_EQ("Success", deliverMessage("ShowingPreferences", ""));
    EXPECT_EQ(c.viewSent ? 1u : 0u, sentNamed("ShowingPreferences").size()) << c.cloudId << " " << c.kind;
  }
}

// Preparation must fill in a kind for clouds that have none and leave a recorded one alone.
TEST_F(PreferenceViewsTest, TheSignInPreparationGivesEachListedCloudAnErrorKind) {
  ListPrivateClouds();
  OvePrivate& model = processor->getOvePrivate();
  model.clearOvePrivateErrorTypes();
  // This kind is set before the preparation and has to survive it, while the other two clouds
  // start with no entry.
  model.setOvePrivateErrorTypeForCloudId("cloud-a", OvePrivateErrorScreen);
  processor->initializeAllStructures();
  for (const auto& [cloudId, expected] :
       std::map<std::string, OvePrivateErrors>{{"cloud-a", OvePrivateErrorScreen},
                                               {"cloud-b", OvePrivateErrorNone},
                                               {kPublicCloudId, OvePrivateErrorNone}}) {
    // Starts from a kind that no row expects, so a lookup that returned true without writing the
    // value would fail the comparison.
    OvePrivateErrors kind = OvePrivateErrorGeneric;
    EXPECT_TRUE(model.getOvePrivateErrorTypeForCloudId(cloudId, kind)) << cloudId;
    EXPECT_EQ(expected, kind) << cloudId;
  }
}

// Checks that the handler fetches texts and values before it builds the view, by letting the host
// supply both during the call.
TEST_F(PreferenceViewsTest, CreatePrefsViewRefreshesFromTheStoreAndListsTheTransferOptions) {
  ListPrivateClouds();
  // The folder lies directly in the temporary home, so the location shown further down is the home
  // path itself.
  AddCloud("cloud-a", "A", home.path() + "/Orvane Files (A)", "on");
  processor->setUserPreferenceActiveCloud("cloud-a", "A");
  FakeHost::Get().SetScript([](const MessageObject& message) {
    // Only the second option text is translated, which is enough to show that localized texts
    // reach the view.
    if (message.message == "LocalizeData" &&
        message.xmlData.find("PreferencesOption2") != std::string::npos) {
      return FakeHost::Reply{
          "<result><localizedData><data toLocalize=\"$$$/Tessaly/PreferencesOption2\">2 MB/s</data>"
          "</localizedData></result>"};
    }
    // Replies to each read with the default carried in the request, like a store that holds no
    // value yet.
    if (message.message == "GetValue") return FakeHost::Reply{XmlQuery(message.xmlData, "/q7prefs/default")};
    return FakeHost::Reply{""};
  });
  EXPECT_EQ("Success", Run(Access::CreatePrefsView(), ""));
  const std::string view = SentToUI("CreatePrefView").xmlData;
  YarrowUtils::XMLParser2 document;
  ASSERT_TRUE(document.initWithXMLString(view));
  std::vector<std::string> names;
  int count = 0;
  // Collects the tags in document order. The notification switch must be missing from the list, as
  // this view carries the transfer options in its place.
  for (void* node : document.getNodeListForXQuery("/data/*", &count)) {
    std::string name;
    document.getNodeTag(node, name);
    names.push_back(name);
  }
  EXPECT_EQ((std::vector<std::string>{"syncLocation", "transferSpeedOption1", "transferSpeedOption2",
                                      "transferSpeedOption3", "transferSpeedOption4", "downloadSpeed",
                                      "uploadSpeed", "isWaitingForUpdateActiveCloudCompleted"}),
            names);
  EXPECT_EQ(home.path(), XmlQuery(view, "/data/syncLocation"));
  EXPECT_EQ("2 MB/s", XmlQuery(view, "/data/transferSpeedOption2"));
  EXPECT_EQ("false", XmlQuery(view, "/data/isWaitingForUpdateActiveCloudCompleted"));
  EXPECT_EQ("max", XmlQuery(view, "/data/downloadSpeed"));
  // The tray-notification switch was refreshed: the default "1" came back.
  EXPECT_TRUE(processor->getPreferencesData().osNotificationPrefOn());
  // The sync preference given to AddCloud is still "on" after the refresh.
  EXPECT_EQ("on", processor->getPreferencesData().syncPreference("cloud-a"));
}

// The three clouds hold "on", "paused" and "off", and only the last may be reported with its
// switch off.
TEST_F(PreferenceViewsTest, EveryListedCloudIsReportedWithItsSwitch) {
  ListPrivateClouds();
  PreferencesData& data = processor->getPreferencesData();
  data.setSyncPreference("cloud-a", "paused");
  data.setSyncPreference("cloud-b", "off");
  data.setSyncPreference(kPublicCloudId, "on");
  // Just one cloud gets a folder; the other two must still carry an empty syncLocation element.
  data.setFolderLocation("cloud-a", "/p/Orvane Files (A)");
  FakeHost::Get().Reset();
  processor->SendCloudPreferencesToUI();
  const std::string view = SentToUI("PreferencesData").xmlData;
  EXPECT_EQ(
      "<?xml version=\"1.0\"?><data><clouds>"
      "<cloud><id>00000000-0000-0000-0000-000000000000</id><syncOnOffControlState>undisabled"
      "</syncOnOffControlState><userPreferenceIsFileSyncOn>true</userPreferenceIsFileSyncOn>"
      "<syncLocation></syncLocation></cloud>"
      "<cloud><id>cloud-a</id><syncOnOffControlState>undisabled</syncOnOffControlState>"
      "<userPreferenceIsFileSyncOn>true</userPreferenceIsFileSyncOn><syncLocation>/p</syncLocation></cloud>"
      "<cloud><id>cloud-b</id><syncOnOffControlState>undisabled</syncOnOffControlState>"
      "<userPreferenceIsFileSyncOn>false</userPreferenceIsFileSyncOn><syncLocation></syncLocation></cloud>"
      "</clouds><downloadSpeed>max</downloadSpeed><uploadSpeed>max</uploadSpeed>"
      "<notificationPref1Value>unchecked</notificationPref1Value></data>",
      view);

  // Masking the panel turns the control state to "disabled" without any change to the stored
  // preferences.
  Access::setPanelMasked(*processor, true);
  FakeHost::Get().Reset();
  processor->SendCloudPreferencesToUI();
  // XPath counts from one, so cloud[2] is cloud-a, the second entry of the document above.
  EXPECT_EQ("disabled",
            XmlQuery(SentToUI("PreferencesData").xmlData, "/data/clouds/cloud[2]/syncOnOffControlState"));
}

}  // namespace
