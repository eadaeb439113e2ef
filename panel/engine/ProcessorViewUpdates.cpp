// The engine's quota answers and transfer progress; the view they change is
// the view state's (panel/view/ViewState.h).
#include <mutex>
#include <string>
#include <vector>

#include "applet/container/ContainerClient.h"
#include "applet/records/NotificationIconData.h"
#include "applet/records/StatusBarData.h"
#include "applet/runtime/AppletLog.h"
#include "applet/runtime/PeerApplets.h"
#include "panel/core/PanelLog.h"
#include "panel/core/TessalyBLMessageProcessor.h"
#include "utils/strings/StringUtils.h"
#include "utils/xml/XMLParser2.h"

using YarrowUtils::XMLParser2;

namespace {

inline constexpr AppletLog::Component kKestrunLog{"OstrelUIKestrunMessageProcessor"};

// The non-negative number of the element's text; 0 without the element.
int64_t SpaceOf(XMLParser2& document, const char* query, std::string& text) {
  document.stringValueForXQuery(query, text);
  const long long value = StringUtils::NativeStringToLong(text);
  return value < 0 ? 0 : value;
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
    viewState.setStatusBarShown(true);
    if (container != nullptr) {
      NotificationIconData icon;
      icon.iconType = NotificationIconData::kIconSync;
      container->changeNotificationIcon(icon);
    }
  }
  return AppletMessageOutput::Constant("Success");
}
