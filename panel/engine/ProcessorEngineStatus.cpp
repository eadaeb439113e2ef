// The handlers of the engine's status messages. Not built yet: each answers
// empty and changes nothing.
#include "panel/core/PendingHandler.h"

TESSALY_PENDING_PAYLOAD_HANDLER(SyncStatusResponseFromKestrun)
TESSALY_PENDING_PAYLOAD_HANDLER(SyncStatusFromKestrun)
