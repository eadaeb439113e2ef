#include "panel/core/ProcessorOfflineRetryServices.h"

#include <mutex>

#include "panel/core/TessalyBLMessageProcessor.h"

bool ProcessorOfflineRetryServices::isOnline() { return processor.isHostOnline(); }

bool ProcessorOfflineRetryServices::isShuttingDown() { return processor.uiFlags.shuttingDown; }

std::set<std::string> ProcessorOfflineRetryServices::connectivityFailures() {
  return processor.jobLifecycle.enableFailures("connectivity");
}

void ProcessorOfflineRetryServices::enableSync(const std::string& cloudId) {
  processor.enableSync(false, "Files", cloudId, false);
}
