// The handlers of the preferences views and the preference requests of other
// applets. Not built yet: each answers empty and changes nothing.
#include "panel/core/PendingHandler.h"

TESSALY_PENDING_PAYLOAD_HANDLER(ShowingPreferences)
TESSALY_PENDING_PAYLOAD_HANDLER(CreatePrefsView)
TESSALY_PENDING_PAYLOAD_HANDLER(HandlePrefMessagesFromUI)
TESSALY_PENDING_PAYLOAD_HANDLER(TurnFileSyncOn)
TESSALY_PENDING_PAYLOAD_HANDLER(GetFileSyncPref)
