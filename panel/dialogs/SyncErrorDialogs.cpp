#include "panel/dialogs/SyncErrorDialogs.h"

#include <mutex>

#include "applet/records/TrayNotificationData.h"
#include "panel/core/PanelLog.h"
#include "utils/locks/NativeCriticalSection.h"
#include "utils/strings/StringUtils.h"
#include "utils/xml/XMLParser2.h"
#include "utils/xml/XmlPayload.h"

namespace {

using PanelLog::kProcessor;

constexpr char kFolderMissing[] = "FolderMissing";
constexpr char kFolderCreationFailed[] = "FolderCreationFailed";
constexpr char kFolderRestoreFailed[] = "FolderRestoreFailed";
constexpr char kCleanUpFailed[] = "CleanUpFailed";
constexpr char kMoveFailure[] = "MoveFailure";

constexpr char kNamePlaceholder[] = "@#<name>@#";
constexpr char kLocationPlaceholder[] = "@#<location>@#";

// Appends "<name>value</name>" to `parent` of `payload`.
void AddChild(YarrowUtils::XmlPayload& payload, void* parent, const char* name, const std::string& value) {
  if (parent != nullptr) payload.document().addChildToNode(name, value, parent);
}

// The "ShowSyncErrorDialog" payload; `context` is filled by the caller.
std::string DialogPayload(const std::string& errorType, const std::string& header, const std::string& body,
                          const SyncErrorDialogContext* context, const std::string& location) {
  YarrowUtils::XmlPayload payload("<data/>");
  void* node = nullptr;
  payload.child("errorType", errorType)
      .child("header", header)
      .child("headerText", body)
      .child("context", "", node);
  if (context != nullptr) {
    AddChild(payload, node, "cloudId", context->cloudId);
    AddChild(payload, node, "reason", context->reason);
    AddChild(payload, node, "errorType", context->errorType);
    AddChild(payload, node, "name", context->name);
    AddChild(payload, node, "location", context->location);
  } else {
    AddChild(payload, node, "location", location);
  }
  return payload.text();
}

}  // namespace

SyncErrorDialogs::SyncErrorDialogs(SyncErrorDialogServices& services, State state)
    : services(services), state(state) {}

void SyncErrorDialogs::setDialogContext(SyncErrorDialogContext& context, const std::string& cloudId,
                                        const std::string& name, const std::string& location,
                                        const std::string& errorType, const std::string& reason) {
  context.cloudId = cloudId;
  context.name = name;
  context.location = location;
  context.errorType = errorType;
  context.reason = reason;
}

DialogShownMap& SyncErrorDialogs::shownMap(Kind kind) {
  switch (kind) {
    case Kind::kFolderMissing:
      return state.folderMissing;
    case Kind::kFolderCreationFailed:
      return state.folderCreationFailed;
    case Kind::kFolderRestoreFailed:
      break;
  }
  return state.folderRestoreFailed;
}

void SyncErrorDialogs::ShowFolderMissingDialog(const std::string& name, const std::string& location,
                                               const std::string& cloudId, const std::string& reason) {
  showModal(Kind::kFolderMissing, name, location, cloudId, reason);
}

void SyncErrorDialogs::ShowFolderCreationFailedDialog(const std::string& name, const std::string& location,
                                                      const std::string& cloudId, const std::string& reason) {
  showModal(Kind::kFolderCreationFailed, name, location, cloudId, reason);
}

void SyncErrorDialogs::ShowFolderRestoreFailedDialog(const std::string& name, const std::string& location,
                                                     const std::string& cloudId, const std::string& reason) {
  showModal(Kind::kFolderRestoreFailed, name, location, cloudId, reason);
}

