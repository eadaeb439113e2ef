// The signed-in user's local sync folders: their set-up at sign-in, hiding
// them at sign-out, finding, creating and opening a cloud's folder, moving
// the folders to a new parent folder (at sign-in, when sync is turned on, and
// when the user chooses a new place), and the engine's transfer-rate
// preferences.
//
// Each cloud has one sync folder, whose full path the local store keeps. Its
// parent folder is the user's home folder unless the user chose another one
// (a custom folder location, also kept in the store; no record means the
// home folder).
//
// Threads: the operations run on the host threads of the handlers that call
// them, several at once. The store guards its own operations. Moves pass the
// move gate one at a time (FolderMoveGate); the list of clouds whose folder
// could not be moved and the profile copy sit under `stateMutex`, which is
// held only while they are read or written, never across a send, a wait, a
// sleep or a file operation. `initialize` runs once during start-up, before
// any other operation.
#pragma once

#include <list>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "store/db/VantrelUserProfileData.h"
#include "sync/folders/FSUIManager.h"
#include "sync/folders/FolderManagerServices.h"
#include "sync/folders/FolderMoveGate.h"
#include "sync/folders/TransferRatePreferences.h"

class CmdCntrClient;
class ContainerClient;
class FileSyncDataManager;

// Ordered pairs (cloud id, target parent folder).
using FolderMoveList = std::list<std::pair<std::string, std::string>>;

class FolderManager {
 public:
  // `services` is the processor that owns the folder manager; it must
  // outlive it.
  explicit FolderManager(FolderManagerServices& services);

  FolderManager(const FolderManager&) = delete;
  FolderManager& operator=(const FolderManager&) = delete;

  // Keeps the store, the container client and the command-center client
  // (none owned; each must outlive the folder manager) and hands the
  // command-center client and the store to the favorites requester.
  void initialize(FileSyncDataManager* dataManager, ContainerClient* containerClient,
                  CmdCntrClient* cmdCntrClient);

  // --- Sign-in and sign-out --------------------------------------------------

  // The per-user set-up at sign-in, for the clouds `clouds` (id -> name) and
  // the bucket id the engine reported: the moves still pending, the store's
  // cloud records and bucket id, the favorites and folder icons, and this
  // user as the last signed-in one. False stops the sign-in work: an empty
  // user id (nothing touched), no store, or a failed store update (the
  // bucket-id failure is also reported as the analytics event
  // "VOVC_USER_UPDATE_BUCKET_FAILED"). A cloud whose pending move failed
  // keeps its store records as they were, and the move-failure dialog
  // follows.
  bool init(const VantrelUserProfileData& profile, const std::map<std::string, std::string>& clouds,
            const std::string& engineBucketId);

  // Marks every favorite of the user who signed in before for re-creation
  // when another user signs in now; whether it did.
  bool isUserFavoriteRestoreRequired();

  // Hides the folders of `clouds` and asks for their favorites to go. False
  // only without a store.
  bool onSignOut(const std::map<std::string, std::string>& clouds);

  // --- Moves -------------------------------------------------------------------

  // Fills `moves` (emptied first) with the clouds of `cloudIds` whose folder
  // does not sit in its place (the custom folder location, else the home
  // folder); folders that exist on disk come before those that do not.
  // Whether any cloud has to move.
  bool isMoveOprPendingForCurrentUser(const std::list<std::string>& cloudIds, FolderMoveList& moves);

  // True when the cloud has a stored folder that does not sit directly in
  // `parent`. The two parent folders are compared as folders: "/a/" and
  // "/a", or a link and the folder it names, are the same place.
  bool isMoveOprPendingForCurrentUserHelper(const std::string& cloudId, const std::string& parent);

  // Moves each cloud's folder of `moves` into its target parent folder;
  // true when every cloud moved. When `requestedByUser`, the targets are
  // first stored as the clouds' custom folder locations (the home folder
  // deletes the record; a failed write aborts the whole move before any
  // folder is touched) and clouds already in place are dropped from
  // `moves`. Otherwise the targets came from the store: under the move gate
  // each entry is checked again, and one whose cloud is now in place or
  // whose stored place has changed meanwhile is dropped, so a move that
  // another thread finished is not undone. A folder of the same name in the
  // way is moved aside (a registered one under its moved-aside name, any
  // other under an archive name); when the place stays taken, the cloud
  // fails. The failed clouds are kept for getCloudListWithMoveFailure. Sign
  // out and quit are disabled in the container meanwhile.
  //
  // The engine must not sync a folder while it moves: a caller whose jobs
  // may run stops them first and waits for the engine's confirmation, as
  // moveFoldersAfterStoppingJobs does. Only the decision and the renames
  // hold the gate; the sends to the container and the engine come after it
  // is left. Blocks for the file operations and while another thread's move
  // holds the gate, at most FolderMoveGate::kEnterWait: a move that cannot
  // enter in time fails with every cloud listed as failed.
  bool onOVFFolderMoveOpr(FolderMoveList& moves, bool requestedByUser);

  // Stops every job, waits at most 5 s for the engine to confirm the
  // destruction (logging when it does not, and going on), and then moves
  // (onOVFFolderMoveOpr); the move's result. The gate is held only for the
  // renames; the caller restarts the jobs. The road of the user's move
  // and of a move pending when sync is turned on.
  bool moveFoldersAfterStoppingJobs(FolderMoveList& moves, bool requestedByUser);

  // The gate the renames of every move pass (onOVFFolderMoveOpr), which
  // decides under it again what still has to move, so a move that another
  // thread finished between the steps is not undone.
  FolderMoveGate& moveGate() { return gate; }

