// The view of the active cloud for the UI applet ("UPDATE_VIEW"), the quota
// of each cloud with its texts, and the progress of a running transfer.
#include <mutex>
#include <string>
#include <vector>

#include "applet/container/ContainerClient.h"
#include "applet/records/NotificationIconData.h"
#include "applet/records/StatusBarData.h"
#include "applet/records/TrayNotificationData.h"
#include "applet/runtime/AppletLog.h"
#include "applet/runtime/PeerApplets.h"
#include "panel/core/PanelLog.h"
#include "panel/core/TessalyBLMessageProcessor.h"
#include "store/cloud/CloudProperties.h"
#include "utils/strings/StringUtils.h"
#include "utils/xml/XMLParser2.h"
#include "utils/xml/XmlPayload.h"

using YarrowUtils::XMLParser2;
using YarrowUtils::XmlPayload;

namespace {

inline constexpr AppletLog::Component kKestrunLog{"OstrelUIKestrunMessageProcessor"};

// The views whose space figures are part of what the UI shows: SYNCED,
// SYNCING, SYNC_PAUSED, SYNC_ERROR and MIGRATING.
constexpr uint32_t kFullViewMask = 188;

// The view-state name of a full view, by the first bit that applies.
const char* FullViewStateName(OstrelViewState view) {
  if (view & OL_STATE_SYNCED) return "OL_STATE_SYNCED";
  if (view & OL_STATE_SYNCING) return "OL_STATE_SYNCING";
  if (view & OL_STATE_SYNC_ERROR) return "OL_STATE_SYNC_ERROR";
  if (view & OL_STATE_SYNC_PAUSED) return "OL_STATE_SYNC_PAUSED";
  if (view & OL_STATE_MIGRATING) return "OL_STATE_MIGRATING";
  return "OL_STATE_RESUMING";
}

bool IsFullView(OstrelViewState view) {
  return view == OL_STATE_SYNCED || view == OL_STATE_SYNCING || view == OL_STATE_SYNC_PAUSED ||
         view == OL_STATE_SYNC_ERROR || view == OL_STATE_MIGRATING || view == OL_STATE_RESUMING;
}

// The non-negative number of the element's text; 0 without the element.
int64_t SpaceOf(XMLParser2& document, const char* query, std::string& text) {
  document.stringValueForXQuery(query, text);
  const long long value = StringUtils::NativeStringToLong(text);
  return value < 0 ? 0 : value;
}

std::string DecimalText(int64_t value) {
  std::string text;
  StringUtils::LongToNativeString(value, text);
  return text;
}

}  // namespace

bool TessalyBLMessageProcessor::getQuotaInfo(const std::string& cloudId) {
  if (!cloudId.empty()) {
    jobManager.getQuotaForJob(cloudId, appletInstanceID);
    return true;
  }
  // The clouds are taken under the lock and asked after it is released.
  std::vector<std::string> clouds;
  {
    YarrowUtils::AutoAcquireCriticalSection guard(cloudJobs.cloudIdJobMapLock);
    for (const auto& job : cloudJobs.cloudIdJobMap) {
      if (!job.second.empty()) clouds.push_back(job.first);
    }
  }
  for (const std::string& cloud : clouds) jobManager.getQuotaForJob(cloud, appletInstanceID);
  return true;
}

AppletMessageOutput TessalyBLMessageProcessor::QuotaResponseFromKestrun(const std::string& xmlData) {
  kKestrunLog.info("Recieved sync.out.response.job.getquota from Kestrun: %s", xmlData.c_str());
  if (!signInFlags.signInTasksDone) return AppletMessageOutput::Constant("Failure");
  XMLParser2 document;
  std::string cloudId;
  if (!document.initWithXMLString(xmlData) || !document.stringValueForXQuery("//message/cloudid", cloudId)) {
    return AppletMessageOutput::Constant("Failure");
  }
  // A cloud the panel does not list keeps no records.
  if (!isKnownCloud(cloudId)) {
    kKestrunLog.warning("Ignoring quota for cloudId : %s, which is not listed", cloudId.c_str());
    return AppletMessageOutput::Constant("Failure");
  }
  jobManager.getStatusForJob(cloudId, appletInstanceID);
  std::string totalText;
  std::string usedText;
  const int64_t total = SpaceOf(document, "//message/total", totalText);
  kKestrunLog.detail("Recieved totalSpace:'%s' in quota response from Kestrun.", totalText.c_str());
  const int64_t used = SpaceOf(document, "//message/used", usedText);
  kKestrunLog.info("Recieved usedSpace:'%s' in quota response from Kestrun.", usedText.c_str());
  displayData.cloudDisplayMap.update(cloudId, [total, used](CloudDisplayRecord& record) {
    record.totalSpace = total;
    record.usedSpace = used;
  });
  updateQuotaStrings(cloudId);
  updateView("");
  return AppletMessageOutput::Constant("Success");
}

