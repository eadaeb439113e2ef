// The processor's side of the UI session (panel/ui/UISession.*): the
// handlers "Init", "OnUIQuit" and "ShowView", and the steps of the session
// that reach the view records, the dialogs and the jobs.
#include <mutex>
#include <string>
#include <vector>

#include "panel/core/PanelLog.h"
#include "panel/core/TessalyBLMessageProcessor.h"
#include "utils/locks/NativeCriticalSection.h"

using YarrowUtils::AutoAcquireCriticalSection;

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
  if (!uiSession.init(message.xmlData)) {
    return AppletMessageOutput::Constant("<error/>");
  }
  return AppletMessageOutput::Constant("Success");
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
  // The payload is taken as the instance id of the UI that quits.
  uiSession.quit(message.xmlData);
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
  if (jobLifecycle.setJobState(activeCloudId, "paused"))
    jobManager.disableJob(activeCloudId, appletInstanceID);
}

AppletMessageOutput TessalyBLMessageProcessor::ShowView(const std::string& xmlData) {
  uiSession.showView(xmlData);
  return AppletMessageOutput::Constant("Success");
}
