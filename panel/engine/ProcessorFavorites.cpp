// The handlers of the engine's answers to favorite requests. Not built yet:
// each answers empty and changes nothing.
#include "panel/core/PendingHandler.h"

TESSALY_PENDING_PAYLOAD_HANDLER(CreateFavoriteResponseFromKestrun)
TESSALY_PENDING_PAYLOAD_HANDLER(DestroyFavoriteResponseFromKestrun)
