/*
 * Connects the folder manager to the rest of the panel: the cloud model, the preferences, the
 * engine, the error dialogs and the jobs. Most calls are plain forwards, and no result is kept
 * between them. The job calls are separate steps, so destroying, waiting, forgetting and creating
 * again happen in whatever order the caller makes them.
 */
#include "panel/core/ProcessorFolderServices.h"

#include <chrono>

#include "applet/cmdcenter/CmdCntrClient.h"
#include "panel/core/TessalyBLMessageProcessor.h"

std::string ProcessorFolderServices::activeCloudId() {
  return processor.getOvePrivate().getActiveCloudId(false);
}

std::list<std::string> ProcessorFolderServices::cloudIdList() {
  return processor.getOvePrivate().getCloudIDList();
}

// Passes on both the name and the model's success flag, whereas
// ProcessorCloudListServices::cloudName returns the name alone.
bool ProcessorFolderServices::cloudNameForCloudId(const std::string& cloudId, std::string& name) {
  return processor.getOvePrivate().getCloudNameForCloudID(cloudId, name);
}

// This changes the location held in the preferences data; it neither moves files nor restarts a
// job by itself.
void ProcessorFolderServices::setSyncFolderLocationForCloudId(const std::string& cloudId,
                                                              const std::string& path) {
  processor.getPreferencesData().setFolderLocation(cloudId, path);
}

std::string ProcessorFolderServices::directoryChangingText() {
  return processor.getPreferencesTexts().directoryChanging;
}

// The braces fill the record by position, download first and upload second. Swapping them would
// exchange the two rates without a compile error.
TransferRates ProcessorFolderServices::transferRates() {
  PreferencesData& preferences = processor.getPreferencesData();
  return TransferRates{preferences.downloadSpeed(), preferences.uploadSpeed()};
}

// The rate is passed on as text, with no parsing or range check at this step.
void ProcessorFolderServices::setDownloadDataRate(const std::string& rate) {
  processor.getPreferencesData().setDownloadSpeed(rate);
}

void ProcessorFolderServices::setUploadDataRate(const std::string& rate) {
  processor.getPreferencesData().setUploadSpeed(rate);
}

// False means either that the processor has no command-center client yet or that the client
// reported failure. The null test must come first, because the second operand uses the pointer.
bool ProcessorFolderServices::sendMessageToKestrun(const std::string& message, const std::string& xmlData) {
  const CmdCntrClient* client = processor.getCmdCntrClient();
  return client != nullptr && client->sendMessageToKestrun(message, xmlData);
}

bool ProcessorFolderServices::sendAnalyticsEvent(Analytics::RQXEvent& event) {
  return processor.sendAnalyticsEvent(event);
}

std::string ProcessorFolderServices::appletInstanceId() { return processor.getAppletInstanceID(); }

// Four strings in a row: name and location come before the cloud id here, while most calls in this
// class put the cloud id first.
void ProcessorFolderServices::ShowFolderCreationFailedDialog(const std::string& name,
                                                             const std::string& location,
                                                             const std::string& cloudId,
                                                             const std::string& reason) {
  processor.getSyncErrorDialogs().ShowFolderCreationFailedDialog(name, location, cloudId, reason);
}

void ProcessorFolderServices::showCleanUpFailedDialogAfterMove(const std::string& path) {
  processor.showCleanUpFailedDialogAfterMove(path);
}

void ProcessorFolderServices::setSelfUpdateAllowed(bool allowed) { processor.setSelfUpdateAllowed(allowed); }

bool ProcessorFolderServices::destroyAllJobs(bool forgetJobs) { return processor.destroyAllJobs(forgetJobs); }

// The wait covers the given ids and takes its time limit from the caller, so its result has to be
// checked before relying on the jobs being gone.
bool ProcessorFolderServices::waitForJobsDestroyed(const std::set<std::string>& cloudIds,
                                                   platform::Clock::duration bound) {
  return processor.waitForJobsDestroyed(cloudIds, bound);
}

void ProcessorFolderServices::resumeAllExistingJobs() { processor.resumeAllExistingJobs(); }

void ProcessorFolderServices::forgetJobForCloudId(const std::string& cloudId) {
  processor.forgetJobForCloudId(cloudId);
}

// The caller's request id travels along unchanged, unlike in the cloud-list services, which pass
// an empty one.
bool ProcessorFolderServices::createAndEnableJobForCloudId(const std::string& cloudId, bool enable,
                                                           const std::string& requestId) {
  return processor.createAndEnableJobForCloudId(cloudId, enable, requestId);
}
