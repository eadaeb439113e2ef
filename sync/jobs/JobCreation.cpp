// The job creation request and the sync-folder check in front of it.
#include <string>

#include "sync/jobs/JobManager.h"
#include "sync/jobs/JobManagerLog.h"
#include "utils/files/FileUtils.h"
#include "utils/xml/XMLParser2.h"

using YarrowUtils::FileUtils;
using YarrowUtils::XMLParser2;

bool JobManager::checkForOVFolderLocation(const std::string& cloudId, std::string& localPath,
                                          bool showDialog) {
  const bool found = services.getOVFFolderLocation(cloudId, localPath);
  if (found || !showDialog) {
    return found;
  }
  const std::string location = services.syncFolderLocationForCloudId(cloudId);
  std::string folderName;
  FileUtils::GetFileNameFromPath(location, folderName);
  std::string parent = location;
  FileUtils::GetParentDirectory(parent);
  JobManagerLog::Write(AppletLog::kTrace, "Showing folder creation failed dialog from job manager");
  services.ShowFolderCreationFailedDialog(folderName, parent, cloudId, "JobCreationFailure");
  return false;
}

bool JobManager::createJob(const std::string& cloudId, const std::string& requestId,
                           const std::string& syncUrl, const std::string& viewUrl, bool archiveOnDelete,
                           bool renameOnConflict, const std::string& persistencePolicy) {
  const std::string type = "sync.in.request.job.create";
  XMLParser2 document;
  void* root = startRequest(document, cloudId, requestId, type);
  document.addChildToNode("remotepath", "/files", root);

  std::string localPath;
  if (!checkForOVFolderLocation(cloudId, localPath, true)) {
    return false;
  }
  document.addChildToNode("localpath", localPath, root);

  void* parameters = nullptr;
  if (cloudId == kPublicCloudId) {
    // The public cloud's parameters are fixed, whatever the cloud list says.
    document.addChildToNode("cloudparameters", "", root, parameters);
    document.addChildToNode("sharelink", "true", parameters);
  } else {
    const CloudProperties cloud = services.getCloudPropertiesForCloudId(cloudId);
    document.addChildToNode("syncurl", syncUrl, root);
    document.addChildToNode("viewurl", viewUrl, root);
    document.addChildToNode("cloudparameters", "", root, parameters);
    document.addChildToNode("quota", cloud.quota, parameters);
    if (!cloud.jump.empty()) {
      document.addChildToNode("jump", cloud.jump, parameters);
    }
    document.addChildToNode("sharelink", cloud.shareLink, parameters);
    if (!cloud.jumpTargetClientId.empty()) {
      document.addChildToNode("jumptargetclientid", cloud.jumpTargetClientId, parameters);
    }
  }

  if (!archiveOnDelete) {
    document.addChildToNode("archiveondelete", "false", root);
  }
  if (!renameOnConflict) {
    document.addChildToNode("renameonconflict", "false", root);
  }
  if (persistencePolicy != "default") {
    document.addChildToNode("persistencepolicy", persistencePolicy, root);
  }
  document.addChildToNode("showstatusicons", "true", root);
  document.addChildToNode("showmenus", "true", root);
  // A missing folder is not empty: only an existing, empty one drops the
  // engine's local state.
  if (FileUtils::isDirectoryEmpty(localPath)) {
    document.addChildToNode("droplocalstate", "true", root);
  }

  sendRequest(document, type, AppletLog::kInfo, "xml to kestrun for creating job for cloudId : %s  is : %s",
              cloudId);
  return true;
}
