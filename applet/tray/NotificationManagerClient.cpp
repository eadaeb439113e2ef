/*
 * Builds the messages that show and remove desktop notifications and sends them through the
 * gateway. The public operations differ only in message name, payload and flags, and all of them
 * go through send, which fills in the address and the sender. Showing a notification first
 * completes the receiver in the caller's record.
 */
#include "applet/tray/NotificationManagerClient.h"

#include "applet/message/MessageObject.h"
#include "applet/records/TrayNotificationData.h"
#include "applet/runtime/ExternalGatewayBase.h"
#include "applet/runtime/PeerApplets.h"
#include "applet/runtime/TargetTypes.h"

namespace {

// Keeps a text that the caller has set, so "Tessaly_UI" stays while an empty field takes the
// value.
void FillIfEmpty(std::string& field, const std::string& value) {
  if (field.empty()) field = value;
}

}  // namespace

NotificationManagerClient::NotificationManagerClient(ExternalGatewayBase* gateway,
                                                     const NotificationManagerClientInfo& info)
    : gateway(gateway), id(info.id), version(info.version), instanceId(info.instanceId) {}

std::string NotificationManagerClient::send(const std::string& message, const std::string& payload,
                                            bool isAsync, bool mainThread) const {
  // Without a gateway the result is the empty text, the same as for a missing reply.
  if (gateway == nullptr) return std::string();
  MessageObject object;
  // No target instance is set, so the message names the applet by id and version only.
  object.targetType = kTargetTypeApplet;
  object.targetID = PeerApplets::kTrayNotifications;
  object.targetVersion = PeerApplets::kTrayNotificationsVersion;
  object.sourceID = id;
  object.sourceVersion = version;
  object.sourceInstanceID = instanceId;
  object.message = message;
  object.xmlData = payload;
  object.isAsync = isAsync;
  object.mainThread = mainThread;
  return gateway->sendMessage(object);
}

std::string NotificationManagerClient::sendMessageToTrayNotificationManager(const std::string& message,
                                                                            const std::string& payload,
                                                                            bool isAsync) const {
  // The last argument is the main-thread flag, which this operation does not offer to its caller.
  return send(message, payload, isAsync, false);
}

std::string NotificationManagerClient::showTrayNotification(TrayNotificationData& data, bool isAsync,
                                                            bool mainThread) const {
  // Filling must come before toXmlString, or the payload would go out with the empty receiver
  // fields.
  FillIfEmpty(data.receiver.id, id);
  FillIfEmpty(data.receiver.version, version);
  FillIfEmpty(data.receiver.instanceId, instanceId);
  return send("ShowTrayNotification", data.toXmlString(), isAsync, mainThread);
}

std::string NotificationManagerClient::removeTrayNotification(const std::string& notificationID, bool isAsync,
                                                              bool mainThread) const {
  // The id is the whole payload, with no XML around it and no escaping.
  return send("RemoveTrayNotification", notificationID, isAsync, mainThread);
}
