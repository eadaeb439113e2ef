// The panel's lifecycle towards the rest of the system: the engine process
// starting and ending, freezing during a sync-package install or update,
// shut-down, the active cloud's sync folder, and the reset on a cloud switch.
#include <mutex>
#include <string>

#include "applet/container/ContainerClient.h"
#include "applet/records/NotificationIconData.h"
#include "applet/runtime/PeerApplets.h"
#include "panel/core/PanelLog.h"
#include "panel/core/TessalyBLMessageProcessor.h"
#include "store/db/FileSyncDataManager.h"
#include "utils/files/FileUtils.h"

namespace {

constexpr char kEmptyData[] = "<data></data>";

}  // namespace

// The retries are stopped before the store is closed, so the store goes last. The manager is
// closed but not released: the pointer stays set, and callers can still reach it afterwards.
AppletMessageOutput TessalyBLMessageProcessor::ShuttingDown(const MessageObject& /*message*/) {
  uiFlags.shuttingDown = true;
  offlineRetry.stop();
  if (fileSyncDataManager) fileSyncDataManager->closeDataManager();
  return AppletMessageOutput::Constant("Success");
}

AppletMessageOutput TessalyBLMessageProcessor::CanOpenOVFFolder(const MessageObject& /*message*/) {
  const std::string activeCloudId = ovePrivate.getActiveCloudId(false);
  std::string location;
  // The order matters: the lookup fills `location`, which the disk test then reads. A cloud whose
  // folder is recorded but not on disk passes the first three tests and still answers "false".
  if (!activeCloudId.empty() && fileSyncDataManager &&
      fileSyncDataManager->getCurrentUserSyncFolderLocationForCloudID(activeCloudId, location) &&
      YarrowUtils::FileUtils::PathExists(location)) {
    return AppletMessageOutput::Constant("true");
  }
  return AppletMessageOutput::Constant("false");
}

AppletMessageOutput TessalyBLMessageProcessor::OpenOVFFolder(const MessageObject& /*message*/) {
  const std::string activeCloudId = ovePrivate.getActiveCloudId(false);
  // The answer is "Success" without an active cloud too, so it doesn't tell the caller whether a
  // folder was opened.
  if (!activeCloudId.empty()) openOVFolder(activeCloudId, "");
  return AppletMessageOutput::Constant("Success");
}

// The running flag goes up first because isPanelOperational() answers false without it, whatever
// the later steps have set up.
AppletMessageOutput TessalyBLMessageProcessor::kestrunLaunched(const std::string& /*xmlData*/) {
  PanelLog::kContainer.info("kestrun launched is received by tessaly");
  uiFlags.engineRunning = true;
  engineLookups.forgetObserverId();
  refreshPreferencesAndSetSyncState();
  selfUpdateAllowed = true;
  initializeSyncOperations();
  return AppletMessageOutput::Constant("Success");
}

// Only the flag falls. The observer id and the job states stay as they were, and kestrunLaunched()
// drops the old id at the next start.
AppletMessageOutput TessalyBLMessageProcessor::kestrunTerminated(const std::string& /*xmlData*/) {
  uiFlags.engineRunning = false;
  return AppletMessageOutput::Constant("Success");
}

// The flag is set before the other steps, so isPanelOperational() is already false while they run.
// Without a container client the icon and the status bar are skipped, but the UI still gets its
// message.
bool TessalyBLMessageProcessor::freezePanel() {
  uiFlags.panelFrozen = true;
  setPinStatus(false);
  NotificationIconData icon;
  icon.iconType = NotificationIconData::kIconNormal;
  if (containerClient) {
    containerClient->changeNotificationIcon(icon);
    containerClient->hideStatusBar();
  }
  PanelLog::kContainer.info("Inside freezePanel: Sending hideSpinnerOnSpinnerScreen message to ui");
  sendAsyncMessageToApplet(PeerApplets::kUI, PeerApplets::kUIVersion, "HideSpinnerOnSpinnerScreen",
                           kEmptyData);
  return true;
}

// The flag must fall before the last two steps, which are the ones an engine launch also runs:
// while it is set, isPanelOperational() is false.
bool TessalyBLMessageProcessor::unFreezePanel() {
  uiFlags.panelFrozen = false;
  PanelLog::kContainer.info("Inside freezePanel: Sending showSpinnerOnSpinnerScreen message to ui");
  sendAsyncMessageToApplet(PeerApplets::kUI, PeerApplets::kUIVersion, "ShowSpinnerOnSpinnerScreen",
                           kEmptyData);
  refreshPreferencesAndSetSyncState();
  initializeSyncOperations();
  return true;
}

void TessalyBLMessageProcessor::resetStateOnCloudSwitch(const std::string& cloudId) {
  if (containerClient) containerClient->hideStatusBar();
  // Set outside the test of the client, so the flag falls even when there is no container to hide
  // the bar.
  viewState.setStatusBarShown(false);
  displayData.cloudDisplayMap.update(cloudId, [](CloudDisplayRecord& record) {
    record.viewState = OL_STATE_UNDEFINED;
    record.totalSpace = 0;
    record.usedSpace = 0;
  });
  // The record of what was last sent is dropped along with the display data, so the two agree that
  // this cloud has no view yet.
  viewState.forgetViewsSent({cloudId});
  setPinStatus(false);
}
