// The handlers of the container's cloud-list update. Not built yet: each
// answers empty and changes nothing.
#include "panel/core/PendingHandler.h"

TESSALY_PENDING_PAYLOAD_HANDLER(UpdateCloudsInfo)
