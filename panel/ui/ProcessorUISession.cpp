// The UI applet's session as the controller sees it: its "Init" with the
// "INIT" view that answers it and the re-sending of what the UI lost while
// it was closed, its "OnUIQuit", the panel's visibility ("ShowView"), and the
// bookkeeping of the UI instances.
#include <mutex>
#include <string>
#include <vector>

#include "applet/container/ContainerClient.h"
#include "applet/records/NotificationIconData.h"
#include "applet/runtime/PeerApplets.h"
#include "panel/core/PanelLog.h"
#include "panel/core/TessalyBLMessageProcessor.h"
#include "utils/locks/NativeCriticalSection.h"
#include "utils/xml/XMLParser2.h"
#include "utils/xml/XmlPayload.h"

using YarrowUtils::AutoAcquireCriticalSection;
using YarrowUtils::XMLParser2;

namespace {

// The UI session's own lines.
constexpr AppletLog::Component kSessionLog{"TESSALY"};

constexpr char kFilesDomain[] = "com.vantrel.vov.files";

// Sets the cloud's entry of one kind of dialog-shown map to false, under the
// map's lock.
void ClearDialogShown(DialogShownMap& dialogs, const std::string& cloudId) {
  AutoAcquireCriticalSection guard(dialogs.lock);
  dialogs.shown[cloudId] = false;
}

}  // namespace

std::vector<std::string> TessalyBLMessageProcessor::listedCloudIds() {
  std::vector<std::string> ids;
  for (const auto& entry : ovePrivate.getCloudDataList()) ids.push_back(entry.first);
  return ids;
}

void TessalyBLMessageProcessor::forgetDialogsAndViewsSent(const std::vector<std::string>& cloudIds) {
  for (const std::string& cloudId : cloudIds) {
    ClearDialogShown(folderMissingDialogs, cloudId);
    ClearDialogShown(folderRestoreFailedDialogs, cloudId);
    ClearDialogShown(folderCreationFailedDialogs, cloudId);
  }
  viewState.forgetViewsSent(cloudIds);
}

AppletMessageOutput TessalyBLMessageProcessor::Init(const MessageObject& message) {
  kSessionLog.info("Init message received for Panel");
  XMLParser2 document;
  if (!document.initWithXMLString(message.xmlData)) {
    return AppletMessageOutput::Constant("<error/>");
  }

  // The session is open before the view goes out: a UI that answers the
  // view at once, or quits while it is sent, finds its instance listed and
  // its quit undoes both. The reply is not used.
  std::string instanceId;
  document.stringValueForXQuery("//uiInstanceID", instanceId);
  {
    std::lock_guard<std::mutex> guard(uiInstances.mutex);
    uiInstances.uiInstanceIds.insert(instanceId);
  }
  const std::string view = InitUI();
  uiFlags.uiInitialized = true;
  sendSyncMessageToApplet(PeerApplets::kUI, PeerApplets::kUIVersion, "INIT", view);

  updateUIStateForSyncPackageInstallUpdate();

  std::string reloadData;
  document.stringValueForXQuery("//reloadData", reloadData);
  if (reloadData == "true") handleReload();

  forgetDialogsAndViewsSent(listedCloudIds());
  showAnyPendingModalDialog();
  ovePrivate.sendCloudDataList();

  if (!isAnyGlobalErrorPresent()) {
    if (!(ovePrivate.isAnyErrorScrim() && !ovePrivate.isChangeCloudRequestPending())) {
      ovePrivate.showChooseCloudDialogRequest();
      ovePrivate.resetChangeCloudRequest();
    }
  }

  if (viewState.pinErrorShown()) {
    sendPinStatusToUI(true);
    NotificationIconData icon;
    icon.iconType = NotificationIconData::kIconSyncError;
    if (containerClient) containerClient->changeNotificationIcon(icon);
  }

  getQuotaInfo("");
  return AppletMessageOutput::Constant("Success");
}

std::string TessalyBLMessageProcessor::InitUI() {
  kSessionLog.info("Sending INIT message to UI");
  getAllPreferences();

  YarrowUtils::XmlPayload payload("<data></data>");
  if (!signInFlags.panelMasked && signInFlags.privateCloudsEnabled &&
      !ovePrivate.getIfGenericOvePrivateErrorType()) {
    // The quit is consumed here whatever the answer, so a later "INIT" does
    // not report a wait that belonged to an earlier session.
    const bool afterQuit = uiFlags.uiQuitSeen.exchange(false);
    payload.child("isWaitingForUpdateActiveCloudCompleted",
                  afterQuit && jobFlags.jobCreationPending ? "true" : "false");
  }
  payload.child("selectedCloudId", ovePrivate.getActiveCloudId(false));

  // Reading a cloud that has no preference record reads the default ("off")
  // without making one, so the view lists no cloud by looking at it.
  std::string syncPreference = "off";
  for (const std::string& cloudId : listedCloudIds()) {
    const std::string preference = preferencesData.findCloudPreference(cloudId).syncPreference;
    if (preference == "on") {
      syncPreference = "on";
      break;
    }
    if (preference == "paused") syncPreference = "paused";
  }
  MirlProcessOptimisationOnLaunch(syncPreference);

  payload.child("syncPreference", syncPreference).child("screens", "");
  return payload.text();
}

