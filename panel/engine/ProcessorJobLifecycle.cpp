// The handlers of the engine's answers to job requests. Not built yet: each
// answers empty and changes nothing.
#include "panel/core/PendingHandler.h"

TESSALY_PENDING_PAYLOAD_HANDLER(EnableDisableSyncResponse)
TESSALY_PENDING_PAYLOAD_HANDLER(JobCreationResponse)
TESSALY_PENDING_PAYLOAD_HANDLER(JobDestroyResponse)
TESSALY_PENDING_PAYLOAD_HANDLER(JobRestartResponse)
