// The handlers of the UI applet's and the container's single actions: a
// cloud's folder for the home panel, the buttons and links of the panel's
// screens, the container's two yes/no questions, the no-network retries
// (ui/OfflineRetry.h), the reload after an error screen, the private-cloud
// tray click and the retry after the global error.
#include <chrono>
#include <mutex>
#include <set>
#include <string>

#include "applet/analytics/AnalyticsEvents.h"
#include "applet/container/ContainerClient.h"
#include "applet/runtime/PeerApplets.h"
#include "panel/core/PanelLog.h"
#include "panel/core/TessalyBLMessageProcessor.h"
#include "store/cloud/CloudProperties.h"
#include "utils/strings/StringEncodings.h"
#include "utils/xml/XMLParser2.h"
#include "utils/xml/XmlPayload.h"

namespace {

using YarrowUtils::XMLParser2;

constexpr char kFilesTrigger[] = "Files";

std::string FreshRequestId() {
  std::string id;
  StringUtils::GUIDString(id);
  return id;
}

// An analytics event of the delayed loading with the sub-code `subCode`.
Analytics::RQXEvent DelayLoadingEvent(const char* subCode) {
  Analytics::RQXEvent event;
  event.eventCode = "VOVC_FILES_DELAY_LOADING";
  event.eventSubCode = subCode;
  return event;
}

}  // namespace

bool TessalyBLMessageProcessor::createShowTabRequestXml(std::string& out) {
  YarrowUtils::XmlPayload document("<data/>");
  out = document.child("TabId", appletID).child("TabVersion", appletVersion).text();
  return true;
}

bool TessalyBLMessageProcessor::isHostOnline() {
  return sendSyncMessageToCore("IsOnline", "<valid/>") == "true";
}

AppletMessageOutput TessalyBLMessageProcessor::openFolderForCloud(const std::string& xmlData) {
  PanelLog::kProcessor.trace("openFolderForCloudFromHomePanel....%s", xmlData.c_str());
  XMLParser2 document;
  if (xmlData.empty() || !document.initWithXMLString(xmlData))
    return AppletMessageOutput::Constant("Failure");
  std::string folderUrl;
  document.stringValueForXQuery("//folderURL", folderUrl);
  std::string cloudId;
  if (!document.stringValueForXQuery("//cloudId", cloudId)) {
    PanelLog::kProcessor.trace(
        "openFolderForCloudFromHomePanel:  there is no cloudId therefore it must be for public cloud");
  }
  if (cloudId.empty()) cloudId = kPublicCloudId;
  const std::string requestId = FreshRequestId();
  // The engine's path answer opens the folder, inside the sync folder only.
  if (jobLifecycle.hasJob(cloudId)) {
    jobManager.getPathForJob(cloudId, requestId, folderUrl);
  } else {
    openOVFolder(cloudId, "");
  }
  return AppletMessageOutput::Constant("Success");
}

AppletMessageOutput TessalyBLMessageProcessor::HandleMessagesFromUI(const std::string& xmlData) {
  PanelLog::kProcessor.trace("HandleMessagesFromUI....%s", xmlData.c_str());
  XMLParser2 document;
  std::string action;
  if (!document.initWithXMLString(xmlData) || !document.stringValueForXQuery("//xmldata/action", action) ||
      action.empty()) {
    return AppletMessageOutput::Constant("Failure");
  }
  if (action == "handleLearnMoreClickOnMaskScreen") {
    openLearnMoreLinkOnMaskScreen();
    return AppletMessageOutput::Constant("Success");
  }
  if (action == "handleGlobalErrorLearnMoreLinkClick") {
    openGlobalErrorLearnMoreLink();
    return AppletMessageOutput::Constant("Success");
  }
  if (action == "handleClickOnRelaunch") {
    Analytics::RQXEvent event = DelayLoadingEvent("VOVC_FILES_DELAY_RELAUNCH");
    sendAnalyticsEvent(event);
    if (uiNativeContainerClient) uiNativeContainerClient->ShowReLaunchDialog();
  } else if (action == "delayMessageShown") {
    Analytics::RQXEvent event = DelayLoadingEvent("VOVC_FILES_DELAY_MSG_DISPLAYED");
    sendAnalyticsEvent(event);
  }

  std::string cloudId;
  document.stringValueForXQuery("//xmldata/cloudID", cloudId);
  if (cloudId.empty()) return AppletMessageOutput::Constant("Failure");
  if (action == "handleStartSyncButtonClick") {
    enableSync(false, kFilesTrigger, cloudId, true);
  } else if (action == "handleResumeLinkClick") {
    enableSync(true, kFilesTrigger, cloudId, false);
  } else if (action == "handleOpenFolderButtonClick") {
    openOVFolder(cloudId, "");
  } else if (action == "handleOVWebSiteButtonClick") {
    openOVWebSite(cloudId, "view");
  } else if (action == "handleViewArchiveLinkClick") {
    openViewArchieveLink(cloudId);
  } else if (action == "handleUpgradeStorageLinkClick") {
    openUpgradeStorageLink();
  } else if (action == "handleFilesLearnMoreLinkClick") {
    openLearnMoreLink(cloudId);
  }
  return AppletMessageOutput::Constant("Success");
}

