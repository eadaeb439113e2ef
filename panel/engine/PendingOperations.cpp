// Operations of other concerns that the job lifecycle calls, neutral until
// their owners land: each does nothing and answers its neutral value.
#include <list>
#include <string>

#include "panel/core/TessalyBLMessageProcessor.h"

// The panel's readiness without the container's question whether its UI is
// hidden, which the UI session asks.
bool TessalyBLMessageProcessor::isPanelOperational() {
  return signInFlags.signInTasksDone && uiFlags.engineRunning && !uiFlags.panelFrozen &&
         !signInFlags.panelMasked;
}

void TessalyBLMessageProcessor::handleStatusesFromKestrun(const std::string& /*cloudId*/,
                                                          MajorState /*major*/, MinorState /*minor*/,
                                                          const std::string& /*statusXml*/) {}

bool TessalyBLMessageProcessor::updateViewState(std::string /*cloudId*/, KestrunState /*state*/,
                                                const std::string& /*statusXml*/) {
  return false;
}

bool TessalyBLMessageProcessor::getQuotaInfo(const std::string& /*cloudId*/) { return true; }

bool TessalyBLMessageProcessor::refreshAllInfoFromKestrun(bool /*preferences*/,
                                                          const std::string& /*cloudId*/) {
  return true;
}

bool TessalyBLMessageProcessor::openOVFolder(const std::string& /*cloudId*/, std::string /*path*/) {
  return true;
}

bool TessalyBLMessageProcessor::broadcastUpdatedCloudsList() { return false; }

void TessalyBLMessageProcessor::sendResponseToExternalPP(RequestType /*type*/, bool /*failed*/) {}

void TessalyBLMessageProcessor::sendUpdatePrefResponse(const std::string& /*cloudId*/,
                                                       const std::string& /*sync*/) {}

bool TessalyBLMessageProcessor::registerObserversWithKestrun() { return true; }

void TessalyBLMessageProcessor::resetAllStructures(bool /*alsoJobEnableOnCreate*/) {}

bool TessalyBLMessageProcessor::handleFailureInMoveOpr(const std::string& /*cloudId*/) { return true; }

bool TessalyBLMessageProcessor::isMoveOprPendingForCurrentUser(const std::list<std::string>& /*cloudIds*/,
                                                               FolderMoveList& moves) {
  moves.clear();
  return false;
}

bool TessalyBLMessageProcessor::onOVFFolderMoveOpr(FolderMoveList& /*moves*/) { return true; }

bool TessalyBLMessageProcessor::setCustomFolderIconAsOnline(const std::string& /*path*/) { return false; }

bool TessalyBLMessageProcessor::setCustomFolderIconAsOffline(const std::string& /*path*/) { return false; }

bool TessalyBLMessageProcessor::createFavorite(const std::string& /*path*/, const std::string& /*cloudId*/) {
  return false;
}
