// The processor's side of the services of the answers to other applets:
// each operation of ExternalRequestServices answered by the processor, which
// owns this object and the ExternalRequests next to it.
#pragma once

#include <string>

#include "panel/requests/ExternalRequestServices.h"

class TessalyBLMessageProcessor;

class ProcessorRequestServices final : public ExternalRequestServices {
 public:
  // `processor` owns this object and outlives it.
  explicit ProcessorRequestServices(TessalyBLMessageProcessor& processor) : processor(processor) {}

  bool isTessalyOperationalEx(std::string& errorId, std::string& errorText) override;
  // From the cloud model and the preference state.
  std::string activeCloudId() override;
  bool isKnownCloud(const std::string& cloudId) override;
  CloudList getCloudDataList() override;
  CloudPreferenceRecord cloudPreference(const std::string& cloudId) override;
  // enableSync with the resume and open-folder flags clear; disableSync
  // turning off with the forget-job flag set.
  void enableSync(const std::string& cloudId, const std::string& trigger) override;
  void disableSync(const std::string& cloudId, const std::string& trigger) override;
  // Through the processor's command-center client; false while it has none.
  bool sendMessageToCmdCntr(const std::string& message, const std::string& xmlData,
                            const std::string& targetId, const std::string& targetVersion,
                            const std::string& targetInstanceId) override;
  bool sendBroadcastMessage(const std::string& message, const std::string& xmlData) override;

 private:
  TessalyBLMessageProcessor& processor;
};
