/*
 * Converts the tray icon record to XML and back. One name table serves both directions: writing
 * takes the name at the enum value's position, and reading searches for the text and returns its
 * position. Whatever the table does not cover becomes "normal" or kIconNormal.
 */
#include "applet/records/NotificationIconData.h"

#include "applet/records/RecordXml.h"

namespace {

// The order must follow the values 0 to 4 of NotificationIconType, as the position is the value.
const char* const kIconNames[] = {"sync", "syncerror", "badge", "syncpaused", "offline"};
constexpr uint32_t kNamedIcons = sizeof kIconNames / sizeof kIconNames[0];

}  // namespace

NotificationIconData::NotificationIconData(const std::string& xml) {
  RecordXml::Reader reader(xml);
  reader.mapped("/NotificationIconData/iconType", iconType,
                [this](const std::string& text) { return getIconTypeFromString(text); });
  reader.boolean("/NotificationIconData/showCount", showCount);
  reader.integer("/NotificationIconData/count", count);
}

std::string NotificationIconData::toXmlString() const {
  RecordXml::TextWriter writer("NotificationIconData");
  writer.add("iconType", getStringOfIconType(iconType));
  writer.addBool("showCount", showCount);
  writer.addInt("count", count);
  return writer.text();
}

std::string NotificationIconData::getStringOfIconType(NotificationIconType type) const {
  // As unsigned, -1 becomes 4294967295, so the one comparison below also turns away negative
  // values.
  const uint32_t index = static_cast<uint32_t>(type);
  return index < kNamedIcons ? kIconNames[index] : "normal";
}

NotificationIconData::NotificationIconType NotificationIconData::getIconTypeFromString(
    const std::string& text) const {
  for (uint32_t index = 0; index < kNamedIcons; ++index) {
    if (text == kIconNames[index]) return static_cast<NotificationIconType>(index);
  }
  return kIconNormal;
}
