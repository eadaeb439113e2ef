// What the sync-error dialogs need of the panel's message processor.
//
// The processor implements this interface and hands it to the SyncErrorDialogs
// it owns. Every operation may be called from any host thread, several at
// once, and none is called while the dialogs hold a lock of their own. The
// sends block until the host's send callback returns; the host may deliver
// other messages meanwhile, also on the calling thread.
#pragma once

#include <string>

class TrayNotificationData;

// The localized texts of the dialogs, as loaded at start-up.
struct SyncErrorDialogTexts {
  std::string folderMissingHeader;
  std::string folderMissing;
  std::string folderCreationFailedHeader;
  std::string folderCreationFailed;
  std::string folderRestoreFailedHeader;
  std::string folderRestoreFailed;
  std::string cleanUpFailedHeader;
  std::string cleanUpFailed;
  // The tray notification of the global error screen.
  std::string globalErrorNotification;
};

class SyncErrorDialogServices {
 public:
  virtual ~SyncErrorDialogServices() = default;

  // --- Texts and the UI applet ---------------------------------------------------

  virtual SyncErrorDialogTexts dialogTexts() = 0;
  // To the UI applet "Tessaly_UI" "1.0", asynchronously or synchronously
  // (the reply is not used), whether or not the UI runs.
  virtual void sendAsyncToUI(const std::string& message, const std::string& xmlData) = 0;
  virtual void sendSyncToUI(const std::string& message, const std::string& xmlData) = 0;
  // The processor's sendMessageToUI: sent only to a running UI, which the
  // container is asked to launch otherwise.
  virtual void sendMessageToUI(const std::string& message, const std::string& xmlData, bool async) = 0;
  // An analytics event with only its event code.
  virtual void sendAnalyticsEvent(const std::string& eventCode) = 0;
  // A tray notification, shown only when the user's preference allows it.
  virtual void showTrayNotification(TrayNotificationData& data) = 0;

  // --- What the answers do -------------------------------------------------------

  // Turns the cloud's sync off for the trigger "Files", forgetting its job.
  virtual void turnSyncOff(const std::string& cloudId) = 0;
  // The job manager's handling of a dialog answer (JobManager::errorHandler).
  virtual void errorHandler(const std::string& cloudId, const std::string& reason,
                            const std::string& errorType, const std::string& answer, const std::string& name,
                            const std::string& location) = 0;
  // The folder manager's user-started move of every sync folder into
  // `newParent` (scrim, move, failure dialog); whether it succeeded.
  virtual bool saveUserPreferecesAndRestartJobs(const std::string& cloudId, const std::string& newParent) = 0;
  // The move without scrim and failure dialog, restarting all jobs or only
  // this cloud's; whether it succeeded.
  virtual bool saveUserPreferecesAndRestartJobsHelper(const std::string& cloudId,
                                                      const std::string& newParent,
                                                      bool restartThisCloudOnly) = 0;
  virtual void showScrimOnMoveFolder() = 0;
  virtual void hideScrimAfterMovingFolder() = 0;
  // The console user's home folder; "" when it cannot be looked up.
  virtual std::string homeFolder() = 0;
};
