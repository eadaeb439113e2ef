// The UI applet's and the container's single actions, through the handler
// table against the fake host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/core/ProcessorTestSupport.h"
#include "panel/ui/UISessionTestAccess_test.h"
#include "store/cloud/CloudTestSupport_test.h"
#include "testsupport/FakeClock.h"

namespace {

class UIContainerHandlersTest : public ProcessorTest {};

// An empty payload and one that doesn't parse fail before any cloud is chosen. An empty `cloudId`
// and a missing one end alike, with the public cloud.
TEST_F(UIContainerHandlersTest, OpenFolderForCloudTakesThePublicCloudWhenNoneIsNamed) {
  EXPECT_EQ(deliverMessage("openFolderForCloud", ""), "Failure");
  EXPECT_EQ(deliverMessage("openFolderForCloud", "not xml"), "Failure");
  EXPECT_EQ(deliverMessage("openFolderForCloud", "<data><cloudId></cloudId></data>"), "Success");
  EXPECT_EQ(deliverMessage("openFolderForCloud", "<data><folderURL>https://f.example/x</folderURL></data>"),
            "Success");
  // Neither cloud has a job: no path is asked of the engine.
  EXPECT_TRUE(sentNamed("sync.in.request.job.getpath").empty());
}

// The relaunch action is handled before the cloud id is read. Its event and dialog therefore go
// out, and only then does the missing id turn the answer into "Failure".
TEST_F(UIContainerHandlersTest, RelaunchWithoutCloudSendsItsEventAndDialogThenFails) {
  EXPECT_EQ(
      deliverMessage("HandleMessagesFromUI", "<xmldata><action>handleClickOnRelaunch</action></xmldata>"),
      "Failure");
  const std::vector<MessageObject> events = sentNamed("vovc.analytics.rqx.sendEvent");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NE(events.front().xmlData.find("<eventSubCode>VOVC_FILES_DELAY_RELAUNCH</eventSubCode>"),
            std::string::npos);
  const std::vector<MessageObject> dialogs = sentNamed("ShowReLaunchDialog");
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs.front().targetID, "Q7Container_UINative");

  // A cloud without an action fails at the first check, before anything is sent.
  EXPECT_EQ(deliverMessage("HandleMessagesFromUI", "<xmldata><cloudID>C</cloudID></xmldata>"), "Failure");
  EXPECT_EQ(deliverMessage("HandleMessagesFromUI", "not xml"), "Failure");
  // An unknown action with a cloud id matches no branch and falls through to "Success".
  EXPECT_EQ(deliverMessage("HandleMessagesFromUI",
                           "<xmldata><action>somethingNew</action><cloudID>C</cloudID></xmldata>"),
            "Success");
}

// IsPrivateCloudAvailable() takes one off the number of listed clouds for the public one: here 1 -
// 1 = 0, which is not above zero, so the answer is "false".
TEST_F(UIContainerHandlersTest, TheContainersQuestions) {
  // Only the public cloud is listed while the panel is enabled and shown.
  EXPECT_EQ(deliverMessage("IsPrivateCloudAvailable", ""), "false");
  EXPECT_EQ(deliverMessage("canSelfUpdate", ""), "1");
  // The flag alone decides the answer, as "1" or "0" and not as "true" or "false".
  UISessionTestAccess::selfUpdateAllowed(*processor) = false;
  EXPECT_EQ(deliverMessage("canSelfUpdate", ""), "0");
  EXPECT_EQ(deliverMessage("ErrorCustomerSupportClicked", ""), "Success");
}

TEST_F(UIContainerHandlersTest, NetworkRetriesWithoutFailedClouds) {
  FakeHost::Get().SetScript([](const MessageObject& message) {
    FakeHost::Reply reply;
    if (message.message == "IsOnline") reply.text = "true";
    return reply;
  });
  EXPECT_EQ(deliverMessage("FILES_NO_NETWORK_ERROR_RETRY", ""), "Success");
  // The immediate retry doesn't even ask whether the host is online; with no failed cloud it sends
  // nothing.
  EXPECT_TRUE(FakeHost::Get().Sent().empty());
  // Online at once: one question, no pause, then the (empty) retry.
  EXPECT_EQ(deliverMessage("FILES_NO_NETWORK_ERROR_RETRYCancel", ""), "Success");
  const std::vector<MessageObject> questions = sentNamed("IsOnline");
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions.front().xmlData, "<valid/>");
  // The total is one as well, so nothing followed the question.
  EXPECT_EQ(FakeHost::Get().Sent().size(), 1u);
}

