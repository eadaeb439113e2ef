#include "applet/prefs/PrefsManagerWrapper.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "applet/runtime/ExternalGatewayBase.h"
#include "applet/runtime/PeerApplets.h"
#include "testsupport/FakeHost.h"
#include "testsupport/TempDir.h"

namespace {

constexpr char kDeclaration[] = "<?xml version=\"1.0\"?>";

PrefsManagerClientInfo Info(bool encrypted = false) {
  return {"Tessaly_BL",       "1.0",    "inst-7", PeerApplets::kPrefs, PeerApplets::kPrefsVersion,
          "vovc.panel.files", encrypted};
}

class PrefsManagerWrapperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeHost::Get().Reset();
    init = FakeHost::Record(false);
    gateway.registerHost(&init);
  }
  static void Answer(const std::string& reply, bool isNull = false) {
    FakeHost::Get().SetScript([reply, isNull](const MessageObject&) {
      FakeHost::Reply r{reply};
      r.isNull = isNull;
      return r;
    });
  }
  static MessageObject OnlySent() {
    const auto sent = FakeHost::Get().Sent();
    EXPECT_EQ(sent.size(), 1u);
    return sent.empty() ? MessageObject() : sent[0];
  }
  // A wrapper whose local configuration is the given file text.
  bool LoadConfig(PrefsManagerWrapper& wrapper, const std::string& config) {
    const std::string path = folder.file("Q7Config.xml");
    std::ofstream(path) << config;
    Answer("<result><output>" + path + "</output></result>");
    return wrapper.initLocalConfig();
  }

  InitializationStructure init{};
  ExternalGatewayBase gateway;
  PrefsManagerWrapper wrapper{&gateway, Info()};
  tessaly::testing::TempDir folder;
};

TEST_F(PrefsManagerWrapperTest, EveryRequestGoesSynchronouslyToThePreferencesApplet) {
  Answer("x");
  std::string reply;
  wrapper.sendMessageFromClient("Ping", "<p/>", reply);
  EXPECT_EQ(reply, "x");
  const MessageObject sent = OnlySent();
  EXPECT_EQ(sent.targetType, "Applet");
  EXPECT_EQ(sent.targetID, "Q7Prefs_CoreExt");
  EXPECT_EQ(sent.targetVersion, "1.0");
  EXPECT_EQ(sent.sourceID, "Tessaly_BL");
  EXPECT_EQ(sent.sourceVersion, "1.0");
  EXPECT_EQ(sent.sourceInstanceID, "inst-7");
  EXPECT_FALSE(sent.isAsync);
  EXPECT_EQ(sent.message, "Ping");
  EXPECT_EQ(sent.xmlData, "<p/>");

  PrefsManagerWrapper unconnected(nullptr, Info());
  reply = "old";
  unconnected.sendMessageFromClient("Ping", "<p/>", reply);
  EXPECT_EQ(reply, "");
}