void TessalyBLMessageProcessor::updateQuotaStrings(const std::string& cloudId) {
  if (rebuildQuotaStrings(cloudId, ovePrivate.getActiveCloudId(false))) showStorageLimitNotification();
}

bool TessalyBLMessageProcessor::rebuildQuotaStrings(const std::string& cloudId,
                                                    const std::string& activeCloudId) {
  YarrowUtils::AutoAcquireCriticalSection guard(quotaTexts.updateQuotaStringLock);
  // Private clouds keep the texts they have.
  if (activeCloudId != kPublicCloudId) return false;
  const double percentage = displayData.percentageUsed(cloudId);
  std::string percentageText;
  doubleToString(percentage, percentageText);
  bool notify = false;
  if (percentage < 95.0 || percentage >= 100.0) {
    viewFlags.quotaNearFullNotified = false;
  } else if (!viewFlags.quotaNearFullNotified) {
    viewFlags.quotaNearFullNotified = true;
    notify = true;
  }
  const CloudDisplayRecord current = displayData.cloudDisplayMap.get(cloudId);
  std::string percentageLine = displayData.percentageText;
  StringUtils::Replace(percentageLine, "@#<percentage>@#", percentageText);
  std::string quotaLine = displayData.quotaText;
  StringUtils::Replace(quotaLine, "@#<usedSpace>@#", getSpaceString(current.usedSpace));
  StringUtils::Replace(quotaLine, "@#<totalSpace>@#", getSpaceString(current.totalSpace));
  displayData.cloudDisplayMap.update(cloudId, [&](CloudDisplayRecord& record) {
    record.percentageText = percentageLine;
    record.quotaText = quotaLine;
  });
  return notify;
}

void TessalyBLMessageProcessor::showStorageLimitNotification() {
  TrayNotificationData notification;
  notification.iconType = TrayNotificationData::kIconInfo;
  notification.message = displayData.errAboutToReachStorageLimitNotification;
  cloudServices.showTrayNotificationHelper(notification, true, false);
}

AppletMessageOutput TessalyBLMessageProcessor::SyncProgressFromKestrun(const std::string& xmlData) {
  kKestrunLog.detail("Recieved sync progress from Kestrun: %s", xmlData.c_str());
  XMLParser2 document;
  if (!document.initWithXMLString(xmlData)) return AppletMessageOutput::Constant("Failure");
  std::string cloudId;
  document.stringValueForXQuery("//message/cloudid", cloudId);
  // A cloud the panel does not list keeps no records.
  if (!isKnownCloud(cloudId)) {
    kKestrunLog.warning("Ignoring sync progress for cloudId : %s, which is not listed", cloudId.c_str());
    return AppletMessageOutput::Constant("Success");
  }

  StatusBarData bar;
  bar.imageType = StatusBarData::kImageSpinner;
  bar.message = displayData.statusBarSyncingText;
  bar.progress = displayData.statusBarSyncingTimeLeftText;
  bar.actionType = StatusBarData::kActionPause;
  bar.onActionMessage = "StatusBarPauseSync";
  bar.receiver = {PeerApplets::kSelfID, PeerApplets::kSelfVersion, appletInstanceID};
  std::string items;
  std::string total;
  std::string timeLeft;
  const bool hasItems = document.stringValueForXQuery("//message/items", items);
  const bool hasTotal = document.stringValueForXQuery("//message/total", total);
  const bool hasTimeLeft = document.stringValueForXQuery("//message/timeleft", timeLeft);
  if (hasItems) StringUtils::Replace(bar.message, "@#<filesSynced>@#", items);
  if (hasTotal) StringUtils::Replace(bar.message, "@#<totalFiles>@#", total);
  const int seconds = StringUtils::NativeStringToInt(timeLeft);
  if (hasTimeLeft) StringUtils::Replace(bar.progress, "@#<timeLeft>@#", getTimeString(seconds));
  OstrelViewState view = OL_STATE_UNKNOWN;
  displayData.cloudDisplayMap.update(cloudId, [&](CloudDisplayRecord& record) {
    if (hasItems) record.filesSynced = StringUtils::NativeStringToInt(items);
    if (hasTotal) record.totalFiles = StringUtils::NativeStringToInt(total);
    if (hasTimeLeft) record.timeLeft = seconds;
    view = record.viewState;
  });

  if (view == OL_STATE_SYNCING && isPanelOperational()) {
    ContainerClient* container = containerClient.get();
    if (container != nullptr) container->showStatusBar(bar);
    SendFilesyncStatusMessage(cloudId);
    viewFlags.statusBarShown = true;
    if (container != nullptr) {
      NotificationIconData icon;
      icon.iconType = NotificationIconData::kIconSync;
      container->changeNotificationIcon(icon);
    }
  }
  return AppletMessageOutput::Constant("Success");
}

