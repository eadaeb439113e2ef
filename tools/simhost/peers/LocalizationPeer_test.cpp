/*
 * Sends LocalizeData requests to a LocalizationPeer and parses the answers back as XML to compare
 * keys and texts in order. A second test covers a torn document, an empty key list and a message
 * of another name.
 */
#include "peers/LocalizationPeer.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "peers/PeerTesting.h"

namespace simhost {
namespace {

// Splices keys in unescaped, so callers pass finished data elements; an empty string still gives a
// well-formed request, one that asks for nothing.
Message Localize(const std::string& keys) {
  return testing::MessageTo(
      "Applet", "LocManager_CoreExt", "LocalizeData",
      "<?xml version=\"1.0\"?><localize><appletID>Tessaly_UI</appletID><appletVersion>1.0</appletVersion>"
      "<path>/A/B/Resources/Dictionary</path><localizeData>" +
          keys + "</localizeData></localize>");
}

TEST(SimhostLocalizationPeerTest, EveryKeyIsAnsweredInOrderFromTheDictionaryItsDefaultOrItself) {
  LocalizationPeer loc;
  // The key is defined without its default part but requested with "=Files", so the dictionary
  // text has to win over that default.
  loc.define("$$$/Tessaly/Title", "Dateien & Ordner");
  const Answer answer =
      loc.answer(Localize("<data>$$$/Tessaly/Title=Files</data><data>$$$/Tessaly/KBText</data><data>$$$/"
                          "Tessaly/PublicCloudName=Orvane</data>"
                          "<data>$$$/Tessaly/NoSuchText</data>"));
  EXPECT_FALSE(answer.constant);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(answer.text.c_str())) << answer.text;
  static const struct {
    const char* key;
    const char* text;
  } expected[] = {
      {"$$$/Tessaly/Title=Files", "Dateien & Ordner"},
      {"$$$/Tessaly/KBText", "@#<space>@# KB"},
      {"$$$/Tessaly/PublicCloudName=Orvane", "Orvane"},
      {"$$$/Tessaly/NoSuchText", "$$$/Tessaly/NoSuchText"},
  };
  std::size_t i = 0;
  for (pugi::xml_node data : doc.child("localizedData").children("data")) {
    // Ends the test before a surplus entry could index past the expected table.
    ASSERT_LT(i, std::size(expected));
    EXPECT_STREQ(data.attribute("toLocalize").value(), expected[i].key);
    EXPECT_STREQ(data.text().get(), expected[i].text);
    ++i;
  }
  // The loop alone would pass on an answer with too few entries or none.
  EXPECT_EQ(i, std::size(expected));
}

TEST(SimhostLocalizationPeerTest, BadRequestsAndOtherMessages) {
  LocalizationPeer loc;
  Message notXml = Localize("");
  notXml.xmlData = "<localize";
  EXPECT_EQ(loc.answer(notXml).text, "");
  EXPECT_FALSE(loc.answer(notXml).unknown);
  EXPECT_EQ(loc.answer(Localize("")).text, "<localizedData/>");
  Message other = Localize("");
  other.message = "Translate";
  EXPECT_TRUE(loc.answer(other).unknown);
}

}  // namespace
}  // namespace simhost
