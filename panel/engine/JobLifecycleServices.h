// What the job lifecycle needs of the panel's message processor.
//
// The processor implements this interface and hands it to the JobLifecycle
// object it owns. Every operation may be called from any host thread,
// several at once, and never with a lock of the job lifecycle held; the job
// requests block until the host's send callback returns.
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "applet/analytics/AnalyticsEvents.h"
#include "panel/requests/ExternalRequests.h"
#include "store/cloud/CloudProperties.h"
#include "sync/folders/FolderManager.h"
#include "sync/view/DisplayData.h"

class JobLifecycleServices {
 public:
  virtual ~JobLifecycleServices() = default;

  // --- Readiness and the cloud model ------------------------------------------
  virtual bool isPanelOperational() = 0;
  virtual bool isSignInTasksDone() = 0;
  // The generation of the current sign-in: it changes at every sign-out, so
  // a step that waited can tell that the user it worked for has left.
  virtual uint64_t signInGeneration() = 0;
  // Whether the panel lists the cloud.
  virtual bool isKnownCloud(const std::string& cloudId) = 0;
  virtual std::list<std::string> cloudIds() = 0;
  virtual CloudList cloudDataList() = 0;
  virtual std::string activeCloudId() = 0;
  virtual std::string cloudName(const std::string& cloudId) = 0;
  // The cloud of the last "UpdateActiveCloud" broadcast.
  virtual std::string updateActiveCloudRequestCloudId() = 0;
  // Broadcasts the cloud again as the active one.
  virtual void sendUpdateCloudSignal(const std::string& cloudId) = 0;
  // The private-cloud special cases, with the user context's flags.
  virtual void handlePrivateCloudSpecialCases() = 0;
  virtual void setCloudErrorType(const std::string& cloudId, OvePrivateErrors type) = 0;
  virtual void showErrorScrim(const std::string& cloudId) = 0;

  // --- Preferences and the other applets --------------------------------------
  virtual void setSyncPreference(const std::string& cloudId, const std::string& preference) = 0;
  // "off" for a cloud without a record.
  virtual std::string syncPreference(const std::string& cloudId) = 0;
  virtual void setActiveCloud(const std::string& cloudId, const std::string& cloudName) = 0;
  // A preference of the domain "com.vantrel.vov.files", read with no default.
  virtual std::string filesPreference(const std::string& key) = 0;
  // The sync status the store keeps for the cloud; false when none.
  virtual bool storedSyncStatus(const std::string& cloudId, std::string& status) = 0;
  virtual void broadcastUpdatedCloudsList() = 0;
  virtual void sendAnalyticsEvent(Analytics::RQXEvent& event) = 0;
  virtual void sendResponseToExternalPP(RequestType type, bool failed, const std::string& cloudId) = 0;
  virtual void sendUpdatePrefResponse(const std::string& cloudId, const std::string& sync) = 0;
  virtual void sendUpdateActiveCloudCompleted(const std::string& cloudName, const std::string& cloudId) = 0;

  // --- Job requests (JobManager) ------------------------------------------------
  // The applet's instance id, the request id of enables, disables and turn-offs.
  virtual std::string instanceId() = 0;
  virtual void enableJob(const std::string& cloudId) = 0;
  virtual void disableJob(const std::string& cloudId) = 0;
  virtual void destroyJob(const std::string& cloudId, const std::string& requestId) = 0;
  // Whether the create request was sent (false without a sync-folder location).
  virtual bool createJob(const std::string& cloudId, const std::string& requestId, const std::string& syncUrl,
                         const std::string& viewUrl) = 0;

  // --- Set-up after the panel becomes operational -------------------------------
  virtual void registerObserversWithKestrun() = 0;
  virtual void resetAllStructures() = 0;
  virtual void refreshPreferencesAndSetSyncState() = 0;

  // --- Sync folders ---------------------------------------------------------------
  virtual bool isMoveOprPending(const std::list<std::string>& cloudIds, FolderMoveList& moves) = 0;
  virtual bool moveSyncFolders(FolderMoveList& moves) = 0;
  virtual void handleFailureInMoveOpr() = 0;
  // The sync-folder location the store keeps for the cloud; "" when none.
  virtual std::string storedSyncFolderLocation(const std::string& cloudId) = 0;
  virtual void setFolderIconOnline(const std::string& path) = 0;
  virtual void setFolderIconOffline(const std::string& path) = 0;
  virtual void createFavorite(const std::string& path, const std::string& cloudId) = 0;
  virtual void openSyncFolder(const std::string& cloudId) = 0;

  // --- The view -------------------------------------------------------------------
  virtual const DisplayData& displayData() = 0;
  virtual void handleStatusesFromKestrun(const std::string& cloudId, MajorState major, MinorState minor,
                                         const std::string& payload) = 0;
  // updateViewState with KestrunStateNone and an empty status.
  virtual void refreshViewState(const std::string& cloudId) = 0;
  virtual void hideStatusBar() = 0;
  // The quota of the cloud; the transfer rates and the quota again
  // (refreshAllInfoFromKestrun with the preferences).
  virtual void requestQuota(const std::string& cloudId) = 0;
  virtual void refreshAllInfo(const std::string& cloudId) = 0;
};
