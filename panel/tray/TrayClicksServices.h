// What the tray-notification clicks, the error details and the web links
// need of the panel's message processor.
//
// The processor implements this interface and hands it to the TrayClicks it
// owns. Every operation may be called from any host thread, several at once;
// the sends block until the host's send callback returns.
#pragma once

#include <string>
#include <vector>

class AlertData;
class DisplayData;
class NotificationIconData;

class TrayClicksServices {
 public:
  virtual ~TrayClicksServices() = default;

  // --- The container and the UI applet -----------------------------------------

  // Sends "LaunchUIIfNotRunning" with the UI launch arguments to the
  // container (synchronously unless `async`); the container's reply.
  virtual std::string launchUIIfNotRunning(bool async) = 0;
  // Sends "ShowTab" with the panel's tab to the container, asynchronously.
  virtual void showTab() = 0;
  // Sends "FILE_SYNCING_ERROR_DETAILS" with `xml` to the UI applet,
  // asynchronously.
  virtual void sendErrorDetailsToUI(const std::string& xml) = 0;
  // The container's tray icon and its alert.
  virtual void changeNotificationIcon(NotificationIconData& icon) = 0;
  virtual void showAlert(AlertData& alert) = 0;
  // Hands `url` to the container, which opens it through the identity
  // service.
  virtual void launchJumpUrl(const std::string& url) = 0;

  // --- What the views and links read ------------------------------------------

  // A copy of the item errors kept for the cloud's error-details view, each
  // a serialised "error" element; empty when there are none.
  virtual std::vector<std::string> cloudErrors(const std::string& cloudId) = 0;
  // The display data: the clouds' engine states (read by copy, never
  // inserting) and the localized texts.
  virtual const DisplayData& displayData() = 0;
  // Whether the panel last found the machine offline.
  virtual bool noNetworkScrimShown() = 0;
  // Asks the host's core "IsOnline"; true only for the reply "true".
  virtual bool isOnline() = 0;
  // The "UpgradeStorageUrl" of the namespace "vovc.panel.files" in the
  // container's local configuration; "" when it has none.
  virtual std::string configuredUpgradeStorageUrl() = 0;

  // --- Opening ----------------------------------------------------------------

  // Opens `url` in the default browser with the product's query parameters.
  virtual void openUrl(const std::string& url) = 0;
  // Opens the cloud's sync folder, or the place of `path` inside it (only
  // what resolves to a place inside the sync folder is opened, and only
  // folders are opened).
  virtual void openSyncFolder(const std::string& cloudId) = 0;
  virtual void openPathInSyncFolder(const std::string& cloudId, const std::string& path) = 0;
  // Sends the analytics event with the code `eventCode` and no attributes.
  virtual void sendAnalyticsEvent(const std::string& eventCode) = 0;
};
