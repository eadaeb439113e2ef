// The engine's status notifications and getstatus answers, served by the
// engine-status intake (engine/EngineStatusIntake.h), and what one status of
// a cloud becomes: its KestrunState and view.
#include <string>

#include "panel/core/TessalyBLMessageProcessor.h"

// "Success" means the intake accepted the payload, not that a view changed: a status of a cloud
// the panel does not list is dropped and still answers "Success".
AppletMessageOutput TessalyBLMessageProcessor::SyncStatusFromKestrun(const std::string& xmlData) {
  return AppletMessageOutput::Constant(engineStatusIntake.statusNotification(xmlData) ? "Success"
                                                                                      : "Failure");
}

AppletMessageOutput TessalyBLMessageProcessor::SyncStatusResponseFromKestrun(const std::string& xmlData) {
  return AppletMessageOutput::Constant(engineStatusIntake.statusAnswer(xmlData) ? "Success" : "Failure");
}

void TessalyBLMessageProcessor::handleStatusesFromKestrun(const std::string& cloudId, MajorState major,
                                                          MinorState minor, const std::string& statusXml) {
  // A false result ends the handling here, before the display data or the view is touched.
  if (!syncStateHandlers.syncStateHandlerForCloudId(cloudId, major, minor)) return;
  const std::string preference = preferencesData.syncPreference(cloudId);
  // Reads the record afresh at each call. It is called once before and once after setKestrunState,
  // so the view below is derived from what the record holds after that step, not from an earlier
  // copy.
  const auto kestrunState = [this, &cloudId] {
    return displayData.cloudDisplayMap.read(
        cloudId, [](const CloudDisplayRecord& record) { return record.kestrunState; });
  };
  displayData.setKestrunState(cloudId, kestrunState(), preference == "on", preference);
  updateViewState(cloudId, kestrunState(), statusXml);
}

void TessalyBLMessageProcessor::emptyStatusQueue() { engineStatusIntake.emptyQueue(); }

// The returned true says only that the request was made; the status itself is not part of the
// result.
bool TessalyBLMessageProcessor::getSyncStatus(const std::string& cloudId) {
  jobManager.getStatusForJob(cloudId, appletInstanceID);
  return true;
}

bool TessalyBLMessageProcessor::isCurrentOVIconTypeSyncing() {
  const std::string reply =
      sendSyncMessageToApplet("OVDContainer_Native", "1.0", "CurrentNotificationIcon", "");
  // The reply is compared as text, so anything but exactly "0", an empty reply included, gives
  // false.
  return reply == "0";
}
