// The preference operations' hooks into other concerns: the job lifecycle
// (turning sync on and off) and the cloud model's per-cloud error kind. The
// transfer-rate send lives with the engine's answers on the rates
// (engine/ProcessorTransferRates.cpp).
#include "panel/core/TessalyBLMessageProcessor.h"

void TessalyBLMessageProcessor::enableSyncFromPreferences(const std::string& cloudId, const char* trigger) {
  enableSync(false, trigger, cloudId, false);
}

void TessalyBLMessageProcessor::disableSyncFromPreferences(const std::string& cloudId, const char* trigger) {
  disableSync(false, trigger, cloudId, true);
}

bool TessalyBLMessageProcessor::cloudShowsErrorScreen(const std::string& cloudId) {
  OvePrivateErrors kind = OvePrivateErrorNone;
  return ovePrivate.getOvePrivateErrorTypeForCloudId(cloudId, kind) && kind == OvePrivateErrorScreen;
}
