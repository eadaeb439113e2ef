// The job lifecycle's calls into the folder manager and its favorites and
// folder icons.
#include <list>
#include <string>

#include "panel/core/TessalyBLMessageProcessor.h"

bool TessalyBLMessageProcessor::handleFailureInMoveOpr(const std::string& cloudId) {
  return folderManager.handleFailureInMoveOpr(cloudId);
}

bool TessalyBLMessageProcessor::isMoveOprPendingForCurrentUser(const std::list<std::string>& cloudIds,
                                                               FolderMoveList& moves) {
  return folderManager.isMoveOprPendingForCurrentUser(cloudIds, moves);
}

// The second argument is fixed to false here, so a caller of this name cannot choose it.
bool TessalyBLMessageProcessor::onOVFFolderMoveOpr(FolderMoveList& moves) {
  return folderManager.onOVFFolderMoveOpr(moves, false);
}

bool TessalyBLMessageProcessor::setCustomFolderIconAsOnline(const std::string& path) {
  return folderManager.setCustomFolderIconAsOnline(path);
}

bool TessalyBLMessageProcessor::setCustomFolderIconAsOffline(const std::string& path) {
  return folderManager.setCustomFolderIconAsOffline(path);
}

// Goes one step further than the other forwards, through the folder manager's fsuiManager().
// JobCreationResponse calls it with the stored sync folder, after setting the online icon, and
// does not use the result.
bool TessalyBLMessageProcessor::createFavorite(const std::string& path, const std::string& cloudId) {
  return folderManager.fsuiManager().createFavorite(path, cloudId);
}
