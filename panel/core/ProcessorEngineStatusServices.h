// The processor's side of the engine-status intake's services: each
// operation of EngineStatusServices answered by the processor, which owns
// this object and the EngineStatusIntake next to it.
#pragma once

#include <cstdint>
#include <string>

#include "panel/engine/EngineStatusServices.h"

class TessalyBLMessageProcessor;

class ProcessorEngineStatusServices final : public EngineStatusServices {
 public:
  // `processor` owns this object and outlives it.
  explicit ProcessorEngineStatusServices(TessalyBLMessageProcessor& processor) : processor(processor) {}

  uint64_t currentSignInGeneration() override;
  bool isPanelOperational() override;
  std::string activeCloudId() override;
  bool isKnownCloud(const std::string& cloudId) override;
  // DisplayData's engine-state maps.
  MajorState majorState(const std::string& text) override;
  MinorState minorState(const std::string& text) override;
  bool offlineNoticeOnGetStatus() override;
  void clearOfflineNoticeOnGetStatus() override;
  // handleStatusesFromKestrun.
  void handleStatus(const std::string& cloudId, MajorState major, MinorState minor,
                    const std::string& statusXml) override;

 private:
  TessalyBLMessageProcessor& processor;
};
