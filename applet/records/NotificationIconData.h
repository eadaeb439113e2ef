// The state of the host's tray icon and its count badge; the payload of the
// container command "ChangeNotificationIcon".
#pragma once

#include <cstdint>
#include <string>

// A plain value; takes no locks and logs nothing. Its XML form has the root
// "NotificationIconData" with iconType, showCount and count.
class NotificationIconData {
 public:
  enum NotificationIconType : int32_t {
    kIconSync = 0,        // "sync"
    kIconSyncError = 1,   // "syncerror"
    kIconBadge = 2,       // "badge"
    kIconSyncPaused = 3,  // "syncpaused"
    kIconOffline = 4,     // "offline"
    kIconNormal = 5,      // "normal"
  };

  NotificationIconData() = default;
  // The defaults, then the fields read from `xml` (a text that does not
  // parse leaves every default, a missing element leaves its field).
  explicit NotificationIconData(const std::string& xml);

  std::string toXmlString() const;

  // 0 to 4 by name; any other value, negative ones included, "normal".
  std::string getStringOfIconType(NotificationIconType type) const;
  // The names of 0 to 4; every other text, "normal" included, 5.
  NotificationIconType getIconTypeFromString(const std::string& text) const;

  NotificationIconType iconType = kIconNormal;
  bool showCount = false;
  int32_t count = 0;
};
