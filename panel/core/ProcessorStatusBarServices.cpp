#include "panel/core/ProcessorStatusBarServices.h"

#include "applet/container/ContainerClient.h"
#include "applet/runtime/PeerApplets.h"
#include "panel/core/TessalyBLMessageProcessor.h"
#include "utils/files/FileUtils.h"

bool ProcessorStatusBarServices::isPanelOperational() { return processor.isPanelOperational(); }

bool ProcessorStatusBarServices::isPanelUIHidden() { return processor.isPanelUIHidden(); }

bool ProcessorStatusBarServices::isOnline() { return processor.isHostOnline(); }

void ProcessorStatusBarServices::showStatusBar(StatusBarData& bar) {
  if (ContainerClient* container = processor.getContainerClient()) container->showStatusBar(bar);
}

void ProcessorStatusBarServices::showAlert(AlertData& alert) {
  if (ContainerClient* container = processor.getContainerClient()) container->showAlert(alert, false);
}

void ProcessorStatusBarServices::changeNotificationIcon(NotificationIconData& icon) {
  if (ContainerClient* container = processor.getContainerClient()) container->changeNotificationIcon(icon);
}

void ProcessorStatusBarServices::showFileOpenDialog(const std::string& xml) {
  if (ContainerClient* container = processor.getUINativeContainerClient()) container->ShowFileOpenDialog(xml);
}

void ProcessorStatusBarServices::sendAsyncToUI(const std::string& message, const std::string& xml) {
  processor.sendAsyncMessageToApplet(PeerApplets::kUI, PeerApplets::kUIVersion, message, xml);
}

void ProcessorStatusBarServices::sendSyncToUI(const std::string& message, const std::string& xml) {
  processor.sendSyncMessageToApplet(PeerApplets::kUI, PeerApplets::kUIVersion, message, xml);
}

void ProcessorStatusBarServices::setNoNetworkScrimShown(bool shown) {
  processor.getViewState().setNoNetworkScrimShown(shown);
}

void ProcessorStatusBarServices::setSelfUpdateAllowed(bool allowed) {
  processor.setSelfUpdateAllowed(allowed);
}

std::vector<std::string> ProcessorStatusBarServices::cloudsWithJob() {
  std::vector<std::string> clouds;
  for (const auto& job : processor.jobLifecycle.jobStates()) clouds.push_back(job.first);
  return clouds;
}

std::string ProcessorStatusBarServices::activeCloudId() {
  return processor.getOvePrivate().getActiveCloudId(false);
}

std::string ProcessorStatusBarServices::syncFolderLocation(const std::string& cloudId) {
  return processor.getPreferencesData().findCloudPreference(cloudId).folderLocation;
}

bool ProcessorStatusBarServices::isOnNetworkDrive(const std::string& path) {
  return YarrowUtils::FileUtils::isPathANetworkDrive(path);
}

const DisplayData& ProcessorStatusBarServices::displayData() { return processor.getDisplayData(); }

PreferencesTexts ProcessorStatusBarServices::preferencesTexts() { return processor.getPreferencesTexts(); }

void ProcessorStatusBarServices::resumeSync(const std::string& cloudId) {
  processor.enableSync(true, "StatusBar", cloudId, false);
}

void ProcessorStatusBarServices::pauseSync(const std::string& cloudId) {
  processor.disableSync(true, "StatusBar", cloudId, true);
}

bool ProcessorStatusBarServices::moveSyncFolders(const std::string& cloudId, const std::string& newParent) {
  return processor.getFolderManager().saveUserPreferecesAndRestartJobs(cloudId, newParent);
}

void ProcessorStatusBarServices::broadcastUpdatedCloudsList() { processor.broadcastUpdatedCloudsList(); }
