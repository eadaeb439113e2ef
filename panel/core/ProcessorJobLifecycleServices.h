// The processor's side of the job lifecycle's services: each operation of
// JobLifecycleServices answered by the processor, which owns this object and
// the JobLifecycle next to it.
#pragma once

#include <list>
#include <string>

#include "panel/engine/JobLifecycleServices.h"

class TessalyBLMessageProcessor;

class ProcessorJobLifecycleServices final : public JobLifecycleServices {
 public:
  // `processor` owns this object and outlives it.
  explicit ProcessorJobLifecycleServices(TessalyBLMessageProcessor& processor) : processor(processor) {}

  bool isPanelOperational() override;
  uint64_t signInGeneration() override;
  bool isSignInTasksDone() override;
  bool isKnownCloud(const std::string& cloudId) override;
  std::list<std::string> cloudIds() override;
  CloudList cloudDataList() override;
  std::string activeCloudId() override;
  std::string cloudName(const std::string& cloudId) override;
  std::string updateActiveCloudRequestCloudId() override;
  void sendUpdateCloudSignal(const std::string& cloudId) override;
  // Masked: (true, false); else (panel disabled, private clouds enabled).
  void handlePrivateCloudSpecialCases() override;
  void setCloudErrorType(const std::string& cloudId, OvePrivateErrors type) override;
  void showErrorScrim(const std::string& cloudId) override;

  void setSyncPreference(const std::string& cloudId, const std::string& preference) override;
  std::string syncPreference(const std::string& cloudId) override;
  void setActiveCloud(const std::string& cloudId, const std::string& cloudName) override;
  std::string filesPreference(const std::string& key) override;
  bool storedSyncStatus(const std::string& cloudId, std::string& status) override;
  void broadcastUpdatedCloudsList() override;
  void sendAnalyticsEvent(Analytics::RQXEvent& event) override;
  void sendResponseToExternalPP(RequestType type, bool failed, const std::string& cloudId) override;
  void sendUpdatePrefResponse(const std::string& cloudId, const std::string& sync) override;
  void sendUpdateActiveCloudCompleted(const std::string& cloudName, const std::string& cloudId) override;

  std::string instanceId() override;
  void enableJob(const std::string& cloudId) override;
  void disableJob(const std::string& cloudId) override;
  void destroyJob(const std::string& cloudId, const std::string& requestId) override;
  // Archive-on-delete and rename-on-conflict on, the persistence policy "default".
  bool createJob(const std::string& cloudId, const std::string& requestId, const std::string& syncUrl,
                 const std::string& viewUrl) override;

  void registerObserversWithKestrun() override;
  // resetAllStructures with jobEnableOnCreateMap kept.
  void resetAllStructures() override;
  void refreshPreferencesAndSetSyncState() override;

  // Through the processor's virtual folder forwards, which tests replace.
  bool isMoveOprPending(const std::list<std::string>& cloudIds, FolderMoveList& moves) override;
  bool moveSyncFolders(FolderMoveList& moves) override;
  void handleFailureInMoveOpr() override;
  std::string storedSyncFolderLocation(const std::string& cloudId) override;
  void setFolderIconOnline(const std::string& path) override;
  void setFolderIconOffline(const std::string& path) override;
  void createFavorite(const std::string& path, const std::string& cloudId) override;
  void openSyncFolder(const std::string& cloudId) override;

  const DisplayData& displayData() override;
  void handleStatusesFromKestrun(const std::string& cloudId, MajorState major, MinorState minor,
                                 const std::string& payload) override;
  void refreshViewState(const std::string& cloudId) override;
  // Through the business-logic container client; nothing before it is made.
  void hideStatusBar() override;
  void requestQuota(const std::string& cloudId) override;
  void refreshAllInfo(const std::string& cloudId) override;

 private:
  TessalyBLMessageProcessor& processor;
};
