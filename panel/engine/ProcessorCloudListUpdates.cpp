// Cloud-list updates: the container's cloud-list update.
// Not built yet: each handler answers empty and changes nothing.
#include "panel/core/PendingHandler.h"

TESSALY_PENDING_PAYLOAD_HANDLER(UpdateCloudsInfo)
