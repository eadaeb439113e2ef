/*
 * Lets the file-event code ask whether a cloud is known and show tray notifications, both answered
 * by the processor without added logic.
 */
#include "panel/core/ProcessorFileEventServices.h"

#include "panel/core/TessalyBLMessageProcessor.h"

bool ProcessorFileEventServices::isKnownCloud(const std::string& cloudId) {
  return processor.isKnownCloud(cloudId);
}

void ProcessorFileEventServices::showTrayNotificationHelper(TrayNotificationData& data, bool isAsync,
                                                            bool mainThread) {
  processor.showTrayNotificationHelper(data, isAsync, mainThread);
}
