// Reconciling a freshly read cloud list with the current one, the tray
// notification after a cloud switch, and the cloud-storage error screens.
#include <string>

#include "applet/analytics/AnalyticsEvents.h"
#include "applet/records/TrayNotificationData.h"
#include "store/cloud/OvePrivate.h"
#include "store/cloud/OvePrivateLog.h"
#include "utils/strings/StringUtils.h"
#include "utils/xml/XMLParser2.h"

using YarrowUtils::AutoAcquireCriticalSection;

namespace {

const char kCloudStorageError[] = "Cloud Storage Error";
const char kPanelWideError[] = "<data>Cloud Storage Error</data>";
const char kChooseCloudDialog[] = "<isChangeCloudDialog>false</isChangeCloudDialog>";
const char kCloudNamePlaceholder[] = "@#<cloudName>@#";

// What one reconciliation sends once the model lock is released, in the
// order of the members.
struct CloudEventsPlan {
  bool reportPanelMasked = false;
  // A switch was recorded under the lock and is to be stored.
  bool storeSwitch = false;
  bool chooseDialog = false;
  // The choose-cloud dialog of a pending change request and the container
  // window.
  bool changeDialog = false;
  bool sendList = false;
  bool broadcast = false;
  bool broadcastWithPayload = false;
  std::string broadcastCloudId;
};

// The per-cloud error payload: "message" with "data" and "cloudId".
std::string CloudErrorPayload(const std::string& cloudId) {
  YarrowUtils::XMLParser2 document;
  void* root = nullptr;
  std::string out;
  if (document.initWithXMLString("<message/>") && document.getRootNode(root)) {
    document.addChildToNode("data", kCloudStorageError, root);
    document.addChildToNode("cloudId", cloudId, root);
    document.getXMLString(out);
  }
  return out;
}

}  // namespace

bool OvePrivate::sendCloudEvents(const bool& publicCloudAvailable, const bool& privateCloudsEnabled) {
  // Everything that asks another applet is done before or after the
  // decision: the stored choice is read first (it is needed when no cloud
  // is cached and when the active cloud is no longer listed).
  const std::string stored = storedActiveCloudId();
  const CloudProperties publicCloud = publicCloudRecord();

  CloudEventsPlan plan;
  bool result = true;
  {
    AutoAcquireCriticalSection guard(activeCloudLock);
    const bool noCloud = !publicCloudAvailable && newCloudList.empty();
    if (noCloud) {
      plan.reportPanelMasked = true;
      resetUserCloudData();
      plan.broadcast = true;
    } else if (!privateCloudsEnabled) {
      // The public cloud alone; the preferences are not written.
      resetUserCloudData();
      activeCloudId = kPublicCloudId;
      insertPublicCloud(cloudList, publicCloud);
      plan.broadcast = true;
      plan.broadcastWithPayload = true;
      plan.broadcastCloudId = kPublicCloudId;
    } else {
      // A cached id stands; else the stored one, checked against the current
      // list unless that is still empty.
      if (activeCloudId.empty() && (cloudList.empty() || cloudList.count(stored) != 0)) {
        activeCloudId = stored;
      }
      if (publicCloudAvailable) insertPublicCloud(newCloudList, publicCloud);
      if (cloudDataChangedLocked()) {
        cloudList.swap(newCloudList);
        newCloudList.clear();
        if (cloudList.count(activeCloudId) == 0) {
          activeCloudId.clear();
          // The stored choice counts when it is listed among two or more.
          if (cloudList.size() >= 2) {
            if (cloudList.count(stored) != 0) activeCloudId = stored;
            plan.chooseDialog = activeCloudId.empty();
          }
          plan.changeDialog = !plan.chooseDialog && changeCloudRequestPending;
          if (!plan.chooseDialog && !plan.changeDialog && !cloudList.empty()) {
            const auto first = cloudList.begin();
            plan.storeSwitch = recordSwitchLocked(first->first, first->second.name);
          }
        }
        if (!plan.chooseDialog && !plan.changeDialog) {
          plan.sendList = true;
          plan.broadcast = true;
          plan.broadcastWithPayload = true;
          plan.broadcastCloudId = activeCloudId;
        }
      } else {
        result = false;
        if (cloudList.empty()) {
          // No change is reported while an error kind is set: the list is
          // taken over all the same, without messages.
          cloudList.swap(newCloudList);
          newCloudList.clear();
          if (cloudList.size() == 1) {
            const auto only = cloudList.begin();
            plan.storeSwitch = recordSwitchLocked(only->first, only->second.name);
          }
        }
      }
    }
  }

  if (plan.reportPanelMasked) {
    Analytics::RQXEvent event;
    event.eventCode = "VOVC_PANEL_MASKED";
    event.addEventAttribute("PanelName", "TESSALY");
    services.sendAnalyticsEvent(event);
  }
  if (plan.storeSwitch) storePendingSwitches();
  if (plan.chooseDialog) services.sendMessageToUI("ShowChooseCloudDialog", kChooseCloudDialog, true);
  if (plan.changeDialog) {
    sendChangeCloudDialog();
    sendShowContainerWindow();
  }
  if (plan.sendList) sendCloudDataList();
  if (plan.broadcast) sendUpdateCloudSignal(plan.broadcastCloudId, plan.broadcastWithPayload);
  return result;
}

