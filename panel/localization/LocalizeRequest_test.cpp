#include "panel/localization/LocalizeRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Answers = std::vector<std::pair<std::string, std::string>>;

TEST(LocalizeRequestTest, BuildsTheRequestForTheUIAppletsDictionary) {
  std::string out;
  ASSERT_TRUE(LocalizeRequest::Build("/A/B/Resources/Dictionary",
                                     {"$$$/Tessaly/Title=Files", "$$$/Tessaly/KBText"}, out));
  EXPECT_EQ(
      out,
      "<?xml version=\"1.0\"?><localize><appletID>Tessaly_UI</appletID><appletVersion>1.0</appletVersion>"
      "<path>/A/B/Resources/Dictionary</path><localizeData><data>$$$/Tessaly/Title=Files</data>"
      "<data>$$$/Tessaly/KBText</data></localizeData></localize>");

  // Outside text goes in as element text, escaped by the XML layer.
  ASSERT_TRUE(LocalizeRequest::Build("/x/<a&b>/Resources/Dictionary", {"k</data><data>injected"}, out));
  EXPECT_EQ(
      out,
      "<?xml version=\"1.0\"?><localize><appletID>Tessaly_UI</appletID><appletVersion>1.0</appletVersion>"
      "<path>/x/&lt;a&amp;b&gt;/Resources/Dictionary</path><localizeData>"
      "<data>k&lt;/data&gt;&lt;data&gt;injected</data></localizeData></localize>");
}

TEST(LocalizeRequestTest, ReadsTheAnswers) {
  const struct {
    const char* name;
    const char* reply;
    Answers all;
    const char* first;
  } cases[] = {
      {"empty reply", "", {}, ""},
      {"not XML", "Success", {}, ""},
      {"cut short", "<localizedData><data toLocalize=\"a\">A</data>", {}, ""},
      {"no answers", "<localizedData/>", {}, ""},
      {"answers in order, anywhere in the document",
       "<?xml version=\"1.0\"?><r><localizedData><data toLocalize=\"$$$/Tessaly/Title=Files\">Files</data>"
       "<data toLocalize=\"b\">B &amp; C</data><data toLocalize=\"c\"><![CDATA[<i>x</i>]]></data>"
       "</localizedData></r>",
       {{"$$$/Tessaly/Title=Files", "Files"}, {"b", "B & C"}, {"c", "<i>x</i>"}},
       "Files"},
      {"an answer without key, an empty answer",
       "<localizedData><data>orphan</data><data toLocalize=\"e\"/></localizedData>",
       {{"", "orphan"}, {"e", ""}},
       "orphan"},
      {"data outside localizedData is no answer", "<r><data toLocalize=\"a\">A</data></r>", {}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LocalizeRequest::ReadAll(c.reply), c.all) << c.name;
    EXPECT_EQ(LocalizeRequest::ReadFirst(c.reply), c.first) << c.name;
  }
}

}  // namespace
