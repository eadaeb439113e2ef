// The applet's client of the host's tray-notification applet
// "TrayNotificationManager_CoreExt" "1.0", which shows and removes the
// desktop notifications of all applets.
#pragma once

#include <string>

class ExternalGatewayBase;
class TrayNotificationData;

// The sender identity given to the client.
struct NotificationManagerClientInfo {
  std::string id;
  std::string version;
  std::string instanceId;
};

// Every operation sends one "Applet" message to the tray-notification applet
// with the client's identity as sender and returns the host's reply ("" when
// there is no host or no reply); replies are not interpreted. The client
// holds no mutable state: its operations may run on any thread at once.
class NotificationManagerClient {
 public:
  // `gateway` is not owned and must outlive the client.
  NotificationManagerClient(ExternalGatewayBase* gateway, const NotificationManagerClientInfo& info);

  // Sends `message` with `payload`, never on the main thread.
  std::string sendMessageToTrayNotificationManager(const std::string& message, const std::string& payload,
                                                   bool isAsync) const;
  // "ShowTrayNotification" with the record's XML form. First each empty text
  // of the record's receiver takes the client's id, version or instance id
  // (texts the caller set stay), so a click is reported to this applet unless
  // the caller named another; the change stays in the caller's record, which
  // must not be shared with another thread during the call.
  std::string showTrayNotification(TrayNotificationData& data, bool isAsync, bool mainThread) const;
  // "RemoveTrayNotification" with the notification id itself as payload.
  std::string removeTrayNotification(const std::string& notificationID, bool isAsync, bool mainThread) const;

 private:
  std::string send(const std::string& message, const std::string& payload, bool isAsync,
                   bool mainThread) const;

  ExternalGatewayBase* gateway;
  std::string id;
  std::string version;
  std::string instanceId;
};
