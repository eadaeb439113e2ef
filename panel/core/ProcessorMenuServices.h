// The processor's side of the container menu's services: each operation of
// PanelMenusServices answered by the processor, which owns this object and
// the menu next to it.
#pragma once

#include <cstdint>
#include <string>

#include "panel/menus/PanelMenusServices.h"

class TessalyBLMessageProcessor;

class ProcessorMenuServices final : public PanelMenusServices {
 public:
  // `processor` owns this object and outlives it.
  explicit ProcessorMenuServices(TessalyBLMessageProcessor& processor) : processor(processor) {}

  std::string activeCloudId() override;
  const DisplayData& displayData() override;
  // From the preference state, adding no record.
  std::string syncPreference(const std::string& cloudId) override;
  // syncRequestPendingMap under the job maps' leaf lock.
  bool syncRequestPending(const std::string& cloudId) override;
  std::string percentageText(double value) override;
  std::string spaceText(int64_t bytes) override;
  // openOVFolder, which opens only what lies inside the cloud's sync folder.
  void openSyncFolder(const std::string& cloudId, const std::string& path) override;
  // disableSync with the pause flag and enableSync with the resume flag,
  // both from "Settings".
  void pauseSync(const std::string& cloudId) override;
  void resumeSync(const std::string& cloudId) override;
  void sendIngestEvent(const Analytics::IngestEvent& event) override;

 private:
  TessalyBLMessageProcessor& processor;
};
