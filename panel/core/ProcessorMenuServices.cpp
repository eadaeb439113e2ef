#include "panel/core/ProcessorMenuServices.h"

#include <mutex>

#include "panel/core/TessalyBLMessageProcessor.h"

std::string ProcessorMenuServices::activeCloudId() {
  return processor.getOvePrivate().getActiveCloudId(false);
}

const DisplayData& ProcessorMenuServices::displayData() { return processor.getDisplayData(); }

std::string ProcessorMenuServices::syncPreference(const std::string& cloudId) {
  return processor.getPreferencesData().findCloudPreference(cloudId).syncPreference;
}

bool ProcessorMenuServices::syncRequestPending(const std::string& cloudId) {
  return processor.jobLifecycle.isSyncRequestPending(cloudId);
}

std::string ProcessorMenuServices::percentageText(double value) {
  std::string text;
  processor.doubleToString(value, text);
  return text;
}

std::string ProcessorMenuServices::spaceText(int64_t bytes) { return processor.getSpaceString(bytes); }

void ProcessorMenuServices::openSyncFolder(const std::string& cloudId, const std::string& path) {
  processor.openOVFolder(cloudId, path);
}

void ProcessorMenuServices::pauseSync(const std::string& cloudId) {
  processor.disableSync(true, "Settings", cloudId, true);
}

void ProcessorMenuServices::resumeSync(const std::string& cloudId) {
  processor.enableSync(true, "Settings", cloudId, false);
}

void ProcessorMenuServices::sendIngestEvent(const Analytics::IngestEvent& event) {
  processor.sendIngestAnalyticsEvent(event);
}
