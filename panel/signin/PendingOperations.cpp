// Operations of other concerns that the sign-in, the user context and the
// sign-out call. Each does nothing, or answers its neutral value, until its
// own concern provides it.
#include <map>
#include <string>

#include "panel/core/TessalyBLMessageProcessor.h"

bool TessalyBLMessageProcessor::enableSync(bool /*resume*/, const char* /*trigger*/,
                                           const std::string& /*cloudId*/, bool /*openFolderWhenEnabled*/) {
  return true;
}

bool TessalyBLMessageProcessor::disableSync(bool /*pause*/, const char* /*trigger*/,
                                            const std::string& /*cloudId*/, bool /*forgetJob*/) {
  return true;
}

void TessalyBLMessageProcessor::createJobForCloudId(const std::string& /*cloudId*/) {}

void TessalyBLMessageProcessor::destroyAllJobsForceFully(const std::string& /*cloudId*/) {}

void TessalyBLMessageProcessor::initializeSyncOperations() {}

void TessalyBLMessageProcessor::showGlobalErrorScreen() {}

void TessalyBLMessageProcessor::updateView(std::string /*cloudId*/) {}

void TessalyBLMessageProcessor::sendPinStatusToUI(bool /*show*/) {}

bool TessalyBLMessageProcessor::unRegisteringObserversFromKestrun() { return true; }

bool TessalyBLMessageProcessor::broadcastUpdatedCloudsList() { return false; }

bool TessalyBLMessageProcessor::refreshAllInfoFromKestrun(bool /*preferences*/,
                                                          const std::string& /*cloudId*/) {
  return true;
}

bool TessalyBLMessageProcessor::isPanelUIHidden() { return false; }

bool TessalyBLMessageProcessor::hideUserFoldersOnSignOut(
    const std::map<std::string, std::string>& /*clouds*/) {
  return true;
}
