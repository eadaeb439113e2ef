/*
 * Gives the view logic its way into the processor: flags and records to read, numbers turned into
 * text, job status requests, and the routes out to the container, the tray and the UI. Flags are
 * read from the processor's members at each call, so a caller that needs one steady value should
 * read it once. Records that arrive as const are copied and the copy is passed on, which leaves
 * the caller's own record as it was. Container client calls are skipped while the pointer is null.
 */
#include "panel/core/ProcessorViewServices.h"

#include <mutex>

#include "applet/container/ContainerClient.h"
#include "applet/records/AlertData.h"
#include "applet/records/NotificationIconData.h"
#include "applet/records/StatusBarData.h"
#include "applet/records/TrayNotificationData.h"
#include "applet/runtime/PeerApplets.h"
#include "panel/core/TessalyBLMessageProcessor.h"

bool ProcessorViewServices::isPanelOperational() { return processor.isPanelOperational(); }

std::string ProcessorViewServices::activeCloudId() { return processor.ovePrivate.getActiveCloudId(false); }

bool ProcessorViewServices::signInTasksDone() { return processor.signInFlags.signInTasksDone; }

bool ProcessorViewServices::uiInitialized() { return processor.uiFlags.uiInitialized; }

bool ProcessorViewServices::panelVisible() { return processor.uiFlags.panelVisible; }

bool ProcessorViewServices::panelFrozen() { return processor.uiFlags.panelFrozen; }

bool ProcessorViewServices::viewDisabled() {
  const SignInFlags& flags = processor.signInFlags;
  // Three cases disable the view: a masked panel, private clouds on with none available, or
  // private clouds off with the panel not enabled. The panelEnabled flag counts only in the last
  // case: with private clouds on, two of them available and no mask, the view stays enabled even
  // if panelEnabled is false.
  return flags.panelMasked ||
         (flags.privateCloudsEnabled && processor.ovePrivate.getAvailableCloudSize() == 0) ||
         (!flags.privateCloudsEnabled && !flags.panelEnabled);
}

bool ProcessorViewServices::syncRequestPending(const std::string& cloudId) {
  return processor.jobLifecycle.isSyncRequestPending(cloudId);
}

std::string ProcessorViewServices::syncPreference(const std::string& cloudId) {
  return processor.preferencesData.syncPreference(cloudId);
}

std::string ProcessorViewServices::syncFolderLocation(const std::string& cloudId) {
  return processor.preferencesData.findCloudPreference(cloudId).folderLocation;
}

// Returns the processor's own object, not a copy, so a caller's changes are seen by the other
// readers of the display data. The reference must not be kept beyond the processor's life.
DisplayData& ProcessorViewServices::displayData() { return processor.displayData; }

std::string ProcessorViewServices::spaceString(int64_t bytes) { return processor.getSpaceString(bytes); }

std::string ProcessorViewServices::decimalText(double value) {
  std::string text;
  // The text comes back through the second argument, hence the local string.
  processor.doubleToString(value, text);
  return text;
}

bool ProcessorViewServices::isKnownCloud(const std::string& cloudId) {
  return processor.isKnownCloud(cloudId);
}

void ProcessorViewServices::requestStatus(const std::string& cloudId) {
  // No status is returned from here; the caller only starts the request, which carries this
  // applet's instance ID.
  processor.jobManager.getStatusForJob(cloudId, processor.getAppletInstanceID());
}

std::string ProcessorViewServices::timeString(int64_t seconds) { return processor.getTimeString(seconds); }

std::string ProcessorViewServices::instanceId() { return processor.getAppletInstanceID(); }

void ProcessorViewServices::showStatusBar(const StatusBarData& bar) {
  // The container gets this copy, so whatever it does to the record is not seen by the caller. The
  // alert and icon calls below work the same way.
  StatusBarData copy = bar;
  if (ContainerClient* container = processor.getContainerClient()) container->showStatusBar(copy);
}

void ProcessorViewServices::hideStatusBar() {
  if (ContainerClient* container = processor.getContainerClient()) container->hideStatusBar();
}

void ProcessorViewServices::showAlert(const AlertData& alert) {
  AlertData copy = alert;
  if (ContainerClient* container = processor.getContainerClient()) container->showAlert(copy, false);
}

void ProcessorViewServices::changeNotificationIcon(const NotificationIconData& icon) {
  NotificationIconData copy = icon;
  if (ContainerClient* container = processor.getContainerClient()) container->changeNotificationIcon(copy);
}

void ProcessorViewServices::showProxyDialog() {
  if (ContainerClient* container = processor.getContainerClient()) container->ShowProxyDialog();
}

bool ProcessorViewServices::isContainerWindowHidden() {
  // Waits for the container applet's reply, and only the exact text "false" counts as hidden.
  // "true", an empty reply or other text gives false, so an unclear answer is treated as a window
  // that is not hidden.
  return processor.sendSyncMessageToApplet(PeerApplets::kContainer, processor.getAppletVersion(),
                                           "IsWindowVisible", "") == "false";
}

bool ProcessorViewServices::showNoInternetScrimIfOffline() {
  return processor.showNoInternetScrimIfOffline();
}

void ProcessorViewServices::showTrayNotification(const TrayNotificationData& notification) {
  TrayNotificationData copy = notification;
  // Tray notifications go through the cloud services' helper and not the container client, so
  // there is no null test here.
  processor.cloudServices.showTrayNotificationHelper(copy, true, false);
}

void ProcessorViewServices::showFolderMissingDialog(const std::string& name, const std::string& parent,
                                                    const std::string& cloudId, const std::string& reason) {
  processor.ShowFolderMissingDialog(name, parent, cloudId, reason);
}

void ProcessorViewServices::showFolderCreationFailedDialog(const std::string& name, const std::string& parent,
                                                           const std::string& cloudId,
                                                           const std::string& reason) {
  processor.ShowFolderCreationFailedDialog(name, parent, cloudId, reason);
}

void ProcessorViewServices::sendSyncToUI(const std::string& message, const std::string& xml) {
  // The send's reply is discarded, so this suits messages whose delivery order matters to the
  // caller but not those that need an answer.
  processor.sendSyncMessageToApplet(PeerApplets::kUI, PeerApplets::kUIVersion, message, xml);
}

void ProcessorViewServices::sendAsyncToUI(const std::string& message, const std::string& xml) {
  processor.sendAsyncMessageToApplet(PeerApplets::kUI, PeerApplets::kUIVersion, message, xml);
}
