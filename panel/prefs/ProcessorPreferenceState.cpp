// The processor's preference state: the per-cloud sync preference and its
// refresh from the local store, the legacy global sync switch, and the test
// that disables the preferences view.
#include <string>

#include "panel/core/TessalyBLMessageProcessor.h"
#include "store/db/FileSyncDataManager.h"
#include "utils/files/FileUtils.h"
#include "utils/xml/XmlPayload.h"

namespace {

// Serves both as the application id of the preference reads and as the stem of the legacy file's
// name, so changing it moves both.
constexpr char kFilesDomain[] = "com.vantrel.vov.files";
constexpr char kNotificationsDomain[] = "com.vantrel.vov.notifications";
constexpr char kTrayNotificationsKey[] = "files.general.showTrayNotifications";

// The legacy preference file of the files domain, in the console user's
// Application Support folder; "" when that folder cannot be found. Only its
// existence is looked at.
std::string LegacyPreferenceFilePath() {
  std::string folder;
  if (!YarrowUtils::FileUtils::GetDirectoryPath(YarrowUtils::FileUtils::kPathUserApplicationSupport,
                                                folder)) {
    return std::string();
  }
  return folder + "/Vantrel/Yarrow/" + kFilesDomain + ".default.prefs";
}

}  // namespace

void TessalyBLMessageProcessor::setUserPreferenceIsFileSyncOn(const std::string& cloudId,
                                                              const std::string& value) {
  // The active id can be empty while no cloud is active; without the first test an empty cloudId
  // would then match it and the UI would be told of a change.
  if (!cloudId.empty() && cloudId == ovePrivate.getActiveCloudId(false)) {
    YarrowUtils::XmlPayload document("<data/>");
    sendPreferencesToUI("ChangeSyncPreference", document.child("syncPreference", value).text());
  }
  preferencesData.setSyncPreference(cloudId, value);
  // Memory is updated even when there is no store; the preference then lasts only as long as the
  // processor's data.
  if (fileSyncDataManager) {
    fileSyncDataManager->setCurrentUserSyncStatusForCloudID(cloudId, value);
  }
}

void TessalyBLMessageProcessor::setUserPreferenceActiveCloud(const std::string& cloudId,
                                                             const std::string& cloudName) {
  ovePrivate.setActiveCloud(cloudId, cloudName);
}

// Copies the store's values over those in memory for each listed cloud. A value the store lacks
// leaves the one in memory as it was, and the result is true in either case.
bool TessalyBLMessageProcessor::getAllPreferences() {
  for (const auto& [cloudId, properties] : ovePrivate.getCloudDataList()) {
    (void)properties;
    std::string status;
    std::string location;
    if (fileSyncDataManager && fileSyncDataManager->getCurrentUserSyncStatusForCloudID(cloudId, status)) {
      preferencesData.setSyncPreference(cloudId, status);
    }
    if (fileSyncDataManager &&
        fileSyncDataManager->getCurrentUserSyncFolderLocationForCloudID(cloudId, location)) {
      preferencesData.setFolderLocation(cloudId, location);
    }
  }
  // The request carries "1" as its default, so notifications are on until a value is stored. Any
  // answer other than "1", an empty one included, turns them off.
  preferencesData.setOsNotificationPrefOn(
      getPreference(kNotificationsDomain, kTrayNotificationsKey, "1", false) == "1");
  return true;
}

// Before the sign-in work is done this reads nothing, yet still returns true, so the result does
// not tell whether a refresh took place.
bool TessalyBLMessageProcessor::refreshPreferencesAndSetSyncState() {
  if (signInFlags.signInTasksDone) {
    getAllPreferences();
  }
  return true;
}

// Writes out only when it returns true; without the legacy file the caller's string keeps its
// content and no preference is requested.
bool TessalyBLMessageProcessor::getFileSyncPrefValIfExists(std::string& out) {
  const std::string legacyFile = LegacyPreferenceFilePath();
  if (legacyFile.empty() || !YarrowUtils::FileUtils::PathExists(legacyFile)) {
    return false;
  }
  const std::string state = getPreference(kFilesDomain, "fileSyncState", "RESUMED", true);
  const std::string sync = getPreference(kFilesDomain, "fileSync", "ON", true);
  // The switch outranks the state: "OFF" with "RESUMED" gives "off", "ON" with "PAUSED" gives
  // "paused". The comparison is exact, so "on" in lower case also counts as off.
  if (sync != "ON") {
    out = "off";
  } else {
    out = state == "RESUMED" ? "on" : "paused";
  }
  return true;
}

bool TessalyBLMessageProcessor::isFilesPreferencesDisabled() {
  if (uiFlags.panelFrozen || signInFlags.panelMasked) {
    return true;
  }
  // With private clouds enabled, an available cloud takes the place of the panelEnabled flag,
  // which is then not looked at. Both branches need the post-sign-in work to have started.
  if (signInFlags.privateCloudsEnabled) {
    return ovePrivate.getAvailableCloudSize() == 0 || !signInFlags.postSignInStarted;
  }
  return !signInFlags.panelEnabled || !signInFlags.postSignInStarted;
}

bool TessalyBLMessageProcessor::isKnownCloud(const std::string& cloudId) {
  if (cloudId.empty()) {
    return false;
  }
  return ovePrivate.isCloudListed(cloudId);
}