AppletMessageOutput TessalyBLMessageProcessor::canSelfUpdate(const std::string& /*xmlData*/) {
  return selfUpdateAllowed ? AppletMessageOutput::Constant("1") : AppletMessageOutput::Constant("0");
}

AppletMessageOutput TessalyBLMessageProcessor::IsPrivateCloudAvailable(const std::string& /*xmlData*/) {
  int64_t privateClouds = ovePrivate.getAvailableCloudSize();
  // The public cloud is listed whenever the panel shows.
  if (!signInFlags.panelMasked && signInFlags.panelEnabled) --privateClouds;
  return privateClouds > 0 ? AppletMessageOutput::Constant("true") : AppletMessageOutput::Constant("false");
}

AppletMessageOutput TessalyBLMessageProcessor::FILES_NO_NETWORK_ERROR_RETRY(const std::string& /*xmlData*/) {
  offlineRetry.retryNow();
  return AppletMessageOutput::Constant("Success");
}

AppletMessageOutput TessalyBLMessageProcessor::FILES_NO_NETWORK_ERROR_RETRYCancel(
    const std::string& /*xmlData*/) {
  offlineRetry.waitForNetworkThenRetry();
  return AppletMessageOutput::Constant("Success");
}

AppletMessageOutput TessalyBLMessageProcessor::HandleErrorScreenReloadClick(const std::string& xmlData) {
  if (ovePrivate.getIfGenericOvePrivateErrorType()) {
    // The new user context comes back through "UserContextData".
    sendAsyncMessageToApplet(PeerApplets::kContainer, PeerApplets::kContainerVersion,
                             "FetchUserContextFromServer", "");
    return AppletMessageOutput::Constant("Success");
  }
  PanelLog::kProcessor.trace("Sending the updateCloudsInfo from BL because of click of reload ");
  XMLParser2 document;
  if (!document.initWithXMLString(xmlData)) return AppletMessageOutput::Constant("Failure");
  int count = 0;
  const XMLParser2::NodeList clouds = document.getNodeListForXQuery("//clouds/cloud", &count);
  std::set<std::string> destroyed;
  for (void* cloud : clouds) {
    if (cloud == nullptr) continue;
    std::string cloudId;
    document.stringValueForXQuery("@id", cloudId, cloud);
    jobManager.destroyJob(cloudId, FreshRequestId());
    destroyed.insert(cloudId);
  }
  // The engine must have let go of these jobs before they are created again,
  // and only for the user who asked.
  const uint64_t generation = currentSignInGeneration();
  waitForJobsDestroyed(destroyed, std::chrono::seconds(2));
  if (currentSignInGeneration() != generation) return AppletMessageOutput::Constant("Success");
  UpdateCloudsInfo(xmlData);
  return AppletMessageOutput::Constant("Success");
}

AppletMessageOutput TessalyBLMessageProcessor::ErrorCustomerSupportClicked(const std::string& /*xmlData*/) {
  return AppletMessageOutput::Constant("Success");
}

AppletMessageOutput TessalyBLMessageProcessor::OVEPrivateTrayNotificationClicked(
    const std::string& /*xmlData*/) {
  // The same as a click on the global-error notification: the UI, then the
  // panel's tab unless the container refuses.
  trayClicks.globalErrorNotificationClicked();
  return AppletMessageOutput::Constant("Success");
}

AppletMessageOutput TessalyBLMessageProcessor::GlobalErrorRetryClicked(const std::string& /*xmlData*/) {
  globalErrorShown = false;
  Analytics::RQXEvent event;
  event.eventCode = "VOVC_FILES_GLOBAL_ERROR_RETRY";
  sendAnalyticsEvent(event);
  performTaskAfterSignInComplete();
  return AppletMessageOutput::Constant("Success");
}
