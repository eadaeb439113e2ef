/*
 * Answers the UI session from the processor's flags, cloud model, job lifecycle, preferences and
 * view state. Messages to the UI and the container applet go out through the processor's send
 * calls, and container client calls are skipped while the pointer is null. Some methods do more
 * than forward: they combine several flags into one answer, or run steps in a set order, as when
 * the cloud choice is offered or the view refreshed. What they change is the processor's state, as
 * none is kept here.
 */
#include "panel/core/ProcessorUISessionServices.h"

#include <mutex>

#include "applet/cmdcenter/CmdCntrClient.h"
#include "applet/container/ContainerClient.h"
#include "applet/records/NotificationIconData.h"
#include "applet/runtime/PeerApplets.h"
#include "panel/core/TessalyBLMessageProcessor.h"

void ProcessorUISessionServices::sendSyncToUI(const std::string& message, const std::string& xml) {
  processor.sendSyncMessageToApplet(PeerApplets::kUI, PeerApplets::kUIVersion, message, xml);
}

void ProcessorUISessionServices::sendAsyncToUI(const std::string& message, const std::string& xml) {
  processor.sendAsyncMessageToApplet(PeerApplets::kUI, PeerApplets::kUIVersion, message, xml);
}

bool ProcessorUISessionServices::mayLaunchUI() {
  const CmdCntrClient* client = processor.getCmdCntrClient();
  // Refuses when in doubt: only the exact text "false" allows a launch. With no client yet, or
  // with an empty or unexpected answer, the UI is not launched.
  return client != nullptr && client->isOVInstallerRunning() == "false";
}

void ProcessorUISessionServices::launchUI() {
  std::string arguments;
  processor.createUILaunchArgumentsXml(arguments);
  // The container is addressed with the applet's own version.
  processor.sendAsyncMessageToApplet(PeerApplets::kContainer, processor.getAppletVersion(),
                                     "LaunchUIIfNotRunning", arguments);
}

void ProcessorUISessionServices::sendToParent(const std::string& message, const std::string& xml) {
  processor.sendMessageToParent(message, xml, true);
}

void ProcessorUISessionServices::refreshPreferences() { processor.getAllPreferences(); }

bool ProcessorUISessionServices::reportsActiveCloudWait() {
  // All three conditions must hold, and they are tested from left to right. On a masked panel, or
  // with private clouds off, the answer is false without the cloud model being asked about errors.
  return !processor.signInFlags.panelMasked && processor.signInFlags.privateCloudsEnabled &&
         !processor.ovePrivate.getIfGenericOvePrivateErrorType();
}

bool ProcessorUISessionServices::isJobCreationPending() {
  return processor.jobLifecycle.isJobCreationPending();
}

std::string ProcessorUISessionServices::activeCloudId() {
  return processor.ovePrivate.getActiveCloudId(false);
}

std::vector<std::string> ProcessorUISessionServices::listedCloudIds() { return processor.listedCloudIds(); }

std::string ProcessorUISessionServices::syncPreference(const std::string& cloudId) {
  return processor.preferencesData.findCloudPreference(cloudId).syncPreference;
}

void ProcessorUISessionServices::optimiseOnLaunch(const std::string& syncPreference) {
  processor.MirlProcessOptimisationOnLaunch(syncPreference);
}

void ProcessorUISessionServices::showSyncPackageScreen() {
  processor.updateUIStateForSyncPackageInstallUpdate();
}

void ProcessorUISessionServices::resendViews() { processor.handleReload(); }

void ProcessorUISessionServices::forgetDialogsAndViewsSent(const std::vector<std::string>& cloudIds) {
  processor.forgetDialogsAndViewsSent(cloudIds);
}

void ProcessorUISessionServices::showPendingDialogs() { processor.showAnyPendingModalDialog(); }

void ProcessorUISessionServices::sendCloudDataList() { processor.ovePrivate.sendCloudDataList(); }

bool ProcessorUISessionServices::resendGlobalErrorScreen() { return processor.isAnyGlobalErrorPresent(); }

void ProcessorUISessionServices::offerCloudChoice() {
  OvePrivate& clouds = processor.ovePrivate;
  // An error scrim holds the dialog back unless a change of cloud has been requested. With the
  // scrim up and no request this returns and changes nothing; with no scrim the dialog is asked
  // for either way.
  if (clouds.isAnyErrorScrim() && !clouds.isChangeCloudRequestPending()) return;
  clouds.showChooseCloudDialogRequest();
  // Clearing the request lets it pass an error scrim once. If it stayed set, later calls would ask
  // for the dialog again over the same scrim.
  clouds.resetChangeCloudRequest();
}

void ProcessorUISessionServices::resendPinError() {
  if (!processor.viewState.pinErrorShown()) return;
  // The UI is told before the container client is looked up, so the PIN error reaches it even when
  // there is no client to change the icon.
  processor.sendPinStatusToUI(true);
  NotificationIconData icon;
  icon.iconType = NotificationIconData::kIconSyncError;
  if (ContainerClient* container = processor.getContainerClient()) container->changeNotificationIcon(icon);
}

void ProcessorUISessionServices::requestQuota() { processor.getQuotaInfo(""); }

void ProcessorUISessionServices::optimiseOnQuit() { processor.MirlProcessOptimisationOnQuit(); }

void ProcessorUISessionServices::hideStatusBar() {
  if (ContainerClient* container = processor.getContainerClient()) container->hideStatusBar();
  // Both records are set whether or not a client was there to hide the bar, so the view state
  // counts the bar as hidden in either case.
  processor.viewState.setStatusBarShown(false);
  processor.viewState.setOfflineNoticeOnGetStatus(true);
}

void ProcessorUISessionServices::forgetViewShown(const std::string& cloudId) {
  // Resets only the state in the display record and leaves its other fields alone. The record of
  // what was sent to the UI is a separate one, cleared by forgetViewSent, so forgetting one does
  // not forget the other.
  processor.displayData.cloudDisplayMap.update(
      cloudId, [](CloudDisplayRecord& record) { record.viewState = OL_STATE_UNDEFINED; });
}

bool ProcessorUISessionServices::isTessalyEnabledInUserContext() {
  return processor.isTessalyEnabledinUserContext();
}

void ProcessorUISessionServices::forgetViewSent(const std::string& cloudId) {
  processor.viewState.forgetViewSentIfAny(cloudId);
}

void ProcessorUISessionServices::refreshView() {
  // The refresh comes first so that the view update can work from what it brought in; in the other
  // order the view would be chosen from the older information.
  processor.refreshAllInfoFromKestrun(false, "");
  processor.updateViewState("", KestrunStateNone, "");
}

void ProcessorUISessionServices::takePinDown() { processor.setPinStatus(false); }
