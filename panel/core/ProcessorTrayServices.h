// The processor's side of the tray clicks' services: each operation of
// TrayClicksServices answered by the processor, which owns this object and
// the TrayClicks next to it.
#pragma once

#include <string>
#include <vector>

#include "panel/tray/TrayClicksServices.h"

class TessalyBLMessageProcessor;

class ProcessorTrayServices final : public TrayClicksServices {
 public:
  // `processor` owns this object and outlives it.
  explicit ProcessorTrayServices(TessalyBLMessageProcessor& processor) : processor(processor) {}

  // To "Q7Container_BL" with the applet's own version.
  std::string launchUIIfNotRunning(bool async) override;
  void showTab() override;
  // To "Tessaly_UI" "1.0".
  void sendErrorDetailsToUI(const std::string& xml) override;
  // Through the business-logic container client; nothing before it is made.
  void changeNotificationIcon(NotificationIconData& icon) override;
  void showAlert(AlertData& alert) override;
  void launchJumpUrl(const std::string& url) override;
  // cloudErrorListMap under the view records' leaf lock.
  std::vector<std::string> cloudErrors(const std::string& cloudId) override;
  const DisplayData& displayData() override;
  bool noNetworkScrimShown() override;
  bool isOnline() override;
  // Through the processor's preferences client.
  std::string configuredUpgradeStorageUrl() override;
  void openUrl(const std::string& url) override;
  // The folder manager's openOVFFolder and openAPathInOVF.
  void openSyncFolder(const std::string& cloudId) override;
  void openPathInSyncFolder(const std::string& cloudId, const std::string& path) override;
  void sendAnalyticsEvent(const std::string& eventCode) override;

 private:
  TessalyBLMessageProcessor& processor;
};
