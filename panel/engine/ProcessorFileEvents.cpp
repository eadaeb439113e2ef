// The handlers of the engine's file events. Not built yet: each answers empty
// and changes nothing.
#include "panel/core/PendingHandler.h"

TESSALY_PENDING_PAYLOAD_HANDLER(RecentlyChangedFilesFromKestrun)

void TessalyBLMessageProcessor::onSyncComplete(const std::string& /*cloudId*/) {
  // The summary tray notification of the cloud's file operations is not
  // built yet: nothing to do.
}
