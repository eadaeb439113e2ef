// What the panel's view state needs of the panel's message processor: the
// panel's readiness, the user context and the preferences it reads, the
// container, the UI applet and the dialogs it drives.
//
// The processor implements this interface and hands it to the ViewState it
// owns. Every operation may be called from any host thread, several at once.
// The queries marked "leaf" take only leaf locks and may be called while
// ViewState holds its lock; the others (every send, every question to the
// host) are called with no lock of ViewState held.
#pragma once

#include <cstdint>
#include <string>

class AlertData;
class DisplayData;
class NotificationIconData;
class StatusBarData;
class TrayNotificationData;

class ViewStateServices {
 public:
  virtual ~ViewStateServices() = default;

  // --- The panel and the user context -------------------------------------------

  // Signed in, the engine running, and the panel neither frozen, masked nor
  // hidden (asks the container).
  virtual bool isPanelOperational() = 0;
  // The active cloud's id; "" when there is none.
  virtual std::string activeCloudId() = 0;
  // Leaf. The user's sign-in tasks are done; the UI applet has sent "Init";
  // the panel is on screen; the panel is frozen.
  virtual bool signInTasksDone() = 0;
  virtual bool uiInitialized() = 0;
  virtual bool panelVisible() = 0;
  virtual bool panelFrozen() = 0;
  // Leaf. The user context disables the view: the panel is masked, or private
  // clouds are enabled and none is available, or they are not and the panel
  // is disabled.
  virtual bool viewDisabled() = 0;
  // Leaf. An enable or disable request of the cloud is on its way to the engine.
  virtual bool syncRequestPending(const std::string& cloudId) = 0;
  // Leaf. The cloud's sync preference ("on", "paused", "off"; a cloud without
  // one reads "off" and gets its entry) and its sync-folder location.
  virtual std::string syncPreference(const std::string& cloudId) = 0;
  virtual std::string syncFolderLocation(const std::string& cloudId) = 0;
  // Leaf. The display data: the records (with their own lock) and the texts.
  virtual DisplayData& displayData() = 0;
  // Leaf. The number formats of the localized texts.
  virtual std::string spaceString(int64_t bytes) = 0;
  virtual std::string decimalText(double value) = 0;
  // A cloud the panel lists.
  virtual bool isKnownCloud(const std::string& cloudId) = 0;
  // Asks the engine for the cloud's status with the applet's instance id.
  virtual void requestStatus(const std::string& cloudId) = 0;
  // Leaf. The localized duration text of `seconds`.
  virtual std::string timeString(int64_t seconds) = 0;
  // Leaf. The applet's instance id, the receiver of the status bar's actions.
  virtual std::string instanceId() = 0;

  // --- The container, the tray and the UI applet ----------------------------------

  // Through the business-logic container client; nothing before it is made.
  virtual void showStatusBar(const StatusBarData& bar) = 0;
  virtual void hideStatusBar() = 0;
  virtual void showAlert(const AlertData& alert) = 0;
  virtual void changeNotificationIcon(const NotificationIconData& icon) = 0;
  virtual void showProxyDialog() = 0;
  // Whether the container answers "IsWindowVisible" with exactly "false".
  virtual bool isContainerWindowHidden() = 0;
  // While operational, asks the host whether it is online; offline shows the
  // no-network alert and the offline icon and returns true.
  virtual bool showNoInternetScrimIfOffline() = 0;
  // A tray notification, asynchronously, unless the user turned them off.
  virtual void showTrayNotification(const TrayNotificationData& notification) = 0;
  // The sync-folder dialogs with the folder's name, its parent folder and
  // the reason.
  virtual void showFolderMissingDialog(const std::string& name, const std::string& parent,
                                       const std::string& cloudId, const std::string& reason) = 0;
  virtual void showFolderCreationFailedDialog(const std::string& name, const std::string& parent,
                                              const std::string& cloudId, const std::string& reason) = 0;
  // To the UI applet "Tessaly_UI" "1.0", synchronously or asynchronously.
  virtual void sendSyncToUI(const std::string& message, const std::string& xml) = 0;
  virtual void sendAsyncToUI(const std::string& message, const std::string& xml) = 0;
};
