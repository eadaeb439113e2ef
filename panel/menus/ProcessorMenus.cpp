// Menus: the container's menu of the panel.
// Not built yet: each handler answers empty and changes nothing.
#include "panel/core/PendingHandler.h"

TESSALY_PENDING_PAYLOAD_HANDLER(GetMenuList)
TESSALY_PENDING_PAYLOAD_HANDLER(ContainerMenuItemClicked)
