#include "applet/records/AlertData.h"

#include "applet/records/RecordXml.h"

namespace {

const char* const kScrimNames[] = {"modal",  "hide_modal", "hide_no_network",      "no_network",
                                   "signin", "generic",    "no_network_retryafter"};
constexpr uint32_t kScrimCount = sizeof kScrimNames / sizeof kScrimNames[0];

}  // namespace

AlertData::AlertData(const std::string& xml) {
  RecordXml::Reader reader(xml);
  reader.receiver(receiver);
  reader.boolean("/AlertData/showIcon", showIcon);
  reader.mapped("/AlertData/iconType", iconType,
                [this](const std::string& text) { return getAlertIconTypeFromString(text); });
  reader.mapped("/AlertData/visibilityState", visibilityState,
                [this](const std::string& text) { return getScrimTypeFromString(text); });
  reader.text("/AlertData/alertText", alertText);
  reader.boolean("/AlertData/isModal", isModal);
  reader.boolean("/AlertData/isAutoRetry", isAutoRetry);
  reader.text("/AlertData/onActionMessage", onActionMessage);
  reader.text("/AlertData/context", context);
  reader.text("/AlertData/okText", okText);
  reader.text("/AlertData/cancelText", cancelText);
}

std::string AlertData::toXmlString() const {
  RecordXml::TextWriter writer("AlertData");
  writer.addBool("showIcon", showIcon);
  writer.add("iconType", getStringOfAlertIconType(iconType));
  writer.add("titleText", titleText);
  writer.add("alertText", alertText);
  writer.addBool("isModal", isModal);
  writer.addBool("isAutoRetry", isAutoRetry);
  writer.add("onActionMessage", onActionMessage);
  writer.add("context", context);
  writer.add("okText", okText);
  writer.add("cancelText", cancelText);
  writer.add("visibilityState", getStringOfScrimType(visibilityState));
  writer.addReceiver(receiver);
  return writer.text();
}

std::string AlertData::getStringOfScrimType(ScrimType type) const {
  const uint32_t index = static_cast<uint32_t>(type);
  return index < kScrimCount ? kScrimNames[index] : "no_network";
}

AlertData::ScrimType AlertData::getScrimTypeFromString(const std::string& text) const {
  for (uint32_t index = 0; index < kScrimCount; ++index) {
    if (text == kScrimNames[index]) return static_cast<ScrimType>(index);
  }
  return kScrimNoNetwork;
}

std::string AlertData::getStringOfAlertIconType(AlertIconType type) const {
  return type == kIconWarn ? "warn" : "panel";
}

AlertData::AlertIconType AlertData::getAlertIconTypeFromString(const std::string& text) const {
  return text == "warn" ? kIconWarn : kIconPanel;
}
