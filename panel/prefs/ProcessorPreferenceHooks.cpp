// The preference operations' hooks into concerns that fill them later: the
// job lifecycle, the engine's transfer-rate exchange and the cloud model's
// per-cloud error kind. Until then they do nothing.
#include "panel/core/TessalyBLMessageProcessor.h"

void TessalyBLMessageProcessor::enableSyncFromPreferences(const std::string& /*cloudId*/,
                                                          const char* /*trigger*/) {}

void TessalyBLMessageProcessor::disableSyncFromPreferences(const std::string& /*cloudId*/,
                                                           const char* /*trigger*/) {}

void TessalyBLMessageProcessor::sendTransferRatesToEngine() {}

bool TessalyBLMessageProcessor::cloudShowsErrorScreen(const std::string& /*cloudId*/) { return false; }
