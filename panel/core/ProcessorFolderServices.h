// The processor's side of the folder manager's services: each operation of
// FolderManagerServices answered by the processor, which owns this object and
// the folder manager next to it.
#pragma once

#include <list>
#include <set>
#include <string>

#include "sync/folders/FolderManagerServices.h"

class TessalyBLMessageProcessor;

class ProcessorFolderServices final : public FolderManagerServices {
 public:
  // `processor` owns this object and outlives it.
  explicit ProcessorFolderServices(TessalyBLMessageProcessor& processor) : processor(processor) {}

  // From the cloud model.
  std::string activeCloudId() override;
  std::list<std::string> cloudIdList() override;
  bool cloudNameForCloudId(const std::string& cloudId, std::string& name) override;

  // From the preference state and the preferences texts.
  void setSyncFolderLocationForCloudId(const std::string& cloudId, const std::string& path) override;
  std::string directoryChangingText() override;
  TransferRates transferRates() override;
  void setDownloadDataRate(const std::string& rate) override;
  void setUploadDataRate(const std::string& rate) override;

  // Through the processor's command-center client and analytics senders.
  bool sendMessageToKestrun(const std::string& message, const std::string& xmlData) override;
  bool sendAnalyticsEvent(Analytics::RQXEvent& event) override;
  std::string appletInstanceId() override;

  // The processor's sync-error dialogs.
  void ShowFolderCreationFailedDialog(const std::string& name, const std::string& location,
                                      const std::string& cloudId, const std::string& reason) override;
  void showCleanUpFailedDialogAfterMove(const std::string& path) override;
  void setSelfUpdateAllowed(bool allowed) override;

  // The job operations of the processor.
  bool destroyAllJobs(bool forgetJobs) override;
  bool waitForJobsDestroyed(const std::set<std::string>& cloudIds, platform::Clock::duration bound) override;
  void resumeAllExistingJobs() override;
  void forgetJobForCloudId(const std::string& cloudId) override;
  bool createAndEnableJobForCloudId(const std::string& cloudId, bool enable,
                                    const std::string& requestId) override;

 private:
  TessalyBLMessageProcessor& processor;
};
