// The quota of the clouds with a job, and the forwarders of the engine's
// quota answers and transfer progress to the view state (panel/view/ViewState.h).
#include <string>
#include <vector>

#include "panel/core/TessalyBLMessageProcessor.h"

bool TessalyBLMessageProcessor::getQuotaInfo(const std::string& cloudId) {
  if (!cloudId.empty()) {
    jobManager.getQuotaForJob(cloudId, appletInstanceID);
    return true;
  }
  // The clouds are taken under the lock and asked after it is released.
  std::vector<std::string> clouds;
  {
    YarrowUtils::AutoAcquireCriticalSection guard(cloudJobs.cloudIdJobMapLock);
    for (const auto& job : cloudJobs.cloudIdJobMap) {
      if (!job.second.empty()) clouds.push_back(job.first);
    }
  }
  for (const std::string& cloud : clouds) jobManager.getQuotaForJob(cloud, appletInstanceID);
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
