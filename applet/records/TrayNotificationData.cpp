#include "applet/records/TrayNotificationData.h"

#include "applet/records/RecordXml.h"
#include "utils/strings/StringUtils.h"

TrayNotificationData::TrayNotificationData(const std::string& xml) {
  RecordXml::Reader reader(xml);
  reader.receiver(receiver);
  reader.text("/TrayNotificationData/onActionMessage", onActionMessage);
  reader.text("/TrayNotificationData/context", context);
  reader.mapped("/TrayNotificationData/iconType", iconType,
                [this](const std::string& text) { return getIconTypeFromString(text); });
  reader.text("/TrayNotificationData/message", message);
  reader.text("/TrayNotificationData/title", title);
  reader.text("/TrayNotificationData/notificationID", notificationID);
  reader.text("/TrayNotificationData/viewDetails", viewDetails);
  reader.text("/TrayNotificationData/viewDetails/viewType", viewType);
  reader.text("/TrayNotificationData/viewDetails/primaryCta", primaryCta);
  reader.text("/TrayNotificationData/viewDetails/secondaryCta", secondaryCta);
  reader.text("/TrayNotificationData/image", image);
  reader.mapped("/TrayNotificationData/activityRequired", activityRequired,
                [](const std::string& text) { return StringUtils::ToLower(text) == "true"; });
  reader.boolean("/TrayNotificationData/contextHasLocalizationInfo", contextHasLocalizationInfo);
}

std::string TrayNotificationData::toXmlString() const {
  RecordXml::TextWriter writer("TrayNotificationData");
  writer.add("iconType", getStringOfIconType(iconType));
  writer.add("title", title);
  writer.add("message", message);
  writer.add("notificationID", notificationID);
  writer.add("image", image);
  writer.open("viewDetails");
  writer.add("viewType", viewType);
  writer.add("primaryCta", primaryCta);
  writer.add("secondaryCta", secondaryCta);
  writer.close("viewDetails");
  writer.addBool("activityRequired", activityRequired);
  writer.add("onActionMessage", onActionMessage);
  writer.add("context", context);
  writer.addBool("contextHasLocalizationInfo", contextHasLocalizationInfo);
  writer.addReceiver(receiver);
  return writer.text();
}

std::string TrayNotificationData::getStringOfIconType(NotificationIconType type) const {
  switch (type) {
    case kIconWarning:
      return "warning";
    case kIconError:
      return "error";
    case kIconApp:
      return "app";
    default:
      return "info";
  }
}

TrayNotificationData::NotificationIconType TrayNotificationData::getIconTypeFromString(
    const std::string& text) const {
  if (text == "warning") return kIconWarning;
  if (text == "error") return kIconError;
  if (text == "app") return kIconApp;
  return kIconInfo;
}
