// View updates, quota and progress: the engine's quota and progress messages.
// Not built yet: each handler answers empty and changes nothing.
#include "panel/core/PendingHandler.h"

TESSALY_PENDING_PAYLOAD_HANDLER(QuotaResponseFromKestrun)
TESSALY_PENDING_PAYLOAD_HANDLER(SyncProgressFromKestrun)
