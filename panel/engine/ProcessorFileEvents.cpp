// The engine's file events and the gate of every tray notification. The file
// events' work is FileEvents' (panel/files/FileEvents.cpp); the processor's
// names forward to it.
#include "applet/records/TrayNotificationData.h"
#include "applet/runtime/AppletLog.h"
#include "applet/tray/NotificationManagerClient.h"
#include "panel/core/TessalyBLMessageProcessor.h"

namespace {

inline constexpr AppletLog::Component kKestrunLog{"OstrelUIKestrunMessageProcessor"};

}  // namespace

AppletMessageOutput TessalyBLMessageProcessor::RecentlyChangedFilesFromKestrun(const std::string& xmlData) {
  return fileEvents.RecentlyChangedFilesFromKestrun(xmlData);
}

void TessalyBLMessageProcessor::onSyncComplete(const std::string& cloudId) {
  fileEvents.onSyncComplete(cloudId);
}

// The operations are taken by value and handed on with std::move, so the parameter must not be
// read after the call below.
void TessalyBLMessageProcessor::notificationHelper(const std::string& cloudId,
                                                   std::vector<fileOperationData> operations) {
  fileEvents.notificationHelper(cloudId, std::move(operations));
}

RecentFiles TessalyBLMessageProcessor::recentlyChangedFiles(const std::string& cloudId) {
  return fileEvents.recentlyChangedFiles(cloudId);
}

// Shows a notification only while the preference allows it and a client exists. It returns
// nothing, so a caller cannot tell a shown notification from a dropped one.
void TessalyBLMessageProcessor::showTrayNotificationHelper(TrayNotificationData& data, bool isAsync,
                                                           bool mainThread) {
  if (!isOSNotificationPrefsOn()) {
    kKestrunLog.trace("Not showing notification as off from preferences");
    return;
  }
  // A borrowed pointer: ownership stays with notificationManagerClient. When it is null the
  // notification is dropped without a log line, unlike the preference case above.
  const NotificationManagerClient* client = notificationManagerClient.get();
  if (client != nullptr) client->showTrayNotification(data, isAsync, mainThread);
}
