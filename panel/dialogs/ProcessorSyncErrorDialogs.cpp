// The handlers of the answers to the sync-error dialogs. Not built yet: each
// answers empty and changes nothing.
#include "panel/core/PendingHandler.h"

TESSALY_PENDING_PAYLOAD_HANDLER(SyncErrorDialogResponse)
