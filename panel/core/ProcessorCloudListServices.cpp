/*
 * Routes what the cloud-list update asks for to the processor and to the parts it owns: the cloud
 * model, the preferences, the job lifecycle and the folder manager. The object holds nothing but
 * the processor reference, so each answer reflects the processor's state at the moment of the
 * call. Queries return values, while the requests for rates and quota return nothing.
 */
#include "panel/core/ProcessorCloudListServices.h"

#include "panel/core/TessalyBLMessageProcessor.h"

// The model fills the name through an out parameter. It starts empty, so an id for which the model
// writes nothing yields an empty string.
std::string ProcessorCloudListServices::cloudName(const std::string& cloudId) {
  std::string name;
  processor.ovePrivate.getCloudNameForCloudID(cloudId, name);
  return name;
}

void ProcessorCloudListServices::setActiveCloud(const std::string& cloudId, const std::string& cloudName) {
  processor.setUserPreferenceActiveCloud(cloudId, cloudName);
}

void ProcessorCloudListServices::announceCloudSwitch(const std::string& cloudId) {
  processor.ovePrivate.sendUpdateCloudSignal(cloudId, true);
  processor.ovePrivate.sendSwitchCloudNotification(cloudId, false, false);
}

void ProcessorCloudListServices::setSyncPreference(const std::string& cloudId,
                                                   const std::string& preference) {
  processor.setUserPreferenceIsFileSyncOn(cloudId, preference);
}

std::string ProcessorCloudListServices::syncPreference(const std::string& cloudId) {
  return processor.preferencesData.findCloudPreference(cloudId).syncPreference;
}

bool ProcessorCloudListServices::hasJob(const std::string& cloudId) {
  return processor.jobLifecycle.hasJob(cloudId);
}

// The map comes back by value, so the caller walks its own copy and does not see later job changes
// in it.
std::map<std::string, std::string> ProcessorCloudListServices::jobStates() {
  return processor.jobLifecycle.jobStates();
}

uint64_t ProcessorCloudListServices::signInGeneration() { return processor.currentSignInGeneration(); }

bool ProcessorCloudListServices::areJobsDestroyed(const std::set<std::string>& cloudIds) {
  return processor.areJobsDestroyed(cloudIds);
}

void ProcessorCloudListServices::clearJobCreationPending() {
  processor.jobLifecycle.clearJobCreationPending();
}

// The leading false leaves the pause flag clear, so this is a turn-off that forgets the job and
// not a pause.
void ProcessorCloudListServices::turnOffJob(const std::string& cloudId) {
  processor.disableSync(false, "Files", cloudId, true);
}

// This caller has no request id to pass on, hence the empty one; ProcessorFolderServices hands its
// caller's id to the same method.
bool ProcessorCloudListServices::createAndEnableJobForCloudId(const std::string& cloudId, bool enable) {
  return processor.createAndEnableJobForCloudId(cloudId, enable, "");
}

void ProcessorCloudListServices::sendUpdateActiveCloudCompleted(const std::string& cloudName,
                                                                const std::string& cloudId) {
  processor.sendUpdateActiveCloudCompleted(cloudName, cloudId);
}

void ProcessorCloudListServices::requestTransferRates() {
  processor.folderManager.transferRates().getUserPreferecesFromKestrun();
}

void ProcessorCloudListServices::requestQuota(const std::string& cloudId) { processor.getQuotaInfo(cloudId); }
