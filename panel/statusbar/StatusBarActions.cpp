/*
 * Carries out the status bar's pause and resume, checks the connection for the no-internet scrim,
 * and leads the user through a move of the sync folders. A move takes two messages: the picked
 * folder is checked and kept in `pendingMove` when the dialog goes out, and a later OK takes it
 * from there and checks it again. Self-updates are held back from the sending of a dialog until an
 * answer releases them. Messages can arrive on several threads, so the kept move is touched under
 * `mutex`, which is let go before any service is called.
 */
#include "panel/statusbar/StatusBarActions.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "applet/records/AlertData.h"
#include "applet/records/AlertWithListData.h"
#include "applet/records/NotificationIconData.h"
#include "panel/core/NoNetworkAlert.h"
#include "panel/core/PanelLog.h"
#include "panel/core/XmlText.h"
#include "sync/folders/SyncFolderPaths.h"
#include "sync/view/DisplayData.h"
#include "utils/xml/XMLParser2.h"
#include "utils/xml/XmlPayload.h"

using YarrowUtils::XMLParser2;
using YarrowUtils::XmlPayload;

namespace {

using PanelXml::TextOf;

}  // namespace

// The bar is a local object because the service takes it by non-const reference. When the panel is
// not operational the call does nothing, and the callers carry on with their jobs regardless.
void StatusBarActions::showStatusBarIfOperational(StatusBarData::ImageType image,
                                                  const std::string& message) {
  if (!services.isPanelOperational()) return;
  StatusBarData bar;
  bar.imageType = image;
  bar.message = message;
  bar.actionType = StatusBarData::kActionNone;
  services.showStatusBar(bar);
}

void StatusBarActions::resumeFromStatusBar() {
  showStatusBarIfOperational(StatusBarData::kImageSpinner, services.displayData().syncingStatusText);
  // cloudsWithJob returns a copy, so the loop stays valid even if resuming a cloud changes the job
  // map.
  for (const std::string& cloudId : services.cloudsWithJob()) services.resumeSync(cloudId);
}

void StatusBarActions::pauseFromStatusBar() {
  showStatusBarIfOperational(StatusBarData::kImageNone, services.displayData().statusBarSyncPaused);
  for (const std::string& cloudId : services.cloudsWithJob()) services.pauseSync(cloudId);
}

// Callers must have checked that the panel is operational, since this does not. The remembered
// flag is written on both paths, so a later check clears it once the machine is back online; that
// path sends no alert and no icon.
bool StatusBarActions::showScrimIfOffline(const char* action) {
  if (services.isOnline()) {
    services.setNoNetworkScrimShown(false);
    return false;
  }
  services.setNoNetworkScrimShown(true);
  // `action` is the message that the alert's button sends back. With "NoInternetScrimClick" a
  // click leads into noInternetScrimClicked again, so the user can retry until the machine is
  // online.
  AlertData alert = PanelAlerts::NoNetworkScrim(action);
  services.showAlert(alert);
  NotificationIconData icon;
  icon.iconType = NotificationIconData::kIconOffline;
  services.changeNotificationIcon(icon);
  return true;
}

bool StatusBarActions::showNoInternetScrimIfOffline() {
  // The order matters: if the panel is not operational, the host is not asked and the remembered
  // flag keeps its last value.
  return services.isPanelOperational() && showScrimIfOffline("FILES_NO_NETWORK_ERROR_RETRY");
}

bool StatusBarActions::noInternetScrimClicked() {
  if (!services.isPanelOperational()) return false;
  // The offline result is dropped because the return value says whether the check ran, not what it
  // found.
  showScrimIfOffline("NoInternetScrimClick");
  return true;
}

// A relative path is refused first, as it would depend on the process's working directory:
// "target" fails even where "/home/target" would pass. The error_code overload turns a missing or
// unreadable path into false instead of an exception.
bool StatusBarActions::IsUsableTarget(const std::string& path) {
  const std::filesystem::path target(path);
  std::error_code error;
  return target.is_absolute() && std::filesystem::is_directory(target, error);
}

StatusBarActions::FolderChoice StatusBarActions::fileOpenDialogResponse(const std::string& xmlData) {
  // Released before the first check, so every early return leaves self-updates allowed. If a
  // dialog is sent, sendMoveDialog holds them back again.
  services.setSelfUpdateAllowed(true);
  XMLParser2 document;
  if (!document.initWithXMLString(xmlData)) {
    PanelLog::kContainer.warning("Unable to parse xml inside ShowFileOpenDialog_Response");
    return FolderChoice::kRefused;
  }
  std::string cloudId = TextOf(document, "//data/cloudID");
  if (cloudId.empty()) cloudId = services.activeCloudId();
  const std::string path = TextOf(document, "//data/path");
  if (path.empty()) {
    PanelLog::kContainer.warning("FilePath recieve as empty in ShowFileOpenDialog_Response");
    return FolderChoice::kRefused;
  }
  // The sync folders can only move into a folder that exists; the
  // container's answer is taken as text and checked like any outside input.
  if (!IsUsableTarget(path)) {
    PanelLog::kContainer.warning("The filepath you selected is not an existing folder: %s", path.c_str());
    return FolderChoice::kRefused;
  }
  // "/a/b/" and "/a/b", or a link and the folder it names, are the same
  // place.
  if (sync_folders::IsSameFolder(path, services.syncFolderLocation(cloudId))) {
    // Decided before the network check, so picking the current folder again gives this result even
    // when it lies on a network drive.
    return FolderChoice::kSamePath;
  }
  if (services.isOnNetworkDrive(path)) {
    PanelLog::kContainer.info("The filepath you selected is on a network drive and therefore can't be moved");
    showNetworkDriveErrorDialog(cloudId);
  } else {
    PanelLog::kContainer.info("The filepath you selected is fine and not on a network drive");
    showChangeSyncFolderDialog(cloudId, path);
  }
  return FolderChoice::kDialogShown;
}

