// The quota of the clouds with a job, and the forwarders of the engine's
// quota answers and transfer progress to the view state (panel/view/ViewState.h).
#include <string>

#include "panel/core/TessalyBLMessageProcessor.h"

bool TessalyBLMessageProcessor::getQuotaInfo(const std::string& cloudId) {
  if (!cloudId.empty()) {
    jobManager.getQuotaForJob(cloudId, appletInstanceID);
    return true;
  }
  // The jobs are copied under the job lifecycle's lock and asked after it is released.
  for (const auto& [cloud, state] : jobLifecycle.jobStates()) {
    if (!state.empty()) jobManager.getQuotaForJob(cloud, appletInstanceID);
  }
  return true;
}

AppletMessageOutput TessalyBLMessageProcessor::QuotaResponseFromKestrun(const std::string& xmlData) {
  return viewState.quotaResponse(xmlData) ? AppletMessageOutput::Constant("Success")
                                          : AppletMessageOutput::Constant("Failure");
}

AppletMessageOutput TessalyBLMessageProcessor::SyncProgressFromKestrun(const std::string& xmlData) {
  return viewState.syncProgress(xmlData) ? AppletMessageOutput::Constant("Success")
                                         : AppletMessageOutput::Constant("Failure");
}
