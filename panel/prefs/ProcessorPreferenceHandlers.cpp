// The preference actions of the UI applet ("HandlePrefMessagesFromUI") and
// the sync-preference requests of other applets ("TurnFileSyncOn",
// "GetFileSyncPref").
#include <string>

#include "applet/analytics/AnalyticsEvents.h"
#include "applet/container/ContainerClient.h"
#include "applet/runtime/PeerApplets.h"
#include "panel/core/PanelLog.h"
#include "panel/core/TessalyBLMessageProcessor.h"
#include "panel/core/XmlText.h"
#include "store/db/FileSyncDataManager.h"
#include "utils/xml/XMLParser2.h"
#include "utils/xml/XmlPayload.h"

using YarrowUtils::XMLParser2;

namespace {

constexpr char kPreferencesTrigger[] = "Preferences";

using PanelXml::TextOf;

// A container client with the panel's identity for `targetID`. The client
// holds only the gateway and the identity, which are fixed once the
// processor has started, so one made here equals one made at start-up.
ContainerClientInfo ContainerIdentity(const std::string& instanceID, const char* targetID) {
  ContainerClientInfo info;
  info.sourceID = PeerApplets::kSelfID;
  info.sourceVersion = PeerApplets::kSelfVersion;
  info.sourceInstanceID = instanceID;
  info.targetID = targetID;
  info.targetVersion = PeerApplets::kContainerVersion;
  return info;
}

// The ingest event of the preferences' tray-notification switch.
Analytics::IngestEvent NotificationSwitchEvent(bool on) {
  Analytics::IngestEvent event;
  event.addEventAttribute("event.workflow", "Settings");
  event.addEventAttribute("event.subcategory", "Preferences:Orvane");
  event.addEventAttribute("event.type", "click");
  event.addEventAttribute("event.subtype", "show-os-notifications");
  event.addEventAttribute("event.value", on ? "checked" : "unchecked");
  event.addEventAttribute("ui.view_type", "Files");
  return event;
}

}  // namespace

AppletMessageOutput TessalyBLMessageProcessor::HandlePrefMessagesFromUI(const std::string& xmlData) {
  PanelLog::kProcessor.info("HandlePrefMessagesFromUI....%s", xmlData.c_str());
  XMLParser2 document;
  if (!document.initWithXMLString(xmlData)) {
    return AppletMessageOutput::Constant("Failure");
  }
  const std::string action = TextOf(document, "//userAction");
  if (action.empty()) {
    return AppletMessageOutput::Constant("Failure");
  }
  if (action == "SyncVersionStringClicked") {
    ContainerClient container(ContainerIdentity(appletInstanceID, PeerApplets::kContainer),
                              getExternalGateway());
    container.launchQAUJumpUrl(displayData.releaseNotesLinkStr);
  }
  const std::string value = TextOf(document, "//value");
  const std::string cloudId = TextOf(document, "//cloudID");
  if (value.empty() || cloudId.empty()) {
    return AppletMessageOutput::Constant("Failure");
  }
  // The actions on one cloud act only on a cloud the panel lists.
  const bool cloudAction = action == "SyncOn" || action == "ChangeFolderLocation";
  if (cloudAction && !isKnownCloud(cloudId)) {
    PanelLog::kProcessor.warning("HandlePrefMessagesFromUI: cloud %s is not listed", cloudId.c_str());
    return AppletMessageOutput::Constant("Failure");
  }

  if (action == "SyncOn") {
    if (value == "true") {
      enableSyncFromPreferences(cloudId, kPreferencesTrigger);
    } else {
      disableSyncFromPreferences(cloudId, kPreferencesTrigger);
    }
  } else if (action == "fileShowOsNotification") {
    const bool on = value == "true";
    preferencesData.setOsNotificationPrefOn(on);
    setPreference("com.vantrel.vov.notifications", "files.general.showTrayNotifications", on ? "1" : "0",
                  false, true);
    sendIngestAnalyticsEvent(NotificationSwitchEvent(on));
  } else if (action == "ChangeDownloadSpeed") {
    preferencesData.setDownloadSpeed(value);
    sendTransferRatesToEngine();
  } else if (action == "ChangeUploadSpeed") {
    preferencesData.setUploadSpeed(value);
    sendTransferRatesToEngine();
  } else if (action == "ChangeFolderLocation") {
    // The chosen folder comes back as "ShowFileOpenDialog_Response".
    YarrowUtils::XmlPayload request("<data/>");
    ContainerClient container(ContainerIdentity(appletInstanceID, PeerApplets::kUINativeContainer),
                              getExternalGateway());
    container.ShowFileOpenDialog(request.child("cloudID", cloudId).text());
  }
  return AppletMessageOutput::Constant("Success");
}

AppletMessageOutput TessalyBLMessageProcessor::TurnFileSyncOn(const std::string& xmlData) {
  XMLParser2 document;
  if (!document.initWithXMLString(xmlData)) {
    PanelLog::kProcessor.warning("TurnFileSyncOn: the request is not XML; sync is left as it is");
    return AppletMessageOutput::Constant("Failure");
  }
  const std::string source = TextOf(document, "/filePrefs/source");
  std::string cloudId = TextOf(document, "/filePrefs/cloudId");
  if (cloudId.empty()) {
    cloudId = ovePrivate.getActiveCloudId(false);
  }
  if (!isKnownCloud(cloudId)) {
    PanelLog::kProcessor.warning("TurnFileSyncOn: cloud %s is not listed", cloudId.c_str());
    return AppletMessageOutput::Constant("Failure");
  }
  // Without a source the change is silent.
  enableSyncFromPreferences(cloudId, source.empty() ? nullptr : source.c_str());
  return AppletMessageOutput::Constant("Succcess");
}

AppletMessageOutput TessalyBLMessageProcessor::GetFileSyncPref(const std::string& xmlData) {
  // A request that is not XML asks for the active cloud.
  XMLParser2 document;
  std::string cloudId;
  if (document.initWithXMLString(xmlData)) {
    cloudId = TextOf(document, "//cloudId");
  }
  if (cloudId.empty()) {
    cloudId = ovePrivate.getActiveCloudId(false);
  }
  // A read only: empty when the store has no status for the cloud (also a
  // cloud the panel does not list, or no cloud before the sign-in) or is not
  // open.
  std::string status;
  if (fileSyncDataManager) {
    fileSyncDataManager->getCurrentUserSyncStatusForCloudID(cloudId, status);
  }
  YarrowUtils::XmlPayload reply("<filePrefs/>");
  const std::string text = reply.child("fileSync", status).text();
  if (text.empty()) {
    return AppletMessageOutput::Constant("Failure");
  }
  return AppletMessageOutput(text);
}
