/*
 * Turns what a tray click needs into processor calls, messages to other applets or container
 * client calls. Launching the UI and showing a tab go to the container applet, while error details
 * go to the UI applet. Container client calls are dropped while the pointer is null. Nothing is
 * stored here, so answers about errors, the scrim or the connection are asked of the processor at
 * each call.
 */
#include "panel/core/ProcessorTrayServices.h"

#include <mutex>

#include "applet/analytics/AnalyticsEvents.h"
#include "applet/container/ContainerClient.h"
#include "applet/prefs/PrefsManagerWrapper.h"
#include "applet/runtime/PeerApplets.h"
#include "panel/core/TessalyBLMessageProcessor.h"
#include "utils/process/ProcessUtils.h"

std::string ProcessorTrayServices::launchUIIfNotRunning(bool async) {
  std::string arguments;
  // Fills the string in place, so it has to come before the send that carries it as payload.
  processor.createUILaunchArgumentsXml(arguments);
  const std::string& version = processor.getAppletVersion();
  return async ? processor.sendAsyncMessageToApplet(PeerApplets::kContainer, version, "LaunchUIIfNotRunning",
                                                    arguments)
               : processor.sendSyncMessageToApplet(PeerApplets::kContainer, version, "LaunchUIIfNotRunning",
                                                   arguments);
}

void ProcessorTrayServices::showTab() {
  std::string tab;
  processor.createShowTabRequestXml(tab);
  // The reply is not passed on, so the caller cannot tell from this call whether the tab was
  // shown.
  processor.sendAsyncMessageToApplet(PeerApplets::kContainer, processor.getAppletVersion(), "ShowTab", tab);
}

void ProcessorTrayServices::sendErrorDetailsToUI(const std::string& xml) {
  processor.sendAsyncMessageToApplet(PeerApplets::kUI, PeerApplets::kUIVersion, "FILE_SYNCING_ERROR_DETAILS",
                                     xml);
}

void ProcessorTrayServices::changeNotificationIcon(NotificationIconData& icon) {
  if (ContainerClient* container = processor.getContainerClient()) container->changeNotificationIcon(icon);
}

void ProcessorTrayServices::showAlert(AlertData& alert) {
  if (ContainerClient* container = processor.getContainerClient()) container->showAlert(alert, false);
}

void ProcessorTrayServices::launchJumpUrl(const std::string& url) {
  if (ContainerClient* container = processor.getContainerClient()) container->launchQAUJumpUrl(url);
}

std::vector<std::string> ProcessorTrayServices::cloudErrors(const std::string& cloudId) {
  return processor.getViewState().errorList(cloudId);
}

const DisplayData& ProcessorTrayServices::displayData() { return processor.getDisplayData(); }

bool ProcessorTrayServices::noNetworkScrimShown() { return processor.getViewState().noNetworkScrimShown(); }

bool ProcessorTrayServices::isOnline() { return processor.isHostOnline(); }

std::string ProcessorTrayServices::configuredUpgradeStorageUrl() {
  // The preferences client is dereferenced directly, unlike the container client, so it must exist
  // before this is called.
  return processor.getPrefManager()->getNamespaceProperty("vovc.panel.files", "UpgradeStorageUrl", "");
}

void ProcessorTrayServices::openUrl(const std::string& url) { YarrowUtils::ProcessUtils::OpenURL(url, true); }

void ProcessorTrayServices::openSyncFolder(const std::string& cloudId) {
  processor.getFolderManager().openOVFFolder(cloudId);
}

void ProcessorTrayServices::openPathInSyncFolder(const std::string& cloudId, const std::string& path) {
  processor.getFolderManager().openAPathInOVF(cloudId, path);
}

void ProcessorTrayServices::sendAnalyticsEvent(const std::string& eventCode) {
  // Only the event code is set; the other fields keep what default construction gives them. The
  // result of the send is ignored, so a failed event goes unnoticed by the click that caused it.
  Analytics::RQXEvent event;
  event.eventCode = eventCode;
  processor.sendAnalyticsEvent(event);
}
