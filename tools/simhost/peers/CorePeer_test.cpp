/*
 * Checks the core peer by calling answer directly with small messages: first the online switch and
 * the parent relation, then the life of loaded instances. The second test depends on its order, as
 * an unload succeeds only after a matching load.
 */
#include "peers/CorePeer.h"

#include <gtest/gtest.h>

namespace simhost {
namespace {

Message Named(const std::string& name, const std::string& payload = "") {
  Message m;
  m.targetType = "Core";
  m.message = name;
  m.xmlData = payload;
  return m;
}

// The version is fixed at 1.0; an empty instance makes the core choose an id.
std::string Applet(const std::string& id, const std::string& instance) {
  return "<?xml version=\"1.0\"?><applet appletID=\"" + id + "\" appletVersion=\"1.0\" instanceID=\"" +
         instance + "\"/>";
}

TEST(SimhostCorePeerTest, AnswersOnlineAndRelation) {
  CorePeer core("Parent_BL", "2.0");
  EXPECT_EQ(core.answer(Named("IsOnline", "<valid/>")).text, "true");
  std::string error;
  EXPECT_TRUE(core.configure("online", "false", error));
  EXPECT_EQ(core.answer(Named("IsOnline")).text, "false");
  EXPECT_FALSE(core.configure("other", "1", error));

  Answer relation = core.answer(Named("GetAppletRelation"));
  EXPECT_FALSE(relation.constant);
  EXPECT_EQ(relation.text,
            "<relation><relative_name>Parent_BL</relative_name><relative_version>2.0</relative_version></"
            "relation>");
  EXPECT_EQ(core.answer(Named("Unknown")).text, "");
}

TEST(SimhostCorePeerTest, LoadedInstancesCanBeUnloadedOnce) {
  CorePeer core("P", "1.0");
  EXPECT_EQ(core.answer(Named("LoadApplet", Applet("Other", "I-1"))).text,
            "<result><instanceID>I-1</instanceID></result>");
  const std::string fresh = core.answer(Named("LoadApplet", Applet("Other", ""))).text;
  // A GUID has 36 characters, so the reply must be that much longer than its empty frame.
  ASSERT_EQ(fresh.size(), std::string("<result><instanceID></instanceID></result>").size() + 36);

  EXPECT_EQ(core.answer(Named("UnloadApplet", Applet("Other", "I-1"))).text, "true");
  EXPECT_EQ(core.answer(Named("UnloadApplet", Applet("Other", "I-1"))).text, "false");
  // The opening tags <result> and <instanceID> take 8 and 12 characters, so the id starts at
  // offset 20.
  EXPECT_EQ(core.answer(Named("UnloadApplet", Applet("Other", fresh.substr(20, 36)))).text, "true");
  EXPECT_EQ(core.answer(Named("LoadApplet", "not xml")).text, "");
  // Well-formed, but without an appletID it is refused like malformed text.
  EXPECT_EQ(core.answer(Named("UnloadApplet", "<applet/>")).text, "false");
}

}  // namespace
}  // namespace simhost
