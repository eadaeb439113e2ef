// The processor's side of the UI session's services: each operation of
// UISessionServices answered by the processor, which owns this object and
// the UISession next to it.
#pragma once

#include <string>
#include <vector>

#include "panel/ui/UISessionServices.h"

class TessalyBLMessageProcessor;

class ProcessorUISessionServices final : public UISessionServices {
 public:
  // `processor` owns this object and outlives it.
  explicit ProcessorUISessionServices(TessalyBLMessageProcessor& processor) : processor(processor) {}

  void sendSyncToUI(const std::string& message, const std::string& xml) override;
  void sendAsyncToUI(const std::string& message, const std::string& xml) override;
  bool mayLaunchUI() override;
  // "LaunchUIIfNotRunning" to the container, with the applet's own version.
  void launchUI() override;
  void sendToParent(const std::string& message, const std::string& xml) override;
  // getAllPreferences.
  void refreshPreferences() override;
  bool reportsActiveCloudWait() override;
  bool isJobCreationPending() override;
  std::string activeCloudId() override;
  std::vector<std::string> listedCloudIds() override;
  std::string syncPreference(const std::string& cloudId) override;
  // MirlProcessOptimisationOnLaunch.
  void optimiseOnLaunch(const std::string& syncPreference) override;
  // updateUIStateForSyncPackageInstallUpdate.
  void showSyncPackageScreen() override;
  // handleReload.
  void resendViews() override;
  void forgetDialogsAndViewsSent(const std::vector<std::string>& cloudIds) override;
  // showAnyPendingModalDialog.
  void showPendingDialogs() override;
  void sendCloudDataList() override;
  // isAnyGlobalErrorPresent.
  bool resendGlobalErrorScreen() override;
  void offerCloudChoice() override;
  void resendPinError() override;
  // getQuotaInfo for every cloud with a job.
  void requestQuota() override;
  // MirlProcessOptimisationOnQuit.
  void optimiseOnQuit() override;
  void hideStatusBar() override;
  void forgetViewShown(const std::string& cloudId) override;
  bool isTessalyEnabledInUserContext() override;
  void forgetViewSent(const std::string& cloudId) override;
  // refreshAllInfoFromKestrun, then updateViewState of the active cloud.
  void refreshView() override;
  // setPinStatus(false).
  void takePinDown() override;

 private:
  TessalyBLMessageProcessor& processor;
};
