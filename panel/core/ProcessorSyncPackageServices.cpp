/*
 * Answers the sync-package screens by forwarding to the processor, which holds the panel state
 * that these calls read and change. Calls that need the container client fetch it each time and do
 * nothing while the pointer is null. Product queries are the exception to the forwarding: they run
 * on a separate adapter object that is made here and owned by the caller.
 */
#include "panel/core/ProcessorSyncPackageServices.h"

#include <vector>

#include "applet/container/ContainerClient.h"
#include "installed_products/adapter/KELDBInterface.h"
#include "panel/core/TessalyBLMessageProcessor.h"

namespace {

// The installed-products database through the panel-side adapter: one
// read-only session for the life of the object.
class AdapterProductQueries final : public InstalledProductQueries {
 public:
  std::vector<std::string> versionsInstalledInLanguage(const std::string& code, const std::string& language,
                                                       const std::string& platform) override {
    return adapter.versionsInstalledInLanguage(code, language, platform);
  }
  std::string getInstalledBuildVersion(const std::string& code, const std::string& version,
                                       const std::string& platform) override {
    return adapter.getInstalledBuildVersion(code, version, platform);
  }

 private:
  vantrel::Tessaly::KELDBInterface adapter{kDBOpenModeReadOnly};
};

}  // namespace

const DisplayData& ProcessorSyncPackageServices::displayData() { return processor.getDisplayData(); }

void ProcessorSyncPackageServices::freezePanel() { processor.freezePanel(); }

void ProcessorSyncPackageServices::unFreezePanel() { processor.unFreezePanel(); }

bool ProcessorSyncPackageServices::panelVisible() { return processor.uiFlags.panelVisible; }

bool ProcessorSyncPackageServices::uiInitialized() { return processor.isUIInitialized(); }

std::string ProcessorSyncPackageServices::activeCloudId() {
  return processor.getOvePrivate().getActiveCloudId(false);
}

void ProcessorSyncPackageServices::openSyncFolder(const std::string& cloudId) {
  processor.openOVFolder(cloudId, "");
}

// The flag only picks which of the two send calls is used. Both get the same target, version,
// message and payload, and the string that comes back is returned as it is.
std::string ProcessorSyncPackageServices::sendToApplet(const std::string& targetId,
                                                       const std::string& targetVersion,
                                                       const std::string& message, const std::string& payload,
                                                       bool async) {
  return async ? processor.sendAsyncMessageToApplet(targetId, targetVersion, message, payload)
               : processor.sendSyncMessageToApplet(targetId, targetVersion, message, payload);
}

std::string ProcessorSyncPackageServices::sendMessage(MessageObject& message) {
  return processor.sendMessage(message);
}

void ProcessorSyncPackageServices::changeNotificationIcon(NotificationIconData& icon) {
  // The pointer that is tested is the one that is used, as the client is fetched once per call.
  // With no client the icon change is dropped, not kept for later.
  if (ContainerClient* container = processor.getContainerClient()) container->changeNotificationIcon(icon);
}

void ProcessorSyncPackageServices::launchJumpUrl(const std::string& url) {
  if (ContainerClient* container = processor.getContainerClient()) container->launchQAUJumpUrl(url);
}

void ProcessorSyncPackageServices::showProxyDialog() {
  if (ContainerClient* container = processor.getContainerClient()) container->ShowProxyDialog();
}

// Each call makes a new object with its own adapter, so a caller with several questions should
// keep one object for all of them.
std::unique_ptr<InstalledProductQueries> ProcessorSyncPackageServices::openInstalledProducts() {
  return std::make_unique<AdapterProductQueries>();
}
