// The handlers of the engine's authentication messages, the container's sign-in
// and the notification service's migration notice. Not built yet: each answers
// empty and changes nothing.
#include "panel/core/PendingHandler.h"

TESSALY_PENDING_PAYLOAD_HANDLER(SignInComplete)
TESSALY_PENDING_PAYLOAD_HANDLER(QZNotificationResponseFromWQM)
TESSALY_PENDING_PAYLOAD_HANDLER(AuthGrantResponseFromKestrun)
TESSALY_PENDING_PAYLOAD_HANDLER(AuthGetStatusResponseFromKestrun)
TESSALY_PENDING_PAYLOAD_HANDLER(AppGetBucketIdResponseFromKestrun)
TESSALY_PENDING_PAYLOAD_HANDLER(AuthInvalidateResponseFromKestrun)
TESSALY_PENDING_PAYLOAD_HANDLER(AuthStatusBroadcastFromKestrun)
TESSALY_PENDING_PAYLOAD_HANDLER(PingResponseFromKestrun)
