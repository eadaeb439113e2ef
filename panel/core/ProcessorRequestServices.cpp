#include "panel/core/ProcessorRequestServices.h"

#include "applet/cmdcenter/CmdCntrClient.h"
#include "panel/core/TessalyBLMessageProcessor.h"

bool ProcessorRequestServices::isTessalyOperationalEx(std::string& errorId, std::string& errorText) {
  return processor.isTessalyOperationalEx(errorId, errorText);
}

std::string ProcessorRequestServices::activeCloudId() {
  return processor.getOvePrivate().getActiveCloudId(false);
}

bool ProcessorRequestServices::isKnownCloud(const std::string& cloudId) {
  return processor.isKnownCloud(cloudId);
}

CloudList ProcessorRequestServices::getCloudDataList() {
  return processor.getOvePrivate().getCloudDataList();
}

CloudPreferenceRecord ProcessorRequestServices::cloudPreference(const std::string& cloudId) {
  return processor.getPreferencesData().cloudPreference(cloudId);
}

void ProcessorRequestServices::enableSync(const std::string& cloudId, const std::string& trigger) {
  processor.enableSync(false, trigger.c_str(), cloudId, false);
}

void ProcessorRequestServices::disableSync(const std::string& cloudId, const std::string& trigger) {
  processor.disableSync(false, trigger.c_str(), cloudId, true);
}

bool ProcessorRequestServices::sendMessageToCmdCntr(const std::string& message, const std::string& xmlData,
                                                    const std::string& targetId,
                                                    const std::string& targetVersion,
                                                    const std::string& targetInstanceId) {
  const CmdCntrClient* client = processor.getCmdCntrClient();
  return client != nullptr &&
         client->sendMessageToCmdCntr(message, xmlData, targetId, targetVersion, targetInstanceId);
}

bool ProcessorRequestServices::sendBroadcastMessage(const std::string& message, const std::string& xmlData) {
  const CmdCntrClient* client = processor.getCmdCntrClient();
  return client != nullptr && client->sendBroadcastMessage(message, xmlData);
}
