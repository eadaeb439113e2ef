/*
 * Turns a header bar into XML and back, and looks up its free key-value data. Entries of data and
 * the fixed fields are children of one root, with data written first. A query yields its first
 * match, so an entry named like a fixed field, such as progress, takes that field's place on
 * reading.
 */
#include "applet/records/HeaderBarData.h"

#include "applet/records/RecordXml.h"

HeaderBarData::HeaderBarData(const std::string& xml) {
  RecordXml::Reader reader(xml);
  // The root is requested below straight from the document, which needs a parsed text.
  if (!reader.parsed()) return;
  void* root = nullptr;
  if (reader.document().getRootNode(root)) {
    data = reader.document().getMapFromNode(root);
    // Only the child elements count; a text of the root has no tag.
    data.erase(std::string());
  }
  reader.text("/HeaderBar/progress", progress);
  reader.boolean("/HeaderBar/showButton", showButton);
  reader.text("/HeaderBar/buttonText", buttonText);
  reader.boolean("/HeaderBar/glowIcon", glowIcon);
  reader.integer("/HeaderBar/color", color);
  // Takes a single character from '0' to '3', so "2" gives 2, while "01" and "-1" give 0.
  reader.mapped("/HeaderBar/headerBarState", headerBarState, [](const std::string& text) {
    return text.size() == 1 && text[0] >= '0' && text[0] <= '3' ? text[0] - '0' : 0;
  });
}

std::string HeaderBarData::toXmlString() const {
  RecordXml::Writer writer("<HeaderBar/>");
  writer.document().addMapToNode(writer.root(), data);
  writer.add("progress", progress);
  writer.addBool("showButton", showButton);
  writer.add("buttonText", buttonText);
  writer.addBool("glowIcon", glowIcon);
  writer.addInt("color", color);
  writer.addInt("headerBarState", headerBarState >= 0 && headerBarState <= 3 ? headerBarState : 0);
  return writer.text();
}

const std::string& HeaderBarData::getData(const std::string& key) const {
  // A reference is returned, so a local empty string would dangle.
  static const std::string* const kEmpty = new std::string();
  const auto entry = data.find(key);
  return entry == data.end() ? *kEmpty : entry->second;
}

bool HeaderBarData::hasActionReceiver() const { return !getData("actionMessage").empty(); }
