// The processor's job-lifecycle operations and job-answer handlers: each
// forwards to the JobLifecycle it owns (panel/engine/JobLifecycle.*).
#include <set>
#include <string>
#include <utility>

#include "panel/core/TessalyBLMessageProcessor.h"

// Returns false when a pending sync-folder move fails. True does not prove a running job: it also
// comes back when no sync-folder location is known and nothing could be requested. An unconfirmed
// destruction is waited for inside the call, so the caller can be held for seconds.
bool TessalyBLMessageProcessor::enableSync(bool resume, const char* trigger, const std::string& cloudId,
                                           bool openFolderWhenEnabled) {
  return jobLifecycle.enableSync(resume, trigger, cloudId, openFolderWhenEnabled);
}

// With pause set, an existing job is sent a disable and stays listed as "paused". Without it the
// job is destroyed at the engine, and its entry goes only when forgetJob is set. A null trigger
// pauses without an analytics event.
bool TessalyBLMessageProcessor::disableSync(bool pause, const char* trigger, const std::string& cloudId,
                                            bool forgetJob) {
  return jobLifecycle.disableSync(pause, trigger, cloudId, forgetJob);
}

bool TessalyBLMessageProcessor::createAndEnableJobForCloudId(const std::string& cloudId, bool enable,
                                                             std::string requestId) {
  // requestId is this method's own copy, so it can be moved on; it must not be read after this
  // call.
  return jobLifecycle.createAndEnableJobForCloudId(cloudId, enable, std::move(requestId));
}

void TessalyBLMessageProcessor::createJobForCloudId(const std::string& cloudId) {
  jobLifecycle.createJobForCloudId(cloudId);
}

// Requests go out even for a cloud without a job entry, each under a fresh request id instead of
// the instance id.
void TessalyBLMessageProcessor::destroyAllJobsForceFully(const std::string& cloudId) {
  jobLifecycle.destroyAllJobsForceFully(cloudId);
}

// Returns false when there is no job to turn off. True means the requests were made, not that the
// engine has confirmed them.
bool TessalyBLMessageProcessor::destroyAllJobs(const bool& forgetJobs) {
  return jobLifecycle.destroyAllJobs(forgetJobs);
}

void TessalyBLMessageProcessor::resumeAllExistingJobs() { jobLifecycle.resumeAllExistingJobs(); }

void TessalyBLMessageProcessor::initializeSyncOperations() { jobLifecycle.initializeSyncOperations(); }

void TessalyBLMessageProcessor::MirlProcessOptimisationOnLaunch(std::string syncPreference) {
  jobLifecycle.MirlProcessOptimisationOnLaunch(syncPreference);
}

void TessalyBLMessageProcessor::addErrorTypeAndCloudIdInFailureList(const std::string& errorType,
                                                                    const std::string& cloudId) {
  jobLifecycle.addErrorTypeAndCloudIdInFailureList(errorType, cloudId);
}

void TessalyBLMessageProcessor::removeCloudIdFromFailuresListIfInAny(const std::string& cloudId) {
  jobLifecycle.removeCloudIdFromFailuresListIfInAny(cloudId);
}

// The engine's answer may arrive while the send of its request is still on the stack, or on
// another thread.
AppletMessageOutput TessalyBLMessageProcessor::JobCreationResponse(const std::string& xmlData) {
  return jobLifecycle.JobCreationResponse(xmlData);
}

AppletMessageOutput TessalyBLMessageProcessor::EnableDisableSyncResponse(const std::string& xmlData) {
  return jobLifecycle.EnableDisableSyncResponse(xmlData);
}

AppletMessageOutput TessalyBLMessageProcessor::JobDestroyResponse(const std::string& xmlData) {
  return jobLifecycle.JobDestroyResponse(xmlData);
}

AppletMessageOutput TessalyBLMessageProcessor::JobRestartResponse(const std::string& xmlData) {
  return jobLifecycle.JobRestartResponse(xmlData);
}

bool TessalyBLMessageProcessor::expectJobAnswer(const std::string& message, const std::string& xmlData) {
  return jobLifecycle.expectJobAnswer(message, xmlData);
}

void TessalyBLMessageProcessor::withdrawJobRequest(const std::string& message, const std::string& xmlData) {
  jobLifecycle.withdrawJobRequest(message, xmlData);
}

bool TessalyBLMessageProcessor::waitForJobsDestroyed(const std::set<std::string>& cloudIds,
                                                     platform::Clock::duration bound) {
  return jobLifecycle.waitForJobsDestroyed(cloudIds, bound);
}

bool TessalyBLMessageProcessor::areJobsDestroyed(const std::set<std::string>& cloudIds) {
  return jobLifecycle.areJobsDestroyed(cloudIds);
}

void TessalyBLMessageProcessor::clearOutstandingJobRequests() { jobLifecycle.clearOutstandingJobRequests(); }