void OvePrivate::handleOVEPrivateSpecialCases(const bool& noCloud, const bool& privateCloudsEnabled) {
  if (noCloud) {
    sendUpdateCloudSignal("", false);
    return;
  }
  if (privateCloudsEnabled) return;
  const CloudProperties publicCloud = publicCloudRecord();
  {
    AutoAcquireCriticalSection guard(activeCloudLock);
    activeCloudId = kPublicCloudId;
    insertPublicCloud(cloudList, publicCloud);
  }
  sendUpdateCloudSignal(kPublicCloudId, true);
}

void OvePrivate::sendSwitchCloudNotification(const std::string& cloudId, const bool& failed,
                                             const bool& suppress) {
  if (suppress || !services.isOSNotificationPrefsOn()) return;
  bool matches = false;
  {
    AutoAcquireCriticalSection guard(activeCloudLock);
    matches = cloudId == activeCloudId;
  }
  if (!matches) {
    OvePrivateLog::Write(AppletLog::kWarning,
                         "sendSwitchCloudNotification: Input ActiveCloudID doesn't match with the current "
                         "ActiveCloudID");
  }

  const CloudSwitchTexts texts = services.cloudSwitchTexts();
  TrayNotificationData notification;
  notification.context.clear();
  if (failed) {
    notification.iconType = TrayNotificationData::kIconError;
    notification.message = texts.failure;
  } else {
    notification.iconType = TrayNotificationData::kIconInfo;
    notification.title = texts.title;
    std::string name;
    getCloudNameForCloudID(cloudId, name);
    // A plain replace: the name is the user's text, never a pattern.
    notification.message = texts.success;
    StringUtils::Replace(notification.message, kCloudNamePlaceholder, "\"" + name + "\"");
  }
  notification.onActionMessage = "OVEPrivateTrayNotificationClicked";
  notification.contextHasLocalizationInfo = true;
  services.showTrayNotificationHelper(notification, true, false);
}

bool OvePrivate::showErrorScrimForCloudId(const std::string& cloudId) {
  const std::string payload = CloudErrorPayload(cloudId);
  OvePrivateErrors listKind = OvePrivateErrorNone;
  OvePrivateErrors cloudKind = OvePrivateErrorNone;
  {
    AutoAcquireCriticalSection guard(activeCloudLock);
    listKind = errorType;
    const auto entry = cloudErrorTypes.find(cloudId);
    if (entry != cloudErrorTypes.end()) cloudKind = entry->second;
  }
  if (listKind == OvePrivateErrorGeneric) {
    services.sendMessageToUI("ShowErrorScreen", kPanelWideError, true);
    return true;
  }
  if (cloudKind == OvePrivateErrorScreen) {
    services.sendMessageToUI("ShowErrorScreen", payload, true);
    return true;
  }
  if (cloudKind == OvePrivateErrorBar) {
    services.sendMessageToUI("ShowErrorBar", payload, true);
    return true;
  }
  return false;
}

bool OvePrivate::isAnyErrorScrim() {
  if (getIfGenericOvePrivateErrorType()) {
    services.sendMessageToUI("ShowErrorScreen", kPanelWideError, true);
    return true;
  }
  bool shown = false;
  for (const auto& entry : getCloudDataList()) {
    if (showErrorScrimForCloudId(entry.first)) shown = true;
  }
  return shown;
}
