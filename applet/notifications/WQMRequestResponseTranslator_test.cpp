/*
 * Checks the translator from end to end and its walks on their own. The table test sends JSON
 * through getRequestXML and compares the whole document, so it covers the lookup by name, the walk
 * and the builder together. The walk test calls the traverse methods directly to see what they
 * leave in strings that already hold text, which the documents cannot show. The last test covers
 * the response direction, reading the produced JSON back instead of comparing its text.
 */
#include "applet/notifications/WQMRequestResponseTranslator.h"

#include <gtest/gtest.h>

#include <string>

#include "utils/json/JsonReader.h"

namespace {

constexpr char kDeclaration[] = "<?xml version=\"1.0\"?>";

// Several refusals here come from the builder and not from the walk: content 12 gives no text in a
// post, so the content is empty and nothing is built. In a get, by contrast, the state 1.5 and the
// array in requestContext merely drop their elements, since those fields are optional there. An
// observer's type 5 also becomes empty, but its element is written regardless.
TEST(WQMRequestResponseTranslatorTest, RequestsTranslateByTheirName) {
  const WQMRequestResponseTranslator translator;
  // The name describes the case in failure output; requestName is what selects the translation.
  // The register case has a top-level "type" that must not show up in the document, and an extra
  // member "x" that must be skipped.
  struct {
    const char* name;
    const char* requestName;
    const char* json;
    const char* document;  // null: fails
  } cases[] = {
      {"register", "vovc.wqm.register.observers",
       R"({"observersList": [{"type": "t1", "subtype": "s1"}, {"subtype": "s2", "type": "t2", "x": 1}],
           "namespace": "ns", "type": "unused"})",
       "<data><observersList><type>t1</type><subtype>s1</subtype></observersList>"
       "<observersList><type>t2</type><subtype>s2</subtype></observersList><namespace>ns</namespace></data>"},
      {"unregister, same document", "vovc.wqm.unregister.observers",
       R"({"observersList": [{"type": "t1"}], "namespace": "ns"})",
       "<data><observersList><type>t1</type><subtype></subtype></observersList><namespace>ns</namespace></"
       "data>"},
      {"observer fields that are not text stay empty", "vovc.wqm.register.observers",
       R"({"observersList": [{"type": 5, "subtype": null}], "namespace": "ns"})",
       "<data><observersList><type></type><subtype></subtype></observersList><namespace>ns</namespace></"
       "data>"},
      {"observersList as an object adds no observer", "vovc.wqm.register.observers",
       R"({"observersList": {"type": "t", "subtype": "s"}, "namespace": "ns"})",
       "<data><namespace>ns</namespace></data>"},
      {"an element's namespace is the request's", "vovc.wqm.register.observers",
       R"({"observersList": [{"type": "t", "namespace": "inner"}]})",
       "<data><observersList><type>t</type><subtype></subtype></observersList><namespace>inner</namespace>"
       "</data>"},
      {"register without namespace", "vovc.wqm.register.observers", R"({"observersList": []})", nullptr},
      {"get with pinned", "vovc.wqm.get.notifications", R"({"namespace": "ns", "pinned": true})",
       "<data><pinned>true</pinned><namespace>ns</namespace></data>"},
      {"get with state alone", "vovc.wqm.get.notifications", R"({"state": "read", "namespace": "ns"})",
       "<data><state>read</state><namespace>ns</namespace></data>"},
      {"get with numbers", "vovc.wqm.get.notifications",
       R"({"timestamp": 3000000000, "type": -7, "subtype": -3000000000, "state": 1.5, "pinned": false,
           "requestContext": ["a"], "namespace": "ns"})",
       "<data><timestamp>3000000000</timestamp><type>-7</type><subtype>-3000000000</subtype>"
       "<pinned>false</pinned><namespace>ns</namespace></data>"},
      {"get, a later member replaces an earlier", "vovc.wqm.get.notifications",
       R"({"state": "first", "state": "second", "namespace": "ns"})",
       "<data><state>second</state><namespace>ns</namespace></data>"},
      {"get, capitalised namespace is not taken", "vovc.wqm.get.notifications", R"({"Namespace": "ns"})",
       nullptr},
      {"post", "vovc.wqm.post.notifications",
       R"({"target": "ui", "content": "c", "additionalInfo": {"requestContext": "ctx", "namespace": "ns"}})",
       "<data><target>ui</target><content>c</content>"
       "<additionalInfo><requestContext>ctx</requestContext><namespace>ns</namespace></additionalInfo></"
       "data>"},
      {"update, no namespace", "vovc.wqm.update.notifications",
       R"({"target": "ui", "content": "c", "namespace": "top-level is not read"})",
       "<data><target>ui</target><content>c</content></data>"},
      {"post without content", "vovc.wqm.post.notifications", R"({"target": "ui", "content": 12})", nullptr},
      {"unknown name", "vovc.wqm.delete.notifications", R"({"namespace": "ns"})", nullptr},
      {"empty name", "", R"({"namespace": "ns"})", nullptr},
      {"not JSON", "vovc.wqm.get.notifications", R"({"namespace": )", nullptr},
      {"empty JSON", "vovc.wqm.get.notifications", "", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set anew for each case, so that a failed translation can be seen to leave its output alone.
    std::string xml = "unchanged";
    EXPECT_EQ(translator.getRequestXML(c.requestName, c.json, xml), c.document != nullptr);
    EXPECT_EQ(xml, c.document != nullptr ? std::string(kDeclaration) + c.document : "unchanged");
  }
}

