#include "panel/core/ProcessorOfflineRetryServices.h"

#include <mutex>

#include "panel/core/TessalyBLMessageProcessor.h"

bool ProcessorOfflineRetryServices::isOnline() { return processor.isHostOnline(); }

bool ProcessorOfflineRetryServices::isShuttingDown() { return processor.uiFlags.shuttingDown; }

std::set<std::string> ProcessorOfflineRetryServices::connectivityFailures() {
  std::lock_guard<std::mutex> lock(processor.jobRequests.mutex);
  const auto found = processor.jobRequests.enableFailureLists.find("connectivity");
  return found == processor.jobRequests.enableFailureLists.end() ? std::set<std::string>() : found->second;
}

void ProcessorOfflineRetryServices::enableSync(const std::string& cloudId) {
  processor.enableSync(false, "Files", cloudId, false);
}
