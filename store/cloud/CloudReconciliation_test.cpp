#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "applet/records/TrayNotificationData.h"
#include "applet/runtime/AppletLog.h"
#include "store/cloud/CloudTestSupport_test.h"
#include "store/cloud/OvePrivate.h"
#include "testsupport/FakeHost.h"
#include "utils/xml/XMLParser2.h"

namespace {

// Both etags are "1", so parsing this text again counts as no change. With the public cloud
// inserted the list has three entries, without it two.
const char kTwoClouds[] =
    R"([{"id": "c-a", "etag": "1", "name": "Alpha"}, {"id": "c-b", "etag": "1", "name": "Beta"}])";

class CloudReconciliationTest : public ::testing::Test {
 protected:
  // A failed ASSERT_TRUE leaves only this helper; the calling test is marked as failed but runs
  // on.
  void Parse(const std::string& json) { ASSERT_TRUE(model.parseCloudFeatureData(FeatureData(json))); }
  // The names of everything sent, in order.
  std::vector<std::string> SentNames() {
    std::vector<std::string> names;
    for (const SentCloudMessage& message : services.messages()) names.push_back(message.message);
    return names;
  }

  // Declared before the model, which is constructed with it, so it is built first and destroyed
  // last.
  RecordingCloudServices services;
  OvePrivate model{services};
};

// Only the pending list and the public-cloud flag decide that there is no cloud, so the current
// list with "old" does not prevent the reset. The second call takes the same branch, since nothing
// remembers that the panel was already reported.
TEST_F(CloudReconciliationTest, NoCloudAtAllReportsTheMaskedPanelEveryTime) {
  OvePrivateTestAccess::setCloudList(model, {{"old", Cloud("Old")}});
  model.setActiveCloud("old", "Old");
  services.clear();
  for (int call = 0; call < 2; ++call) {
    EXPECT_TRUE(model.sendCloudEvents(false, true));
  }
  const auto events = services.messagesNamed("VOVC_PANEL_MASKED");
  ASSERT_EQ(2u, events.size());
  EXPECT_EQ("analytics", events[0].route);
  EXPECT_EQ("TESSALY", Query(events[0].xmlData, "/event/eventParamData/eventParam[@name='PanelName']"));
  const auto broadcasts = services.messagesNamed("any.vovc.app.UpdateActiveCloud");
  ASSERT_EQ(2u, broadcasts.size());
  EXPECT_EQ("", broadcasts[1].xmlData);
  EXPECT_TRUE(OvePrivateTestAccess::cloudList(model).empty());
  EXPECT_EQ("", OvePrivateTestAccess::activeCloudId(model));
  // The reset clears the cached id and lists but leaves the stored preference alone.
  EXPECT_TRUE(services.writes().empty());
}

// With private clouds disabled, both lists are dropped before the public cloud is inserted, so
// neither parsed cloud survives. The stored choice "c-a" is not overwritten and can count again
// later.
TEST_F(CloudReconciliationTest, WithoutPrivateCloudsThePublicCloudAloneIsActiveInTheCacheOnly) {
  Parse(kTwoClouds);
  services.storePreference("activeCloudId", "c-a");
  services.clear();
  EXPECT_TRUE(model.sendCloudEvents(true, false));
  const CloudList list = OvePrivateTestAccess::cloudList(model);
  ASSERT_EQ(1u, list.size());
  EXPECT_EQ("Orvane (localized)", list.at(kPublicCloudId).name);
  EXPECT_EQ(kPublicCloudId, OvePrivateTestAccess::activeCloudId(model));
  EXPECT_TRUE(services.writes().empty());
  EXPECT_EQ((std::vector<std::string>{"any.vovc.app.UpdateActiveCloud"}), SentNames());
  const std::string payload = services.messages()[0].xmlData;
  EXPECT_EQ("1", Query(payload, "/message/clouds/@trueCloudCount"));
  EXPECT_EQ(kPublicCloudId, Query(payload, "/message/clouds/@activeCloud"));
}

// No id is cached or stored, so the empty id is not found in the new list. Two parsed clouds plus
// the public one make three, which is at least two, so the dialog is planned and the list messages
// are held back.
TEST_F(CloudReconciliationTest, FirstListOfSeveralCloudsWithoutStoredChoiceAsksTheUser) {
  Parse(kTwoClouds);
  services.clear();
  EXPECT_TRUE(model.sendCloudEvents(true, true));
  EXPECT_EQ((std::vector<std::string>{"ShowChooseCloudDialog"}), SentNames());
  EXPECT_EQ("<isChangeCloudDialog>false</isChangeCloudDialog>", services.messages()[0].xmlData);
  EXPECT_EQ(3u, OvePrivateTestAccess::cloudList(model).size());
  EXPECT_TRUE(OvePrivateTestAccess::newCloudList(model).empty());
  EXPECT_EQ("", OvePrivateTestAccess::activeCloudId(model));

  // The same list again: nothing changed, nothing is sent.
  Parse(kTwoClouds);
  services.clear();
  // Three entries meet three with equal etags (the public cloud's is empty on both sides), so the
  // result is false. The dialog is not repeated although no cloud is active yet.
  EXPECT_FALSE(model.sendCloudEvents(true, true));
  EXPECT_TRUE(services.messages().empty());
}

// One cloud leaves nothing to choose: the list is below the two-entry limit for the dialog, so its
// first entry is recorded as the switch and then stored.
TEST_F(CloudReconciliationTest, ASingleCloudBecomesActiveAndIsStoredBeforeTheListGoesOut) {
  Parse(R"([{"id": "c-a", "etag": "1", "name": "Alpha"}])");
  services.clear();
  EXPECT_TRUE(model.sendCloudEvents(false, true));
  EXPECT_EQ("c-a", OvePrivateTestAccess::activeCloudId(model));
  EXPECT_EQ((std::vector<std::string>{"com.vantrel.vov.files/activeCloudId=c-a persist",
                                      "com.vantrel.vov.files/activeCloudName=Alpha persist"}),
            services.writes());
  EXPECT_EQ((std::vector<std::string>{"UpdateCloudList", "BroadCastMessageToAllPanels",
                                      "any.vovc.app.UpdateActiveCloud"}),
            SentNames());
  // The broadcast id is read after the switch is recorded, so it names the new cloud and not the
  // empty id from before.
  EXPECT_EQ("c-a", Query(services.messages()[2].xmlData, "/message/clouds/@activeCloud"));
}

TEST_F(CloudReconciliationTest, ChangedListKeepsAListedActiveCloudAndIgnoresNameOnlyChanges) {
  services.storePreference("activeCloudId", "c-b");
  Parse(kTwoClouds);
  // The current list is still empty here, so the stored "c-b" is taken as the active id unchecked;
  // it then proves to be listed in the new list.
  EXPECT_TRUE(model.sendCloudEvents(true, true));
  EXPECT_EQ("c-b", OvePrivateTestAccess::activeCloudId(model));

  // A new etag is a change; the active cloud is still listed.
  Parse(R"([{"id": "c-a", "etag": "2", "name": "Alpha"}, {"id": "c-b", "etag": "1", "name": "Beta"}])");
  services.clear();
  EXPECT_TRUE(model.sendCloudEvents(true, true));
  EXPECT_EQ((std::vector<std::string>{"UpdateCloudList", "BroadCastMessageToAllPanels",
                                      "any.vovc.app.UpdateActiveCloud"}),
            SentNames());
  EXPECT_EQ("c-b", Query(services.messages()[2].xmlData, "/message/clouds/@activeCloud"));
  EXPECT_TRUE(services.writes().empty());

  // A new name alone is no change: the old name stays.
  Parse(R"([{"id": "c-a", "etag": "2", "name": "Renamed"}, {"id": "c-b", "etag": "1", "name": "Beta"}])");
  services.clear();
  EXPECT_FALSE(model.sendCloudEvents(true, true));
  EXPECT_TRUE(services.messages().empty());
  EXPECT_EQ("Alpha", OvePrivateTestAccess::cloudList(model).at("c-a").name);
}

// In all cases the active "gone" is missing from the new list. An unlisted stored id leads to the
// choose dialog. A listed one with a change request pending leads to the change dialog and the
// container window, with no switch recorded. A listed one without a request records the first id
// in byte order, "c-a".
TEST_F(CloudReconciliationTest, ActiveCloudGoneFallsToTheUserOrToTheFirstCloud) {
  static const struct {
    const char* what;
    bool changePending;
    const char* stored;
    std::vector<std::string> sent;
    const char* active;
  } cases[] = {
      {"two clouds left, no stored choice", false, "gone", {"ShowChooseCloudDialog"}, ""},
      {"a change request waits", true, "c-b", {"ShowChooseCloudDialog", "ShowContainerWindow"}, "c-b"},
      {"the stored choice is listed",
       false,
       "c-b",
       {"UpdateCloudList", "BroadCastMessageToAllPanels", "any.vovc.app.UpdateActiveCloud"},
       "c-a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // These hide the fixture's members, so no pending request, preference or list carries over
    // from one case to the next.
    RecordingCloudServices services;
    OvePrivate model(services);
    OvePrivateTestAccess::setCloudList(model, {{"gone", Cloud("Gone", "1")}});
    model.setActiveCloud("gone", "Gone");
    services.storePreference("activeCloudId", c.stored);
    if (c.changePending) {
      // sendMessageToUI answers false during the request, and the handler leaves it pending. The
      // flag must be raised before sendCloudEvents, which reads it under the lock.
      services.uiStarted = false;
      OvePrivateTestAccess::setCloudList(model, {{"gone", Cloud("Gone")}, {"x", Cloud("X")}});
      model.changeActiveCloudRequestHandler("<request/>");
      services.uiStarted = true;
    }
    ASSERT_TRUE(model.parseCloudFeatureData(FeatureData(kTwoClouds)));
    services.clear();
    EXPECT_TRUE(model.sendCloudEvents(false, true));
    std::vector<std::string> names;
    for (const SentCloudMessage& message : services.messages()) names.push_back(message.message);
    EXPECT_EQ(c.sent, names);
    EXPECT_EQ(c.active, OvePrivateTestAccess::activeCloudId(model));
  }
}

TEST_F(CloudReconciliationTest, WhileAnErrorKindIsSetTheListIsTakenOverSilently) {
  Parse(R"([{"id": "c-a", "etag": "1", "name": "Alpha"}])");
  // Set after parsing, so that this kind is in force when sendCloudEvents runs. The change test
  // then answers false whatever the lists hold.
  OvePrivateTestAccess::setErrorType(model, OvePrivateErrorGeneric);
  services.clear();
  EXPECT_FALSE(model.sendCloudEvents(false, true));
  EXPECT_EQ(1u, OvePrivateTestAccess::cloudList(model).size());
  EXPECT_EQ("c-a", OvePrivateTestAccess::activeCloudId(model));
  // Silence covers messages only: the single cloud is still recorded as active, and its id and
  // name are written.
  EXPECT_EQ(2u, services.writes().size());
  EXPECT_TRUE(services.messages().empty());
}

TEST_F(CloudReconciliationTest, SpecialCases) {
  model.handleOVEPrivateSpecialCases(false, true);
  EXPECT_TRUE(services.messages().empty());
  // The no-cloud flag is tested first, so the second argument has no effect: an empty broadcast
  // goes out and the list stays as it was.
  model.handleOVEPrivateSpecialCases(true, false);
  ASSERT_EQ(1u, services.messages().size());
  EXPECT_EQ("", services.messages()[0].xmlData);
  EXPECT_TRUE(OvePrivateTestAccess::cloudList(model).empty());
  model.handleOVEPrivateSpecialCases(false, false);
  // Messages were not cleared in between, so the count is cumulative and index 1 is the newest.
  ASSERT_EQ(2u, services.messages().size());
  EXPECT_EQ(kPublicCloudId, Query(services.messages()[1].xmlData, "/message/clouds/@activeCloud"));
  EXPECT_EQ(1u, OvePrivateTestAccess::cloudList(model).count(kPublicCloudId));
  EXPECT_TRUE(services.writes().empty());
}

TEST_F(CloudReconciliationTest, SwitchNotificationNamesTheCloudWithAPlainReplace) {
  AppletLog::SetLogFunction(&FakeHost::Log);
  FakeHost::Get().Reset();
  // A name that means something to a pattern replace stays as it is.
  OvePrivateTestAccess::setCloudList(model, {{"c-a", Cloud("$1 \\0 (.*)")}});
  // Makes the id match the active one; otherwise the check for empty logs below would fail on the
  // mismatch warning.
  model.setActiveCloud("c-a", "");
  services.switchTexts.success = "@#<cloudName>@# now, @#<cloudName>@#.";
  services.clear();
  model.sendSwitchCloudNotification("c-a", false, false);
  ASSERT_EQ(1u, services.messages().size());
  EXPECT_EQ("tray", services.messages()[0].route);
  EXPECT_TRUE(services.messages()[0].async);
  TrayNotificationData shown(services.messages()[0].xmlData);
  EXPECT_EQ(TrayNotificationData::kIconInfo, shown.iconType);
  EXPECT_EQ("Cloud switched", shown.title);
  EXPECT_EQ("\"$1 \\0 (.*)\" now, \"$1 \\0 (.*)\".", shown.message);
  EXPECT_EQ("OVEPrivateTrayNotificationClicked", shown.onActionMessage);
  EXPECT_TRUE(shown.contextHasLocalizationInfo);
  EXPECT_EQ("", shown.context);
  EXPECT_TRUE(FakeHost::Get().Logs().empty());

  // An id that is not listed (and not active) gets an empty name, and a
  // warning; a failure has the error icon, the failure text and no title.
  services.clear();
  model.sendSwitchCloudNotification("unknown", false, false);
  // The public cloud is not active either, so this call logs the second of the two warnings. The
  // mismatch only warns; the notification is still shown.
  model.sendSwitchCloudNotification(kPublicCloudId, true, false);
  ASSERT_EQ(2u, services.messages().size());
  EXPECT_EQ("\"\" now, \"\".", TrayNotificationData(services.messages()[0].xmlData).message);
  TrayNotificationData failed(services.messages()[1].xmlData);
  EXPECT_EQ(TrayNotificationData::kIconError, failed.iconType);
  EXPECT_EQ("Could not switch", failed.message);
  EXPECT_EQ("", failed.title);
  ASSERT_EQ(2u, FakeHost::Get().Logs().size());
  EXPECT_EQ(40, FakeHost::Get().Logs()[0].level);
  EXPECT_EQ("OvePrivate", FakeHost::Get().Logs()[0].component);

  // Suppressed, or notifications off: nothing.
  services.clear();
  // Both early returns come before the id comparison, so they skip the warning as well as the
  // notification.
  model.sendSwitchCloudNotification("c-a", false, true);
  services.notificationsOn = false;
  model.sendSwitchCloudNotification("c-a", false, false);
  EXPECT_TRUE(services.messages().empty());
  AppletLog::SetLogFunction(nullptr);
}

// Per-cloud kinds count only while the list-wide kind is not generic. A kind of none and a missing
// entry give the same result: false and no message.
TEST_F(CloudReconciliationTest, ErrorScreensFollowTheErrorKinds) {
  OvePrivateTestAccess::setCloudList(model, {{"c-a", Cloud("A")}, {"c-b", Cloud("B")}, {"c-c", Cloud("C")}});
  model.setOvePrivateErrorTypeForCloudId("c-a", OvePrivateErrorScreen);
  model.setOvePrivateErrorTypeForCloudId("c-b", OvePrivateErrorBar);
  model.setOvePrivateErrorTypeForCloudId("c-c", OvePrivateErrorNone);
  static const struct {
    const char* cloudId;
    bool shown;
    const char* message;
  } cases[] = {{"c-a", true, "ShowErrorScreen"},
               {"c-b", true, "ShowErrorBar"},
               {"c-c", false, ""},
               {"none", false, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cloudId);
    services.clear();
    EXPECT_EQ(c.shown, model.showErrorScrimForCloudId(c.cloudId));
    const auto sent = services.messages();
    ASSERT_EQ(c.shown ? 1u : 0u, sent.size());
    if (!c.shown) continue;
    EXPECT_EQ(c.message, sent[0].message);
    EXPECT_EQ("ui", sent[0].route);
    EXPECT_EQ("<?xml version=\"1.0\"?><message><data>Cloud Storage Error</data><cloudId>" +
                  std::string(c.cloudId) + "</cloudId></message>",
              sent[0].xmlData);
  }

  // One kind-1 cloud among three (and one bar): both are shown.
  services.clear();
  // The walk does not stop at the first hit. The public cloud is also in the walked list, but it
  // has no error kind and adds no message.
  EXPECT_TRUE(model.isAnyErrorScrim());
  EXPECT_EQ(2u, services.messages().size());
  EXPECT_EQ("c-a", Query(services.messagesNamed("ShowErrorScreen")[0].xmlData, "/message/cloudId"));

  // The generic kind: the panel-wide screen whatever the cloud's kind.
  OvePrivateTestAccess::setErrorType(model, OvePrivateErrorGeneric);
  services.clear();
  EXPECT_TRUE(model.showErrorScrimForCloudId("c-c"));
  // Sends one panel-wide screen and returns before walking the clouds, so the two calls together
  // give two messages, not one per cloud.
  EXPECT_TRUE(model.isAnyErrorScrim());
  ASSERT_EQ(2u, services.messages().size());
  for (const SentCloudMessage& sent : services.messages()) {
    EXPECT_EQ("ShowErrorScreen", sent.message);
    EXPECT_EQ("<data>Cloud Storage Error</data>", sent.xmlData);
  }

  OvePrivate empty(services);
  // Keeps the public cloud out of the list as well, so there is nothing to walk.
  services.tessalyEnabled = false;
  services.clear();
  EXPECT_FALSE(empty.isAnyErrorScrim());
  EXPECT_TRUE(services.messages().empty());
}

}  // namespace
