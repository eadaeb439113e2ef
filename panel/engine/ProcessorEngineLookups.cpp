// The handlers of the engine's URL, path, observer and menu-selection answers
// and the clicks on error items. Not built yet: each answers empty and changes
// nothing.
#include "panel/core/PendingHandler.h"

TESSALY_PENDING_PAYLOAD_HANDLER(ErrorItemClicked)
TESSALY_PENDING_PAYLOAD_HANDLER(GetHelpClicked)
TESSALY_PENDING_PAYLOAD_HANDLER(ObserverCreateResponseFromKestrun)
TESSALY_PENDING_PAYLOAD_HANDLER(GetURLResponseFromKestrun)
TESSALY_PENDING_PAYLOAD_HANDLER(GetPathResponseFromKestrun)
TESSALY_PENDING_PAYLOAD_HANDLER(MenuSelectedFromKestrun)
