// The processor's side of the view state's services: each operation of
// ViewStateServices answered by the processor, which owns this object and
// the ViewState next to it.
#pragma once

#include <cstdint>
#include <string>

#include "panel/view/ViewStateServices.h"

class TessalyBLMessageProcessor;

class ProcessorViewServices final : public ViewStateServices {
 public:
  // `processor` owns this object and outlives it.
  explicit ProcessorViewServices(TessalyBLMessageProcessor& processor) : processor(processor) {}

  bool isPanelOperational() override;
  std::string activeCloudId() override;
  bool signInTasksDone() override;
  bool uiInitialized() override;
  bool panelVisible() override;
  bool panelFrozen() override;
  bool viewDisabled() override;
  // syncRequestPendingMap under the job-request mutex.
  bool syncRequestPending(const std::string& cloudId) override;
  std::string syncPreference(const std::string& cloudId) override;
  std::string syncFolderLocation(const std::string& cloudId) override;
  DisplayData& displayData() override;
  std::string spaceString(int64_t bytes) override;
  std::string decimalText(double value) override;
  bool isKnownCloud(const std::string& cloudId) override;
  // JobManager::getStatusForJob.
  void requestStatus(const std::string& cloudId) override;
  std::string timeString(int64_t seconds) override;
  std::string instanceId() override;
  void showStatusBar(const StatusBarData& bar) override;
  void hideStatusBar() override;
  void showAlert(const AlertData& alert) override;
  void changeNotificationIcon(const NotificationIconData& icon) override;
  void showProxyDialog() override;
  bool isContainerWindowHidden() override;
  bool showNoInternetScrimIfOffline() override;
  // showTrayNotificationHelper, asynchronous, not on the main thread.
  void showTrayNotification(const TrayNotificationData& notification) override;
  void showFolderMissingDialog(const std::string& name, const std::string& parent, const std::string& cloudId,
                               const std::string& reason) override;
  void showFolderCreationFailedDialog(const std::string& name, const std::string& parent,
                                      const std::string& cloudId, const std::string& reason) override;
  void sendSyncToUI(const std::string& message, const std::string& xml) override;
  void sendAsyncToUI(const std::string& message, const std::string& xml) override;

 private:
  TessalyBLMessageProcessor& processor;
};
