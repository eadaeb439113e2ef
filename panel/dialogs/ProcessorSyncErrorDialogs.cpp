// The processor's names of the sync-error dialogs, each forwarding to its
// SyncErrorDialogs.
#include <string>

#include "applet/message/AppletMessageOutput.h"
#include "panel/core/TessalyBLMessageProcessor.h"

// The dialogs send through SyncErrorDialogServices, whose sends block until the host's callback
// returns, and the host may deliver other messages meanwhile, even on this thread. Do not call
// this while holding a lock that a message handler also takes.
void TessalyBLMessageProcessor::ShowFolderMissingDialog(std::string name, std::string location,
                                                        const std::string& cloudId,
                                                        const std::string& reason) {
  syncErrorDialogs.ShowFolderMissingDialog(name, location, cloudId, reason);
}

void TessalyBLMessageProcessor::ShowFolderCreationFailedDialog(std::string name, std::string location,
                                                               const std::string& cloudId,
                                                               const std::string& reason) {
  syncErrorDialogs.ShowFolderCreationFailedDialog(name, location, cloudId, reason);
}

void TessalyBLMessageProcessor::ShowFolderRestoreFailedDialog(std::string name, std::string location,
                                                              const std::string& cloudId,
                                                              const std::string& reason) {
  syncErrorDialogs.ShowFolderRestoreFailedDialog(name, location, cloudId, reason);
}

void TessalyBLMessageProcessor::showCleanUpFailedDialogAfterMove(const std::string& location) {
  syncErrorDialogs.showCleanUpFailedDialogAfterMove(location);
}

// Turns the boolean result into the fixed reply text, so the sender learns that handling failed
// but not why.
AppletMessageOutput TessalyBLMessageProcessor::SyncErrorDialogResponse(const std::string& xmlData) {
  return syncErrorDialogs.SyncErrorDialogResponse(xmlData) ? AppletMessageOutput::Constant("Success")
                                                           : AppletMessageOutput::Constant("Failure");
}

// All five parameters are strings, so a swapped pair still compiles. The order also differs from
// SyncErrorDialogServices::errorHandler, which takes the error type before the answer and the name
// before the location.
bool TessalyBLMessageProcessor::onMoveOprError(const std::string& cloudId, const std::string& answer,
                                               const std::string& errorType, const std::string& location,
                                               const std::string& name) {
  return syncErrorDialogs.onMoveOprError(cloudId, answer, errorType, location, name);
}

// The two flags stand side by side and would compile when swapped; `moveFailure` comes first, and
// `restartThisCloudOnly` second.
bool TessalyBLMessageProcessor::handleRestoreOnMoveError(const std::string& cloudId, bool moveFailure,
                                                         bool restartThisCloudOnly) {
  return syncErrorDialogs.handleRestoreOnMoveError(cloudId, moveFailure, restartThisCloudOnly);
}

void TessalyBLMessageProcessor::showGlobalErrorScreen() { syncErrorDialogs.showGlobalErrorScreen(); }
