#include "panel/core/ProcessorLookupServices.h"

#include "applet/analytics/AnalyticsEvents.h"
#include "applet/cmdcenter/CmdCntrClient.h"
#include "applet/container/ContainerClient.h"
#include "panel/core/TessalyBLMessageProcessor.h"
#include "utils/process/ProcessUtils.h"

bool ProcessorLookupServices::openOVFFolder(const std::string& cloudId) {
  return processor.getFolderManager().openOVFFolder(cloudId);
}

bool ProcessorLookupServices::openAPathInOVF(const std::string& cloudId, const std::string& relativePath) {
  return processor.getFolderManager().openAPathInOVF(cloudId, relativePath);
}

void ProcessorLookupServices::getURLForJob(const std::string& cloudId, const std::string& action,
                                           const std::string& path) {
  processor.getJobManager().getURLForJob(cloudId, processor.getAppletInstanceID(), action, path);
}

bool ProcessorLookupServices::sendMessageToKestrun(const std::string& message, const std::string& xmlData) {
  const CmdCntrClient* client = processor.getCmdCntrClient();
  return client != nullptr && client->sendMessageToKestrun(message, xmlData);
}

void ProcessorLookupServices::openURL(const std::string& url) {
  YarrowUtils::ProcessUtils::OpenURL(url, true);
}

bool ProcessorLookupServices::getProxyCredentials(ProxyCredentials& credentials) {
  ContainerClient* container = processor.getContainerClient();
  return container != nullptr && container->getProxyCredentials(credentials);
}

void ProcessorLookupServices::openQAUJumpUrl(QAUJumpUrlData& data) {
  if (ContainerClient* container = processor.getContainerClient()) container->openQAUJumpUrl(data);
}

void ProcessorLookupServices::launchQAUJumpUrl(const std::string& url) {
  if (ContainerClient* container = processor.getContainerClient()) container->launchQAUJumpUrl(url);
}

void ProcessorLookupServices::openManageStorageLink() { processor.openManageStorageLink(); }

std::string ProcessorLookupServices::customerSupportLink() {
  return processor.getDisplayData().customerSupportLinkStr;
}

std::string ProcessorLookupServices::activeCloudId() {
  return processor.getOvePrivate().getActiveCloudId(false);
}

std::string ProcessorLookupServices::jumpTargetScope(const std::string& cloudId) {
  return processor.getOvePrivate().getCloudPropertiesForCloudId(cloudId).jumpTargetScope;
}

void ProcessorLookupServices::sendAnalyticsEvent(const std::string& eventCode) {
  Analytics::RQXEvent event;
  event.eventCode = eventCode;
  processor.sendAnalyticsEvent(event);
}