// The cloud without an id counts too: its id stays empty and a destroy is still sent, which makes
// three for A, the empty id and B. The checks read the first and the last.
TEST_F(UIContainerHandlersTest, AReloadDestroysEachListedCloudsJobThenGoesOnWithTheCloudUpdate) {
  tessaly::testing::FakeClock clock;
  tessaly::testing::ScopedClock installed(clock);
  // Without this the handler would wait up to two seconds of the clock's time for destroy answers
  // that nobody sends.
  clock.setWaitsTimeOutAtOnce(true);
  EXPECT_EQ(deliverMessage("HandleErrorScreenReloadClick",
                           R"(<clouds><cloud id="A"/><cloud name="no id"/><cloud id="B"/></clouds>)"),
            "Success");
  const std::vector<MessageObject> destroys = sentNamed("sync.in.request.job.destroy");
  ASSERT_EQ(destroys.size(), 3u);
  EXPECT_EQ(XmlQuery(destroys[0].xmlData, "//cloudid"), "A");
  EXPECT_EQ(XmlQuery(destroys[2].xmlData, "//cloudid"), "B");
  // Each destroy carries a request id of its own, made afresh for every cloud in the loop.
  EXPECT_NE(XmlQuery(destroys[0].xmlData, "//requestid"), XmlQuery(destroys[2].xmlData, "//requestid"));
  // No destroy answer comes: the reload goes on after its bounded wait (on
  // the fake clock) with the cloud update.
  EXPECT_TRUE(sentNamed("FetchUserContextFromServer").empty());

  // While the cloud list itself failed, the container fetches the user
  // context again instead.
  FakeHost::Get().Reset();
  // With the generic error set, the handler returns before it parses the payload, so cloud A in
  // the list gets no destroy.
  OvePrivateTestAccess::setErrorType(processor->getOvePrivate(), OvePrivateErrorGeneric);
  EXPECT_EQ(deliverMessage("HandleErrorScreenReloadClick", R"(<clouds><cloud id="A"/></clouds>)"), "Success");
  EXPECT_EQ(sentNamed("FetchUserContextFromServer").size(), 1u);
  EXPECT_TRUE(sentNamed("sync.in.request.job.destroy").empty());
}

// The payload is parsed before the first destroy, so a bad one fails with every job left alone. No
// generic error is set here, which is why no user context is fetched either.
TEST_F(UIContainerHandlersTest, AReloadThatDoesNotParseDestroysNoJob) {
  EXPECT_EQ(deliverMessage("HandleErrorScreenReloadClick", "not xml"), "Failure");
  EXPECT_TRUE(sentNamed("sync.in.request.job.destroy").empty());
  EXPECT_TRUE(sentNamed("FetchUserContextFromServer").empty());
}

TEST_F(UIContainerHandlersTest, APrivateCloudTrayClickShowsTheTabUnlessTheContainerRefuses) {
  for (const char* answer : {"true", "false"}) {
    // Clears the record and the script of the previous answer, so each pass counts its own
    // messages.
    FakeHost::Get().Reset();
    // A string of its own for the lambda to copy, compared by value again below.
    const std::string launchAnswer = answer;
    FakeHost::Get().SetScript([launchAnswer](const MessageObject& message) {
      FakeHost::Reply reply;
      if (message.message == "LaunchUIIfNotRunning") reply.text = launchAnswer;
      return reply;
    });
    EXPECT_EQ(deliverMessage("OVEPrivateTrayNotificationClicked", ""), "Success");
    EXPECT_EQ(sentNamed("LaunchUIIfNotRunning").size(), 1u);
    const std::vector<MessageObject> tabs = sentNamed("ShowTab");
    // Only "false" counts as a refusal: it gives no tab, while "true" gives one. The launch itself
    // is asked for once in both passes.
    EXPECT_EQ(tabs.size(), launchAnswer == "false" ? 0u : 1u);
    // The refused pass has no message, and front() on an empty vector is undefined.
    if (!tabs.empty()) {
      EXPECT_EQ(XmlQuery(tabs.front().xmlData, "/data/TabId"), "Tessaly_BL");
      EXPECT_EQ(tabs.front().targetID, "Q7Container_BL");
    }
  }
}

}  // namespace
