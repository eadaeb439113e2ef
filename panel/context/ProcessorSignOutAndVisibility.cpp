// The handlers of the container's sign-out messages and the panels' data. Not
// built yet: each answers empty and changes nothing.
#include "panel/core/PendingHandler.h"

TESSALY_PENDING_MESSAGE_HANDLER(SigningOut)
TESSALY_PENDING_MESSAGE_HANDLER(SignedOut)
TESSALY_PENDING_PAYLOAD_HANDLER(PanelsXRKData)

void TessalyBLMessageProcessor::checkIsTessalyMaskedFromServiceConfig() {
  // Asking the container "IsPanelMasked" is not built yet: the panel stays
  // not masked.
}