void TessalyBLMessageProcessor::SendFilesyncStatusMessage(const std::string& cloudId) {
  const CloudDisplayRecord record = displayData.cloudDisplayMap.get(cloudId);
  XmlPayload payload("<data/>");
  const std::string xml = payload.child("fileSynced", DecimalText(record.filesSynced))
                              .child("totalFiles", DecimalText(record.totalFiles))
                              .text();
  PanelLog::kProcessor.info("Inside File_Syncing_Status: Sending updateView xml to ui :  %s", xml.c_str());
  sendAsyncMessageToApplet(PeerApplets::kUI, PeerApplets::kUIVersion, "File_Syncing_Status", xml);
}

void TessalyBLMessageProcessor::updateView(std::string cloudId) {
  if (!signInFlags.signInTasksDone) {
    PanelLog::kProcessor.detail("Inside UpdateView: User is not yet signed in to show any view");
    return;
  }
  const std::string activeCloudId = ovePrivate.getActiveCloudId(false);
  if (cloudId.empty()) cloudId = activeCloudId;
  if (!uiFlags.uiInitialized) {
    PanelLog::kProcessor.detail("Inside UpdateView: UI is not initialized");
    return;
  }
  const CloudDisplayRecord record = displayData.cloudDisplayMap.get(cloudId);
  {
    // The comparison and the record of the view sent are one step, so two
    // threads never both send the same view. Only a view that is sent is
    // recorded: one held back (no active cloud, panel frozen) goes out on the
    // next call.
    std::lock_guard<std::mutex> guard(viewRecords.mutex);
    LastViewSent& last = viewRecords.lastViewSentMap[cloudId];
    PanelLog::kProcessor.info(
        "Inside UpdateView: lastViewStateSentToUI : %s",
        DisplayData::ostrelViewStateStr(static_cast<OstrelViewState>(last.viewState)).c_str());
    if (last.viewState == static_cast<int32_t>(record.viewState)) {
      if ((record.viewState & kFullViewMask) == 0) {
        PanelLog::kProcessor.info("Inside UpdateView: no change in Last Display State");
        return;
      }
      if (last.usedSpace == record.usedSpace && last.totalSpace == record.totalSpace) {
        PanelLog::kProcessor.info("Inside UpdateView: no change in used space and space");
        return;
      }
    }
    if (record.viewState == OL_STATE_UNDEFINED && uiFlags.panelFrozen) return;
    if (record.viewState == OL_STATE_NOT_SYNCED && activeCloudId.empty()) {
      PanelLog::kProcessor.info("Inside UpdateView: No Active Cloud Available");
      return;
    }
    if (IsFullView(record.viewState) && activeCloudId.empty()) {
      PanelLog::kProcessor.detail("Inside UpdateView: Waiting for Quota response from KEST");
      PanelLog::kProcessor.detail("Inside UpdateView: Current ActiveCloud = %s", activeCloudId.c_str());
      PanelLog::kProcessor.detail(
          "Inside UpdateView: displayData.usedSpace  = %d and  displayData.totalSpace = %d",
          static_cast<int>(record.usedSpace), static_cast<int>(record.totalSpace));
      return;
    }
    last.viewState = static_cast<int32_t>(record.viewState);
    last.totalSpace = record.totalSpace;
    last.usedSpace = record.usedSpace;
  }
  const std::string xml = buildUpdateViewXml(cloudId, activeCloudId);
  PanelLog::kProcessor.info("Inside UpdateView: Sending updateView xml to ui :  %s", xml.c_str());
  sendAsyncMessageToApplet(PeerApplets::kUI, PeerApplets::kUIVersion, "UPDATE_VIEW", xml);
}

