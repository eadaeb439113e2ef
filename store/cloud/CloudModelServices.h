// What the cloud model needs of the panel's message processor.
//
// The cloud model lives in the local store's layer and may not reach up into
// the panel; the processor implements this interface and hands itself to the
// model it owns. Every operation may be called from any host thread. The
// sending operations block until the host's send callback returns, and the
// host may deliver other messages meanwhile, so the model never calls them
// while it holds its own lock.
#pragma once

#include <string>

#include "applet/analytics/AnalyticsEvents.h"
#include "applet/records/TrayNotificationData.h"

// The processor's localized texts of the cloud-switch notification.
struct CloudSwitchTexts {
  // "$$$/Tessaly/CloudSwitchTitle"
  std::string title;
  // "$$$/Tessaly/CloudSwitchSuccess", holding the placeholder
  // "@#<cloudName>@#".
  std::string success;
  // "$$$/Tessaly/CloudSwitchFailure"
  std::string failure;
};

class CloudModelServices {
 public:
  virtual ~CloudModelServices() = default;

  // Sends a message to the panel's UI applet ("Tessaly_UI" "1.0"),
  // asynchronously when `async` is true. True when the UI applet has started
  // (sent "Init" since the processor was made or the user last signed out)
  // and the message went to it; false when it was not delivered.
  virtual bool sendMessageToUI(const std::string& message, const std::string& xmlData, const bool& async) = 0;

  // Whether the panel is enabled in the signed-in user's context (false
  // while the panel is masked).
  virtual bool isTessalyEnabledinUserContext() = 0;

  // The public cloud's localized name ("$$$/Tessaly/PublicCloudName=Orvane").
  virtual std::string localizedPublicCloudName() = 0;

  // Reads a preference through the preferences applet, synchronously; the
  // stored value or `defaultValue`.
  virtual std::string getPreference(const std::string& appID, const std::string& key,
                                    const std::string& defaultValue, bool global) = 0;
  // Writes a preference through the preferences applet, synchronously; true
  // when the request could be built.
  virtual bool setPreference(const std::string& appID, const std::string& key, const std::string& value,
                             bool global, bool persist) = 0;

  // The processor's command-center client: a broadcast to every registered
  // listener, and a message to one applet; asynchronous, false only for an
  // empty message name.
  virtual bool sendBroadcastMessage(const std::string& message, const std::string& xmlData) = 0;
  virtual bool sendMessageToCmdCntr(const std::string& message, const std::string& xmlData,
                                    const std::string& targetID, const std::string& targetVersion,
                                    const std::string& targetInstanceID) = 0;

  // Sends a message asynchronously to another applet; the reply is not used.
  virtual void sendAsyncToApplet(const std::string& targetID, const std::string& targetVersion,
                                 const std::string& message, const std::string& xmlData) = 0;

  // The applet's own version, as read from its start-up arguments.
  virtual std::string ownAppletVersion() = 0;

  // The services below have defaults for stand-ins that show and report
  // nothing: no notification is allowed, none is shown, the texts are empty
  // and no event is sent.

  // Whether tray notifications are allowed by the user's preference.
  virtual bool isOSNotificationPrefsOn() { return false; }
  // Shows the notification through the tray-notification applet when the
  // user's preference allows it (checked again here); `data`'s empty
  // receiver texts are filled with the applet's identity.
  virtual void showTrayNotificationHelper(TrayNotificationData& data, bool async, bool mainThread) {
    (void)data;
    (void)async;
    (void)mainThread;
  }
  // A copy of the localized cloud-switch texts.
  virtual CloudSwitchTexts cloudSwitchTexts() { return CloudSwitchTexts(); }
  // Sends the event to the analytics applet in both its forms (the ingest
  // form adds the header attributes to `event`); always true.
  virtual bool sendAnalyticsEvent(Analytics::RQXEvent& event) {
    (void)event;
    return false;
  }
};
