// The job-map lock (JobStateLock, panel/engine/JobLifecycleState.h) over the
// job lifecycle of a processor, for the processor's members and test
// tooling that still reach the job maps.
#pragma once

#include "panel/core/TessalyBLMessageProcessor.h"
#include "panel/engine/JobLifecycleState.h"

class TessalyBLMessageProcessor::JobStateLock : public ::JobStateLock {
 public:
  explicit JobStateLock(TessalyBLMessageProcessor& processor)
      : ::JobStateLock(processor.jobLifecycle.state()) {}
};
