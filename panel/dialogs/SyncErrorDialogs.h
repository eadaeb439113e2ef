// The modal sync-error dialogs of the panel and the global error screen.
//
// When a cloud's sync folder is missing, cannot be created or restored, or
// was left behind after a move, the panel asks its UI applet to show a
// dialog ("ShowSyncErrorDialog"); the UI sends the user's answer back as
// "SyncErrorDialogResponse". The three modal kinds are shown at most once
// per cloud until answered (or until the UI restarts), and the context of
// the last modal dialog of each cloud is kept so that the dialog can be
// shown again after a UI restart, and so that an answer acts only on what
// the panel itself asked: the answer's own context fields never choose what
// is moved, restored or turned off.
//
// Threads: every operation runs on host threads, several at once. Each
// kind's shown flags are read and written only under that kind's lock,
// together with the stored context (the context map's leaf lock is taken
// inside it); no lock is held across a send to the host or a call of the
// services.
#pragma once

#include <atomic>
#include <string>

#include "panel/core/ProcessorState.h"
#include "panel/dialogs/SyncErrorDialogServices.h"

class SyncErrorDialogs {
 public:
  // The processor's dialog state, which other concerns clear at sign-in,
  // sign-out and UI restarts; the processor owns it and outlives this object.
  struct State {
    DialogShownMap& folderMissing;
    DialogShownMap& folderCreationFailed;
    DialogShownMap& folderRestoreFailed;
    PendingDialogs& pending;
    std::atomic<bool>& globalErrorShown;
  };

  // `services` is the processor that owns the dialogs; it must outlive them.
  SyncErrorDialogs(SyncErrorDialogServices& services, State state);

  SyncErrorDialogs(const SyncErrorDialogs&) = delete;
  SyncErrorDialogs& operator=(const SyncErrorDialogs&) = delete;

  // The modal dialogs, given the sync folder's name, the folder that holds
  // (or should hold) it, the cloud and the reason that comes back with the
  // answer. A kind already shown for the cloud is not sent again; otherwise
  // the kind is marked shown and its context stored as the cloud's pending
  // dialog (replacing one of another kind), then "ShowSyncErrorDialog" goes
  // to the UI applet.
  void ShowFolderMissingDialog(const std::string& name, const std::string& location,
                               const std::string& cloudId, const std::string& reason);
  void ShowFolderCreationFailedDialog(const std::string& name, const std::string& location,
                                      const std::string& cloudId, const std::string& reason);
  void ShowFolderRestoreFailedDialog(const std::string& name, const std::string& location,
                                     const std::string& cloudId, const std::string& reason);

  // Tells the user that the old sync folder `location` could not be deleted
  // after its contents were copied. Nothing is marked or stored.
  void showCleanUpFailedDialogAfterMove(const std::string& location);

  static void setDialogContext(SyncErrorDialogContext& context, const std::string& cloudId,
                               const std::string& name, const std::string& location,
                               const std::string& errorType, const std::string& reason);

  // The UI's answer ("//xmldata/context/cloudId", "//xmldata/context/
  // errorType", "//xmldata/type"); true for the reply "Success", false for
  // "Failure". "Ok" changes nothing: true. Any
  // other answer acts only when the cloud's pending dialog is of the
  // answered kind: that dialog's stored context is taken (and its shown flag
  // cleared) and carried out: "turnSyncOff" turns the cloud's sync off, a
  // FolderMissing dialog's "restore" and the answers to other dialogs go to
  // the job manager, those of a failed move to onMoveOprError; true. An
  // answer matching no pending dialog changes nothing: false, as for a
  // payload that is not XML.
  bool SyncErrorDialogResponse(const std::string& xmlData);

  // An answer to a dialog of a failed move: "restore" moves the folders into
  // the home folder (and offers a FolderRestoreFailed dialog when that
  // fails); "retry" on FolderCreationFailed moves them into `location` again,
  // on FolderRestoreFailed restores into the home folder. True.
  bool onMoveOprError(const std::string& cloudId, const std::string& answer, const std::string& errorType,
                      const std::string& location, const std::string& name);

  // Moves every sync folder into the home folder and restarts the jobs (only
  // this cloud's with `restartThisCloudOnly`), inside the move scrim when
  // `moveFailure`; tells the preferences view the new location on success.
  // Whether the move succeeded; false without a home folder.
  bool handleRestoreOnMoveError(const std::string& cloudId, bool moveFailure, bool restartThisCloudOnly);

  // Marks the global error screen shown, sends it to the UI (launching the
  // UI when needed), reports it to analytics and raises its tray
  // notification.
  void showGlobalErrorScreen();

  // The payload of "ShowGlobalErrorScreen".
  static std::string GlobalErrorScreenPayload();

 private:
  enum class Kind { kFolderMissing, kFolderCreationFailed, kFolderRestoreFailed };

  void showModal(Kind kind, const std::string& name, const std::string& location, const std::string& cloudId,
                 const std::string& reason);
  DialogShownMap& shownMap(Kind kind);
  // Takes the cloud's pending context when it is of `errorType` (a modal
  // kind) and clears that kind's shown flag; false, changing nothing,
  // otherwise.
  bool takePendingDialog(const std::string& cloudId, const std::string& errorType,
                         SyncErrorDialogContext& context);
  void sendChangeFolderLocation(const std::string& location);

  SyncErrorDialogServices& services;
  State state;
};