void SyncErrorDialogs::showModal(Kind kind, const std::string& name, const std::string& location,
                                 const std::string& cloudId, const std::string& reason) {
  const SyncErrorDialogTexts texts = services.dialogTexts();
  const char* errorType = kFolderMissing;
  const char* logText = "Sending ShowFolderMissingDialog to UI";
  std::string header = texts.folderMissingHeader;
  std::string body = texts.folderMissing;
  bool bodyNamesTheFolder = true;
  if (kind == Kind::kFolderCreationFailed) {
    errorType = kFolderCreationFailed;
    logText = "Sending ShowFolderCreationFailedDialog to UI";
    header = texts.folderCreationFailedHeader;
    body = texts.folderCreationFailed;
  } else if (kind == Kind::kFolderRestoreFailed) {
    errorType = kFolderRestoreFailed;
    logText = "Sending ShowFolderRestoreFailedDialog to UI";
    header = texts.folderRestoreFailedHeader;
    body = texts.folderRestoreFailed;
    bodyNamesTheFolder = false;
  }

  SyncErrorDialogContext context;
  setDialogContext(context, cloudId, name, location, errorType, reason);
  {
    // The flag is tested and set, and the context stored, under the kind's
    // lock alone, so two threads asking for one dialog send it once; the
    // send itself happens after the lock is released.
    DialogShownMap& dialogs = shownMap(kind);
    YarrowUtils::AutoAcquireCriticalSection guard(dialogs.lock);
    bool& shown = dialogs.shown[cloudId];
    if (shown) return;
    shown = true;
    std::lock_guard<std::mutex> pendingGuard(state.pending.mutex);
    state.pending.pendingDialogContextMap[cloudId] = context;
  }

  StringUtils::Replace(header, kNamePlaceholder, name);
  if (bodyNamesTheFolder) StringUtils::Replace(body, kNamePlaceholder, name);
  StringUtils::Replace(body, kLocationPlaceholder, location);
  services.sendAsyncToUI("ShowSyncErrorDialog", DialogPayload(errorType, header, body, &context, location));
  kProcessor.detail("%s", logText);
}

void SyncErrorDialogs::showCleanUpFailedDialogAfterMove(const std::string& location) {
  const SyncErrorDialogTexts texts = services.dialogTexts();
  std::string body = texts.cleanUpFailed;
  StringUtils::Replace(body, kLocationPlaceholder, location);
  services.sendAsyncToUI("ShowSyncErrorDialog",
                         DialogPayload(kCleanUpFailed, texts.cleanUpFailedHeader, body, nullptr, location));
  kProcessor.detail("Sending showCleanUpFailedDialogAfterMove to UI");
}

bool SyncErrorDialogs::takePendingDialog(const std::string& cloudId, const std::string& errorType,
                                         SyncErrorDialogContext& context) {
  Kind kind;
  if (errorType == kFolderMissing) {
    kind = Kind::kFolderMissing;
  } else if (errorType == kFolderCreationFailed) {
    kind = Kind::kFolderCreationFailed;
  } else if (errorType == kFolderRestoreFailed) {
    kind = Kind::kFolderRestoreFailed;
  } else {
    return false;
  }
  DialogShownMap& dialogs = shownMap(kind);
  YarrowUtils::AutoAcquireCriticalSection guard(dialogs.lock);
  {
    std::lock_guard<std::mutex> pendingGuard(state.pending.mutex);
    auto& contexts = state.pending.pendingDialogContextMap;
    const auto entry = contexts.find(cloudId);
    if (entry == contexts.end() || entry->second.errorType != errorType) return false;
    context = entry->second;
    contexts.erase(entry);
  }
  dialogs.shown[cloudId] = false;
  return true;
}

