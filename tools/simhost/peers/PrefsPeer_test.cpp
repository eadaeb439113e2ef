/*
 * Drives PrefsPeer through its XML requests in a temporary state folder. The tests cover scopes
 * and defaults, what a second peer on the same folder still sees, the handling of a torn values
 * file, and the creation of the local configuration. The helpers build the request text, so each
 * test reads as a series of gets and sets.
 */
#include "peers/PrefsPeer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <pugixml.hpp>

#include "testsupport/TempDir.h"

namespace simhost {
namespace {

// Children go in as raw XML, so callers supply complete, escaped elements.
Message Request(const std::string& name, const std::string& children) {
  Message m;
  m.targetType = "Applet";
  m.targetID = "Q7Prefs_CoreExt";
  m.message = name;
  m.xmlData = "<?xml version=\"1.0\"?><q7prefs>" + children + "</q7prefs>";
  return m;
}

// Leaves out the global element unless asked, which also exercises the peer's per-application
// default.
std::string Get(PrefsPeer& prefs, const std::string& appID, const std::string& key, const std::string& def,
                bool global = false) {
  return prefs
      .answer(Request("GetValue", "<appID>" + appID + "</appID><key>" + key + "</key><default>" + def +
                                      "</default><encrypted>false</encrypted>" +
                                      (global ? "<global>true</global>" : "")))
      .text;
}

std::string Set(PrefsPeer& prefs, const std::string& appID, const std::string& key, const std::string& value,
                bool persist, bool global = false) {
  return prefs
      .answer(Request("SetValue", "<appID>" + appID + "</appID><key>" + key + "</key><value>" + value +
                                      "</value><encrypted>false</encrypted><persist>" +
                                      (persist ? "true" : "false") + "</persist>" +
                                      (global ? "<global>true</global>" : "")))
      .text;
}

TEST(SimhostPrefsPeerTest, ValuesArePerApplicationOrGlobalAndFallBackToTheDefault) {
  tessaly::testing::TempDir dir;
  PrefsPeer prefs(dir.path());
  EXPECT_EQ(Get(prefs, "com.vantrel.vov.files", "activeCloudId", "dflt"), "dflt");
  EXPECT_EQ(Set(prefs, "com.vantrel.vov.files", "activeCloudId", "C1", true), "Success");
  EXPECT_EQ(Get(prefs, "com.vantrel.vov.files", "activeCloudId", "dflt"), "C1");
  EXPECT_EQ(Get(prefs, "other.app", "activeCloudId", "dflt"), "dflt");
  // The same key in the global scope is separate from the application's "C1".
  EXPECT_EQ(Get(prefs, "com.vantrel.vov.files", "activeCloudId", "dflt", true), "dflt");

  // Set under one application id and read under another, which works only because the global scope
  // ignores the id.
  EXPECT_EQ(Set(prefs, "any", "fileSync", "on", true, true), "Success");
  EXPECT_EQ(Get(prefs, "another", "fileSync", "off", true), "on");

  EXPECT_EQ(
      prefs.answer(Request("ClearValue", "<appID>com.vantrel.vov.files</appID><key>activeCloudId</key>"))
          .text,
      "Success");
  EXPECT_EQ(Get(prefs, "com.vantrel.vov.files", "activeCloudId", "dflt"), "dflt");
  EXPECT_EQ(Set(prefs, "", "k", "v", true), "Failure");
  EXPECT_EQ(prefs.answer(Request("Save", "<appID>a</appID>")).text, "Success");
  Message notPrefs = Request("GetValue", "");
  // Well-formed XML with the wrong root, so it is the root check that turns it down, not the
  // parser.
  notPrefs.xmlData = "<other/>";
  EXPECT_EQ(prefs.answer(notPrefs).text, "");
}

TEST(SimhostPrefsPeerTest, PersistentValuesSurviveARestartAndSessionValuesDoNot) {
  tessaly::testing::TempDir dir;
  {
    PrefsPeer prefs(dir.path());
    // Escaped here because Set splices it into XML; it is stored and read back as plain text.
    Set(prefs, "app", "kept", "a &amp; &lt;b&gt;", true);
    Set(prefs, "app", "session", "s", false);
    Set(prefs, "app", "overridden", "stored", true);
    // Must follow the persistent set, which would erase a session value made earlier.
    Set(prefs, "app", "overridden", "for-now", false);
    EXPECT_EQ(Get(prefs, "app", "overridden", ""), "for-now");
  }
  // A second peer on the same folder stands for the next run: it has only the file to start from.
  PrefsPeer again(dir.path());
  EXPECT_EQ(again.loadProblem(), "");
  EXPECT_EQ(Get(again, "app", "kept", ""), "a & <b>");
  EXPECT_EQ(Get(again, "app", "session", "gone"), "gone");
  // The session value hid "stored" during the first run but never replaced it.
  EXPECT_EQ(Get(again, "app", "overridden", ""), "stored");
}

TEST(SimhostPrefsPeerTest, AnUnreadableFileIsMovedAsideNotOverwritten) {
  tessaly::testing::TempDir dir;
  const std::string file = (std::filesystem::path(dir.path()) / "preferences.xml").string();
  // The temporary stream closes at the end of this statement, so the torn text is on disk before
  // the peer loads it.
  std::ofstream(file) << "<preferences><value";
  PrefsPeer prefs(dir.path());
  EXPECT_NE(prefs.loadProblem(), "");
  // Forces a save to preferences.xml, so the check below proves that the moved copy outlives a
  // later write.
  Set(prefs, "app", "k", "v", true);
  std::ifstream bad(file + ".bad");
  std::string kept((std::istreambuf_iterator<char>(bad)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "<preferences><value");
}

TEST(SimhostPrefsPeerTest, LocalConfigPathNamesAnExistingConfiguration) {
  tessaly::testing::TempDir dir;
  PrefsPeer prefs(dir.path());
  pugi::xml_document answer;
  ASSERT_TRUE(
      answer.load_string(prefs.answer(Request("GetLocalConfigXmlPath", "<appID>a</appID>")).text.c_str()));
  const std::string path = answer.select_node("//output").node().text().get();
  // The path came through XML and has to match the plain one exactly.
  EXPECT_EQ(path, prefs.localConfigFile());
  pugi::xml_document config;
  // Nothing in the test writes this file; the request itself has to create it.
  ASSERT_TRUE(config.load_file(path.c_str()));
  EXPECT_TRUE(config.child("Q7Config"));
}

}  // namespace
}  // namespace simhost
