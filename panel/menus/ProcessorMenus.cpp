// The handlers of the container's menu of the panel. Not built yet: each
// answers empty and changes nothing.
#include "panel/core/PendingHandler.h"

TESSALY_PENDING_PAYLOAD_HANDLER(GetMenuList)
TESSALY_PENDING_PAYLOAD_HANDLER(ContainerMenuItemClicked)
