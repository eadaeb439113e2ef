// The panel's handler table: every message the panel serves is registered
// here, each under its message name, in the payload map or the whole-message
// map of the base class.
#include "panel/core/TessalyBLMessageProcessor.h"

void TessalyBLMessageProcessor::registerHandlers() {
  registerUserContextHandlers();
  registerCloudHandlers();
}
