// The handlers of the clicks on the panel's tray notifications. Not built yet:
// each answers empty and changes nothing.
#include "panel/core/PendingHandler.h"

TESSALY_PENDING_PAYLOAD_HANDLER(TrayNotificationclicked)
TESSALY_PENDING_PAYLOAD_HANDLER(TrayNotificationClickedForFileOperation)
TESSALY_PENDING_PAYLOAD_HANDLER(FilesGlobalErrorNotificationclicked)
