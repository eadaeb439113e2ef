// The processor's side of the sync-error dialogs' services: each operation
// of SyncErrorDialogServices answered by the processor, which owns this
// object and the dialogs next to it.
#pragma once

#include <string>

#include "panel/dialogs/SyncErrorDialogServices.h"

class TessalyBLMessageProcessor;

class ProcessorDialogServices final : public SyncErrorDialogServices {
 public:
  // `processor` owns this object and outlives it.
  explicit ProcessorDialogServices(TessalyBLMessageProcessor& processor) : processor(processor) {}

  // From the display data's texts.
  SyncErrorDialogTexts dialogTexts() override;
  void sendAsyncToUI(const std::string& message, const std::string& xmlData) override;
  void sendSyncToUI(const std::string& message, const std::string& xmlData) override;
  void sendMessageToUI(const std::string& message, const std::string& xmlData, bool async) override;
  void sendAnalyticsEvent(const std::string& eventCode) override;
  // Asynchronously and not on the host's main thread.
  void showTrayNotification(TrayNotificationData& data) override;

  // disableSync with the pause flag clear and the forget-job flag set.
  void turnSyncOff(const std::string& cloudId) override;
  void errorHandler(const std::string& cloudId, const std::string& reason, const std::string& errorType,
                    const std::string& answer, const std::string& name, const std::string& location) override;
  // The folder manager's.
  bool saveUserPreferecesAndRestartJobs(const std::string& cloudId, const std::string& newParent) override;
  bool saveUserPreferecesAndRestartJobsHelper(const std::string& cloudId, const std::string& newParent,
                                              bool restartThisCloudOnly) override;
  void showScrimOnMoveFolder() override;
  void hideScrimAfterMovingFolder() override;
  std::string homeFolder() override;

 private:
  TessalyBLMessageProcessor& processor;
};
