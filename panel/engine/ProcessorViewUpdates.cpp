// The handlers of the engine's quota and progress messages. Not built yet: each
// answers empty and changes nothing.
#include "panel/core/PendingHandler.h"

TESSALY_PENDING_PAYLOAD_HANDLER(QuotaResponseFromKestrun)
TESSALY_PENDING_PAYLOAD_HANDLER(SyncProgressFromKestrun)
