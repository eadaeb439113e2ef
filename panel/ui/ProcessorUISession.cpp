// The handlers of the UI applet's start and quit, the panel's visibility, the
// shut-down, the sync folder's opening, and the engine process's launch and
// end. Not built yet: each answers empty and changes nothing.
#include "panel/core/PendingHandler.h"

TESSALY_PENDING_MESSAGE_HANDLER(Init)
TESSALY_PENDING_MESSAGE_HANDLER(OnUIQuit)
TESSALY_PENDING_MESSAGE_HANDLER(ShuttingDown)
TESSALY_PENDING_MESSAGE_HANDLER(CanOpenOVFFolder)
TESSALY_PENDING_MESSAGE_HANDLER(OpenOVFFolder)
TESSALY_PENDING_PAYLOAD_HANDLER(ShowView)
TESSALY_PENDING_PAYLOAD_HANDLER(kestrunTerminated)
TESSALY_PENDING_PAYLOAD_HANDLER(kestrunLaunched)
