// The applet's typed road to the host's container applets, which own the
// panel's window, navigation, header and bottom bars, status bar, alerts and
// scrims, the dock badge and the tray icon, the file-open, proxy and relaunch
// dialogs, the sign-out, quit and preferences menu items, and which answer
// questions about the user's profile, the proxy credentials, the container's
// configuration and its offline mode.
#pragma once

#include <cstdint>
#include <string>

#include "applet/container/ContainerDocuments.h"

class AlertData;
class AlertWithListData;
class DockData;
class ExternalGatewayBase;
class HeaderBarData;
class MessageObject;
class NotificationIconData;
class PinData;
class StatusBarData;
class TrayNotificationData;
struct ActionReceiverClientInfo;

// The identity a client is made with.
struct ContainerClientInfo {
  // The sending applet ("Tessaly_BL", "1.0" and the applet's instance id).
  std::string sourceID;
  std::string sourceVersion;
  std::string sourceInstanceID;
  // The container applet addressed by default.
  std::string targetID;
  // A second container applet, addressed by the commands that ask for it
  // when this is not empty.
  std::string alternateTargetID;
  std::string targetVersion;
  // The target type of every message; empty means "Applet".
  std::string targetType;
};

// Every command sends exactly one message through the gateway and turns the
// reply text into its result: a command whose result is "true" returns true
// exactly when the whole reply is "true". The client keeps nothing but its
// identity, takes no lock, logs nothing and never retries; commands may run
// on several threads at once, but a record passed by reference (whose
// receiver may be filled) must not be shared with another thread during the
// call. Every command blocks until the host's send callback returns, also
// the asynchronous ones.
class ContainerClient {
 public:
  // `gateway` is not owned and must outlive the client.
  ContainerClient(const ContainerClientInfo& info, ExternalGatewayBase* gateway);
  virtual ~ContainerClient();

  ContainerClient(const ContainerClient&) = delete;
  ContainerClient& operator=(const ContainerClient&) = delete;

  // Sends one message to the container (the alternate one when
  // `useAlternateTarget` and one is configured) and returns the host's reply,
  // "" when there is none.
  virtual std::string sendMessageFromClient(const std::string& message, const std::string& xml, bool isAsync,
                                            bool mainThread, bool useAlternateTarget);

  // Sets the receiver to the client's own source identity.
  void fillClientInfo(ActionReceiverClientInfo& receiver) const;

  // Records with a receiver: the receiver is overwritten with the client's
  // identity before the record is written, in the caller's record.
  bool showStatusBar(StatusBarData& data);
  bool showAlert(AlertData& data, const bool& useAlternateTarget);
  bool ShowContinueOfflineBar(AlertData& data);
  bool showAlertWithList(AlertWithListData& data);
  // The receiver is filled (always, as fillReceiverInfo is always true).
  bool showTrayNotification(TrayNotificationData& data, bool fillReceiver);
  // Records without a receiver, sent as they are.
  bool showHeaderBar(HeaderBarData& data);
  bool updateDock(DockData& data);
  bool pinNavigationTab(PinData& data);
  bool changeNotificationIcon(NotificationIconData& data);

  bool hideStatusBar();
  bool showNavigationBar();
  bool hideNavigationBar();
  bool hideHeaderBar();
  // The caller's text is sent unchanged.
  bool showBottomBarWithClose(const std::string& xml);
  bool removeBottomBarWithClose(const std::string& xml);
  bool showWaitingSpinnerToUI();
  bool ShowFileOpenDialog();
  bool ShowFileOpenDialog(const std::string& xml);
  bool ShowProxyDialog();
  bool ShowReLaunchDialog();
  bool ShowContainerWindow();
  bool enableSignOut();
  bool disableSignOut();
  // To the alternate container when one is configured.
  bool enableQuit();
  bool disableQuit();
  bool enablePreferences();
  bool disablePreferences();
  bool enableMainWindowToHide();
  bool disableMainWindowToHide();
  bool openHelpLink();
  bool restartKestrun();
  bool isOfflineMode();
  bool IsVOVVisible();

  // False only for the exact reply "PII_ShowingNow".
  bool showPII();
  // The reply read as a decimal integer (leading digits; 0 without any).
  // The request carries the proxy password: it is sent with logging off.
  int32_t openQAUJumpUrl(QAUJumpUrlData& data);
  // The reply text.
  std::string launchQAUJumpUrl(const std::string& url);
  // profileXml := the reply; true when it is not empty.
  bool getProfileDataXml(std::string& profileXml);
  // The reply carries the proxy password: the request is sent with logging
  // off. False, credentials unchanged, for an empty reply or one that is not
  // XML; else the elements found are read and the result is true.
  bool getProxyCredentials(ProxyCredentials& credentials);
  // An empty reply: false, `config` unchanged; else config := the reply, true.
  bool getConfigParams(const std::string& request, std::string& config);
  bool doSelfUpdate(SelfUpdateData& data);
  // The replies are dropped.
  void doHostFileSanityCheckAndShowErrorIfAny(const std::string& xml);
  void removeHostFileIssueUIBar();

 private:
  MessageObject makeMessage(const std::string& message, const std::string& xml, bool isAsync, bool mainThread,
                            bool useAlternateTarget) const;
  // The message asks the host not to log it; for requests and replies that
  // carry a password.
  std::string sendWithoutLogging(const std::string& message, const std::string& xml);
  // sendMessageFromClient, true for the exact reply "true".
  bool command(const char* message, const std::string& xml, bool isAsync, bool mainThread = false,
               bool useAlternateTarget = false);

  // A copy of the identity given at construction.
  const ContainerClientInfo info;
  ExternalGatewayBase* gateway;
  // Whether the records' receivers are filled with the client's identity;
  // true from construction, never changed.
  const bool fillReceiverInfo = true;
};