bool SyncErrorDialogs::SyncErrorDialogResponse(const std::string& xmlData) {
  kProcessor.trace("SyncErrorDialogResponseFromUI....%s", xmlData.c_str());
  YarrowUtils::XMLParser2 document;
  if (!document.initWithXMLString(xmlData)) return false;
  std::string cloudId, errorType, answer;
  document.stringValueForXQuery("//xmldata/context/cloudId", cloudId);
  document.stringValueForXQuery("//xmldata/context/errorType", errorType);
  document.stringValueForXQuery("//xmldata/type", answer);
  if (answer == "Ok") return true;

  // What the answer does is chosen by the dialog the panel sent, never by
  // the context the answer carries back.
  SyncErrorDialogContext context;
  if (!takePendingDialog(cloudId, errorType, context)) {
    kProcessor.warning("Ignoring the answer %s: no %s dialog is pending for cloudID: %s", answer.c_str(),
                       errorType.c_str(), cloudId.c_str());
    return false;
  }
  if (answer == "turnSyncOff") {
    services.turnSyncOff(cloudId);
  } else if (context.errorType == kFolderMissing) {
    if (answer == "restore") {
      services.errorHandler(cloudId, context.reason, context.errorType, answer, context.name,
                            context.location);
    }
  } else if (context.reason == kMoveFailure) {
    onMoveOprError(cloudId, answer, context.errorType, context.location, context.name);
  } else {
    services.errorHandler(cloudId, context.reason, context.errorType, answer, context.name, context.location);
  }
  return true;
}

bool SyncErrorDialogs::onMoveOprError(const std::string& cloudId, const std::string& answer,
                                      const std::string& errorType, const std::string& location,
                                      const std::string& name) {
  if (answer == "restore") {
    if (!handleRestoreOnMoveError(cloudId, true, false)) {
      kProcessor.trace("Showing FolderRestoreFailedDialog due to restoreFailed for Move Operation");
      ShowFolderRestoreFailedDialog(name, services.homeFolder(), cloudId, kMoveFailure);
    }
  } else if (answer == "retry" && errorType == kFolderCreationFailed) {
    if (services.saveUserPreferecesAndRestartJobs(cloudId, location)) sendChangeFolderLocation(location);
  } else if (answer == "retry" && errorType == kFolderRestoreFailed) {
    // A retried restore is a restore into the home folder.
    onMoveOprError(cloudId, "restore", errorType, services.homeFolder(), name);
  }
  return true;
}

bool SyncErrorDialogs::handleRestoreOnMoveError(const std::string& cloudId, bool moveFailure,
                                                bool restartThisCloudOnly) {
  if (moveFailure) {
    kProcessor.trace("handleRestoreOnMoveError called by clicking restore on the scrim due to move failure");
  } else {
    kProcessor.trace(
        "handleRestoreOnMoveError called by clicking restore on the scrim due to folder Creation failed");
  }
  const std::string home = services.homeFolder();
  if (home.empty()) {
    kProcessor.error("The home folder could not be found: nothing is restored for cloudID: %s",
                     cloudId.c_str());
    return false;
  }
  if (moveFailure) services.showScrimOnMoveFolder();
  const bool result = services.saveUserPreferecesAndRestartJobsHelper(cloudId, home, restartThisCloudOnly);
  if (result) sendChangeFolderLocation(home);
  if (moveFailure) services.hideScrimAfterMovingFolder();
  return result;
}

void SyncErrorDialogs::sendChangeFolderLocation(const std::string& location) {
  YarrowUtils::XmlPayload payload("<data/>");
  services.sendSyncToUI("ChangeFolderLocationInPrefUI", payload.child("folderLocation", location).text());
}

std::string SyncErrorDialogs::GlobalErrorScreenPayload() {
  YarrowUtils::XmlPayload payload("<message/>");
  return payload.child("data", "Initialization Error").text();
}

void SyncErrorDialogs::showGlobalErrorScreen() {
  state.globalErrorShown = true;
  services.sendMessageToUI("ShowGlobalErrorScreen", GlobalErrorScreenPayload(), true);
  services.sendAnalyticsEvent("VOVC_FILES_GLOBAL_ERROR_SCREEN");
  TrayNotificationData notification;
  notification.iconType = TrayNotificationData::kIconError;
  notification.message = services.dialogTexts().globalErrorNotification;
  notification.onActionMessage = "FilesGlobalErrorNotificationclicked";
  services.showTrayNotification(notification);
}
