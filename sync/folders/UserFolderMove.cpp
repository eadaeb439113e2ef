// The move the user starts from the preferences: the scrim, the jobs stopped
// and restarted around the move, and the move-failure dialog.
#include <chrono>
#include <set>
#include <string>

#include "applet/container/ContainerClient.h"
#include "applet/records/AlertData.h"
#include "store/db/FileSyncDataManager.h"
#include "store/folders/FileSyncUtils.h"
#include "sync/folders/FolderManager.h"
#include "sync/folders/FolderManagerLog.h"
#include "sync/folders/SyncFolderPaths.h"

using FolderManagerLog::kEngine;
using FolderManagerLog::kFolders;

namespace {

// The longest wait for the engine to confirm the destruction of the jobs
// before the folders move.
constexpr std::chrono::seconds kJobDestroyWait(5);

// The action message of the scrim, which has no buttons.
constexpr const char* kScrimAction = "dummyName";

}  // namespace

bool FolderManager::saveUserPreferecesAndRestartJobs(const std::string& cloudId,
                                                     const std::string& newParent) {
  showScrimOnMoveFolder();
  const bool result = saveUserPreferecesAndRestartJobsHelper(cloudId, newParent, false);
  if (!result) {
    handleFailureInMoveOpr(cloudId);
  }
  hideScrimAfterMovingFolder();
  return result;
}

bool FolderManager::saveUserPreferecesAndRestartJobsHelper(const std::string& cloudId,
                                                           const std::string& newParent,
                                                           bool restartThisCloudOnly) {
  FolderMoveList moves;
  for (const std::string& listed : services.cloudIdList()) {
    if (listed == cloudId) {
      moves.emplace_front(listed, newParent);
    } else {
      moves.emplace_back(listed, newParent);
    }
  }

  const bool result = moveFoldersAfterStoppingJobs(moves, true);
  if (!result) {
    return false;
  }
  if (restartThisCloudOnly) {
    services.forgetJobForCloudId(cloudId);
    services.createAndEnableJobForCloudId(cloudId, true, std::string());
  } else {
    services.resumeAllExistingJobs();
  }
  return result;
}

bool FolderManager::moveFoldersAfterStoppingJobs(FolderMoveList& moves, bool requestedByUser) {
  // The gate is not held while the jobs stop and the engine answers: the
  // renames take it (onOVFFolderMoveOpr), and decide there again what still
  // has to move.
  services.destroyAllJobs(false);
  std::set<std::string> moving;
  for (const auto& move : moves) moving.insert(move.first);
  // The engine must have let go of the folders before they move.
  if (!services.waitForJobsDestroyed(moving, kJobDestroyWait)) {
    kFolders.warning("The engine did not confirm the destruction of the jobs within %d s, moving the folders",
                     static_cast<int>(kJobDestroyWait.count()));
  }
  return onOVFFolderMoveOpr(moves, requestedByUser);
}

void FolderManager::sendScrim(bool show) {
  if (containerClient == nullptr) {
    return;
  }
  AlertData scrim;
  scrim.visibilityState = show ? AlertData::kScrimModal : AlertData::kScrimHideModal;
  scrim.showIcon = show;
  scrim.iconType = show ? AlertData::kIconWarn : AlertData::kIconPanel;
  scrim.alertText = show ? services.directoryChangingText() : std::string();
  scrim.isModal = show;
  scrim.onActionMessage = kScrimAction;
  containerClient->showAlert(scrim, false);
}

void FolderManager::showScrimOnMoveFolder() {
  services.setSelfUpdateAllowed(false);
  sendScrim(true);
}

void FolderManager::hideScrimAfterMovingFolder() { sendScrim(false); }

bool FolderManager::handleFailureInMoveOpr(const std::string& cloudId) {
  const std::map<std::string, std::string> failures = getCloudListWithMoveFailure();
  const std::string active = services.activeCloudId();
  std::string chosen;
  if (failures.empty() || failures.count(active) != 0) {
    chosen = active;
  } else if (failures.count(cloudId) != 0) {
    chosen = cloudId;
  } else {
    chosen = failures.begin()->first;
  }

  std::string name, folderName;
  services.cloudNameForCloudId(chosen, name);
  FileSyncUtils::getOVFFolderNameForCloudName(name, folderName);
  const std::string location = targetParentForCloud(chosen);

  kEngine.trace("Showing FolderCreationFailedDialog due to move operation failure");
  services.ShowFolderCreationFailedDialog(folderName, location, chosen, "MoveFailure");
  cleanUpClouldListWithMoveFailure();
  return true;
}
