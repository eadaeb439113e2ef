// Operations of other concerns that the engine-status path calls, with
// neutral bodies until their own files provide them.
#include <string>

#include "panel/core/TessalyBLMessageProcessor.h"

// The readiness test without its question to the container: the sign-in
// work has run, the engine runs, and the panel is neither frozen nor masked.
bool TessalyBLMessageProcessor::isPanelOperational() {
  return signInFlags.signInTasksDone && uiFlags.engineRunning && !uiFlags.panelFrozen &&
         !signInFlags.panelMasked;
}

// The host counts as online: no scrim is shown.
bool TessalyBLMessageProcessor::showNoInternetScrimIfOffline() { return false; }

void TessalyBLMessageProcessor::ShowFolderMissingDialog(std::string /*name*/, std::string /*location*/,
                                                        const std::string& /*cloudId*/,
                                                        const std::string& /*reason*/) {}

void TessalyBLMessageProcessor::ShowFolderCreationFailedDialog(std::string /*name*/, std::string /*location*/,
                                                               const std::string& /*cloudId*/,
                                                               const std::string& /*reason*/) {}
