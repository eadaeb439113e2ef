// The handlers of other applets' requests about the sync state and the cloud
// list. Not built yet: each answers empty and changes nothing.
#include "panel/core/PendingHandler.h"

TESSALY_PENDING_MESSAGE_HANDLER(getFilesSyncStatusRequest)
TESSALY_PENDING_MESSAGE_HANDLER(setFilesSyncStatusRequest)
TESSALY_PENDING_MESSAGE_HANDLER(getCloudsListRequest)
