/*
 * Drives the preference handlers directly through member pointers and checks three things: the
 * reply text, the sync calls that the recording processor noted instead of carrying out, and the
 * messages that reached the fake host. Requests are hand-made XML, so bad input is tested beside
 * good. Handlers that act on one cloud need it listed first, which is why several tests begin by
 * delivering the private cloud list. Two small fixtures at the end of their chains cover a user
 * without an active cloud and a processor before sign-in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/prefs/PreferencesTestSupport_test.h"

namespace {

using Access = PreferencesTestAccess;
using SyncCall = RecordingProcessor::SyncCall;

// Joins the three elements that HandlePrefMessagesFromUI looks up. Nothing is escaped, so the
// arguments must not hold XML markup; an empty argument gives an empty element, which the handler
// treats like a missing one.
std::string PrefAction(const std::string& action, const std::string& value, const std::string& cloudId) {
  return "<data><userAction>" + action + "</userAction><value>" + value + "</value><cloudID>" + cloudId +
         "</cloudID></data>";
}

using PreferenceHandlersTest = PreferencesTest;

TEST_F(PreferenceHandlersTest, AnIncompleteUIActionFailsAndDoesNothing) {
  // The payloads stop at successive checks: the first two do not parse, the next two have no
  // action, and the last three lack a value or a cloud id.
  for (const std::string& payload :
       {std::string(""), std::string("<data><userAction>SyncOn"), std::string("<data/>"),
        std::string("<data><userAction></userAction><value>true</value><cloudID>x</cloudID></data>"),
        std::string("<data><userAction>SyncOn</userAction><cloudID>" + std::string(kPublicCloudId) +
                    "</cloudID></data>"),
        PrefAction("SyncOn", "true", ""), PrefAction("ChangeDownloadSpeed", "", kPublicCloudId)}) {
    EXPECT_EQ("Failure", Run(Access::HandlePrefMessagesFromUI(), payload)) << payload;
  }
  EXPECT_TRUE(recording->syncCalls().empty());
  EXPECT_TRUE(sentNamed("sync.in.request.preferences.update").empty());
  // The download speed still reads "max", its value before any change, so the empty speed was not
  // taken over.
  EXPECT_EQ("max", processor->getPreferencesData().downloadSpeed());
}

TEST_F(PreferenceHandlersTest, TheSyncSwitchTurnsSyncOnOnlyForTheExactTrue) {
  // SyncOn refuses a cloud that is not listed, so cloud-a and cloud-b must be listed before the
  // cases run.
  ListPrivateClouds();
  static const struct {
    const char* value;
    const char* cloudId;
    // Any value but the exact "true" is a request to turn sync off, not an error: "True" and "1"
    // both end in the disable hook and still answer "Success".
    bool enable;
  } cases[] = {{"true", "cloud-a", true},
               {"True", "cloud-a", false},
               {"false", "cloud-b", false},
               {"1", kPublicCloudId, false}};
  // Filled in the order of the cases, so the comparison after the loop checks the sequence of the
  // calls as well as their arguments.
  std::vector<SyncCall> expected;
  for (const auto& c : cases) {
    EXPECT_EQ("Success", Run(Access::HandlePrefMessagesFromUI(), PrefAction("SyncOn", c.value, c.cloudId)));
    expected.push_back({c.enable, c.cloudId, "Preferences"});
  }
  EXPECT_EQ(expected, recording->syncCalls());
}

TEST_F(PreferenceHandlersTest, ActionsOnACloudThatIsNotListedFail) {
  // The private clouds are deliberately not listed here, and the value is not empty, so the
  // failure comes from the listing check alone.
  for (const char* action : {"SyncOn", "ChangeFolderLocation"}) {
    EXPECT_EQ("Failure", Run(Access::HandlePrefMessagesFromUI(), PrefAction(action, "true", "cloud-a")))
        << action;
  }
  EXPECT_TRUE(recording->syncCalls().empty());
  EXPECT_TRUE(sentNamed("ShowFileOpenDialogWithData").empty());
}

TEST_F(PreferenceHandlersTest, TheNotificationSwitchIsStoredAndReported) {
  EXPECT_EQ("Success", Run(Access::HandlePrefMessagesFromUI(),
                           PrefAction("fileShowOsNotification", "true", kPublicCloudId)));
  EXPECT_TRUE(processor->getPreferencesData().osNotificationPrefOn());
  auto writes = sentNamed("SetValue");
  ASSERT_EQ(1u, writes.size());
  EXPECT_EQ(
      "<?xml version=\"1.0\"?><q7prefs><appID>com.vantrel.vov.notifications</appID>"
      "<key>files.general.showTrayNotifications</key><value>1</value><encrypted>false</encrypted>"
      "<persist>true</persist></q7prefs>",
      writes[0].xmlData);
  auto events = sentNamed("vovc.analytics.ingest.sendEvent");
  ASSERT_EQ(1u, events.size());
  EXPECT_NE(std::string::npos, events[0].xmlData.find("show-os-notifications"));
  EXPECT_NE(std::string::npos, events[0].xmlData.find("checked"));

  // Forgets the messages of the first switch, so that the single SetValue counted below belongs to
  // the second one.
  FakeHost::Get().Reset();
  // The cloud id is not looked at by this action.
  EXPECT_EQ("Success",
            Run(Access::HandlePrefMessagesFromUI(), PrefAction("fileShowOsNotification", "yes", "x")));
  // "yes" is not "true", so the switch goes off and is stored as "0".
  EXPECT_FALSE(processor->getPreferencesData().osNotificationPrefOn());
  writes = sentNamed("SetValue");
  ASSERT_EQ(1u, writes.size());
  EXPECT_EQ("0", XmlQuery(writes[0].xmlData, "/q7prefs/value"));
  EXPECT_NE(std::string::npos, sentNamed("vovc.analytics.ingest.sendEvent").at(0).xmlData.find("unchecked"));
}

TEST_F(PreferenceHandlersTest, TransferRatesAreKeptAndSentToTheEngine) {
  EXPECT_EQ("Success", Run(Access::HandlePrefMessagesFromUI(),
                           PrefAction("ChangeDownloadSpeed", "256", kPublicCloudId)));
  EXPECT_EQ("Success",
            Run(Access::HandlePrefMessagesFromUI(), PrefAction("ChangeUploadSpeed", "64", kPublicCloudId)));
  EXPECT_EQ("256", processor->getPreferencesData().downloadSpeed());
  EXPECT_EQ("64", processor->getPreferencesData().uploadSpeed());
  // Each change sends both rates as they stand then.
  const auto sent = sentNamed("sync.in.request.preferences.update");
  ASSERT_EQ(2u, sent.size());
  // Pairs of download and upload rate. When the first update leaves, only the download speed has
  // been set, so the upload rate is still "max"; the second update carries 256 and 64.
  const char* expected[][2] = {{"256", "max"}, {"256", "64"}};
  for (size_t i = 0; i < sent.size(); ++i) {
    EXPECT_EQ("KEST", sent[i].targetID);
    EXPECT_TRUE(sent[i].isAsync);
    EXPECT_EQ("sync.in.request.preferences.update", XmlQuery(sent[i].xmlData, "/message/type"));
    EXPECT_EQ(expected[i][0], XmlQuery(sent[i].xmlData, "/message/downloaddatarate")) << i;
    EXPECT_EQ(expected[i][1], XmlQuery(sent[i].xmlData, "/message/uploaddatarate")) << i;
  }
  // An action the panel does not know changes nothing.
  EXPECT_EQ("Success", Run(Access::HandlePrefMessagesFromUI(), PrefAction("Other", "1", kPublicCloudId)));
  // The unknown action passes every branch of the handler without a match and still answers
  // "Success"; the count staying at two shows that no further update was sent.
  EXPECT_EQ(2u, sentNamed("sync.in.request.preferences.update").size());
}

TEST_F(PreferenceHandlersTest, TheFolderChoiceAndTheReleaseNotesGoToTheirContainers) {
  EXPECT_EQ("Success",
            Run(Access::HandlePrefMessagesFromUI(), PrefAction("ChangeFolderLocation", "x", kPublicCloudId)));
  // The value "x" only has to be non-empty to pass the handler's check; the dialog request carries
  // nothing but the cloud id.
  const auto dialogs = sentNamed("ShowFileOpenDialogWithData");
  ASSERT_EQ(1u, dialogs.size());
  EXPECT_EQ("Q7Container_UINative", dialogs[0].targetID);
  EXPECT_EQ("Tessaly_BL", dialogs[0].sourceID);
  EXPECT_EQ("<?xml version=\"1.0\"?><data><cloudID>00000000-0000-0000-0000-000000000000</cloudID></data>",
            dialogs[0].xmlData);

  // The release notes open even when the action then fails for want of a value.
  EXPECT_EQ("Failure", Run(Access::HandlePrefMessagesFromUI(),
                           "<data><userAction>SyncVersionStringClicked</userAction></data>"));
  // The handler launches the link before it checks value and cloud id, so the message is sent
  // although the reply is "Failure".
  const auto links = sentNamed("LaunchQAUJumpURL");
  ASSERT_EQ(1u, links.size());
  EXPECT_EQ("Q7Container_BL", links[0].targetID);
}

TEST_F(PreferenceHandlersTest, TurnFileSyncOnServesAListedCloudAndRefusesAnythingElse) {
  ListPrivateClouds();
  EXPECT_EQ("Succcess",
            Run(Access::TurnFileSyncOn(),
                "<filePrefs><source>Other_Applet</source><cloudId>cloud-b</cloudId></filePrefs>"));
  // Without a cloud id the active cloud; without a source the change is silent.
  EXPECT_EQ("Succcess", Run(Access::TurnFileSyncOn(), "<filePrefs/>"));
  // The empty request takes both fallbacks at once: the active cloud for the missing id and a null
  // trigger for the missing source.
  EXPECT_EQ((std::vector<SyncCall>{{true, "cloud-b", "Other_Applet"}, {true, kPublicCloudId, "<null>"}}),
            recording->syncCalls());

  // The first three payloads do not parse, the third for want of its closing tag; the last parses
  // but names a cloud that is not listed.
  for (const char* payload : {"", "not xml", "<filePrefs><cloudId>cloud-b</cloudId>",
                              "<filePrefs><source>S</source><cloudId>cloud-x</cloudId></filePrefs>"}) {
    EXPECT_EQ("Failure", Run(Access::TurnFileSyncOn(), payload)) << payload;
  }
  // Still the two calls from above: a refused request never gets as far as the hook.
  EXPECT_EQ(2u, recording->syncCalls().size());
}

// The flag is cleared in the constructor because the test framework runs SetUp after it, and SetUp
// is where the public cloud would be activated.
class NoActiveCloudTest : public PreferencesTest {
 protected:
  NoActiveCloudTest() { activatePublicCloud = false; }
};

TEST_F(NoActiveCloudTest, TurnFileSyncOnWithoutAnyKnownActiveCloudFails) {
  // The request names no cloud, so the handler depends on the active id. Whether that comes back
  // empty or as this unlisted one, isKnownCloud refuses it.
  Store("activeCloudId", "unlisted-cloud");
  EXPECT_EQ("Failure", Run(Access::TurnFileSyncOn(), "<filePrefs><source>S</source></filePrefs>"));
  EXPECT_TRUE(recording->syncCalls().empty());
}

// A missing status gives an empty fileSync element, which is a normal reply and differs from
// "Failure".
constexpr char kNoStatus[] = "<?xml version=\"1.0\"?><filePrefs><fileSync></fileSync></filePrefs>";

TEST_F(PreferenceHandlersTest, GetFileSyncPrefAnswersTheStoredStatus) {
  ListPrivateClouds();
  // Only the public cloud gets a row in the store. cloud-a is listed but has no row, so its status
  // stays empty.
  AddCloud(kPublicCloudId, "Orvane", home.path() + "/Orvane Files", "paused");
  // The first two payloads give no cloud id and fall back to the active public cloud; the third
  // shows that the id is found at any depth.
  static const struct {
    const char* payload;
    const char* reply;
  } cases[] = {
      {"<request/>", "<?xml version=\"1.0\"?><filePrefs><fileSync>paused</fileSync></filePrefs>"},
      {"not xml", "<?xml version=\"1.0\"?><filePrefs><fileSync>paused</fileSync></filePrefs>"},
      {"<a><b><cloudId>cloud-a</cloudId></b></a>", kNoStatus},
      // A cloud the panel does not list is answered like one the store does
      // not know.
      {"<a><cloudId>cloud-x</cloudId></a>", kNoStatus},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.reply, Run(Access::GetFileSyncPref(), c.payload)) << c.payload;
  }
}

// Before any sign-in: an open store without a user, no cloud listed or
// active.
class BeforeSignInTest : public ProcessorTest {
 protected:
  // Makes the folder before the base set-up, in the order PreferencesTest uses, but stops there,
  // since the set-up of that fixture would store a user.
  void SetUp() override {
    ASSERT_TRUE(home.makeYarrowFolder());
    ProcessorTest::SetUp();
  }
};

TEST_F(BeforeSignInTest, GetFileSyncPrefAnswersWithoutAStatus) {
  // The first and last payloads fall back to the active cloud, of which there is none; the second
  // names a cloud for which no user has a status.
  for (const char* payload : {"<filePrefs/>", "<filePrefs><cloudId>cloud-a</cloudId></filePrefs>", ""}) {
    EXPECT_EQ(kNoStatus, (processor.get()->*Access::GetFileSyncPref())(payload).GetOutputStr()) << payload;
  }
}

}  // namespace
