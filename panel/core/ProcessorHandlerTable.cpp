// The panel's handler table: every message name the panel serves, its map
// and its handler, in the order of registration, and the names the command
// center is asked to route to the applet. The handlers live in the files of
// their concerns; a new handler is one row here.
#include "panel/core/TessalyBLMessageProcessor.h"

namespace {

using Processor = TessalyBLMessageProcessor;
using Row = Processor::HandlerRow;

// A handler that takes the payload text (the base's mFunctionMapper).
constexpr Row Payload(const char* name, AppletMessageOutput (Processor::*handler)(const std::string&)) {
  return Row{name, handler, nullptr};
}
// A handler that takes the whole message (mFunctionMessageObjectMapper).
constexpr Row Message(const char* name, AppletMessageOutput (Processor::*handler)(const MessageObject&)) {
  return Row{name, nullptr, handler};
}

}  // namespace

const std::vector<Processor::HandlerRow>& TessalyBLMessageProcessor::HandlerTable() {
  static const std::vector<Row> table = {
      Message("Init", &Processor::Init),
      Message("OnUIQuit", &Processor::OnUIQuit),
      Message("SigningOut", &Processor::SigningOut),
      Message("SignedOut", &Processor::SignedOut),
      Message("ShuttingDown", &Processor::ShuttingDown),
      Message("CanOpenOVFFolder", &Processor::CanOpenOVFFolder),
      Message("OpenOVFFolder", &Processor::OpenOVFFolder),
      Message("InitSyncWorkflow", &Processor::InitSyncWorkflow),
      Message("FinalizeSyncWorkflow", &Processor::FinalizeSyncWorkflow),
      Payload("ShowProxyDialog", &Processor::ShowProxyDialog),
      Payload("OnRetryUpdateButtonClick", &Processor::OnRetryUpdateButtonClick),
      Payload("OnOpenFolderButtonClick", &Processor::OnOpenFolderButtonClick),
      Payload("OnLearnMoreLinkClick", &Processor::OnLearnMoreLinkClick),
      Payload("ShowView", &Processor::ShowView),
      Payload("GetPreferencesMetadata", &Processor::GetPreferencesMetadata),
      Payload("GetMenuList", &Processor::GetMenuList),
      Payload("ContainerMenuItemClicked", &Processor::ContainerMenuItemClicked),
      Payload("ErrorItemClicked", &Processor::ErrorItemClicked),
      Payload("GetHelpClicked", &Processor::GetHelpClicked),
      Payload("UserContextData", &Processor::UserContextData),
      Payload("SignInComplete", &Processor::SignInComplete),
      Payload("PanelsXRKData", &Processor::PanelsXRKData),
      Payload("openFolderForCloud", &Processor::openFolderForCloud),
      Payload("TrayNotificationclicked", &Processor::TrayNotificationclicked),
      Payload("TrayNotificationClickedForFileOperation", &Processor::TrayNotificationClickedForFileOperation),
      Payload("FilesGlobalErrorNotificationclicked", &Processor::FilesGlobalErrorNotificationclicked),
      Payload("NoInternetScrimClick", &Processor::NoInternetScrimClick),
      Payload("ShowingPreferences", &Processor::ShowingPreferences),
      Payload("MoveSyncFolderClicked", &Processor::MoveSyncFolderClicked),
      Payload("MoveSyncFolderClickedCancel", &Processor::MoveSyncFolderClickedCancel),
      Payload("NetworkDriveErrorDialogClickedCancel", &Processor::NetworkDriveErrorDialogClickedCancel),
      Payload("NetworkDriveErrorDialogClicked", &Processor::NetworkDriveErrorDialogClicked),
      Payload("ShowFileOpenDialog_Response", &Processor::ShowFileOpenDialog_Response),
      Payload("CreatePrefsView", &Processor::CreatePrefsView),
      Payload("kestrunTerminated", &Processor::kestrunTerminated),
      Payload("kestrunLaunched", &Processor::kestrunLaunched),
      Payload("StatusBarResumeSync", &Processor::StatusBarResumeSync),
      Payload("StatusBarPauseSync", &Processor::StatusBarPauseSync),
      Payload("HandleMessagesFromUI", &Processor::HandleMessagesFromUI),
      Payload("SyncErrorDialogResponse", &Processor::SyncErrorDialogResponse),
      Payload("HandlePrefMessagesFromUI", &Processor::HandlePrefMessagesFromUI),
      Payload("UpdateCloudsInfo", &Processor::UpdateCloudsInfo),
      Payload("TurnFileSyncOn", &Processor::TurnFileSyncOn),
      Payload("GetFileSyncPref", &Processor::GetFileSyncPref),
      Payload("canSelfUpdate", &Processor::canSelfUpdate),
      Payload("IsPrivateCloudAvailable", &Processor::IsPrivateCloudAvailable),
      Payload("FILES_NO_NETWORK_ERROR_RETRY", &Processor::FILES_NO_NETWORK_ERROR_RETRY),
      Payload("FILES_NO_NETWORK_ERROR_RETRYCancel", &Processor::FILES_NO_NETWORK_ERROR_RETRYCancel),
      Payload("HandleErrorScreenReloadClick", &Processor::HandleErrorScreenReloadClick),
      Payload("ErrorCustomerSupportClicked", &Processor::ErrorCustomerSupportClicked),
      Payload("OVEPrivateTrayNotificationClicked", &Processor::OVEPrivateTrayNotificationClicked),
      Payload("GlobalErrorRetryClicked", &Processor::GlobalErrorRetryClicked),
      Payload("vovc.tessaly.BL.Notifications.Migration", &Processor::QZNotificationResponseFromWQM),
      Payload("sync.out.response.job.getquota", &Processor::QuotaResponseFromKestrun),
      Payload("sync.out.response.job.getstatus", &Processor::SyncStatusResponseFromKestrun),
      Payload("sync.out.notify.job.progress", &Processor::SyncProgressFromKestrun),
      Payload("sync.out.notify.job.fileevent", &Processor::RecentlyChangedFilesFromKestrun),
      Payload("sync.out.response.preferences.get", &Processor::UserPreferencesFromKestrun),
      Payload("sync.out.response.preferences.update", &Processor::saveUserPreferencesResponseFromKestrun),
      Payload("sync.out.response.job.enable", &Processor::EnableDisableSyncResponse),
      Payload("sync.out.response.job.disable", &Processor::EnableDisableSyncResponse),
      Payload("sync.out.response.job.create", &Processor::JobCreationResponse),
      Payload("sync.out.response.job.destroy", &Processor::JobDestroyResponse),
      Payload("sync.out.response.job.restart", &Processor::JobRestartResponse),
      Payload("sync.out.response.observer.create", &Processor::ObserverCreateResponseFromKestrun),
      Payload("sync.out.response.job.geturl", &Processor::GetURLResponseFromKestrun),
      Payload("sync.out.notify.job.quota", &Processor::QuotaResponseFromKestrun),
      Payload("sync.out.notify.job.status", &Processor::SyncStatusFromKestrun),
      Payload("sync.out.response.job.getpath", &Processor::GetPathResponseFromKestrun),
      Payload("sync.out.notify.job.menuselected", &Processor::MenuSelectedFromKestrun),
      Payload("sync.out.response.auth.grant", &Processor::AuthGrantResponseFromKestrun),
      Payload("sync.out.response.auth.update", &Processor::AuthGrantResponseFromKestrun),
      Payload("sync.out.response.auth.getstatus", &Processor::AuthGetStatusResponseFromKestrun),
      Payload("sync.out.response.app.getbucketid", &Processor::AppGetBucketIdResponseFromKestrun),
      Payload("sync.out.response.auth.invalidate", &Processor::AuthInvalidateResponseFromKestrun),
      Payload("sync.out.broadcast.auth.failed", &Processor::AuthInvalidateResponseFromKestrun),
      Payload("sync.out.broadcast.auth.status", &Processor::AuthStatusBroadcastFromKestrun),
      Payload("sync.out.response.app.ping", &Processor::PingResponseFromKestrun),
      Payload("fsui.out.response.favorite.create", &Processor::CreateFavoriteResponseFromKestrun),
      Payload("fsui.out.response.favorite.destroy", &Processor::DestroyFavoriteResponseFromKestrun),
      Message("vovc.files.getFilesSyncStatusRequest", &Processor::getFilesSyncStatusRequest),
      Message("vovc.files.setFilesSyncStatusRequest", &Processor::setFilesSyncStatusRequest),
      Message("vovc.app.GetActiveCloudRequest", &Processor::GetActiveCloudRequest),
      Message("vovc.app.ChangeActiveCloudRequest", &Processor::ChangeActiveCloudRequest),
      Message("vovc.files.getCloudsListRequest", &Processor::getCloudsListRequest),
  };
  return table;
}

