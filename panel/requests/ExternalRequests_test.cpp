/*
 * Delivers other applets' requests to a whole processor and checks the messages the fake host
 * records: who is answered, with what, and how often. The tests share the fixture's processor,
 * with its jobs and cloud preferences, and the host's list of sent messages. A typical test sets a
 * job and a preference, delivers a request and, where the request has to wait, delivers the
 * engine's answer before it reads the responses. The recorded traffic is dropped between phases
 * because the checks count messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/engine/JobLifecycleTestSupport_test.h"

namespace {

constexpr char kGetStatus[] = "vovc.files.getFilesSyncStatusRequest";
constexpr char kSetStatus[] = "vovc.files.setFilesSyncStatusRequest";
constexpr char kCloudList[] = "vovc.files.getCloudsListRequest";
// Requests come in under "vovc." names, while their responses go out under "vntproduct." names.
constexpr char kGetStatusResponse[] = "vntproduct.files.getFilesSyncStatusResponse";
constexpr char kSetStatusResponse[] = "vntproduct.files.setFilesSyncStatusResponse";
constexpr char kCloudListResponse[] = "vntproduct.files.getCloudsListResponse";
// Delivering this message is what releases the turn-on requests waiting for the cloud it names.
constexpr char kEnableAnswer[] = "sync.out.response.job.enable";
constexpr char kCloudA[] = "cloud-a";

// An operational processor with the public cloud active; the requests come
// from "Asking_Applet" "2.0" unless sent with `sendFrom`.
class ExternalRequestsTest : public JobLifecycleTest {
 protected:
  // An empty `sync` or a null `cloudId` leaves its element out altogether, so Request("8") tests a
  // missing sync field and Request("8", "ON") a wrong value. The texts go in unescaped and must
  // not contain XML special characters.
  static std::string Request(const std::string& requestId, const std::string& sync = "",
                             const char* cloudId = nullptr) {
    std::string xml = "<request><request-id>" + requestId + "</request-id>";
    if (!sync.empty()) xml += "<sync>" + sync + "</sync>";
    if (cloudId != nullptr) xml += std::string("<cloud-id>") + cloudId + "</cloud-id>";
    return xml + "</request>";
  }

  // Delivers a request from the applet `sourceId` "3.1".
  std::string sendFrom(const std::string& sourceId, const std::string& name, const std::string& xml) {
    // The version differs from the default requester's "2.0", so a check for "3.1" shows that the
    // answer went to the version that asked.
    return DeliverMessage(*processor, name, xml, sourceId, "3.1");
  }

  // Lists the private clouds "cloud-a" and "cloud-b" besides the public one.
  void listPrivateClouds() {
    // Only cloud-a has a sync address and a quota. The cloud list test relies on this difference.
    const std::string data =
        "<feature-data><grv-response><status>200</status><payload>[{\"id\": \"cloud-a\", \"etag\": \"1\", "
        "\"name\": \"A\", \"private\": true, \"features\": {\"files\": {\"sync\": {\"uri\": "
        "\"https://sync.example/a\"}}}, \"parameters\": {\"quota\": \"5\"}}, {\"id\": \"cloud-b\", "
        "\"etag\": \"2\", \"name\": \"B\", \"private\": true}]</payload></grv-response></feature-data>";
    // A failed ASSERT_EQ leaves only this helper, not the test that called it.
    ASSERT_EQ("Success",
              deliverMessage("UserContextData",
                             "<userContext><feature-response><feature-entry id=\"ovd.fw.ovePrivate\" "
                             "state=\"ENABLED\"><data><![CDATA[" +
                                 data + "]]></data></feature-entry></feature-response></userContext>"));
    // Drops whatever the new cloud list made the panel send, so that the callers count from zero.
    forgetTraffic();
  }

  // Writes the stored preference directly, with no request and no engine job involved, so a test
  // can choose the state a request will find.
  void setPreference(const std::string& cloudId, const std::string& value) {
    processor->getPreferencesData().setSyncPreference(cloudId, value);
  }
};

TEST_F(ExternalRequestsTest, EachRequestIsAnsweredOnceOrNotAtAllAsItsInputSays) {
  static const struct {
    const char* name;
    std::string payload;
    bool frozen;
    const char* response;  // nullptr: no response at all
    // Empty in the frozen rows although their requests carry an id: the "NotOperational" answer
    // does not repeat it.
    const char* requestId;
    const char* status;
    const char* sync;
    const char* cloudId;
    const char* errorId;
    const char* errorMessage;
  } cases[] = {
      {kGetStatus, Request("7"), false, kGetStatusResponse, "7", "success", "on", kPublicCloudId, "<none>",
       "<none>"},
      {kGetStatus, Request("7"), true, kGetStatusResponse, "", "failure", "<none>", "<none>",
       "NotOperational", "Self-Update is pending"},
      {kSetStatus, Request("8"), true, kSetStatusResponse, "", "failure", "<none>", "<none>",
       "NotOperational", "Self-Update is pending"},
      {kCloudList, Request("9"), true, kCloudListResponse, "", "failure", "<none>", "<none>",
       "NotOperational", "Self-Update is pending"},
      {kGetStatus, Request("7", "", "cloud-zz"), false, kGetStatusResponse, "7", "failure", "<none>",
       "cloud-zz", "InvalidInput", "cloud-id is not a listed cloud"},
      {kSetStatus, Request("8", "off", "cloud-zz"), false, kSetStatusResponse, "8", "failure", "<none>",
       "cloud-zz", "InvalidInput", "cloud-id is not a listed cloud"},
      {kSetStatus, Request("8", "ON"), false, kSetStatusResponse, "8", "failure", "<none>", kPublicCloudId,
       "InvalidInput", "sync can be either 'on' or 'off'"},
      {kSetStatus, Request("8"), false, kSetStatusResponse, "8", "failure", "<none>", kPublicCloudId,
       "InvalidInput", "sync field is missing"},
      // The public cloud's sync is on: a turn-on is answered at once.
      {kSetStatus, Request("8", "on", kPublicCloudId), false, kSetStatusResponse, "8", "success", "on",
       kPublicCloudId, "<none>", "<none>"},
      {kGetStatus, "<request><cloud-id>x</cloud-id></request>", false, nullptr, "", "", "", "", "", ""},
      {kSetStatus, "<request><sync>on</sync></request>", false, nullptr, "", "", "", "", "", ""},
      {kCloudList, "<request/>", false, nullptr, "", "", "", "", "", ""},
      {kGetStatus, "<request", false, nullptr, "", "", "", "", "", ""},
      {kSetStatus, "<request", false, nullptr, "", "", "", "", "", ""},
      {kCloudList, "<request", false, nullptr, "", "", "", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.payload + (c.frozen ? " frozen" : ""));
    // The rows share one processor, so each starts again from "on". The first row reads this value
    // back, and the turn-on row is answered at once only because of it.
    setPreference(kCloud, "on");
    // Set for each row, also to false, or the rows after a frozen one would still find the panel
    // frozen.
    Access::setPanelFrozen(*processor, c.frozen);
    forgetTraffic();
    // The delivery reports "Success" even for a refused or unreadable request; the outcome shows
    // only in the response message.
    EXPECT_EQ("Success", deliverMessage(c.name, c.payload));
    const auto sent = FakeHost::Get().Sent();
    // Looks at all traffic and not just at responses, so an unanswered request must not cause an
    // engine request or a broadcast either.
    if (c.response == nullptr) {
      EXPECT_TRUE(sent.empty());
      continue;
    }
    // Fatal on purpose, since sent[0] below needs an element.
    ASSERT_EQ(1u, sent.size());
    const MessageObject& answer = sent[0];
    EXPECT_EQ(c.response, answer.message);
    EXPECT_EQ("CmdCtr", answer.targetType);
    EXPECT_EQ("Asking_Applet", answer.targetID);
    EXPECT_EQ("2.0", answer.targetVersion);
    EXPECT_EQ("", answer.targetInstanceID);
    EXPECT_EQ(c.requestId, XmlQuery(answer.xmlData, "/response/request-id"));
    EXPECT_EQ(c.status, XmlQuery(answer.xmlData, "/response/status"));
    EXPECT_EQ(c.sync, XmlQuery(answer.xmlData, "/response/sync"));
    EXPECT_EQ(c.cloudId, XmlQuery(answer.xmlData, "/response/cloud-id"));
    EXPECT_EQ(c.errorId, XmlQuery(answer.xmlData, "/response/error/@id"));
    EXPECT_EQ(c.errorMessage, XmlQuery(answer.xmlData, "/response/error/@msg"));
  }
}

// The job and the preference are both "on" and the request says "off", so a turn-off that was
// carried out would show in the traffic or in the preference. Both stay as they were, so the
// missing source id is noticed before the request takes effect.
TEST_F(ExternalRequestsTest, ARequestWithoutASourceIdChangesNothing) {
  Access::setJob(*processor, kCloud, "on", false);
  setPreference(kCloud, "on");
  for (const char* name : {kGetStatus, kSetStatus, kCloudList}) {
    EXPECT_EQ("Success", sendFrom("", name, Request("5", "off"))) << name;
  }
  EXPECT_TRUE(FakeHost::Get().Sent().empty());
  EXPECT_EQ("on", processor->getPreferencesData().findCloudPreference(kCloud).syncPreference);
}

// Two requests wait for cloud-a and one for the public cloud. The engine answers the clouds one
// after the other, and each answer may release only the requests of its own cloud.
TEST_F(ExternalRequestsTest, TurnOnRequestsWaitForTheEngineAnswerOfTheirOwnCloud) {
  listPrivateClouds();
  Access::setJob(*processor, kCloudA, "paused", false);
  Access::setJob(*processor, kCloud, "paused", false);
  setPreference(kCloud, "off");

  EXPECT_EQ("Success", sendFrom("First_Applet", kSetStatus, Request("r1", "on", kCloudA)));
  // As when both arrive before either has stored the preference.
  setPreference(kCloudA, "off");
  // With the preference back at "off" this request also has to wait, which puts two entries for
  // the same cloud in the list.
  EXPECT_EQ("Success", sendFrom("Second_Applet", kSetStatus, Request("r2", "on", kCloudA)));
  // Without a cloud id the request is about the active cloud, here the public one.
  EXPECT_EQ("Success", sendFrom("Third_Applet", kSetStatus, Request("r3", "on")));
  // Every waiting request has asked the engine itself, the second one for cloud-a included, and
  // none has been answered yet.
  EXPECT_EQ(3u, sentNamed("sync.in.request.job.enable").size());
  EXPECT_TRUE(sentNamed(kSetStatusResponse).empty());
  const auto broadcasts = sentNamed("vntproduct.files.updateCloudsList");
  ASSERT_EQ(3u, broadcasts.size());
  EXPECT_EQ("Broadcast", broadcasts[0].targetID);

  // The answer for cloud-a answers its two requests, in arrival order.
  forgetTraffic();
  // Only cloud-a is confirmed, so "r3" must go on waiting.
  EXPECT_EQ("Success", deliverMessage(kEnableAnswer, InstanceAnswer(kEnableAnswer, "success", kCloudA)));
  auto answers = sentNamed(kSetStatusResponse);
  ASSERT_EQ(2u, answers.size());
  const char* requesters[] = {"First_Applet", "Second_Applet"};
  const char* requestIds[] = {"r1", "r2"};
  // Pairs answers with requests by position, which checks the arrival order as well: answers[0]
  // must be "r1" and answers[1] "r2".
  for (size_t i = 0; i < answers.size(); ++i) {
    EXPECT_EQ(requesters[i], answers[i].targetID);
    EXPECT_EQ("3.1", answers[i].targetVersion);
    EXPECT_EQ(requestIds[i], XmlQuery(answers[i].xmlData, "/response/request-id"));
    EXPECT_EQ("success", XmlQuery(answers[i].xmlData, "/response/status"));
    EXPECT_EQ("on", XmlQuery(answers[i].xmlData, "/response/sync"));
    EXPECT_EQ(kCloudA, XmlQuery(answers[i].xmlData, "/response/cloud-id"));
  }
  // One notice for the engine's answer, although that answer released two requests.
  const auto notices = sentNamed("vovc.files.updatePreferences");
  ASSERT_EQ(1u, notices.size());
  EXPECT_EQ("", notices[0].targetID);
  EXPECT_EQ(kCloudA, XmlQuery(notices[0].xmlData, "/message/cloud-id"));
  EXPECT_EQ("on", XmlQuery(notices[0].xmlData, "/message/sync"));

  // A refused enable answers the public cloud's request, and only once.
  forgetTraffic();
  // Any result other than the "success" used above would do to show a refusal; the requester sees
  // it as "KestrunError", not as the engine's own word.
  EXPECT_EQ("Success", deliverMessage(kEnableAnswer, InstanceAnswer(kEnableAnswer, "connectivity", kCloud)));
  // The refusal has already taken "r3" off the list, so this later success finds nothing to answer
  // and the count stays at one.
  EXPECT_EQ("Success", deliverMessage(kEnableAnswer, InstanceAnswer(kEnableAnswer, "success", kCloud)));
  answers = sentNamed(kSetStatusResponse);
  ASSERT_EQ(1u, answers.size());
  EXPECT_EQ("Third_Applet", answers[0].targetID);
  EXPECT_EQ("r3", XmlQuery(answers[0].xmlData, "/response/request-id"));
  EXPECT_EQ("failure", XmlQuery(answers[0].xmlData, "/response/status"));
  EXPECT_EQ("KestrunError", XmlQuery(answers[0].xmlData, "/response/error/@id"));
  EXPECT_EQ(kCloud, XmlQuery(answers[0].xmlData, "/response/cloud-id"));
}

TEST_F(ExternalRequestsTest, ATurnOffRequestIsAnsweredWhenTheEngineConfirmsTheDestruction) {
  Access::setJob(*processor, kCloud, "on", false);
  setPreference(kCloud, "on");
  // The engine's answer arrives while the destroy request is still being sent. The waiting request
  // must therefore be on the list before the send, or the answer would find nothing, and
  // `pendingMutex` must not be held across it, or the same thread would lock it twice.
  answerInsideSend("sync.in.request.job.destroy", "sync.out.response.job.destroy", "success");

  EXPECT_EQ("Success", deliverMessage(kSetStatus, Request("off-1", "off")));

  const auto answers = sentNamed(kSetStatusResponse);
  ASSERT_EQ(1u, answers.size());
  EXPECT_EQ("off-1", XmlQuery(answers[0].xmlData, "/response/request-id"));
  EXPECT_EQ("success", XmlQuery(answers[0].xmlData, "/response/status"));
  EXPECT_EQ("off", XmlQuery(answers[0].xmlData, "/response/sync"));
  EXPECT_EQ(kCloud, XmlQuery(answers[0].xmlData, "/response/cloud-id"));
  // The confirmed destruction has also removed the cloud's job.
  EXPECT_EQ(0u, Access::jobs(*processor).count(kCloud));
  // Turned off already: the next request is answered at once.
  forgetTraffic();
  EXPECT_EQ("Success", deliverMessage(kSetStatus, Request("off-2", "off")));
  // No second destroy request goes to the engine, so this answer cannot have waited for one.
  EXPECT_TRUE(sentNamed("sync.in.request.job.destroy").empty());
  ASSERT_EQ(1u, sentNamed(kSetStatusResponse).size());
}

TEST_F(ExternalRequestsTest, SignOutForgetsTheWaitingRequests) {
  Access::setJob(*processor, kCloud, "paused", false);
  setPreference(kCloud, "off");
  // With the preference "off" this turn-on has to wait, so there is an entry for the sign-out to
  // forget.
  EXPECT_EQ("Success", deliverMessage(kSetStatus, Request("r1", "on")));
  EXPECT_EQ("Success", deliverMessage("SignedOut", ""));
  // Makes the panel operational again, so that the silence below comes from the emptied list and
  // not from the panel's state.
  Access::makeOperational(*processor);
  forgetTraffic();
  // This answer would have released "r1" had it still been waiting.
  EXPECT_EQ("Success", deliverMessage(kEnableAnswer, InstanceAnswer(kEnableAnswer, "success", kCloud)));
  EXPECT_TRUE(sentNamed(kSetStatusResponse).empty());
}

TEST_F(ExternalRequestsTest, TheCloudListNamesEveryListedCloudInIdOrder) {
  listPrivateClouds();
  // Only cloud-a gets a folder and a preference, so the values read from cloud[2] cannot have come
  // from a neighbour.
  processor->getPreferencesData().setFolderLocation(kCloudA, "/home/u/A Files");
  setPreference(kCloudA, "paused");
  EXPECT_EQ("Success", deliverMessage(kCloudList, Request("L1")));
  const auto answers = sentNamed(kCloudListResponse);
  ASSERT_EQ(1u, answers.size());
  const std::string& list = answers[0].xmlData;
  EXPECT_EQ("L1", XmlQuery(list, "/response/request-id"));
  // Unlike the sync responses, the cloud list response carries no status when it succeeds.
  EXPECT_EQ("<none>", XmlQuery(list, "/response/status"));
  // XPath positions start at 1, so cloud[1] is the first cloud in id order, here the public one.
  EXPECT_EQ(kPublicCloudId, XmlQuery(list, "/response/clouds/cloud[1]/id"));
  EXPECT_EQ("cloud-a", XmlQuery(list, "/response/clouds/cloud[2]/id"));
  EXPECT_EQ("cloud-b", XmlQuery(list, "/response/clouds/cloud[3]/id"));
  EXPECT_EQ("<none>", XmlQuery(list, "/response/clouds/cloud[1]/syncUrl"));
  EXPECT_EQ("A", XmlQuery(list, "/response/clouds/cloud[2]/name"));
  EXPECT_EQ("/home/u/A Files", XmlQuery(list, "/response/clouds/cloud[2]/folderLocation"));
  EXPECT_EQ("paused", XmlQuery(list, "/response/clouds/cloud[2]/syncPref"));
  EXPECT_EQ("https://sync.example/a", XmlQuery(list, "/response/clouds/cloud[2]/syncUrl"));
  EXPECT_EQ("5", XmlQuery(list, "/response/clouds/cloud[2]/quota"));
  // No preference was stored for cloud-b, and the list shows that as "off".
  EXPECT_EQ("off", XmlQuery(list, "/response/clouds/cloud[3]/syncPref"));
  YarrowUtils::XMLParser2 document;
  ASSERT_TRUE(document.initWithXMLString(list));
  int count = 0;
  // The totals catch an element added or lost that is not read by name above: 11 for cloud-a,
  // which has all its details, and 4 for the public cloud.
  EXPECT_EQ(11u, document.getNodeListForXQuery("/response/clouds/cloud[2]/*", &count).size());
  EXPECT_EQ(4u, document.getNodeListForXQuery("/response/clouds/cloud[1]/*", &count).size());
}

TEST_F(ExternalRequestsTest, WithoutAListedCloudTheCloudListResponseHoldsItsRequestIdOnly) {
  // This feature entry leaves the panel without any listed cloud, not even the public one.
  ASSERT_EQ("Success",
            deliverMessage("UserContextData",
                           "<userContext><feature-response><feature-entry id=\"ovd.fw.tessalyEnabled\" "
                           "state=\"false\"/></feature-response></userContext>"));
  forgetTraffic();
  EXPECT_EQ("Success", deliverMessage(kCloudList, Request("L2")));
  const auto answers = sentNamed(kCloudListResponse);
  ASSERT_EQ(1u, answers.size());
  YarrowUtils::XMLParser2 document;
  ASSERT_TRUE(document.initWithXMLString(answers[0].xmlData));
  int count = 0;
  // A single child means that there is no empty "clouds" element either.
  EXPECT_EQ(1u, document.getNodeListForXQuery("/response/*", &count).size());
  EXPECT_EQ("L2", XmlQuery(answers[0].xmlData, "/response/request-id"));
}

TEST_F(ExternalRequestsTest, NoBroadcastWhileThePanelIsNotOperational) {
  Access::setPanelFrozen(*processor, true);
  // The same call is made twice, and only the panel's state differs between the two.
  processor->disableSync(true, "Files", kCloud, false);
  EXPECT_TRUE(sentNamed("vntproduct.files.updateCloudsList").empty());
  Access::setPanelFrozen(*processor, false);
  processor->disableSync(true, "Files", kCloud, false);
  const auto broadcasts = sentNamed("vntproduct.files.updateCloudsList");
  // Exactly one: the broadcast held back while the panel was frozen is dropped, not sent later.
  ASSERT_EQ(1u, broadcasts.size());
  EXPECT_EQ("paused", XmlQuery(broadcasts[0].xmlData, "/message/clouds/cloud[1]/syncPref"));
}

}  // namespace
