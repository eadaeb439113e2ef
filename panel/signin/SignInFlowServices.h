// What the sign-in flow needs of the panel's message processor.
//
// The processor implements this interface and hands it to the SignInFlow it
// owns. Every operation may be called from any host thread, several at once;
// none is called while SignInFlow holds a lock of its own, except the two
// hand-overs (setStoreUser, initJobManager), which run under its hand-over
// lock and take only the store's and the job manager's own locks. The sends
// and the container's question block until the host answers.
#pragma once

#include <chrono>
#include <string>

#include "store/db/VantrelUserProfileData.h"

class SignInFlowServices {
 public:
  virtual ~SignInFlowServices() = default;

  // --- Preferences of the domain "com.vantrel.vov.files" ------------------------
  virtual std::string getFilesPreference(const std::string& key, const std::string& defaultValue) = 0;
  // Persistent and not global.
  virtual void setFilesPreference(const std::string& key, const std::string& value) = 0;

  // --- The user and the components that take them over ------------------------------
  // The container's profile text; false when there is no container or it
  // gave none.
  virtual bool profileXml(std::string& out) = 0;
  // The store's current user; nothing before the store is made.
  virtual void setStoreUser(const VantrelUserProfileData& profile) = 0;
  // Whether the store holds data of its current user, and whether it knows
  // a user by `authId`; false before the store is made.
  virtual bool storeHasCurrentUserData() = 0;
  virtual bool storeHasUser(const std::string& authId) = 0;
  // The folder manager's init for the user, the cloud list and the bucket id.
  virtual bool initFolders(const VantrelUserProfileData& profile, const std::string& bucketId) = 0;
  // The job manager's profile.
  virtual void initJobManager(const VantrelUserProfileData& profile) = 0;

  // --- The clouds, the preferences and the view --------------------------------------
  // The cloud model's cloud events; whether they were sent.
  virtual bool sendCloudEvents() = 0;
  // Every listed cloud's default entries, then the per-user maps emptied.
  virtual void prepareCloudStructures() = 0;
  virtual bool isTessalyEnabledInUserContext() = 0;
  // The sync-preference migration of the sign-in `generation`.
  virtual void migrateSyncPreference(bool currentUserHasData, bool migratedUser, uint64_t generation) = 0;
  virtual void refreshPreferences() = 0;
  virtual void showGlobalErrorScreen() = 0;
  virtual void updateView(const std::string& cloudId) = 0;

  // --- The engine and the jobs ----------------------------------------------------
  virtual bool isEngineRunning() = 0;
  virtual void registerEngineObservers() = 0;
  virtual std::string activeCloudId() = 0;
  virtual void destroyAllJobsForceFully(const std::string& cloudId) = 0;
  // Blocks until the cloud's destroy is answered or `bound` has passed on
  // the injectable clock.
  virtual void waitForJobDestroyed(const std::string& cloudId, std::chrono::seconds bound) = 0;
  virtual void createJobForCloudId(const std::string& cloudId) = 0;
  virtual void sendUpdateCloudSignal(const std::string& cloudId) = 0;
};
