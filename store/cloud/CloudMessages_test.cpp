#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "applet/message/MessageObject.h"
#include "store/cloud/CloudTestSupport_test.h"
#include "store/cloud/OvePrivate.h"
#include "utils/xml/XMLParser2.h"

namespace {

const std::string kDeclaration = "<?xml version=\"1.0\"?>";

MessageObject Request(const std::string& xmlData) {
  MessageObject request;
  request.sourceID = "Other_Applet";
  request.sourceVersion = "3.0";
  request.sourceInstanceID = "instance-1";
  request.message = "vovc.app.GetActiveCloudRequest";
  request.xmlData = xmlData;
  return request;
}

class CloudMessagesTest : public ::testing::Test {
 protected:
  void SetPayload(const std::string& json) {
    ASSERT_TRUE(model.parseCloudFeatureData(FeatureData(json)));
    services.clear();
  }

  RecordingCloudServices services;
  OvePrivate model{services};
};

TEST_F(CloudMessagesTest, TheCloudsSignalCarriesTheRawListInBase64) {
  SetPayload("[]");
  OvePrivateTestAccess::setCloudList(model, {{"a", Cloud("A")}, {"b", Cloud("B")}});
  model.setActiveCloud("a", "A");

  std::string out = "stale text";
  EXPECT_TRUE(model.createXMLToSignal("<message/>", "any.vovc.app.UpdateActiveCloud", "R-1", out, ""));
  EXPECT_EQ(kDeclaration +
                "<message><type>any.vovc.app.UpdateActiveCloud</type><requestid>R-1</requestid>"
                "<clouds activeCloud=\"a\" trueCloudCount=\"2\">W10=</clouds></message>",
            out);

  // A given cloud id wins over the cached one; a request id is escaped.
  EXPECT_TRUE(model.createXMLToSignal("<response/>", "T", "<r&>", out, "b"));
  EXPECT_EQ(kDeclaration +
                "<response><type>T</type><requestid>&lt;r&amp;&gt;</requestid>"
                "<clouds activeCloud=\"b\" trueCloudCount=\"2\">W10=</clouds></response>",
            out);
}

TEST_F(CloudMessagesTest, TheCloudsSignalWithoutPayloadOrActiveCloud) {
  std::string out;
  model.createXMLToSignal("<message/>", "M", "R", out, "");
  EXPECT_EQ("", Query(out, "//clouds"));
  EXPECT_EQ("", Query(out, "//clouds/@activeCloud"));
  EXPECT_EQ("0", Query(out, "//clouds/@trueCloudCount"));
}

TEST_F(CloudMessagesTest, BroadcastsTheActiveCloudWithANewRequestId) {
  SetPayload(R"([{"id": "a"}])");
  model.sendUpdateCloudSignal("a", true);
  model.sendUpdateCloudSignal("", false);

  const auto broadcasts = services.messagesNamed("any.vovc.app.UpdateActiveCloud");
  ASSERT_EQ(2u, broadcasts.size());
  EXPECT_EQ("broadcast", broadcasts[0].route);
  const std::string firstRequestId = Query(broadcasts[0].xmlData, "//message/requestid");
  EXPECT_EQ(36u, firstRequestId.size());
  EXPECT_EQ("a", Query(broadcasts[0].xmlData, "//clouds/@activeCloud"));
  EXPECT_EQ("W3siaWQiOiAiYSJ9XQ==", Query(broadcasts[0].xmlData, "//clouds"));
  EXPECT_EQ("", broadcasts[1].xmlData);

  std::string cloudId = "x";
  std::string requestId;
  model.getUpdateActiveCloudRequestInfo(cloudId, requestId);
  EXPECT_EQ("", cloudId);
  EXPECT_EQ(36u, requestId.size());
  EXPECT_NE(firstRequestId, requestId);
}

TEST_F(CloudMessagesTest, SendsThePendingListWithThePublicCloudFirst) {
  CloudProperties team = Cloud("Team <&> \"quoted\"");
  team.assetStorageUri = "asset";
  team.fileViewUri = "view";
  team.jumpTargetClientId = "client";
  team.jumpTargetScope = "scope";
  team.syncUri = "not sent";
  OvePrivateTestAccess::setNewCloudList(model, {{"", Cloud("No id")}, {"t", team}});
  services.uiStarted = false;

  model.sendCloudDataList();

  const auto lists = services.messagesNamed("UpdateCloudList");
  ASSERT_EQ(1u, lists.size());
  EXPECT_EQ("ui", lists[0].route);
  EXPECT_TRUE(lists[0].async);
  EXPECT_EQ(
      kDeclaration +
          "<clouds privateCloudCount=\"2\">"
          "<cloud><id>00000000-0000-0000-0000-000000000000</id><name>Orvane (localized)</name>"
          "<isPrivate>false</isPrivate><assetStorageUri></assetStorageUri><fileViewUri></fileViewUri>"
          "<jumpTargetClientId></jumpTargetClientId><jumpTargetScope></jumpTargetScope></cloud>"
          "<cloud><id></id><name>No id</name><isPrivate>true</isPrivate><assetStorageUri></assetStorageUri>"
          "<fileViewUri></fileViewUri><jumpTargetClientId></jumpTargetClientId>"
          "<jumpTargetScope></jumpTargetScope></cloud>"
          "<cloud><id>t</id><name>Team &lt;&amp;&gt; \"quoted\"</name><isPrivate>true</isPrivate>"
          "<assetStorageUri>asset</assetStorageUri><fileViewUri>view</fileViewUri>"
          "<jumpTargetClientId>client</jumpTargetClientId><jumpTargetScope>scope</jumpTargetScope></cloud>"
          "</clouds>",
      lists[0].xmlData);

  // The copy for the other panels goes out also when the UI applet is down.
  const auto copies = services.messagesNamed("BroadCastMessageToAllPanels");
  ASSERT_EQ(1u, copies.size());
  EXPECT_EQ("applet", copies[0].route);
  EXPECT_EQ("Q7Container_BL", copies[0].targetID);
  EXPECT_EQ("1.0", copies[0].targetVersion);
  EXPECT_EQ("UpdateCloudList", Query(copies[0].xmlData, "/xmlData/message"));
  EXPECT_EQ(lists[0].xmlData, Query(copies[0].xmlData, "/xmlData/payload"));
}

TEST_F(CloudMessagesTest, CountsPrivateCloudsAndAddsThePublicCloudOnlyToThePendingList) {
  const struct {
    const char* what;
    CloudList current;
    CloudList pending;
    bool enabled;
    const char* count;
    const char* firstId;
  } cases[] = {
      {"nothing, panel enabled", {}, {}, true, "0", kPublicCloudId},
      {"nothing, panel disabled", {}, {}, false, "0", "<none>"},
      {"current list without the public cloud", {{"a", Cloud("A")}}, {}, true, "1", "a"},
      {"current list with it, panel disabled",
       {{kPublicCloudId, Cloud("O")}, {"a", Cloud("A")}},
       {},
       false,
       "1",
       kPublicCloudId},
  };
  for (const auto& c : cases) {
    OvePrivateTestAccess::setCloudList(model, c.current);
    OvePrivateTestAccess::setNewCloudList(model, c.pending);
    services.tessalyEnabled = c.enabled;
    services.clear();
    model.sendCloudDataList();
    const auto lists = services.messagesNamed("UpdateCloudList");
    ASSERT_EQ(1u, lists.size()) << c.what;
    EXPECT_EQ(c.count, Query(lists[0].xmlData, "/clouds/@privateCloudCount")) << c.what;
    EXPECT_EQ(c.firstId, Query(lists[0].xmlData, "/clouds/cloud/id")) << c.what;
  }
}

TEST_F(CloudMessagesTest, AnswersActiveCloudRequestsByTheirState) {
  SetPayload("[]");
  OvePrivateTestAccess::setCloudList(model, {{"a", Cloud("A")}});
  const std::string request = "<request><requestid>Q-7</requestid></request>";
  model.sendUpdateCloudSignal("pending-cloud", false);

  const struct {
    const char* what;
    const char* cached;
    bool signInDone;
    bool jobCreationPending;
    const char* code;
    const char* activeCloud;
  } cases[] = {
      {"sign-in pending with a cached cloud", "a", false, false, "Err_SignInPending", "<none>"},
      {"sign-in pending without one", "", false, true, "Err_SignInPending", "<none>"},
      {"no active cloud", "", true, false, "Err_NoCloudAvailable", "<none>"},
      {"active cloud", "a", true, false, "<none>", "a"},
      {"job creation pending", "a", true, true, "<none>", "pending-cloud"},
  };
  for (const auto& c : cases) {
    model.resetUserCloudData();
    OvePrivateTestAccess::setCloudList(model, {{"a", Cloud("A")}});
    if (*c.cached != '\0') model.setActiveCloud(c.cached, "");
    services.clear();

    model.getActiveCloudRequestHandler(Request(request), c.signInDone, c.jobCreationPending);

    const auto answers = services.messagesNamed("any.app.GetActiveCloudResponse");
    ASSERT_EQ(1u, answers.size()) << c.what;
    EXPECT_EQ("cmdcntr", answers[0].route);
    EXPECT_EQ("Other_Applet", answers[0].targetID);
    EXPECT_EQ("3.0", answers[0].targetVersion);
    EXPECT_EQ("", answers[0].targetInstanceID);
    const std::string& answer = answers[0].xmlData;
    EXPECT_EQ("any.app.GetActiveCloudResponse", Query(answer, "/response/type")) << c.what;
    EXPECT_EQ("Q-7", Query(answer, "/response/requestid")) << c.what;
    EXPECT_EQ(c.code, Query(answer, "/response/error/@code")) << c.what;
    EXPECT_EQ(c.activeCloud, Query(answer, "/response/clouds/@activeCloud")) << c.what;
  }
  // No preference is read to answer.
  EXPECT_EQ(0, services.reads());
}

TEST_F(CloudMessagesTest, TheErrorAnswerHasCodeThenDescription) {
  model.getActiveCloudRequestHandler(Request("<request><requestid>Q</requestid></request>"), true, false);
  const auto answers = services.messagesNamed("any.app.GetActiveCloudResponse");
  ASSERT_EQ(1u, answers.size());
  EXPECT_EQ(kDeclaration +
                "<response><type>any.app.GetActiveCloudResponse</type><requestid>Q</requestid>"
                "<error code=\"Err_NoCloudAvailable\" desc=\"Cloud Data is currently un-available\"></error>"
                "</response>",
            answers[0].xmlData);
}

TEST_F(CloudMessagesTest, UnparsableRequestsGetNoAnswer) {
  OvePrivateTestAccess::setCloudList(model, {{"a", Cloud("A")}, {"b", Cloud("B")}});
  model.getActiveCloudRequestHandler(Request("not xml"), true, false);
  model.getActiveCloudRequestHandler(Request(""), true, false);
  model.changeActiveCloudRequestHandler("<unclosed>");
  EXPECT_TRUE(services.messages().empty());
  EXPECT_FALSE(model.isChangeCloudRequestPending());
}

TEST_F(CloudMessagesTest, AChangeRequestAsksTheUserWhenThereIsAChoice) {
  OvePrivateTestAccess::setCloudList(model, {{"a", Cloud("A")}});
  model.changeActiveCloudRequestHandler("<request/>");
  EXPECT_TRUE(services.messages().empty());

  OvePrivateTestAccess::setCloudList(model, {{"a", Cloud("A")}, {"b", Cloud("B")}});
  services.uiStarted = false;
  model.changeActiveCloudRequestHandler("<request/>");
  auto sent = services.messages();
  ASSERT_EQ(2u, sent.size());
  EXPECT_EQ("ShowChooseCloudDialog", sent[0].message);
  EXPECT_EQ("<isChangeCloudDialog>true</isChangeCloudDialog>", sent[0].xmlData);
  EXPECT_EQ("ShowContainerWindow", sent[1].message);
  EXPECT_EQ("Q7Container_BL", sent[1].targetID);
  EXPECT_EQ("7.1", sent[1].targetVersion);
  EXPECT_EQ("", sent[1].xmlData);
  EXPECT_TRUE(model.isChangeCloudRequestPending());

  services.uiStarted = true;
  model.changeActiveCloudRequestHandler("<request/>");
  EXPECT_FALSE(model.isChangeCloudRequestPending());
}

TEST_F(CloudMessagesTest, TheUIStartShowsTheChooseCloudDialogWhenNeeded) {
  // One cloud and nothing pending: no dialog.
  OvePrivateTestAccess::setCloudList(model, {{"a", Cloud("A")}});
  EXPECT_FALSE(model.showChooseCloudDialogRequest());
  EXPECT_TRUE(services.messages().empty());

  // Two clouds and no listed stored choice: the first-choice dialog.
  OvePrivateTestAccess::setCloudList(model, {{"a", Cloud("A")}, {"b", Cloud("B")}});
  services.storePreference("activeCloudId", "gone");
  EXPECT_TRUE(model.showChooseCloudDialogRequest());
  auto sent = services.messages();
  ASSERT_EQ(1u, sent.size());
  EXPECT_EQ("<isChangeCloudDialog>false</isChangeCloudDialog>", sent[0].xmlData);

  // A stored listed choice: no dialog unless a change request waits.
  services.storePreference("activeCloudId", "b");
  services.clear();
  EXPECT_FALSE(model.showChooseCloudDialogRequest());
  EXPECT_EQ("b", OvePrivateTestAccess::activeCloudId(model));

  services.uiStarted = false;
  model.changeActiveCloudRequestHandler("<request/>");
  services.uiStarted = true;
  services.clear();
  EXPECT_TRUE(model.showChooseCloudDialogRequest());
  sent = services.messages();
  ASSERT_EQ(2u, sent.size());
  EXPECT_EQ("<isChangeCloudDialog>true</isChangeCloudDialog>", sent[0].xmlData);
  EXPECT_EQ("ShowContainerWindow", sent[1].message);
  // The request stays pending until the processor resets it.
  EXPECT_TRUE(model.isChangeCloudRequestPending());
  model.resetChangeCloudRequest();
  EXPECT_FALSE(model.isChangeCloudRequestPending());
}

}  // namespace
