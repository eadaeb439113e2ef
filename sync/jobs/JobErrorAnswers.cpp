// The user's answers to the sync-folder error dialogs: restore a missing
// folder, retry a failed restore, re-create a job after a failed folder
// creation. A restore-failed dialog answered with "retry" comes back here
// with its reason, so the user may retry as often as the dialog reappears.
#include <string>

#include "sync/jobs/JobManager.h"
#include "sync/jobs/JobManagerLog.h"
#include "utils/files/FileUtils.h"
#include "utils/strings/StringUtils.h"

using YarrowUtils::FileUtils;

namespace {

constexpr const char kFolderMissing[] = "FolderMissing";
constexpr const char kFolderRestoreFailed[] = "FolderRestoreFailed";
constexpr const char kFolderCreationFailed[] = "FolderCreationFailed";
constexpr const char kRestore[] = "restore";
constexpr const char kRetry[] = "retry";

std::string FreshRequestId() {
  std::string id;
  StringUtils::GUIDString(id);
  return id;
}

}  // namespace

bool JobManager::errorHandler(const std::string& cloudId, const std::string& reason,
                              const std::string& errorType, const std::string& answer,
                              const std::string& folderName, const std::string& folderLocation) {
  if (errorType == kFolderMissing && answer == kRestore) {
    handleRestore(cloudId, reason, errorType, answer, folderName, folderLocation);
  } else if (errorType == kFolderRestoreFailed && answer == kRetry) {
    // The restore is retried as the kind of restore that failed.
    if (reason == "RestoreFailureForLocalFolderMissing") {
      handleRestore(cloudId, "", kFolderMissing, kRestore, folderName, folderLocation);
    } else if (reason == "RestoreFailureForFolderCreation") {
      handleRestore(cloudId, "", kFolderCreationFailed, kRestore, folderName, folderLocation);
    }
  } else if (errorType == kFolderCreationFailed && answer == kRetry) {
    if (reason == "JobCreationFailure") {
      const bool enable = services.syncPreferenceForCloudId(cloudId) == "on";
      services.createAndEnableJobForCloudId(cloudId, enable, "");
    } else if (reason == "AccessDeniedFailure") {
      restartJob(cloudId, FreshRequestId(), "recommence");
    }
  } else if (errorType == kFolderCreationFailed && answer == kRestore) {
    handleRestore(cloudId, reason, errorType, answer, folderName, folderLocation);
  }
  return true;
}

bool JobManager::handleRestore(const std::string& cloudId, const std::string& /*reason*/,
                               const std::string& errorType, const std::string& answer,
                               const std::string& folderName, const std::string& folderLocation) {
  if (answer != kRestore) {
    return true;
  }
  if (errorType == kFolderMissing) {
    if (!restartJob(cloudId, FreshRequestId(), "restorefiles")) {
      JobManagerLog::Write(AppletLog::kTrace,
                           "Showing FolderRestoreFailedDialog due to restoreFailed for Local Folder Missing");
      services.ShowFolderRestoreFailedDialog(folderName, folderLocation, cloudId,
                                             "RestoreFailureForLocalFolderMissing");
    }
  } else if (errorType == kFolderCreationFailed) {
    if (!services.handleRestoreOnMoveError(cloudId, false, true)) {
      JobManagerLog::Write(AppletLog::kTrace,
                           "Showing FolderRestoreFailedDialog due to restoreFailed for Folder Creation");
      std::string home;
      FileUtils::GetDirectoryPath(FileUtils::kPathUserHome, home);
      services.ShowFolderRestoreFailedDialog(folderName, home, cloudId, "RestoreFailureForFolderCreation");
    }
  }
  return true;
}
