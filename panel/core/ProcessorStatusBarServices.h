// The processor's side of the status-bar actions' services: each operation
// of StatusBarActionsServices answered by the processor, which owns this
// object and the StatusBarActions next to it.
#pragma once

#include <string>
#include <vector>

#include "panel/statusbar/StatusBarActionsServices.h"

class TessalyBLMessageProcessor;

class ProcessorStatusBarServices final : public StatusBarActionsServices {
 public:
  // `processor` owns this object and outlives it.
  explicit ProcessorStatusBarServices(TessalyBLMessageProcessor& processor) : processor(processor) {}

  bool isPanelOperational() override;
  bool isPanelUIHidden() override;
  bool isOnline() override;
  // Through the business-logic container client; nothing before it is made.
  void showStatusBar(StatusBarData& bar) override;
  void showAlert(AlertData& alert) override;
  void changeNotificationIcon(NotificationIconData& icon) override;
  // Through the native-UI container client; nothing before it is made.
  void showFileOpenDialog(const std::string& xml) override;
  void sendAsyncToUI(const std::string& message, const std::string& xml) override;
  void sendSyncToUI(const std::string& message, const std::string& xml) override;
  void setNoNetworkScrimShown(bool shown) override;
  void setSelfUpdateAllowed(bool allowed) override;
  // cloudIdJobMap's keys under cloudIdJobMapLock.
  std::vector<std::string> cloudsWithJob() override;
  std::string activeCloudId() override;
  // From the preference state, adding no record.
  std::string syncFolderLocation(const std::string& cloudId) override;
  bool isOnNetworkDrive(const std::string& path) override;
  const DisplayData& displayData() override;
  PreferencesTexts preferencesTexts() override;
  // enableSync with the resume flag and disableSync with the pause and
  // forget-job flags, both from "StatusBar".
  void resumeSync(const std::string& cloudId) override;
  void pauseSync(const std::string& cloudId) override;
  // The folder manager's saveUserPreferecesAndRestartJobs.
  bool moveSyncFolders(const std::string& cloudId, const std::string& newParent) override;
  void broadcastUpdatedCloudsList() override;

 private:
  TessalyBLMessageProcessor& processor;
};
