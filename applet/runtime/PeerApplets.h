// The applets and endpoints this applet talks to, with the versions it
// addresses them by. Every message to a peer names it through these
// constants.
#pragma once

#include "applet/runtime/TargetTypes.h"

namespace PeerApplets {

// This applet as it names itself to the containers.
inline constexpr const char kSelfID[] = "Tessaly_BL";
inline constexpr const char kSelfVersion[] = "1.0";

// The panel's UI applet.
inline constexpr const char kUI[] = "Tessaly_UI";
inline constexpr const char kUIVersion[] = "1.0";

// The container applet of the panels, and its native-UI sibling.
inline constexpr const char kContainer[] = "Q7Container_BL";
inline constexpr const char kContainerVersion[] = "1.0";
inline constexpr const char kUINativeContainer[] = "Q7Container_UINative";
inline constexpr const char kUINativeContainerVersion[] = "1.0";

// The host's preferences, localization, tray-notification and analytics
// applets.
inline constexpr const char kPrefs[] = "Q7Prefs_CoreExt";
inline constexpr const char kPrefsVersion[] = "1.0";
inline constexpr const char kLocalization[] = "LocManager_CoreExt";
inline constexpr const char kLocalizationVersion[] = "1.0";
inline constexpr const char kTrayNotifications[] = "TrayNotificationManager_CoreExt";
inline constexpr const char kTrayNotificationsVersion[] = "1.0";
inline constexpr const char kAnalytics[] = "Analytics_CoreExt";
inline constexpr const char kAnalyticsVersion[] = "1.0";

// The notification service.
inline constexpr const char kNotificationService[] = "WQMEngine";
inline constexpr const char kNotificationServiceVersion[] = "1.0";

// The applications panel.
inline constexpr const char kAppsPanel[] = "AppsPanel_BL";
inline constexpr const char kAppsPanelVersion[] = "1.0";

// The sync engine, an endpoint of the command center (target type "CmdCtr")
// addressed without a version.
inline constexpr const char* kSyncEngine = kEndpointSyncEngine;

}  // namespace PeerApplets
