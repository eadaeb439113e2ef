// What the cloud-list update and the engine refresh need of the panel's
// message processor.
//
// The processor implements this interface and hands it to the
// CloudListUpdates object it owns. Every operation may be called from any
// host thread, several at once; the job operations block for the waits of
// the job lifecycle and each send until the host's send callback returns.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

class CloudListUpdateServices {
 public:
  virtual ~CloudListUpdateServices() = default;

  // The generation of the current sign-in; it changes at every sign-out.
  virtual uint64_t signInGeneration() = 0;

  // --- Clouds and preferences -------------------------------------------------

  // The cloud's name in the cloud list ("" when it has none).
  virtual std::string cloudName(const std::string& cloudId) = 0;
  // Makes the cloud the active one.
  virtual void setActiveCloud(const std::string& cloudId, const std::string& cloudName) = 0;
  // Broadcasts the switch to the cloud ("any.vovc.app.UpdateActiveCloud")
  // and raises the cloud-switch tray notification.
  virtual void announceCloudSwitch(const std::string& cloudId) = 0;
  // Stores the cloud's sync preference as given.
  virtual void setSyncPreference(const std::string& cloudId, const std::string& preference) = 0;
  // The cloud's sync preference; "off" for a cloud without a record.
  virtual std::string syncPreference(const std::string& cloudId) = 0;

  // --- Jobs ---------------------------------------------------------------------

  // Whether the cloud has a job entry, and a copy of every entry (cloud id to
  // the state last asked of the engine), each read under the job-map lock.
  virtual bool hasJob(const std::string& cloudId) = 0;
  virtual std::map<std::string, std::string> jobStates() = 0;
  // Whether the engine has answered the destroy of every cloud of
  // `cloudIds` (none of them has a destroy outstanding or refused).
  virtual bool areJobsDestroyed(const std::set<std::string>& cloudIds) = 0;
  // Turns the cloud's sync off and forgets its job.
  virtual void turnOffJob(const std::string& cloudId) = 0;
  // Creates the cloud's job, enabled or paused (`enable`), or re-states the
  // job it has. Whether a request went out or the job already was as wished.
  virtual bool createAndEnableJobForCloudId(const std::string& cloudId, bool enable) = 0;
  virtual void clearJobCreationPending() = 0;

  // --- Messages -----------------------------------------------------------------

  // Tells the UI applet that the switch to the cloud is complete
  // ("UpdateActiveCloudCompleted").
  virtual void sendUpdateActiveCloudCompleted(const std::string& cloudName, const std::string& cloudId) = 0;
  // Ask the engine for its transfer-rate preferences and for the cloud's
  // quota.
  virtual void requestTransferRates() = 0;
  virtual void requestQuota(const std::string& cloudId) = 0;
};
