// One notification that the host shows in the system's notification area:
// icon, title and message, the id by which it can be removed later, an image,
// a view with up to two call-to-action buttons, and the message the applet
// wants back when the user acts on it. Sent to the tray-notification applet
// (NotificationManagerClient) or to the container ("ShowTrayNotification").
#pragma once

#include <cstdint>
#include <string>

#include "applet/records/ActionReceiverClientInfo.h"

// A plain value; takes no locks and logs nothing. Senders take it by
// reference and may fill its receiver before writing it.
class TrayNotificationData {
 public:
  enum NotificationIconType : int32_t {
    kIconInfo = 0,     // "info"
    kIconWarning = 1,  // "warning"
    kIconError = 2,    // "error"
    kIconApp = 3,      // "app"
  };

  TrayNotificationData() = default;
  // The defaults, then the fields read from `xml`: a text that does not
  // parse leaves every default, a missing element leaves its field. The
  // receiver's elements are found anywhere in the document. activityRequired
  // is true for "true" in any case; contextHasLocalizationInfo only for the
  // exact "true".
  explicit TrayNotificationData(const std::string& xml);

  // The XML form: iconType, title, message, notificationID, image,
  // viewDetails (holding viewType, primaryCta, secondaryCta),
  // activityRequired, onActionMessage, context, contextHasLocalizationInfo,
  // ActionReceiverClientInfo. The field viewDetails is read but not written.
  std::string toXmlString() const;

  // 1 "warning", 2 "error", 3 "app"; any other value "info".
  std::string getStringOfIconType(NotificationIconType type) const;
  // "warning" 1, "error" 2, "app" 3; every other text 0.
  NotificationIconType getIconTypeFromString(const std::string& text) const;

  NotificationIconType iconType = kIconInfo;
  std::string message;
  std::string title;
  std::string notificationID;
  // The own text of the element "viewDetails" (empty in the written form).
  std::string viewDetails;
  std::string viewType;
  std::string primaryCta;
  std::string secondaryCta;
  std::string image;
  bool activityRequired = false;
  std::string onActionMessage;
  std::string context;
  ActionReceiverClientInfo receiver;
  bool contextHasLocalizationInfo = false;
};