void TessalyBLMessageProcessor::handleReload() {
  const std::vector<std::string> cloudIds = listedCloudIds();
  viewState.forgetViewStatesSent(cloudIds);
  updateView("");
}

bool TessalyBLMessageProcessor::showAnyPendingModalDialog() {
  // A copy: the dialogs are shown without the lock, and showing one may
  // store its context again.
  std::map<std::string, SyncErrorDialogContext> contexts;
  {
    std::lock_guard<std::mutex> guard(pendingDialogs.mutex);
    contexts = pendingDialogs.pendingDialogContextMap;
  }
  bool shown = false;
  for (const auto& entry : contexts) {
    const SyncErrorDialogContext& context = entry.second;
    if (context.errorType == "FolderMissing") {
      kSessionLog.info(
          "Showing FolderMissing Dialog after ui launch because previously it was shown when ui quitted");
      ShowFolderMissingDialog(context.name, context.location, context.cloudId, context.reason);
    } else if (context.errorType == "FolderCreationFailed") {
      kSessionLog.info(
          "Showing FolderCreationFailed Dialog after ui launch because previously it was shown when ui "
          "quitted");
      ShowFolderCreationFailedDialog(context.name, context.location, context.cloudId, context.reason);
    } else if (context.errorType == "FolderRestoreFailed") {
      kSessionLog.info(
          "Showing FolderRestoreFailed Dialog after ui launch because previously it was shown when ui "
          "quitted");
      ShowFolderRestoreFailedDialog(context.name, context.location, context.cloudId, context.reason);
    } else {
      continue;
    }
    shown = true;
  }
  return shown;
}

bool TessalyBLMessageProcessor::isAnyGlobalErrorPresent() {
  if (!globalErrorShown) return false;
  sendMessageToUI("ShowGlobalErrorScreen", SyncErrorDialogs::GlobalErrorScreenPayload(), true);
  return true;
}

AppletMessageOutput TessalyBLMessageProcessor::OnUIQuit(const MessageObject& message) {
  MirlProcessOptimisationOnQuit();

  if (containerClient) containerClient->hideStatusBar();
  viewState.setStatusBarShown(false);
  uiFlags.uiQuitSeen = true;
  viewState.setOfflineNoticeOnGetStatus(true);

  const std::vector<std::string> cloudIds = listedCloudIds();
  for (const std::string& cloudId : cloudIds) {
    displayData.cloudDisplayMap.update(
        cloudId, [](CloudDisplayRecord& record) { record.viewState = OL_STATE_UNDEFINED; });
  }
  forgetDialogsAndViewsSent(cloudIds);

  if (!isTessalyEnabledinUserContext()) {
    viewState.forgetViewSentIfAny(ovePrivate.getActiveCloudId(false));
  }

  uiFlags.panelVisible = false;
  uiFlags.uiInitialized = false;
  removeInstanceReferenceFromViewList(message.xmlData);
  return AppletMessageOutput::Constant("Success");
}

void TessalyBLMessageProcessor::MirlProcessOptimisationOnQuit() {
  PanelLog::kContainer.info("Library Process Optimisation After UI quit");
  const std::string optimisation = getPreference(kFilesDomain, "MirlOptimisationPref", "", false);
  const std::string activeCloudId = ovePrivate.getActiveCloudId(false);
  // Without an active cloud there is no job to pause.
  if (activeCloudId.empty()) return;
  const std::string syncPreference = preferencesData.findCloudPreference(activeCloudId).syncPreference;
  if (optimisation != "off" || syncPreference != "on") return;

  // In memory only: the next "INIT" turns the cloud's sync on again.
  preferencesData.setSyncPreference(activeCloudId, "paused");
  broadcastUpdatedCloudsList();
  bool hasJob = false;
  {
    AutoAcquireCriticalSection guard(cloudJobs.cloudIdJobMapLock);
    const auto job = cloudJobs.cloudIdJobMap.find(activeCloudId);
    if (job != cloudJobs.cloudIdJobMap.end()) {
      job->second = "paused";
      hasJob = true;
    }
  }
  if (hasJob) jobManager.disableJob(activeCloudId, appletInstanceID);
}

AppletMessageOutput TessalyBLMessageProcessor::ShowView(const std::string& xmlData) {
  std::string visible;
  XMLParser2 document;
  if (document.initWithXMLString(xmlData)) document.stringValueForXQuery("//isvisible", visible);

  if (visible == "1") {
    uiFlags.panelVisible = true;
    PanelLog::kContainer.info("Showing Ostrel Panel. Refreshing all info on ShowView");
    refreshAllInfoFromKestrun(false, "");
    updateViewState("", KestrunStateNone, "");
  } else {
    uiFlags.panelVisible = false;
    setPinStatus(false);
  }
  sendMessageToParent("ShowView", xmlData, true);
  return AppletMessageOutput::Constant("Success");
}

bool TessalyBLMessageProcessor::isViewCreatedForInstance(const std::string& instanceId) {
  std::lock_guard<std::mutex> guard(uiInstances.mutex);
  return uiInstances.uiInstanceIds.count(instanceId) != 0;
}

void TessalyBLMessageProcessor::removeInstanceReferenceFromViewList(const std::string& instanceId) {
  std::lock_guard<std::mutex> guard(uiInstances.mutex);
  uiInstances.uiInstanceIds.erase(instanceId);
}
