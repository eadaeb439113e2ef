// The preferences views that the panel sends to the UI applet: the view of
// the active cloud ("ShowingPreferences", "CreatePrefView") and the
// preferences of every listed cloud ("PreferencesData").
#include <string>

#include "applet/runtime/PeerApplets.h"
#include "panel/core/TessalyBLMessageProcessor.h"
#include "utils/files/FileUtils.h"
#include "utils/xml/XmlPayload.h"

namespace {

const char* NotificationSwitchValue(bool on) { return on ? "checked" : "unchecked"; }

}  // namespace

// The send is synchronous, and the applet may call back into the panel on this thread before it
// returns, so a caller must hold no lock of the preference state here.
void TessalyBLMessageProcessor::sendPreferencesToUI(const std::string& message, const std::string& xmlData) {
  sendSyncMessageToApplet(PeerApplets::kUI, PeerApplets::kUIVersion, message, xmlData);
}

// Gives the folder that contains the cloud's sync folder, not the sync folder itself: a stored
// "/home/u/Orvane Files" is shown as "/home/u". The result is empty while files preferences are
// disabled and when no folder is recorded.
std::string TessalyBLMessageProcessor::syncLocationForView(const std::string& cloudId) {
  if (isFilesPreferencesDisabled()) {
    return std::string();
  }
  // GetParentDirectory rewrites its argument in place. It works on this local copy, so the stored
  // record keeps the full path.
  std::string location = preferencesData.cloudPreference(cloudId).folderLocation;
  if (!location.empty()) {
    YarrowUtils::FileUtils::GetParentDirectory(location);
  }
  return location;
}

// Builds both single-cloud views from the values now in preferencesData; nothing is fetched here.
// With transfer options the view carries the four speed texts and no notification switch, without
// them it is the other way round.
std::string TessalyBLMessageProcessor::buildPreferencesView(const std::string& cloudId,
                                                            bool withTransferOptions) {
  YarrowUtils::XmlPayload document("<data/>");
  document.child("syncLocation", syncLocationForView(cloudId));
  if (withTransferOptions) {
    const PreferencesTexts texts = getPreferencesTexts();
    document.child("transferSpeedOption1", texts.preferencesOption1)
        .child("transferSpeedOption2", texts.preferencesOption2)
        .child("transferSpeedOption3", texts.preferencesOption3)
        .child("transferSpeedOption4", texts.preferencesOption4);
  }
  document.child("downloadSpeed", preferencesData.downloadSpeed())
      .child("uploadSpeed", preferencesData.uploadSpeed());
  if (!withTransferOptions) {
    document.child("notificationPref1Value", NotificationSwitchValue(preferencesData.osNotificationPrefOn()));
  }
  // The element is left out, not sent as "false", when the panel is masked or private clouds are
  // not enabled.
  if (!signInFlags.panelMasked && signInFlags.privateCloudsEnabled) {
    document.child("isWaitingForUpdateActiveCloudCompleted",
                   jobLifecycle.isJobCreationPending() ? "true" : "false");
  }
  return document.text();
}

// The request payload is ignored, and the answer is "Success" whether or not a view was sent.
AppletMessageOutput TessalyBLMessageProcessor::ShowingPreferences(const std::string& /*xmlData*/) {
  const std::string cloudId = ovePrivate.getActiveCloudId(false);
  // While a cloud-storage error screen is up the view stays as it is.
  if (ovePrivate.getIfGenericOvePrivateErrorType() || cloudShowsErrorScreen(cloudId)) {
    return AppletMessageOutput::Constant("Success");
  }
  sendPreferencesToUI("ShowingPreferences", buildPreferencesView(cloudId, false));
  return AppletMessageOutput::Constant("Success");
}

// The order matters: the option texts and the stored values are refreshed first, because
// buildPreferencesView only reads what is already held.
AppletMessageOutput TessalyBLMessageProcessor::CreatePrefsView(const std::string& /*xmlData*/) {
  initPrefsLocalization();
  getAllPreferences();
  sendPreferencesToUI("CreatePrefView", buildPreferencesView(ovePrivate.getActiveCloudId(false), true));
  return AppletMessageOutput::Constant("Success");
}

void TessalyBLMessageProcessor::SendCloudPreferencesToUI() {
  YarrowUtils::XmlPayload document("<data/>");
  void* clouds = nullptr;
  // The third argument receives the new node, under which the loop hangs one "cloud" element for
  // each listed cloud.
  document.child("clouds", "", clouds);
  const bool disabled = isFilesPreferencesDisabled();
  for (const auto& [cloudId, properties] : ovePrivate.getCloudDataList()) {
    (void)properties;
    const CloudPreferenceRecord record = preferencesData.cloudPreference(cloudId);
    void* cloud = nullptr;
    document.document().addChildToNode("cloud", "", clouds, cloud);
    document.document().addChildToNode("id", cloudId, cloud);
    document.document().addChildToNode("syncOnOffControlState", disabled ? "disabled" : "undisabled", cloud);
    // Only the exact value "off" counts as off, so a cloud whose sync is "paused" is still
    // reported as "true".
    document.document().addChildToNode("userPreferenceIsFileSyncOn",
                                       record.syncPreference == "off" ? "false" : "true", cloud);
    document.document().addChildToNode("syncLocation", syncLocationForView(cloudId), cloud);
  }
  document.child("downloadSpeed", preferencesData.downloadSpeed())
      .child("uploadSpeed", preferencesData.uploadSpeed())
      .child("notificationPref1Value", NotificationSwitchValue(preferencesData.osNotificationPrefOn()));
  sendPreferencesToUI("PreferencesData", document.text());
}
