// What the UI session needs of the panel's message processor.
//
// The processor implements this interface and hands it to the UISession it
// owns. Every operation may be called from any host thread, several at once;
// none is called while UISession holds its lock. The sends block until the
// host's send callback returns.
#pragma once

#include <string>
#include <vector>

class UISessionServices {
 public:
  virtual ~UISessionServices() = default;

  // --- The UI applet "Tessaly_UI" "1.0" and the container ------------------------
  virtual void sendSyncToUI(const std::string& message, const std::string& xml) = 0;
  virtual void sendAsyncToUI(const std::string& message, const std::string& xml) = 0;
  // Whether the container may be asked to launch the UI: a command-center
  // client is made and the desktop installer is not running.
  virtual bool mayLaunchUI() = 0;
  // Asks the container to launch the UI unless it runs.
  virtual void launchUI() = 0;
  // Sends the message to the host's parent applet.
  virtual void sendToParent(const std::string& message, const std::string& xml) = 0;

  // --- What the "INIT" view reports ----------------------------------------------
  // Refreshes every listed cloud's preferences from the store.
  virtual void refreshPreferences() = 0;
  // Whether the view reports on the wait for the active cloud: the panel not
  // masked, private clouds enabled and no generic private-cloud error.
  virtual bool reportsActiveCloudWait() = 0;
  virtual bool isJobCreationPending() = 0;
  virtual std::string activeCloudId() = 0;
  // The listed clouds' ids, in ascending order.
  virtual std::vector<std::string> listedCloudIds() = 0;
  // The cloud's sync preference, adding no record ("off" without one).
  virtual std::string syncPreference(const std::string& cloudId) = 0;
  // The launch optimisation of the active cloud's job.
  virtual void optimiseOnLaunch(const std::string& syncPreference) = 0;

  // --- What the UI lost while it was closed -------------------------------------------
  virtual void showSyncPackageScreen() = 0;
  // Forgets the view state last sent for every listed cloud and sends the
  // views again.
  virtual void resendViews() = 0;
  // Sets each cloud's three dialog-shown entries to false and its view last
  // sent to {0, 0, 0}.
  virtual void forgetDialogsAndViewsSent(const std::vector<std::string>& cloudIds) = 0;
  virtual void showPendingDialogs() = 0;
  virtual void sendCloudDataList() = 0;
  // With the global error screen up, sends it again and returns true.
  virtual bool resendGlobalErrorScreen() = 0;
  // The cloud model's choose-cloud dialog unless an error scrim stands
  // without a pending cloud change.
  virtual void offerCloudChoice() = 0;
  // With the error pin up, sends it again with the sync-error tray icon.
  virtual void resendPinError() = 0;
  virtual void requestQuota() = 0;

  // --- The UI's quit and the panel's visibility -----------------------------------------
  // Pauses the active cloud's running job (in memory) when the launch
  // optimisation is off.
  virtual void optimiseOnQuit() = 0;
  // Hides the status bar, marks it hidden and lets the next status request
  // give the offline notice.
  virtual void hideStatusBar() = 0;
  // The cloud's display record becomes undefined.
  virtual void forgetViewShown(const std::string& cloudId) = 0;
  virtual bool isTessalyEnabledInUserContext() = 0;
  // The view last sent for the cloud, when there is one, becomes {0, 0, 0}.
  virtual void forgetViewSent(const std::string& cloudId) = 0;
  // Asks the engine again for everything and acts on the active cloud's view.
  virtual void refreshView() = 0;
  virtual void takePinDown() = 0;
};