TEST_F(PrefsManagerWrapperTest, OperationsWriteTheirDocumentsAndReadTheirReplies) {
  const PrefsManagerWrapper encrypted(&gateway, Info(true));
  struct Case {
    const char* name;
    std::function<bool(std::string& out)> call;
    const char* reply;
    const char* message;
    const char* document;  // after the declaration
    bool result;
    const char* out;  // null: not examined
  } cases[] = {
      {"get", [&](std::string& out) { return wrapper.getValue("k", "d&", out, false); }, " v ", "GetValue",
       "<q7prefs><appID>vovc.panel.files</appID><key>k</key><default>d&amp;</default>"
       "<encrypted>false</encrypted></q7prefs>",
       true, " v "},
      {"get global, no answer", [&](std::string& out) { return wrapper.getValue("k", "", out, true); }, "",
       "GetValue",
       "<q7prefs><appID>vovc.panel.files</appID><key>k</key><default></default><encrypted>false</encrypted>"
       "<global>true</global></q7prefs>",
       true, ""},
      {"set", [&](std::string&) { return wrapper.setValue("k", "a<b", false, false); }, "Success", "SetValue",
       "<q7prefs><appID>vovc.panel.files</appID><key>k</key><value>a&lt;b</value><encrypted>false</encrypted>"
       "<persist>false</persist></q7prefs>",
       true, nullptr},
      {"set refused", [&](std::string&) { return encrypted.setValue("k", "v", true, true); }, "Failure",
       "SetValue",
       "<q7prefs><appID>vovc.panel.files</appID><key>k</key><value>v</value><encrypted>true</encrypted>"
       "<persist>true</persist><global>true</global></q7prefs>",
       false, nullptr},
      {"clear", [&](std::string&) { return wrapper.clearValue("k", true); }, "Success", "ClearValue",
       "<q7prefs><appID>vovc.panel.files</appID><key>k</key><encrypted>false</encrypted><global>true</global>"
       "</q7prefs>",
       true, nullptr},
      {"clear, not exactly Success", [&](std::string&) { return wrapper.clearValue("k", false); }, "Success ",
       "ClearValue",
       "<q7prefs><appID>vovc.panel.files</appID><key>k</key><encrypted>false</encrypted></q7prefs>", false,
       nullptr},
      {"cache", [&](std::string&) { return wrapper.clearPrefCache(false); }, "Failure", "ClearPrefCache",
       "<q7prefs><appID>vovc.panel.files</appID><encrypted>false</encrypted></q7prefs>", true, nullptr},
      {"save", [&](std::string&) { return wrapper.save(true); }, "Success", "Save",
       "<q7prefs><appID>vovc.panel.files</appID></q7prefs>", true, nullptr},
      {"save refused", [&](std::string&) { return wrapper.save(false); }, "", "Save",
       "<q7prefs><appID>vovc.panel.files</appID></q7prefs>", false, nullptr},
      {"path", [&](std::string& out) { return wrapper.getVOVCConfigXmlPath(out); }, "<output>/p</output>",
       "GetLocalConfigXmlPath", "<q7prefs><appID>vovc.panel.files</appID></q7prefs>", true,
       "<output>/p</output>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeHost::Get().Reset();
    Answer(c.reply);
    std::string out = "previous";
    EXPECT_EQ(c.call(out), c.result);
    const MessageObject sent = OnlySent();
    EXPECT_EQ(sent.message, c.message);
    EXPECT_EQ(sent.xmlData, std::string(kDeclaration) + c.document);
    if (c.out != nullptr) {
      EXPECT_EQ(out, c.out);
    }
  }
}

TEST_F(PrefsManagerWrapperTest, AnAbsentPreferencesAppletGivesFailuresAndAnEmptyValue) {
  Answer("", /*isNull=*/true);
  std::string value = "previous";
  EXPECT_TRUE(wrapper.getValue("k", "default", value, false));
  EXPECT_EQ(value, "");
  EXPECT_FALSE(wrapper.setValue("k", "v", true, false));
  EXPECT_FALSE(wrapper.clearValue("k", false));
  EXPECT_FALSE(wrapper.save(false));
  EXPECT_FALSE(wrapper.initLocalConfig());
}

TEST_F(PrefsManagerWrapperTest, LocalConfigurationFillsNamespacesFirstValueWinning) {
  ASSERT_TRUE(LoadConfig(wrapper, R"(<?xml version="1.0"?>
<Q7Config>
  <config>
    <namespace name="files">
      <property name="server">https://a.example/x?u=1&amp;v=2</property>
      <property name="empty"></property>
      <property name="selfClosed"/>
      <property name="markup"><b k="1">x</b> tail</property>
      <property name="cdata"><![CDATA[<raw>]]></property>
      <property>nameless</property>
    </namespace>
    <namespace name="files">
      <property name="server">second</property>
      <property name="extra">more</property>
    </namespace>
    <namespace name="childless"/>
    <namespace><property name="p">unnamed namespace</property></namespace>
  </config>
  <redirections><hostRedirections>
    <link><from>https://a.example</from><to>https://b.example</to></link>
    <link><from>https://a.example</from><to>https://c.example</to></link>
    <link><from>only.example</from></link>
  </hostRedirections></redirections>
</Q7Config>)"));
  struct {
    const char* nameSpace;
    const char* property;
    const char* value;
  } cases[] = {
      {"files", "server", "https://a.example/x?u=1&v=2"},  // plain text, not "&amp;"
      {"files", "empty", "default"},
      {"files", "selfClosed", "default"},
      {"files", "markup", "<b k=\"1\">x</b>"},
      {"files", "cdata", "<raw>"},
      {"files", "", "nameless"},
      {"files", "extra", "more"},
      {"files", "unknown", "default"},
      {"childless", "", "default"},
      {"", "p", "unnamed namespace"},
      {"unknown", "server", "default"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(wrapper.getNamespaceProperty(c.nameSpace, c.property, "default"), c.value)
        << c.nameSpace << "/" << c.property;
  }
  EXPECT_EQ(wrapper.getRedirectionUrl("https://a.example/p"), "https://b.example/p");
  EXPECT_EQ(wrapper.getRedirectionUrl("only.example/p"), "only.example/p");
  const MessageObject sent = OnlySent();
  EXPECT_EQ(sent.message, "GetLocalConfigXmlPath");
}

TEST_F(PrefsManagerWrapperTest, UnusableLocalConfigurationLeavesTheTablesEmpty) {
  const std::string missing = folder.file("missing.xml");
  const std::string notXml = folder.file("broken.xml");
  std::ofstream(notXml) << "<Q7Config><config>";
  const std::string answers[] = {
      "not xml",
      "<result/>",
      "<result><output></output></result>",
      "<result><output>" + missing + "</output></result>",
      "<result><output>" + notXml + "</output></result>",
  };
  for (const std::string& answer : answers) {
    Answer(answer);
    EXPECT_FALSE(wrapper.initLocalConfig()) << answer;
  }
  EXPECT_EQ(wrapper.getNamespaceProperty("files", "server", "d"), "d");
  EXPECT_EQ(wrapper.getRedirectionUrl("https://a.example/p"), "https://a.example/p");
}

TEST(PrefsManagerWrapperUrlTest, ProtocolAndHostWithPort) {
  struct {
    const char* url;
    const char* protocol;
    const char* host;
  } cases[] = {
      {"https://host.example:8443/path/to?q=1", "https://", "host.example:8443"},
      {"host.example/path", "http://", "host.example"},
      {"ftp://h", "ftp://", "h"},
      {"a://b://c/d", "a://", "b:"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PrefsManagerWrapper::getProtocolFromURL(c.url), c.protocol) << c.url;
    EXPECT_EQ(PrefsManagerWrapper::getHostNameWithPortFromURL(c.url), c.host) << c.url;
  }
}

TEST_F(PrefsManagerWrapperTest, RedirectionsByBaseThenSchemeAndHostThenHostAndPort) {
  ASSERT_TRUE(LoadConfig(wrapper, R"(<Q7Config><redirections><hostRedirections>
    <link><from>https://base.example/api</from><to>https://new.example/v2</to></link>
    <link><from>https://scheme.example</from><to>https://other.example</to></link>
    <link><from>port.example:81</from><to>moved.example:82</to></link>
  </hostRedirections></redirections></Q7Config>)"));
  struct {
    const char* url;
    const char* redirected;
  } cases[] = {
      {"https://base.example/api?x=1&y=2", "https://new.example/v2?x=1&y=2"},
      {"https://base.example/api", "https://new.example/v2"},
      {"https://scheme.example/a/b", "https://other.example/a/b"},
      {"https://scheme.example/back?to=https://scheme.example",
       "https://other.example/back?to=https://other.example"},
      {"http://port.example:81/p?h=port.example:81", "http://moved.example:82/p?h=moved.example:82"},
      {"https://base.example/api/more", "https://base.example/api/more"},
      {"https://none.example/p", "https://none.example/p"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(wrapper.getRedirectionUrl(c.url), c.redirected) << c.url;
  }
}

}  // namespace
