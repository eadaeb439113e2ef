// The processor's side of the engine look-ups' services: each operation of
// EngineLookupServices answered by the processor, which owns this object and
// the look-ups next to it.
#pragma once

#include <string>

#include "panel/engine/EngineLookupServices.h"

class TessalyBLMessageProcessor;

class ProcessorLookupServices final : public EngineLookupServices {
 public:
  // `processor` owns this object and outlives it.
  explicit ProcessorLookupServices(TessalyBLMessageProcessor& processor) : processor(processor) {}

  // The folder manager's.
  bool openOVFFolder(const std::string& cloudId) override;
  bool openAPathInOVF(const std::string& cloudId, const std::string& relativePath) override;
  // The job manager's, and the processor's command-center client.
  void getURLForJob(const std::string& cloudId, const std::string& action, const std::string& path) override;
  bool sendMessageToKestrun(const std::string& message, const std::string& xmlData) override;
  // ProcessUtils::OpenURL with the add-parameters flag set.
  void openURL(const std::string& url) override;
  // Through the business-logic container client; nothing before it is made.
  bool getProxyCredentials(ProxyCredentials& credentials) override;
  void openQAUJumpUrl(QAUJumpUrlData& data) override;
  void launchQAUJumpUrl(const std::string& url) override;
  // Hands the localized "$$$/Tessaly/ManageStorageLink" to the container's
  // jump and reports "VOVC_FILES_MANAGE_STORAGE_CLICKED".
  void openManageStorageLink() override;
  std::string customerSupportLink() override;
  // From the cloud model.
  std::string activeCloudId() override;
  std::string jumpTargetScope(const std::string& cloudId) override;
  void sendAnalyticsEvent(const std::string& eventCode) override;

 private:
  TessalyBLMessageProcessor& processor;
};
