/*
 * Supplies the engine-status intake with the processor's current state and takes the result back.
 * The intake can turn status texts into states through majorState and minorState, and handleStatus
 * hands the typed states, together with the status XML, to the processor.
 */
#include "panel/core/ProcessorEngineStatusServices.h"

#include "panel/core/TessalyBLMessageProcessor.h"

uint64_t ProcessorEngineStatusServices::currentSignInGeneration() {
  return processor.currentSignInGeneration();
}

bool ProcessorEngineStatusServices::isPanelOperational() { return processor.isPanelOperational(); }

std::string ProcessorEngineStatusServices::activeCloudId() {
  return processor.getOvePrivate().getActiveCloudId(false);
}

bool ProcessorEngineStatusServices::isKnownCloud(const std::string& cloudId) {
  return processor.isKnownCloud(cloudId);
}

MajorState ProcessorEngineStatusServices::majorState(const std::string& text) {
  return processor.getDisplayData().majorState(text);
}

MinorState ProcessorEngineStatusServices::minorState(const std::string& text) {
  return processor.getDisplayData().minorState(text);
}

bool ProcessorEngineStatusServices::offlineNoticeOnGetStatus() {
  return processor.viewState.offlineNoticeOnGetStatus();
}

// The intake can lower this flag but not raise it, since the argument is fixed to false.
void ProcessorEngineStatusServices::clearOfflineNoticeOnGetStatus() {
  processor.viewState.setOfflineNoticeOnGetStatus(false);
}

void ProcessorEngineStatusServices::handleStatus(const std::string& cloudId, MajorState major,
                                                 MinorState minor, const std::string& statusXml) {
  processor.handleStatusesFromKestrun(cloudId, major, minor, statusXml);
}