std::string TessalyBLMessageProcessor::buildUpdateViewXml(const std::string& cloudId,
                                                          const std::string& activeCloudId) {
  XMLParser2 document;
  void* root = nullptr;
  void* view = nullptr;
  document.initWithXMLString("<data/>");
  document.getRootNode(root);
  document.addChildToNode("viewUpdate", "", root, view);
  // An element without content: "<viewUpdate/>", not "<viewUpdate></viewUpdate>".
  void* emptyText = nullptr;
  int count = 0;
  const XMLParser2::NodeList children = document.getChildrenNodeList(view, &count);
  if (count > 0) emptyText = children.front();
  if (emptyText != nullptr) document.deleteNode(emptyText);

  CloudDisplayRecord record = displayData.cloudDisplayMap.get(cloudId);
  switch (record.viewState) {
    case OL_STATE_UNDEFINED:
      document.addChildToNode("currentViewState", "OL_STATE_UNDEFINED", view);
      break;
    case OL_STATE_NOT_SYNCED:
      document.addChildToNode("currentViewState", "OL_STATE_NOT_SYNCED", view);
      break;
    case OL_STATE_SYNC_OFF:
      document.addChildToNode("currentViewState", "OL_STATE_SYNC_OFF", view);
      break;
    case OL_STATE_DISABLED:
      document.addChildToNode("currentViewState", "OL_STATE_DISABLED", view);
      break;
    default:
      if (!IsFullView(record.viewState)) break;
      {
        // The status line shown for a paused or failing cloud is fixed by
        // the view; the storage-full line stays as it is.
        std::string statusText = record.statusText;
        if (record.viewState == OL_STATE_SYNC_PAUSED) {
          statusText = displayData.pausedStatusText;
        } else if (record.viewState == OL_STATE_SYNC_ERROR &&
                   statusText != displayData.outOfStorageStatusText) {
          statusText = displayData.syncErrorStatusText;
        }
        if (statusText != record.statusText) {
          displayData.cloudDisplayMap.update(
              cloudId, [&statusText](CloudDisplayRecord& r) { r.statusText = statusText; });
          record.statusText = statusText;
        }
        std::string percentage;
        StringUtils::DoubleToNativeString(displayData.percentageUsed(cloudId), percentage);
        document.addChildToNode("percentage", encode(percentage), view);
        document.addChildToNode("percentageText", encode(record.percentageText), view);
        document.addChildToNode("quotaText", encode(record.quotaText), view);
        AddUpdateViewOVDData(cloudId, document, view);
        document.addChildToNode("statusText", encode(record.statusText), view);
        std::string totalSpaceText = getSpaceString(record.totalSpace);
        document.addChildToNode("totalSpaceText", encode(totalSpaceText), view);
        if (activeCloudId == kPublicCloudId && record.totalSpace == 0) {
          document.addChildToNode("totalSpaceUnApplicable", "true", view);
        }
        document.addChildToNode("currentViewState", FullViewStateName(record.viewState), view);
        if (record.viewState == OL_STATE_SYNC_ERROR) AddSyncErrorMessageToOVD(cloudId, document, view);
      }
      break;
  }
  std::string xml;
  document.getXMLString(xml);
  return xml;
}

void TessalyBLMessageProcessor::AddUpdateViewOVDData(std::string cloudId, XMLParser2& document, void*& node) {
  const CloudDisplayRecord record = displayData.cloudDisplayMap.get(cloudId);
  std::string used = DecimalText(record.usedSpace);
  std::string total = DecimalText(record.totalSpace);
  document.addChildToNode("usedSpaceText", getSpaceString(record.usedSpace), node);
  document.addChildToNode("usedSpaceInBytes", encode(used), node);
  document.addChildToNode("totalSpaceInBytes", encode(total), node);
}

void TessalyBLMessageProcessor::AddSyncErrorMessageToOVD(std::string cloudId, XMLParser2& document,
                                                         void*& node) {
  const CloudDisplayRecord record = displayData.cloudDisplayMap.get(cloudId);
  document.addChildToNode("errorType", DisplayData::kestrunStateStr(record.kestrunState), node);
}

std::string TessalyBLMessageProcessor::encode(std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '"':
        escaped += "&quot;";
        break;
      case '&':
        escaped += "&amp;";
        break;
      case '\'':
        escaped += "&apos;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      default:
        escaped += c;
        break;
    }
  }
  return escaped;
}
