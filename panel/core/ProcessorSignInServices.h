// The processor's side of the sign-in flow's services: each operation of
// SignInFlowServices answered by the processor, which owns this object and
// the SignInFlow next to it.
#pragma once

#include <chrono>
#include <string>

#include "panel/signin/SignInFlowServices.h"

class TessalyBLMessageProcessor;

class ProcessorSignInServices final : public SignInFlowServices {
 public:
  // `processor` owns this object and outlives it.
  explicit ProcessorSignInServices(TessalyBLMessageProcessor& processor) : processor(processor) {}

  std::string getFilesPreference(const std::string& key, const std::string& defaultValue) override;
  void setFilesPreference(const std::string& key, const std::string& value) override;
  // Through the business-logic container client.
  bool profileXml(std::string& out) override;
  void setStoreUser(const VantrelUserProfileData& profile) override;
  bool storeHasCurrentUserData() override;
  bool storeHasUser(const std::string& authId) override;
  bool initFolders(const VantrelUserProfileData& profile, const std::string& bucketId) override;
  void initJobManager(const VantrelUserProfileData& profile) override;
  bool sendCloudEvents() override;
  // initializeAllStructures, then clearJobAndStatusState.
  void prepareCloudStructures() override;
  bool isTessalyEnabledInUserContext() override;
  void migrateSyncPreference(bool currentUserHasData, bool migratedUser, uint64_t generation) override;
  // refreshPreferencesAndSetSyncState.
  void refreshPreferences() override;
  void showGlobalErrorScreen() override;
  void updateView(const std::string& cloudId) override;
  // The UI session's engineRunning.
  bool isEngineRunning() override;
  // registerObserversWithKestrun.
  void registerEngineObservers() override;
  std::string activeCloudId() override;
  void destroyAllJobsForceFully(const std::string& cloudId) override;
  void waitForJobDestroyed(const std::string& cloudId, std::chrono::seconds bound) override;
  void createJobForCloudId(const std::string& cloudId) override;
  // The cloud model's sendUpdateCloudSignal with its flag set.
  void sendUpdateCloudSignal(const std::string& cloudId) override;

 private:
  TessalyBLMessageProcessor& processor;
};
