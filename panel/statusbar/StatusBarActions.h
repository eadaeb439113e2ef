// The pause and resume actions of the panel's status bar, the no-internet
// scrim, the dialogs that confirm a move of the sync folders, and the
// preferences window's metadata of the panel.
//
// A move starts when the container reports the folder the user picked
// ("ShowFileOpenDialog_Response"): a folder on a network file system brings
// the network-drive dialog, whose OK opens the folder chooser again; any
// other usable folder brings the change-location dialog, whose OK moves
// every sync folder into it. The change-location dialog's cloud and folder
// are kept when it is sent, and its OK acts only on what was kept: the
// answer's own fields never choose what is moved or where, an answer with
// nothing kept changes nothing, and the folder must still be an absolute
// path of an existing folder when the answer comes.
//
// Threads: every operation runs on host threads, several at once. The kept
// dialog is read and written only under `mutex`, a leaf held just while it
// is, never across a send or a call of the services.
#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "applet/records/StatusBarData.h"
#include "panel/statusbar/StatusBarActionsServices.h"

class StatusBarActions {
 public:
  // `services` is the processor that owns this object; it must outlive it.
  explicit StatusBarActions(StatusBarActionsServices& services) : services(services) {}

  StatusBarActions(const StatusBarActions&) = delete;
  StatusBarActions& operator=(const StatusBarActions&) = delete;

  // "StatusBarResumeSync": while the panel is operational the status bar
  // shows the syncing text; then every cloud with a job resumes, in cloud-id
  // order, also when the panel is not operational.
  void resumeFromStatusBar();
  // "StatusBarPauseSync": the same with the paused text, every cloud with a
  // job paused.
  void pauseFromStatusBar();

  // While the panel is operational, asks the host whether the machine is
  // online. Offline: the panel remembers it, shows the modal no-network
  // alert (its retry answer "FILES_NO_NETWORK_ERROR_RETRY") and the offline
  // tray icon, and returns true. Online: forgets it and returns false; also
  // false when the panel is not operational.
  bool showNoInternetScrimIfOffline();
  // "NoInternetScrimClick": the same check, the alert answering
  // "NoInternetScrimClick". False (nothing asked) when the panel is not
  // operational.
  bool noInternetScrimClicked();

  // What became of the folder the user picked.
  enum class FolderChoice {
    kDialogShown,  // one of the two move dialogs was sent
    kRefused,      // no dialog: see fileOpenDialogResponse
    kSamePath,     // the cloud's current sync folder: no dialog
  };
  // "ShowFileOpenDialog_Response" ("//data/cloudID", the active cloud when
  // empty; "//data/path"): the network-drive dialog for a folder on a
  // network file system, else the change-location dialog. Refused: a
  // payload that does not parse, an empty path, or a path that is not
  // absolute or names no existing folder. The same path: the cloud's
  // current sync folder, compared as folders.
  FolderChoice fileOpenDialogResponse(const std::string& xmlData);

  // The two move dialogs, sent to the UI applet; each holds self-updates
  // back until it is answered. The change-location dialog keeps its cloud
  // and folder for its OK (replacing what an earlier one kept); the
  // network-drive dialog drops what was kept. Both true.
  bool showNetworkDriveErrorDialog(const std::string& cloudId);
  bool showChangeSyncFolderDialog(const std::string& cloudId, const std::string& path);

  // "NetworkDriveErrorDialogClicked": opens the folder chooser again for the
  // payload's "//filePath/cloudID".
  void networkDriveDialogAccepted(const std::string& xmlData);
  // "MoveSyncFolderClicked": takes the kept dialog and moves every sync
  // folder into its folder, for its cloud; on success tells the
  // preferences view the new place; the cloud list is broadcast either way.
  // False, changing nothing, when no dialog is kept; false, with the kept
  // dialog dropped, when its folder is no longer an existing folder. The
  // payload is not read.
  bool moveDialogAccepted();
  // The cancel answers of both dialogs: self-updates allowed again, the
  // kept dialog dropped.
  void moveDialogCancelled();

  // "GetPreferencesMetadata": the panel's icon and tab name for the host's
  // preferences window; "" while the container hides the panel's UI.
  std::string preferencesMetadata();

  // Drops the kept dialog (the user signs out).
  void forgetMoveDialog();

  // Whether `path` can receive the sync folders: an absolute path naming an
  // existing folder (a link to one counts).
  static bool IsUsableTarget(const std::string& path);

 private:
  // The change-location dialog's cloud and folder, kept when it is sent.
  struct PendingMove {
    std::string cloudId;
    std::string path;
  };

  // The status bar's text with no action, shown while operational.
  void showStatusBarIfOperational(StatusBarData::ImageType image, const std::string& message);
  // Asks the host whether it is online and remembers the answer; offline
  // shows the no-network alert answering `action` and the offline tray
  // icon. Whether the machine is offline.
  bool showScrimIfOffline(const char* action);
  // Sends one move dialog to the UI applet.
  void sendMoveDialog(const char* message, const char* action, const std::string& title,
                      const std::string& heading, const std::string& okText, const std::string& cancelText,
                      const std::string& context);

  StatusBarActionsServices& services;
  std::mutex mutex;
  std::optional<PendingMove> pendingMove;
};
