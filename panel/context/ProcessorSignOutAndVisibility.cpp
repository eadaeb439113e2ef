// The host's sign-out messages, the panels' visibility data, the container's
// masking question at start-up and the per-cloud reset of the job set-up.
#include <mutex>
#include <string>

#include "applet/container/ContainerClient.h"
#include "applet/runtime/PeerApplets.h"
#include "panel/core/PanelLog.h"
#include "panel/core/TessalyBLMessageProcessor.h"
#include "panel/signin/SignInLog.h"
#include "store/db/FileSyncDataManager.h"

void TessalyBLMessageProcessor::checkIsTessalyMaskedFromServiceConfig() {
  PanelLog::kProcessor.info("Inside checkIsTessalyMaskedFromServiceConfig");
  const std::string reply =
      sendSyncMessageToApplet(PeerApplets::kContainer, appletVersion, "IsPanelMasked", PeerApplets::kUI);
  signInFlags.panelMasked = reply == "true";
  PanelLog::kProcessor.info("Is Tessaly masked - %d", signInFlags.panelMasked ? 1 : 0);
}

void TessalyBLMessageProcessor::resetAllStructures(bool alsoJobEnableOnCreate) {
  for (const auto& cloud : ovePrivate.getCloudDataList()) {
    const std::string& cloudId = cloud.first;
    displayData.cloudDisplayMap.updateIf(cloudId, [](CloudDisplayRecord& record) {
      record = CloudDisplayRecord();
      return false;
    });
    preferencesData.resetCloudPreference(cloudId);
    viewState.resetCloud(cloudId);
  }
  jobLifecycle.clearSyncRequestsPending(alsoJobEnableOnCreate);
  // The drainer, if one runs, keeps its flag and finds the queue empty.
  emptyStatusQueue();
}

AppletMessageOutput TessalyBLMessageProcessor::PanelsXRKData(const std::string& /*xmlData*/) {
  SignInLog::kTessaly.info("Inside PanelsXRKData");
  if (!signInFlags.signInTasksDone) {
    return AppletMessageOutput::Constant("Success");
  }
  // One question to the container; its answer decides everything below.
  const bool hidden = isPanelUIHidden();
  if (signInFlags.panelUIHidden.exchange(hidden) == hidden) {
    PanelLog::kContainer.info("postUserContextData: Visibility of tessaly same");
    return AppletMessageOutput::Constant("Success");
  }
  PanelLog::kContainer.info("postUserContextData: Visibility of tessaly changed");
  const std::string activeCloudId = ovePrivate.getActiveCloudId(false);
  if (hidden) {
    destroyAllJobsForceFully(activeCloudId);
    jobLifecycle.forgetJobs();
    viewState.clearViewsSent();
  } else {
    createJobForCloudId(activeCloudId);
  }
  return AppletMessageOutput::Constant("Success");
}

void TessalyBLMessageProcessor::beginSignOut() { signInFlow.beginSignOut(); }

void TessalyBLMessageProcessor::forgetJobStateOfSignIn() { jobLifecycle.forgetSignIn(); }

void TessalyBLMessageProcessor::endSignIn() {
  forgetJobStateOfSignIn();
  ovePrivate.dropPendingActiveCloudSwitch();
  signInFlow.endSignIn([this] {
    if (fileSyncDataManager != nullptr) fileSyncDataManager->setCurrentLoggedInUser(VantrelUserProfileData());
    jobManager.init(VantrelUserProfileData());
  });
  signInFlags.panelUIHidden = false;
  clearPendingSyncStatusRequests();
}

AppletMessageOutput TessalyBLMessageProcessor::SigningOut(const MessageObject& /*message*/) {
  beginSignOut();
  if (containerClient != nullptr) containerClient->hideStatusBar();
  viewState.setStatusBarShown(false);
  // The wait for the network belongs to the user signing out.
  offlineRetry.stop();
  // So does a move dialog still on screen: its answer moves nothing.
  statusBarActions.forgetMoveDialog();
  signInFlags.engineAuthGranted = false;
  // The store still names the user here: their folders are found by it.
  hideUserFoldersOnSignOut(ovePrivate.getCloudIDVsCloudNameList());
  // The queue is emptied for the next sign-in; its flag stays with the
  // drainer, which may still run.
  emptyStatusQueue();
  uiFlags.panelVisible = false;
  signInFlags.panelEnabled = true;
  signInFlags.panelHidden = false;
  signInFlags.privateCloudsEnabled = false;
  ovePrivate.resetUserCloudData();
  jobLifecycle.clearJobCreationPending();
  // The pin goes down with the user whose error it showed.
  if (viewState.takePinErrorShown()) sendPinStatusToUI(false);
  uiFlags.uiInitialized = false;
  globalErrorShown = false;
  viewState.resetStorageNotices();
  unRegisteringObserversFromKestrun();
  engineLookups.forgetObserverId();
  endSignIn();
  return AppletMessageOutput::Constant("Success");
}

AppletMessageOutput TessalyBLMessageProcessor::SignedOut(const MessageObject& /*message*/) {
  PanelLog::kContainer.info("SignedOut event is received by tessaly");
  beginSignOut();
  displayData.cloudDisplayMap.clear();
  preferencesData.clearCloudPreferences();
  viewState.clearRecords();
  jobLifecycle.forgetEnableWishes();
  clearJobAndStatusState();
  ovePrivate.clearOvePrivateErrorTypes();
  uiSession.forgetInstances();
  endSignIn();
  return AppletMessageOutput::Constant("Success");
}
