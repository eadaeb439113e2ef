/*
 * Compares the built documents with their full text, which pins element order, the XML declaration
 * and the form of empty elements, and checks which credentials a reply may change.
 */
#include "applet/container/ContainerDocuments.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ContainerDocumentsTest, JumpUrlDocumentHoldsEveryFieldInOrder) {
  QAUJumpUrlData data;
  data.clientId = "abc";
  data.responseType = "code";
  EXPECT_EQ(
      ContainerDocuments::JumpUrlDocument(data),
      "<?xml version=\"1.0\"?><JumpUrlData><clientId>abc</clientId><redirectURI></redirectURI><scope></scope>"
      "<responseType>code</responseType><proxyUserName></proxyUserName><proxyPassword></proxyPassword>"
      "<errorHandlingEnabled></errorHandlingEnabled></JumpUrlData>");
  // Markup characters are escaped in element text, while the double quote stays as it is.
  data.proxyPassword = "p<&>\"";
  EXPECT_NE(ContainerDocuments::JumpUrlDocument(data).find("<proxyPassword>p&lt;&amp;&gt;\"</proxyPassword>"),
            std::string::npos);
}

TEST(ContainerDocumentsTest, SelfUpdateDocumentListsTheArgumentsInKeyOrder) {
  SelfUpdateData data;
  EXPECT_EQ(ContainerDocuments::SelfUpdateDocument(data),
            "<?xml version=\"1.0\"?><SelfUpdateData><arguments></arguments></SelfUpdateData>");
  // Given as b then a, but the map sorts its keys, so a is written first.
  data.arguments = {{"b", "2"}, {"a", "1"}};
  EXPECT_EQ(
      ContainerDocuments::SelfUpdateDocument(data),
      "<?xml version=\"1.0\"?><SelfUpdateData><arguments><argument><key>a</key><value>1</value></argument>"
      "<argument><key>b</key><value>2</value></argument></arguments></SelfUpdateData>");
}

TEST(ContainerDocumentsTest, ProxyCredentialsReadWhatTheReplyHolds) {
  // Preset values make a field that was left alone visible: the first reply has no password, so
  // "old-secret" must remain.
  ProxyCredentials credentials{"old-user", "old-secret"};
  EXPECT_TRUE(ContainerDocuments::ReadProxyCredentials(
      "<proxy-preferences><proxy-user>u</proxy-user></proxy-preferences>", credentials));
  EXPECT_EQ(credentials.user, "u");
  EXPECT_EQ(credentials.password, "old-secret");
  EXPECT_TRUE(ContainerDocuments::ReadProxyCredentials(
      "<proxy-preferences><proxy-password>s</proxy-password><proxy-user>v</proxy-user></proxy-preferences>",
      credentials));
  EXPECT_EQ(credentials.user, "v");
  EXPECT_EQ(credentials.password, "s");
  // Well-formed XML without either element still counts as read, and the fields keep "v" and "s".
  EXPECT_TRUE(ContainerDocuments::ReadProxyCredentials("<other/>", credentials));
  // The last text is an element that is never closed, which must fail like the empty one.
  for (const char* bad : {"", "x", "<proxy-preferences>"}) {
    EXPECT_FALSE(ContainerDocuments::ReadProxyCredentials(bad, credentials)) << bad;
  }
  EXPECT_EQ(credentials.user, "v");
  EXPECT_EQ(credentials.password, "s");
}

}  // namespace
