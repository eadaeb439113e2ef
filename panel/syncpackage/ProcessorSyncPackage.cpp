// The handlers of the install and update screens of the engine's package. Not
// built yet: each answers empty and changes nothing.
#include "panel/core/PendingHandler.h"

TESSALY_PENDING_MESSAGE_HANDLER(InitSyncWorkflow)
TESSALY_PENDING_MESSAGE_HANDLER(FinalizeSyncWorkflow)
TESSALY_PENDING_PAYLOAD_HANDLER(ShowProxyDialog)
TESSALY_PENDING_PAYLOAD_HANDLER(OnRetryUpdateButtonClick)
TESSALY_PENDING_PAYLOAD_HANDLER(OnOpenFolderButtonClick)
TESSALY_PENDING_PAYLOAD_HANDLER(OnLearnMoreLinkClick)

void TessalyBLMessageProcessor::initializeSyncPackageStateMapper() {
  // The sync-package screens are not built yet: the map stays empty.
}
