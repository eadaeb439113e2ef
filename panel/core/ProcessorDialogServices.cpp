/*
 * Gives the sync-error dialogs their texts and carries out what they ask for, through the
 * processor, its job manager and its folder manager. Messages to the UI can take two routes.
 * sendAsyncToUI and sendSyncToUI address the UI applet directly, while sendMessageToUI passes the
 * processor's check that the UI has started and may lead to a launch.
 */
#include "panel/core/ProcessorDialogServices.h"

#include "applet/analytics/AnalyticsEvents.h"
#include "applet/records/TrayNotificationData.h"
#include "applet/runtime/PeerApplets.h"
#include "panel/core/TessalyBLMessageProcessor.h"
#include "sync/folders/SyncFolderPaths.h"

// Copies the texts one by one into the dialogs' own record, so the dialogs need not know
// DisplayData. A text added to that record stays at its default until it gets a line here.
SyncErrorDialogTexts ProcessorDialogServices::dialogTexts() {
  // Loaded once at start-up, before any message, and only read afterwards.
  const DisplayData& texts = processor.getDisplayData();
  SyncErrorDialogTexts out;
  out.folderMissingHeader = texts.syncErrFolderMissingHeader;
  out.folderMissing = texts.syncErrFolderMissing;
  out.folderCreationFailedHeader = texts.syncErrFolderCreationFailedHeader;
  out.folderCreationFailed = texts.syncErrFolderCreationFailed;
  out.folderRestoreFailedHeader = texts.syncErrFolderRestoreFailedHeader;
  out.folderRestoreFailed = texts.syncErrFolderRestoreFailed;
  out.cleanUpFailedHeader = texts.syncErrCleanUpFailedHeader;
  out.cleanUpFailed = texts.syncErrCleanUpFailedText;
  out.globalErrorNotification = texts.errGlobalErrorScreenNotification;
  return out;
}

// Sends without looking at uiInitialized: before the UI has started the message still goes out,
// and no launch is requested.
void ProcessorDialogServices::sendAsyncToUI(const std::string& message, const std::string& xmlData) {
  processor.sendAsyncMessageToApplet(PeerApplets::kUI, PeerApplets::kUIVersion, message, xmlData);
}

void ProcessorDialogServices::sendSyncToUI(const std::string& message, const std::string& xmlData) {
  processor.sendSyncMessageToApplet(PeerApplets::kUI, PeerApplets::kUIVersion, message, xmlData);
}

// The processor's result is discarded, so the dialogs do not learn that a message sent before the
// UI started was dropped.
void ProcessorDialogServices::sendMessageToUI(const std::string& message, const std::string& xmlData,
                                              bool async) {
  processor.sendMessageToUI(message, xmlData, async);
}

// The event is a local object because the processor takes it by non-const reference. Only its code
// is set; the other fields keep their defaults.
void ProcessorDialogServices::sendAnalyticsEvent(const std::string& eventCode) {
  Analytics::RQXEvent event;
  event.eventCode = eventCode;
  processor.sendAnalyticsEvent(event);
}

// Goes by way of the cloud services, which forward to the processor's showTrayNotificationHelper,
// so the same preference gate applies here.
void ProcessorDialogServices::showTrayNotification(TrayNotificationData& data) {
  processor.cloudServices.showTrayNotificationHelper(data, true, false);
}

// The same disableSync call as in ProcessorCloudListServices::turnOffJob, so a dialog and a
// cloud-list update turn a job off alike.
void ProcessorDialogServices::turnSyncOff(const std::string& cloudId) {
  processor.disableSync(false, "Files", cloudId, true);
}

// All six arguments are strings, so a changed order would compile without a complaint; keep it
// equal to the job manager's.
void ProcessorDialogServices::errorHandler(const std::string& cloudId, const std::string& reason,
                                           const std::string& errorType, const std::string& answer,
                                           const std::string& name, const std::string& location) {
  processor.getJobManager().errorHandler(cloudId, reason, errorType, answer, name, location);
}

bool ProcessorDialogServices::saveUserPreferecesAndRestartJobs(const std::string& cloudId,
                                                               const std::string& newParent) {
  return processor.getFolderManager().saveUserPreferecesAndRestartJobs(cloudId, newParent);
}

// Unlike the call above, this one lets the dialog choose whether the restart is limited to the
// given cloud.
bool ProcessorDialogServices::saveUserPreferecesAndRestartJobsHelper(const std::string& cloudId,
                                                                     const std::string& newParent,
                                                                     bool restartThisCloudOnly) {
  return processor.getFolderManager().saveUserPreferecesAndRestartJobsHelper(cloudId, newParent,
                                                                             restartThisCloudOnly);
}

void ProcessorDialogServices::showScrimOnMoveFolder() {
  processor.getFolderManager().showScrimOnMoveFolder();
}

void ProcessorDialogServices::hideScrimAfterMovingFolder() {
  processor.getFolderManager().hideScrimAfterMovingFolder();
}

// The one answer here that does not involve the processor.
std::string ProcessorDialogServices::homeFolder() { return sync_folders::HomeFolder(); }
