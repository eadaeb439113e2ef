// The processor's side of the cloud model's services: each operation of
// CloudModelServices forwarded to the processor, which owns this object and
// the model next to it.
#pragma once

#include <string>

#include "store/cloud/CloudModelServices.h"

class TessalyBLMessageProcessor;

class ProcessorCloudServices : public CloudModelServices {
 public:
  // `processor` owns this object and outlives it.
  explicit ProcessorCloudServices(TessalyBLMessageProcessor& processor) : processor(processor) {}

  bool sendMessageToUI(const std::string& message, const std::string& xmlData, const bool& async) override;
  bool isTessalyEnabledinUserContext() override;
  std::string localizedPublicCloudName() override;
  std::string getPreference(const std::string& appID, const std::string& key, const std::string& defaultValue,
                            bool global) override;
  bool setPreference(const std::string& appID, const std::string& key, const std::string& value, bool global,
                     bool persist) override;
  // Through the processor's command-center client; false while it has none
  // (before the processor's initialize).
  bool sendBroadcastMessage(const std::string& message, const std::string& xmlData) override;
  bool sendMessageToCmdCntr(const std::string& message, const std::string& xmlData,
                            const std::string& targetID, const std::string& targetVersion,
                            const std::string& targetInstanceID) override;
  void sendAsyncToApplet(const std::string& targetID, const std::string& targetVersion,
                         const std::string& message, const std::string& xmlData) override;
  std::string ownAppletVersion() override;
  bool isOSNotificationPrefsOn() override;
  // The processor's gate of tray notifications, showTrayNotificationHelper.
  void showTrayNotificationHelper(TrayNotificationData& data, bool async, bool mainThread) override;
  // From a copy of the processor's DisplayData.
  CloudSwitchTexts cloudSwitchTexts() override;
  bool sendAnalyticsEvent(Analytics::RQXEvent& event) override;

 private:
  TessalyBLMessageProcessor& processor;
};