// Targets start as "x" where the test must tell a member that was never assigned from one assigned
// an empty text.
TEST(WQMRequestResponseTranslatorTest, WalksFillTheirTargets) {
  const WQMRequestResponseTranslator translator;
  Json::Value root;
  // observersList is an object here, so no array callback runs. Its members get paths such as
  // ".observersList.type", which are not leaves, and so they do not reach the type target either.
  ASSERT_TRUE(YarrowUtils::JsonReader::Parse(
      R"({"observersList": {"type": "t", "subtype": "s"}, "TYPE": "top", "namespace": null})", root));
  WQMRequestHelper::ObserverList observers;
  std::string type = "x", subtype, nameSpace = "x", out = "x";
  translator.traverseRegisterUnregisterRequestJSON(root, "", observers, type, subtype, nameSpace, out);
  EXPECT_TRUE(observers.empty());
  EXPECT_EQ(type, "x");  // "TYPE" is found by the reader but its path is ".TYPE"
  // A null member is still a known leaf and replaces the earlier "x" with empty text, whereas a
  // skipped member leaves its target as it was.
  EXPECT_EQ(nameSpace, "");
  // Walking an object gives no text of its own, so the output for the root keeps its value.
  EXPECT_EQ(out, "x");

  std::string target, content, requestContext;
  nameSpace.clear();
  out = "x";
  // A bare string as the root has no members to match; its text goes to the last argument alone.
  translator.traversePostUpdateNotificationRequestJSON(Json::Value("text"), "", target, content,
                                                       requestContext, nameSpace, out);
  EXPECT_EQ(out, "text");
}

TEST(WQMRequestResponseTranslatorTest, ResponsesBecomeJsonAndMalformedOnesFail) {
  const WQMRequestResponseTranslator translator;
  std::string json;
  // Two elements of the same name, one with an attribute and one without, must be gathered into
  // one array.
  ASSERT_TRUE(translator.getResponseJSON("<data><n id=\"1\">a</n><n>b</n></data>", json));
  Json::Value root;
  ASSERT_TRUE(YarrowUtils::JsonReader::Parse(json, root)) << json;
  // The result is examined through the reader, so the test does not depend on the spacing or
  // member order of the JSON text.
  const Json::Value* data = YarrowUtils::JsonReader::FindMember(root, "data");
  ASSERT_NE(data, nullptr) << json;
  const Json::Value* n = YarrowUtils::JsonReader::FindMember(*data, "n");
  ASSERT_NE(n, nullptr) << json;
  EXPECT_TRUE(n->isArray()) << json;

  json = "unchanged";
  // Both elements are left open, so the text is not well-formed XML and the conversion must fail
  // without touching the output.
  EXPECT_FALSE(translator.getResponseJSON("<data><n>", json));
  EXPECT_EQ(json, "unchanged");
}

}  // namespace
