// What the status bar's actions, the no-internet scrim, the sync-folder move
// dialogs and the preferences window's metadata need of the panel's message
// processor.
//
// The processor implements this interface and hands it to the
// StatusBarActions it owns. Every operation may be called from any host
// thread, several at once; none is called while StatusBarActions holds its
// lock. The sends block until the host's send callback returns.
#pragma once

#include <string>
#include <vector>

#include "panel/localization/PreferencesTexts.h"

class AlertData;
class DisplayData;
class NotificationIconData;
class StatusBarData;

class StatusBarActionsServices {
 public:
  virtual ~StatusBarActionsServices() = default;

  // --- The panel's readiness and the host ---------------------------------------

  // Signed in, the engine running, and the panel neither frozen, masked nor
  // hidden (asks the container).
  virtual bool isPanelOperational() = 0;
  // Whether the container hides the panel's UI (asks the container).
  virtual bool isPanelUIHidden() = 0;
  // Asks the host's core "IsOnline"; true only for the reply "true".
  virtual bool isOnline() = 0;

  // --- The container and the UI applet ------------------------------------------

  // Through the business-logic container; nothing before it is made.
  virtual void showStatusBar(StatusBarData& bar) = 0;
  virtual void showAlert(AlertData& alert) = 0;
  virtual void changeNotificationIcon(NotificationIconData& icon) = 0;
  // The folder chooser of the native-UI container, given its "<data/>"
  // payload.
  virtual void showFileOpenDialog(const std::string& xml) = 0;
  // To the UI applet "Tessaly_UI" "1.0", asynchronously or synchronously.
  virtual void sendAsyncToUI(const std::string& message, const std::string& xml) = 0;
  virtual void sendSyncToUI(const std::string& message, const std::string& xml) = 0;

  // --- State of the processor ---------------------------------------------------

  // Whether the panel last found the machine offline.
  virtual void setNoNetworkScrimShown(bool shown) = 0;
  // No move dialog holds a self-update back.
  virtual void setSelfUpdateAllowed(bool allowed) = 0;
  // The clouds that have a job, in cloud-id order (a copy taken under the
  // job-map lock).
  virtual std::vector<std::string> cloudsWithJob() = 0;
  // The active cloud's id; "" when there is none.
  virtual std::string activeCloudId() = 0;
  // The cloud's current sync folder as the preference state holds it; ""
  // for a cloud without one.
  virtual std::string syncFolderLocation(const std::string& cloudId) = 0;
  // Whether `path` lies on a network file system.
  virtual bool isOnNetworkDrive(const std::string& path) = 0;
  // The localized texts: the view's (status bar, the panel's title) and
  // the preferences' (the move dialogs).
  virtual const DisplayData& displayData() = 0;
  virtual PreferencesTexts preferencesTexts() = 0;

  // --- Actions ------------------------------------------------------------------

  // Resumes or pauses the cloud's sync as the user's choice from the status
  // bar.
  virtual void resumeSync(const std::string& cloudId) = 0;
  virtual void pauseSync(const std::string& cloudId) = 0;
  // The user's move of every sync folder into `newParent` (scrim, jobs
  // stopped and restarted, the failure dialog); whether it succeeded.
  virtual bool moveSyncFolders(const std::string& cloudId, const std::string& newParent) = 0;
  // Tells the other applets the clouds and their sync states.
  virtual void broadcastUpdatedCloudsList() = 0;
};
