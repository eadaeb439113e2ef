// The processor's side of the services of the cloud-list update: each
// operation of CloudListUpdateServices answered by the processor, which owns
// this object and the CloudListUpdates next to it.
#pragma once

#include <map>
#include <set>
#include <string>

#include "panel/engine/CloudListUpdateServices.h"

class TessalyBLMessageProcessor;

class ProcessorCloudListServices final : public CloudListUpdateServices {
 public:
  // `processor` owns this object and outlives it.
  explicit ProcessorCloudListServices(TessalyBLMessageProcessor& processor) : processor(processor) {}

  // From the cloud model and the preference state.
  std::string cloudName(const std::string& cloudId) override;
  void setActiveCloud(const std::string& cloudId, const std::string& cloudName) override;
  void announceCloudSwitch(const std::string& cloudId) override;
  void setSyncPreference(const std::string& cloudId, const std::string& preference) override;
  std::string syncPreference(const std::string& cloudId) override;
  // The job maps under the job-map lock, and the job lifecycle's flags.
  bool hasJob(const std::string& cloudId) override;
  std::map<std::string, std::string> jobStates() override;
  uint64_t signInGeneration() override;
  bool areJobsDestroyed(const std::set<std::string>& cloudIds) override;
  void clearJobCreationPending() override;
  // disableSync turning off from "Files" with the forget-job flag set.
  void turnOffJob(const std::string& cloudId) override;
  // The processor's job creation with a fresh request id.
  bool createAndEnableJobForCloudId(const std::string& cloudId, bool enable) override;
  void sendUpdateActiveCloudCompleted(const std::string& cloudName, const std::string& cloudId) override;
  // The folder manager's transfer-rate request and the processor's quota
  // request.
  void requestTransferRates() override;
  void requestQuota(const std::string& cloudId) override;

 private:
  TessalyBLMessageProcessor& processor;
};
