// The processor's side of the no-network retry's services: each operation of
// OfflineRetryServices answered by the processor, which owns this object and
// the OfflineRetry next to it.
#pragma once

#include <set>
#include <string>

#include "panel/ui/OfflineRetryServices.h"

class TessalyBLMessageProcessor;

class ProcessorOfflineRetryServices final : public OfflineRetryServices {
 public:
  // `processor` owns this object and outlives it.
  explicit ProcessorOfflineRetryServices(TessalyBLMessageProcessor& processor) : processor(processor) {}

  bool isOnline() override;
  bool isShuttingDown() override;
  // The "connectivity" list of enableFailureLists under the job maps' leaf
  // lock.
  std::set<std::string> connectivityFailures() override;
  // enableSync with the resume and open-folder flags clear, from "Files".
  void enableSync(const std::string& cloudId) override;

 private:
  TessalyBLMessageProcessor& processor;
};