void StatusBarActions::sendMoveDialog(const char* message, const char* action, const std::string& title,
                                      const std::string& heading, const std::string& okText,
                                      const std::string& cancelText, const std::string& context) {
  AlertWithListData dialog;
  dialog.type = AlertWithListData::kAlertModal;
  dialog.iconType = AlertWithListData::kIconFilesError;
  dialog.title = title;
  dialog.heading = heading;
  dialog.okText = okText;
  dialog.cancelText = cancelText;
  dialog.onActionMessage = action;
  dialog.context = context;
  // Must come before the send. The send is asynchronous, and an answer handled on another thread
  // could release self-updates first; setting false afterwards would then leave them blocked with
  // no dialog open.
  services.setSelfUpdateAllowed(false);
  services.sendAsyncToUI(message, dialog.toXmlString());
}

bool StatusBarActions::showNetworkDriveErrorDialog(const std::string& cloudId) {
  // Without this, a late OK from an earlier change-location dialog could still move the folders to
  // the place it had kept.
  forgetMoveDialog();
  const PreferencesTexts texts = services.preferencesTexts();
  XmlPayload context("<filePath/>");
  // The context carries no path, because the OK of this dialog moves nothing and needs just the
  // cloud to open the chooser again.
  context.child("cloudID", cloudId);
  sendMoveDialog("CHANGE_SYNC_LOCATION_NETWORK_ERROR_DIALOG", "NetworkDriveErrorDialogClicked",
                 texts.networkDriveErrorTitle, texts.networkDriveErrorText,
                 texts.networkDriveErrorConfirmationText, texts.directoryChangeConfirmationCancel,
                 context.text());
  return true;
}

bool StatusBarActions::showChangeSyncFolderDialog(const std::string& cloudId, const std::string& path) {
  {
    // Kept before the dialog is sent, so that even an immediate OK finds it. One slot holds one
    // move: after dialogs for "/a" and then "/b", an OK moves to "/b". The inner block ends the
    // lock before the services are called.
    std::lock_guard<std::mutex> lock(mutex);
    pendingMove = PendingMove{cloudId, path};
  }
  const PreferencesTexts texts = services.preferencesTexts();
  XmlPayload context("<filePath/>");
  context.child("cloudID", cloudId).child("path", path);
  sendMoveDialog("CHANGE_SYNC_LOCATION_DIALOG", "MoveSyncFolderClicked",
                 texts.directoryChangeConfirmationTitle, texts.directoryChangeConfirmationText,
                 texts.directoryChangeConfirmationOK, texts.directoryChangeConfirmationCancel,
                 context.text());
  return true;
}

void StatusBarActions::networkDriveDialogAccepted(const std::string& xmlData) {
  services.setSelfUpdateAllowed(true);
  XMLParser2 document;
  std::string cloudId;
  // A payload that does not parse leaves the id empty and the chooser still opens. If its response
  // then has an empty cloudID, fileOpenDialogResponse falls back to the active cloud.
  if (document.initWithXMLString(xmlData)) cloudId = TextOf(document, "//filePath/cloudID");
  XmlPayload chooser("<data/>");
  chooser.child("cloudID", cloudId);
  services.showFileOpenDialog(chooser.text());
}

bool StatusBarActions::moveDialogAccepted() {
  std::optional<PendingMove> move;
  {
    std::lock_guard<std::mutex> lock(mutex);
    // Swapping with an empty optional takes the move and clears the slot in one step under the
    // lock. Of two OKs at once, one gets the move and the other finds nothing and returns false
    // below.
    move.swap(pendingMove);
  }
  if (!move) {
    PanelLog::kContainer.warning("MoveSyncFolderClicked answers no change-location dialog; nothing is moved");
    return false;
  }
  services.setSelfUpdateAllowed(true);
  // Time has passed since the dialog was sent, so the folder is checked again. The kept move is
  // already taken, so after a failure here the user has to pick a folder anew.
  if (!IsUsableTarget(move->path)) {
    PanelLog::kContainer.warning("The folder chosen for the move is no longer an existing folder: %s",
                                 move->path.c_str());
    return false;
  }
  if (services.moveSyncFolders(move->cloudId, move->path)) {
    XmlPayload location("<data/>");
    // This is the chosen parent, not the sync folder itself: for a target "/x/target" the view
    // gets "/x/target", while the sync folder ends up one level below it under its own name.
    location.child("folderLocation", move->path);
    services.sendSyncToUI("ChangeFolderLocationInPrefUI", location.text());
  }
  services.broadcastUpdatedCloudsList();
  return true;
}

void StatusBarActions::moveDialogCancelled() {
  services.setSelfUpdateAllowed(true);
  forgetMoveDialog();
}

std::string StatusBarActions::preferencesMetadata() {
  // Returns before any text is read, so a hidden panel gives an empty string and not an empty
  // element.
  if (services.isPanelUIHidden()) return std::string();
  XmlPayload metadata("<PanelPreferencesMetadata/>");
  metadata.child("icon", "Files").child("tabName", services.displayData().title);
  return metadata.text();
}

// Takes the lock itself, and std::mutex is not recursive, so it must not be called with `mutex`
// already held.
void StatusBarActions::forgetMoveDialog() {
  std::lock_guard<std::mutex> lock(mutex);
  pendingMove.reset();
}
