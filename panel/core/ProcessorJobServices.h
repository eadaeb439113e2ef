// The processor's side of the job manager's services: each operation of
// JobManagerServices answered by the processor, which owns this object and
// the job manager next to it.
#pragma once

#include <string>

#include "sync/jobs/JobManagerServices.h"

class TessalyBLMessageProcessor;

class ProcessorJobServices final : public JobManagerServices {
 public:
  // `processor` owns this object and outlives it.
  explicit ProcessorJobServices(TessalyBLMessageProcessor& processor) : processor(processor) {}

  // Through the processor's command-center client; false while it has none.
  bool sendMessageToKestrun(const std::string& message, const std::string& xmlData) override;
  bool isEngineAuthGranted() override;
  // The folder manager's location of the cloud's sync folder.
  bool getOVFFolderLocation(const std::string& cloudId, std::string& path) override;
  // From the processor's preference state, adding no record.
  std::string syncPreferenceForCloudId(const std::string& cloudId) override;
  std::string syncFolderLocationForCloudId(const std::string& cloudId) override;
  CloudProperties getCloudPropertiesForCloudId(const std::string& cloudId) override;
  // The processor's sync-error dialogs and its restore into the home folder.
  void ShowFolderCreationFailedDialog(const std::string& name, const std::string& location,
                                      const std::string& cloudId, const std::string& reason) override;
  void ShowFolderRestoreFailedDialog(const std::string& name, const std::string& location,
                                     const std::string& cloudId, const std::string& reason) override;
  bool handleRestoreOnMoveError(const std::string& cloudId, bool moveFailure,
                                bool restartThisCloudOnly) override;
  // The processor's job creation.
  bool createAndEnableJobForCloudId(const std::string& cloudId, bool enable,
                                    const std::string& requestId) override;

 private:
  TessalyBLMessageProcessor& processor;
};