  // A copy of the clouds whose folder could not be moved by the last move
  // (cloud id -> target parent folder), and emptying that list.
  std::map<std::string, std::string> getCloudListWithMoveFailure();
  void cleanUpClouldListWithMoveFailure();

  // --- The user's move ---------------------------------------------------------

  // The move the user starts from the preferences: the modal scrim, every
  // cloud's folder moved into `newParent` (the jobs stopped before and
  // restarted after), the move-failure dialog when a cloud failed, and the
  // scrim hidden. The move's result.
  bool saveUserPreferecesAndRestartJobs(const std::string& cloudId, const std::string& newParent);

  // Stops every job, waits (at most 5 s) for the engine to confirm the
  // destruction, moves every listed cloud's folder into `newParent` (the
  // given cloud first) and restarts the jobs: all of them, or, with
  // `restartThisCloudOnly`, only this cloud's job, created afresh. A failed
  // move returns false at once and leaves the jobs stopped. The move gate
  // is held only for the renames.
  bool saveUserPreferecesAndRestartJobsHelper(const std::string& cloudId, const std::string& newParent,
                                              bool restartThisCloudOnly);

  // The modal scrim of a move ("$$$/Tessaly/DirectoryChanging"); showing it
  // also holds back self-updates. Hiding it leaves that as it is.
  void showScrimOnMoveFolder();
  void hideScrimAfterMovingFolder();

  // Shows the move-failure dialog for one failed cloud (the active cloud
  // when it failed or nothing is listed, else `cloudId` when it failed, else
  // the first failed cloud by id) and empties the failure list. True.
  bool handleFailureInMoveOpr(const std::string& cloudId);

  // --- A cloud's folder ----------------------------------------------------------

  // Sets `path` to the cloud's stored folder, creates the folder (with its
  // missing parents) when it is missing, records it in the preference state
  // and makes it accessible to its owner only (0700). False for an empty
  // cloud id, a cloud without a stored folder, or a folder that could not
  // be made or given its mode.
  bool getOVFFolderLocation(const std::string& cloudId, std::string& path);

  // Opens the cloud's folder in the file browser. False for an empty cloud
  // id, a cloud without a stored folder, or a folder that does not exist.
  bool openOVFFolder(const std::string& cloudId);

  // Opens the folder `relativePath` of the cloud's folder in the file
  // browser, or, when that is not a folder (a file, or nothing), the folder
  // that holds it. Only what stays inside the sync folder once "..",
  // links and separators are resolved is opened; anything else gives false.
  bool openAPathInOVF(const std::string& cloudId, const std::string& relativePath);

  // Whether the item `relativePath` of the cloud's folder exists, with
  // `isDirectory` telling whether it is a folder; false also for a path
  // that leads outside the sync folder.
  bool getFileType(const std::string& cloudId, const std::string& relativePath, bool& isDirectory);

  // Frees the location `path` (FileSyncDataManager::
  // renameExistingFolderLocationForFolderPath with the current-user check).
  bool renameExistingOVFFolder(const std::string& path);

  // --- The container, favorites and folder icons -------------------------------

  // Sign out and quit, disabled or enabled together in the container.
  void disableSignOutAndQuit();
  void enableSignOutAndQuit();

  // Forwarded to the favorites requester.
  bool setCustomFolderIconAsOnline(const std::string& path);
  bool setCustomFolderIconAsOffline(const std::string& path);
  bool destroyCustomFolderIcon(const std::string& path);

  // The favorites requester; the processor makes its own favorite requests
  // through this same one.
  FSUIManager& fsuiManager() { return fsui; }

  // The exchange of the transfer-rate preferences with the engine.
  TransferRatePreferences& transferRates() { return rates; }

 private:
  // The custom folder location of the cloud, else the home folder; "" when
  // neither is known.
  std::string targetParentForCloud(const std::string& cloudId);
  // Stores `parent` as the cloud's custom folder location, or deletes the
  // record when `parent` is the home folder `home`.
  void storeParentForCloud(const std::string& cloudId, const std::string& parent, const std::string& home);
  // A folder that moved: what is still to tell the engine (its favorite)
  // and the user (a source left behind) once the gate is left.
  struct MovedFolder {
    std::string cloudId;
    std::string from;
    std::string to;
    bool cleanUpFailed = false;
  };
  // Steps of onOVFFolderMoveOpr; called with the gate held.
  bool storeUserTargets(FolderMoveList& moves, const std::string& home);
  void dropSettledMoves(FolderMoveList& moves);
  // Moves one cloud's folder into `target` and records it in the store;
  // false when the cloud failed. A cloud without a stored folder is skipped
  // (true). `resultSoFar` is false once an earlier cloud of the move failed.
  // A moved folder is added to `moved`; nothing is sent.
  bool moveOneFolder(const std::string& cloudId, const std::string& target, const std::string& home,
                     bool resultSoFar, std::vector<MovedFolder>& moved);
  // Frees `newPath` for a move; false when the place stays taken.
  bool clearPlaceForFolder(const std::string& newPath);
  void addMoveFailure(const std::string& cloudId, const std::string& target);
  // The cloud's folder joined with `relativePath` and resolved; false when
  // the cloud has no folder or the result leaves it.
  bool pathInsideSyncFolder(const std::string& cloudId, const std::string& relativePath, std::string& full,
                            std::string& folder);
  // The shown or hidden scrim.
  void sendScrim(bool show);

  FolderManagerServices& services;
  FileSyncDataManager* dataManager = nullptr;
  ContainerClient* containerClient = nullptr;

  std::mutex stateMutex;
  VantrelUserProfileData profile;
  std::map<std::string, std::string> cloudsWithMoveFailure;

  FSUIManager fsui;
  FolderMoveGate gate;
  TransferRatePreferences rates;
};
