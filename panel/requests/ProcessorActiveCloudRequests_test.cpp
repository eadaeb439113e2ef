/*
 * Delivers active cloud requests to a processor that has not finished sign-in and checks what
 * reaches the fake host.
 */
#include <gtest/gtest.h>

#include <string>

#include "panel/core/ProcessorTestSupport.h"

namespace {

using ActiveCloudRequestsTest = ProcessorTest;

TEST_F(ActiveCloudRequestsTest, AnswersActiveCloudRequestsThroughTheCommandCenter) {
  EXPECT_EQ("Success",
            deliverMessage("vovc.app.GetActiveCloudRequest", "<request><requestid>Q1</requestid></request>"));
  const auto answers = sentNamed("any.app.GetActiveCloudResponse");
  // Fatal, because answers[0] is read next.
  ASSERT_EQ(1u, answers.size());
  EXPECT_EQ("CmdCtr", answers[0].targetType);
  EXPECT_EQ("Asking_Applet", answers[0].targetID);
  EXPECT_EQ("2.0", answers[0].targetVersion);
  EXPECT_EQ("Tessaly_BL", answers[0].sourceID);
  // Sign-in has not been done yet.
  EXPECT_EQ("Err_SignInPending", XmlQuery(answers[0].xmlData, "/response/error/@code"));
  // The id is returned even with an error, so the requester can match the answer to its question.
  EXPECT_EQ("Q1", XmlQuery(answers[0].xmlData, "/response/requestid"));

  // Without a choice of clouds a change request changes nothing.
  FakeHost::Get().Reset();
  // The delivery still reports "Success", so only the empty traffic shows that nothing happened.
  EXPECT_EQ("Success", deliverMessage("vovc.app.ChangeActiveCloudRequest", "<request/>"));
  EXPECT_TRUE(FakeHost::Get().Sent().empty());
}

}  // namespace
