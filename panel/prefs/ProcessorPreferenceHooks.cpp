// The preference operations' hooks into other concerns: the job lifecycle
// (turning sync on and off), and, not filled yet, the engine's transfer-rate
// exchange and the cloud model's per-cloud error kind, which do nothing.
#include "panel/core/TessalyBLMessageProcessor.h"

void TessalyBLMessageProcessor::enableSyncFromPreferences(const std::string& cloudId, const char* trigger) {
  enableSync(false, trigger, cloudId, false);
}

void TessalyBLMessageProcessor::disableSyncFromPreferences(const std::string& cloudId, const char* trigger) {
  disableSync(false, trigger, cloudId, true);
}

void TessalyBLMessageProcessor::sendTransferRatesToEngine() {}

bool TessalyBLMessageProcessor::cloudShowsErrorScreen(const std::string& /*cloudId*/) { return false; }