bool TessalyBLMessageProcessor::registerHandlers() {
  bool all = true;
  for (const Row& row : HandlerTable()) {
    const bool added = row.payloadHandler != nullptr
                           ? registerPayloadHandler<Processor>(row.name, row.payloadHandler)
                           : registerMessageObjectHandler<Processor>(row.name, row.messageHandler);
    all = all && added;
  }
  return all;
}

const std::vector<const char*>& TessalyBLMessageProcessor::RoutedMessageNames() {
  static const std::vector<const char*> names = {
      "sync.out.response.job.getquota",       "sync.out.response.job.geturl",
      "sync.out.response.job.getstatus",      "sync.out.response.preferences.get",
      "sync.out.response.preferences.update", "sync.out.response.job.enable",
      "sync.out.response.job.disable",        "vovc.files.getFilesSyncStatusRequest",
      "vovc.files.getCloudsListRequest",      "vovc.files.setFilesSyncStatusRequest",
      "sync.out.response.job.create",         "vovc.app.GetActiveCloudRequest",
      "vovc.app.ChangeActiveCloudRequest",    "sync.out.notify.job.status",
      "sync.out.notify.job.progress",         "sync.out.notify.job.fileevent",
      "sync.out.notify.job.fileprogress",     "sync.out.notify.job.quota",
      "sync.out.response.job.getpath",        "sync.out.response.observer.create",
      "sync.out.notify.job.menuselected",     "sync.out.response.auth.getstatus",
      "sync.out.response.app.getbucketid",    "sync.out.response.auth.grant",
      "sync.out.response.auth.update",        "sync.out.response.auth.invalidate",
      "sync.out.broadcast.auth.failed",       "sync.out.broadcast.auth.status",
      "sync.out.response.job.restart",        "sync.out.response.job.destroy",
      "fsui.out.response.favorite.destroy",   "fsui.out.response.favorite.create",
      "sync.out.response.app.ping",
  };
  return names;
}
