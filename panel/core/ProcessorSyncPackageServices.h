// The processor's side of the sync-package screens' services: each operation
// of SyncPackageServices answered by the processor, which owns this object
// and the SyncPackageScreens next to it.
#pragma once

#include <memory>
#include <string>

#include "panel/syncpackage/SyncPackageServices.h"

class TessalyBLMessageProcessor;

class ProcessorSyncPackageServices final : public SyncPackageServices {
 public:
  // `processor` owns this object and outlives it.
  explicit ProcessorSyncPackageServices(TessalyBLMessageProcessor& processor) : processor(processor) {}

  const DisplayData& displayData() override;
  void freezePanel() override;
  void unFreezePanel() override;
  bool panelVisible() override;
  bool uiInitialized() override;
  // The cloud model's active cloud, an unlisted one refused.
  std::string activeCloudId() override;
  // openOVFolder with an empty path.
  void openSyncFolder(const std::string& cloudId) override;
  std::string sendToApplet(const std::string& targetId, const std::string& targetVersion,
                           const std::string& message, const std::string& payload, bool async) override;
  std::string sendMessage(MessageObject& message) override;
  // Through the business-logic container client.
  void changeNotificationIcon(NotificationIconData& icon) override;
  void launchJumpUrl(const std::string& url) override;
  void showProxyDialog() override;
  // A panel-side adapter (KELDBInterface) opened read-only.
  std::unique_ptr<InstalledProductQueries> openInstalledProducts() override;

 private:
  TessalyBLMessageProcessor& processor;
};
