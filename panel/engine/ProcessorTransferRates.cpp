// The handlers of the engine's answers on the transfer-rate preferences. Not
// built yet: each answers empty and changes nothing.
#include "panel/core/PendingHandler.h"

TESSALY_PENDING_PAYLOAD_HANDLER(UserPreferencesFromKestrun)
TESSALY_PENDING_PAYLOAD_HANDLER(saveUserPreferencesResponseFromKestrun)
