// The view of the active cloud for the UI applet ("UPDATE_VIEW"), the quota
// lines of each cloud, the transfer counters, and the records of the views
// sent and of the error lists.
#include <utility>

#include "applet/records/NotificationIconData.h"
#include "applet/records/StatusBarData.h"
#include "applet/records/TrayNotificationData.h"
#include "applet/runtime/AppletLog.h"
#include "applet/runtime/PeerApplets.h"
#include "panel/core/PanelLog.h"
#include "panel/view/ViewState.h"
#include "store/cloud/CloudProperties.h"
#include "sync/view/DisplayData.h"
#include "utils/strings/StringUtils.h"
#include "utils/xml/XMLParser2.h"
#include "utils/xml/XmlPayload.h"

using YarrowUtils::XMLParser2;
using YarrowUtils::XmlPayload;

namespace {

// The views whose space figures are part of what the UI shows: SYNCED,
// SYNCING, SYNC_PAUSED, SYNC_ERROR and MIGRATING.
constexpr uint32_t kFullViewMask = 188;

// The view-state name of a full view, by the first bit that applies.
const char* FullViewStateName(OstrelViewState view) {
  // Callers pass a view that IsFullView accepted. The bits are tried in this order, and a view
  // with none of them falls through to the last line, which is why RESUMING needs no test of its
  // own.
  if (view & OL_STATE_SYNCED) return "OL_STATE_SYNCED";
  if (view & OL_STATE_SYNCING) return "OL_STATE_SYNCING";
  if (view & OL_STATE_SYNC_ERROR) return "OL_STATE_SYNC_ERROR";
  if (view & OL_STATE_SYNC_PAUSED) return "OL_STATE_SYNC_PAUSED";
  if (view & OL_STATE_MIGRATING) return "OL_STATE_MIGRATING";
  return "OL_STATE_RESUMING";
}

bool IsFullView(OstrelViewState view) {
  // Compared by equality and not by bits: a value that combines several view states is not a full
  // view and gets the short payload.
  return view == OL_STATE_SYNCED || view == OL_STATE_SYNCING || view == OL_STATE_SYNC_PAUSED ||
         view == OL_STATE_SYNC_ERROR || view == OL_STATE_MIGRATING || view == OL_STATE_RESUMING;
}

inline constexpr AppletLog::Component kKestrunLog{"OstrelUIKestrunMessageProcessor"};

// The non-negative number of the element's text; 0 without the element.
int64_t SpaceOf(XMLParser2& document, const char* query, std::string& text) {
  // The raw text is handed back through `text` for the caller's log line. Negative figures become
  // 0, so "-5" is stored as 0 and cannot give a negative percentage.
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

void ViewState::updateQuotaStrings(const std::string& cloudId) {
  // The active cloud is asked for before the quota lock is taken, since that query is not a leaf
  // one. The notification is raised after rebuildQuotaStrings has returned and released the lock.
  if (rebuildQuotaStrings(cloudId, services.activeCloudId())) showStorageLimitNotification();
}

bool ViewState::rebuildQuotaStrings(const std::string& cloudId, const std::string& activeCloudId) {
  // Held from reading the figures to writing the lines, so a slower thread cannot overwrite newer
  // lines with ones made from older figures. It also makes the test and the setting of
  // quotaNearFullNotified one step between two rebuilds.
  YarrowUtils::AutoAcquireCriticalSection guard(updateQuotaStringLock);
  // Private clouds keep the texts they have.
  if (activeCloudId != kPublicCloudId) return false;
  const DisplayData& texts = services.displayData();
  struct Space {
    int64_t used;
    int64_t total;
    double percentage;
  };
  // Used space, total and percentage come from a single read, so the two lines describe the same
  // moment even when a quota answer arrives meanwhile.
  const Space current = texts.cloudDisplayMap.read(cloudId, [](const CloudDisplayRecord& record) {
    return Space{record.usedSpace, record.totalSpace, DisplayData::percentageUsedOf(record)};
  });
  const double percentage = current.percentage;
  const std::string percentageText = services.decimalText(percentage);
  bool notify = false;
  // A spell is 95 up to but not including 100. Readings of 94, 96, 97, 100 and 99 notify at 96 and
  // again at 99: 97 finds the flag set, and 100 clears it.
  if (percentage < 95.0 || percentage >= 100.0) {
    quotaNearFullNotified = false;
  } else if (!quotaNearFullNotified) {
    quotaNearFullNotified = true;
    notify = true;
  }
  // The templates are copied before the placeholders are replaced; they are shared by the clouds
  // and must keep their placeholders for the next rebuild.
  std::string percentageLine = texts.percentageText;
  StringUtils::Replace(percentageLine, "@#<percentage>@#", percentageText);
  std::string quotaLine = texts.quotaText;
  StringUtils::Replace(quotaLine, "@#<usedSpace>@#", services.spaceString(current.used));
  StringUtils::Replace(quotaLine, "@#<totalSpace>@#", services.spaceString(current.total));
  // Both finished lines are stored in one update, so a reader does not get a new percentage line
  // beside an old quota line.
  services.displayData().cloudDisplayMap.update(cloudId, [&](CloudDisplayRecord& record) {
    record.percentageText = percentageLine;
    record.quotaText = quotaLine;
  });
  return notify;
}

void ViewState::showStorageLimitNotification() {
  TrayNotificationData notification;
  notification.iconType = TrayNotificationData::kIconInfo;
  notification.message = services.displayData().errAboutToReachStorageLimitNotification;
  services.showTrayNotification(notification);
}

bool ViewState::quotaResponse(const std::string& xmlData) {
  kKestrunLog.info("Recieved sync.out.response.job.getquota from Kestrun: %s", xmlData.c_str());
  if (!services.signInTasksDone()) return false;
  XMLParser2 document;
  std::string cloudId;
  // The order matters: the query runs on a document that has been parsed. Without a cloud id there
  // is no record the figures could belong to.
  if (!document.initWithXMLString(xmlData) || !document.stringValueForXQuery("//message/cloudid", cloudId)) {
    return false;
  }
  // A cloud the panel does not list keeps no records.
  if (!services.isKnownCloud(cloudId)) {
    kKestrunLog.warning("Ignoring quota for cloudId : %s, which is not listed", cloudId.c_str());
    return false;
  }
  services.requestStatus(cloudId);
  std::string totalText;
  std::string usedText;
  const int64_t total = SpaceOf(document, "//message/total", totalText);
  kKestrunLog.detail("Recieved totalSpace:'%s' in quota response from Kestrun.", totalText.c_str());
  const int64_t used = SpaceOf(document, "//message/used", usedText);
  kKestrunLog.info("Recieved usedSpace:'%s' in quota response from Kestrun.", usedText.c_str());
  // Total and used are stored together, so no reader computes a percentage from a new total and an
  // old used figure.
  services.displayData().cloudDisplayMap.update(cloudId, [total, used](CloudDisplayRecord& record) {
    record.totalSpace = total;
    record.usedSpace = used;
  });
  // Must follow the store above, as it reads the figures back from the record, and precede
  // updateView, which copies the finished lines into the payload.
  updateQuotaStrings(cloudId);
  // The empty id means the active cloud, whichever cloud the answer was for. An answer for another
  // cloud is stored, but that cloud's view is not sent from here.
  updateView("");
  return true;
}

bool ViewState::syncProgress(const std::string& xmlData) {
  kKestrunLog.detail("Recieved sync progress from Kestrun: %s", xmlData.c_str());
  XMLParser2 document;
  if (!document.initWithXMLString(xmlData)) return false;
  std::string cloudId;
  document.stringValueForXQuery("//message/cloudid", cloudId);
  // A cloud the panel does not list keeps no records.
  if (!services.isKnownCloud(cloudId)) {
    kKestrunLog.warning("Ignoring sync progress for cloudId : %s, which is not listed", cloudId.c_str());
    // Unlike quotaResponse, an unlisted cloud is no failure here: the payload was readable and is
    // merely ignored.
    return true;
  }

  const DisplayData& texts = services.displayData();
  StatusBarData bar;
  bar.imageType = StatusBarData::kImageSpinner;
  bar.message = texts.statusBarSyncingText;
  bar.progress = texts.statusBarSyncingTimeLeftText;
  bar.actionType = StatusBarData::kActionPause;
  bar.onActionMessage = "StatusBarPauseSync";
  // The receiver is this applet's own instance, so the pause action of the bar comes back to it as
  // "StatusBarPauseSync".
  bar.receiver = {PeerApplets::kSelfID, PeerApplets::kSelfVersion, services.instanceId()};
  std::string items;
  std::string total;
  std::string timeLeft;
  const bool hasItems = document.stringValueForXQuery("//message/items", items);
  const bool hasTotal = document.stringValueForXQuery("//message/total", total);
  const bool hasTimeLeft = document.stringValueForXQuery("//message/timeleft", timeLeft);
  if (hasItems) StringUtils::Replace(bar.message, "@#<filesSynced>@#", items);
  if (hasTotal) StringUtils::Replace(bar.message, "@#<totalFiles>@#", total);
  const int seconds = StringUtils::NativeStringToInt(timeLeft);
  if (hasTimeLeft) StringUtils::Replace(bar.progress, "@#<timeLeft>@#", services.timeString(seconds));
  OstrelViewState view = OL_STATE_UNKNOWN;
  // Runs whatever the view state is, so the counters are current when the cloud turns to syncing.
  // A figure the payload lacks keeps its earlier value in the record. The view state is read in
  // the same pass as the counters are stored.
  services.displayData().cloudDisplayMap.update(cloudId, [&](CloudDisplayRecord& record) {
    if (hasItems) record.filesSynced = StringUtils::NativeStringToInt(items);
    if (hasTotal) record.totalFiles = StringUtils::NativeStringToInt(total);
    if (hasTimeLeft) record.timeLeft = seconds;
    view = record.viewState;
  });

  // The view state is tested first because isPanelOperational asks the container; progress of a
  // cloud that is not syncing costs no such question.
  if (view == OL_STATE_SYNCING && services.isPanelOperational()) {
    services.showStatusBar(bar);
    // Reads the counters back from the record, so it has to come after the update above. It sends
    // the stored numbers even where this payload named only one of them.
    sendFilesyncStatus(cloudId);
    // Set without looking at its former value: every progress message that gets this far shows the
    // bar again with new numbers.
    statusBarShownFlag = true;
    NotificationIconData icon;
    icon.iconType = NotificationIconData::kIconSync;
    services.changeNotificationIcon(icon);
  }
  return true;
}

void ViewState::sendFilesyncStatus(const std::string& cloudId) {
  // The two counters are read as a pair, so the UI does not get the files synced of one progress
  // message with the total of another.
  const auto counters = services.displayData().cloudDisplayMap.read(
      cloudId,
      [](const CloudDisplayRecord& record) { return std::make_pair(record.filesSynced, record.totalFiles); });
  XmlPayload payload("<data/>");
  const std::string xml = payload.child("fileSynced", DecimalText(counters.first))
                              .child("totalFiles", DecimalText(counters.second))
                              .text();
  PanelLog::kProcessor.info("Inside File_Syncing_Status: Sending updateView xml to ui :  %s", xml.c_str());
  services.sendAsyncToUI("File_Syncing_Status", xml);
}

// The fields of a cloud's record that its view shows, read in one pass
// without copying the record's file lists.
struct ViewState::ShownView {
  OstrelViewState viewState = OL_STATE_UNDEFINED;
  KestrunState kestrunState = KestrunStateNone;
  int64_t totalSpace = 0;
  int64_t usedSpace = 0;
  double percentageUsed = 0;
  std::string statusText;
  std::string percentageText;
  std::string quotaText;
};

void ViewState::updateView(std::string cloudId) {
  // Returning here or at the check of the UI below leaves the records untouched. The view
  // therefore does not count as sent, and the first call after sign-in and "Init" still finds it
  // new.
  if (!services.signInTasksDone()) {
    PanelLog::kProcessor.detail("Inside UpdateView: User is not yet signed in to show any view");
    return;
  }
  // Fetched once, ahead of recordsMutex, because the query is not a leaf one. The same value then
  // serves the choice of the cloud, the hold-back rules and the payload.
  const std::string activeCloudId = services.activeCloudId();
  if (cloudId.empty()) cloudId = activeCloudId;
  if (!services.uiInitialized()) {
    PanelLog::kProcessor.detail("Inside UpdateView: UI is not initialized");
    return;
  }
  ShownView shown =
      services.displayData().cloudDisplayMap.read(cloudId, [](const CloudDisplayRecord& record) {
        ShownView fields;
        fields.viewState = record.viewState;
        fields.kestrunState = record.kestrunState;
        fields.totalSpace = record.totalSpace;
        fields.usedSpace = record.usedSpace;
        fields.percentageUsed = DisplayData::percentageUsedOf(record);
        // The three texts are used only in the payload of a full view; for other views the copies
        // would be wasted.
        if (IsFullView(record.viewState)) {
          fields.statusText = record.statusText;
          fields.percentageText = record.percentageText;
          fields.quotaText = record.quotaText;
        }
        return fields;
      });
  // From here on the view counts as sent although the payload is not built yet. A new early return
  // below this line would lose the view until the next change, so further conditions belong inside
  // takeViewToSend.
  if (!takeViewToSend(cloudId, shown, activeCloudId)) return;
  const std::string xml = buildUpdateViewXml(cloudId, shown, activeCloudId);
  PanelLog::kProcessor.info("Inside UpdateView: Sending updateView xml to ui :  %s", xml.c_str());
  services.sendAsyncToUI("UPDATE_VIEW", xml);
}

bool ViewState::takeViewToSend(const std::string& cloudId, const ShownView& record,
                               const std::string& activeCloudId) {
  // The comparison and the record of the view sent are one step, so two
  // threads never both send the same view. Only a view that is sent is
  // recorded: one held back (no active cloud, panel frozen) goes out on the
  // next call.
  std::lock_guard<std::mutex> guard(recordsMutex);
  // The lookup makes an empty entry for a cloud not seen before, and recordEntries counts it even
  // when the view is then held back.
  LastViewSent& last = lastViewSentMap[cloudId];
  PanelLog::kProcessor.info(
      "Inside UpdateView: lastViewStateSentToUI : %s",
      DisplayData::ostrelViewStateStr(static_cast<OstrelViewState>(last.viewState)).c_str());
  // Example: after SYNCING with 10 of 100 was sent, the same again is held back, SYNCING with 20
  // of 100 goes out, and SYNC_PAUSED with 20 of 100 goes out too. Other fields are not compared,
  // so a new status text or error type alone sends nothing; a caller that needs it sent must first
  // forget the view last sent.
  if (last.viewState == static_cast<int32_t>(record.viewState)) {
    // For a view outside the mask the state alone decides. RESUMING is one of these, although
    // IsFullView accepts it and its payload carries the space figures.
    if ((record.viewState & kFullViewMask) == 0) {
      PanelLog::kProcessor.info("Inside UpdateView: no change in Last Display State");
      return false;
    }
    if (last.usedSpace == record.usedSpace && last.totalSpace == record.totalSpace) {
      PanelLog::kProcessor.info("Inside UpdateView: no change in used space and space");
      return false;
    }
  }
  // A leaf query, and so allowed while recordsMutex is held; a question to the host would not be.
  if (record.viewState == OL_STATE_UNDEFINED && services.panelFrozen()) return false;
  if (record.viewState == OL_STATE_NOT_SYNCED && activeCloudId.empty()) {
    PanelLog::kProcessor.info("Inside UpdateView: No Active Cloud Available");
    return false;
  }
  // Full views need an active cloud, so their figures are not shown while none is known. Nothing
  // has been recorded at this point, and the next call with an active cloud sends the view.
  if (IsFullView(record.viewState) && activeCloudId.empty()) {
    PanelLog::kProcessor.detail("Inside UpdateView: Waiting for Quota response from KEST");
    PanelLog::kProcessor.detail("Inside UpdateView: Current ActiveCloud = %s", activeCloudId.c_str());
    PanelLog::kProcessor.detail(
        "Inside UpdateView: displayData.usedSpace  = %d and  displayData.totalSpace = %d",
        static_cast<int>(record.usedSpace), static_cast<int>(record.totalSpace));
    return false;
  }
  // Written only after every reason to hold back has been ruled out; storing earlier would make a
  // held-back view look sent.
  last.viewState = static_cast<int32_t>(record.viewState);
  last.totalSpace = record.totalSpace;
  last.usedSpace = record.usedSpace;
  return true;
}

namespace {

// `<name>text</name>` with the text escaped as the document escapes it.
void AppendElement(std::string& out, const char* name, const std::string& text) {
  // The name goes out unescaped, so it must be a valid element name; the callers pass literals.
  out.append("<").append(name).append(">");
  XmlPayload::AppendEscapedText(out, text);
  out.append("</").append(name).append(">");
}

}  // namespace

std::string ViewState::buildUpdateViewXml(const std::string& cloudId, const ShownView& record,
                                          const std::string& activeCloudId) {
  // Written as text, in the document's compact form: "<viewUpdate/>" for a
  // view without content. The view's texts are encoded once here and
  // escaped once more as element text, as the UI reads them.
  std::string body;
  const DisplayData& texts = services.displayData();
  if (!IsFullView(record.viewState)) {
    // A view that is neither full nor one of these four leaves the body empty and is sent as
    // "<viewUpdate/>".
    const bool named = record.viewState == OL_STATE_UNDEFINED || record.viewState == OL_STATE_NOT_SYNCED ||
                       record.viewState == OL_STATE_SYNC_OFF || record.viewState == OL_STATE_DISABLED;
    if (named) AppendElement(body, "currentViewState", DisplayData::ostrelViewStateStr(record.viewState));
  } else {
    // The status line shown for a paused or failing cloud is fixed by the
    // view; the storage-full line stays as it is.
    const std::string* statusText = &record.statusText;
    // With the syncing text left in its record, a cloud in SYNC_ERROR is shown with the sync-error
    // text; one whose text is the out-of-storage line keeps it, which tells the user the
    // particular cause.
    if (record.viewState == OL_STATE_SYNC_PAUSED) {
      statusText = &texts.pausedStatusText;
    } else if (record.viewState == OL_STATE_SYNC_ERROR && record.statusText != texts.outOfStorageStatusText) {
      statusText = &texts.syncErrorStatusText;
    }
    // Building the payload can thus change the cloud's record: the line the UI is shown is stored
    // as well, so later readers of the record see the same one. The comparison avoids an update
    // when nothing differs.
    if (*statusText != record.statusText) {
      services.displayData().cloudDisplayMap.update(
          cloudId, [statusText](CloudDisplayRecord& r) { r.statusText = *statusText; });
    }
    std::string percentage;
    StringUtils::DoubleToNativeString(record.percentageUsed, percentage);
    body.reserve(512);
    // The text passes through two escapings: "A & B" becomes "A &amp; B" in encode and "A
    // &amp;amp; B" in AppendElement. Parsing the XML undoes one of them, so the UI reads "A &amp;
    // B"; dropping either step changes what it gets.
    AppendElement(body, "percentage", encode(percentage));
    AppendElement(body, "percentageText", encode(record.percentageText));
    AppendElement(body, "quotaText", encode(record.quotaText));
    AppendElement(body, "usedSpaceText", services.spaceString(record.usedSpace));
    AppendElement(body, "usedSpaceInBytes", encode(DecimalText(record.usedSpace)));
    AppendElement(body, "totalSpaceInBytes", encode(DecimalText(record.totalSpace)));
    AppendElement(body, "statusText", encode(*statusText));
    AppendElement(body, "totalSpaceText", encode(services.spaceString(record.totalSpace)));
    // The element is present or absent and never says "false". A total of 0 is also what
    // quotaResponse stores when the answer has no total or a negative one.
    if (activeCloudId == kPublicCloudId && record.totalSpace == 0) {
      AppendElement(body, "totalSpaceUnApplicable", "true");
    }
    AppendElement(body, "currentViewState", FullViewStateName(record.viewState));
    // The engine state is named for failing views only; the UI cannot expect the element in the
    // others.
    if (record.viewState == OL_STATE_SYNC_ERROR) {
      AppendElement(body, "errorType", DisplayData::kestrunStateStr(record.kestrunState));
    }
  }
  std::string xml;
  // The fixed parts around the body take 59 characters, so 64 is enough to build the text without
  // growing the string again.
  xml.reserve(body.size() + 64);
  xml.append("<?xml version=\"1.0\"?><data>");
  if (body.empty()) {
    xml.append("<viewUpdate/>");
  } else {
    xml.append("<viewUpdate>").append(body).append("</viewUpdate>");
  }
  xml.append("</data>");
  return xml;
}

std::string ViewState::encode(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  // One pass over the input, so the "&" of an entity just written is not escaped again: a<b
  // becomes a&lt;b. Calling encode on its own result does escape it once more. Bytes of multi-byte
  // UTF-8 characters match none of the cases and pass through unchanged.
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

// ---- Flags and records ----------------------------------------------------------

void ViewState::resetStorageNotices() {
  // With the flags cleared, a condition that still holds notifies again: at 97 percent the next
  // rebuildQuotaStrings raises its notification a second time. The pin and scrim flags are not
  // touched.
  quotaFullNotified = false;
  quotaNearFullNotified = false;
  localSpaceFullNotified = false;
}

std::vector<std::string> ViewState::errorList(const std::string& cloudId) const {
  std::lock_guard<std::mutex> guard(recordsMutex);
  const auto found = cloudErrorListMap.find(cloudId);
  // Returns a copy, so the caller can walk the entries without the lock. An unknown cloud gives an
  // empty list and, as find is used, gets no entry.
  return found == cloudErrorListMap.end() ? std::vector<std::string>() : found->second;
}

std::map<std::string, LastViewSent> ViewState::lastViewsSent() const {
  std::lock_guard<std::mutex> guard(recordsMutex);
  return lastViewSentMap;
}

void ViewState::setLastViewSent(const std::string& cloudId, const LastViewSent& view) {
  std::lock_guard<std::mutex> guard(recordsMutex);
  lastViewSentMap[cloudId] = view;
}

void ViewState::forgetViewsSent(const std::vector<std::string>& cloudIds) {
  std::lock_guard<std::mutex> guard(recordsMutex);
  // Makes an entry for a cloud that had none, unlike forgetViewSentIfAny. The error lists stay as
  // they are.
  for (const std::string& cloudId : cloudIds) lastViewSentMap[cloudId] = LastViewSent{};
}

void ViewState::forgetViewStatesSent(const std::vector<std::string>& cloudIds) {
  std::lock_guard<std::mutex> guard(recordsMutex);
  // Zeroing the state is enough to send the next view with another state, even with equal space
  // figures, while lastViewsSent still reports the figures.
  for (const std::string& cloudId : cloudIds) lastViewSentMap[cloudId].viewState = 0;
}

void ViewState::forgetViewSentIfAny(const std::string& cloudId) {
  std::lock_guard<std::mutex> guard(recordsMutex);
  const auto entry = lastViewSentMap.find(cloudId);
  // An entry is reset in place and none is created, so a cloud already removed from the records
  // does not come back through this call.
  if (entry != lastViewSentMap.end()) entry->second = LastViewSent{};
}

void ViewState::addCloud(const std::string& cloudId) {
  std::lock_guard<std::mutex> guard(recordsMutex);
  // emplace leaves an existing entry alone, which makes adding a cloud twice harmless to its view
  // last sent and its errors.
  lastViewSentMap.emplace(cloudId, LastViewSent());
  cloudErrorListMap.emplace(cloudId, std::vector<std::string>());
}

void ViewState::resetCloud(const std::string& cloudId) {
  std::lock_guard<std::mutex> guard(recordsMutex);
  const auto lastView = lastViewSentMap.find(cloudId);
  // The entries remain and are merely emptied, so recordEntries gives the same number before and
  // after.
  if (lastView != lastViewSentMap.end()) lastView->second = LastViewSent();
  const auto errors = cloudErrorListMap.find(cloudId);
  if (errors != cloudErrorListMap.end()) errors->second.clear();
}

void ViewState::clearViewsSent() {
  std::lock_guard<std::mutex> guard(recordsMutex);
  lastViewSentMap.clear();
}

void ViewState::clearErrorLists() {
  std::lock_guard<std::mutex> guard(recordsMutex);
  cloudErrorListMap.clear();
}

std::size_t ViewState::recordEntries() const {
  std::lock_guard<std::mutex> guard(recordsMutex);
  // A cloud with a view and an error list counts as two; one addCloud on empty records gives 2.
  return lastViewSentMap.size() + cloudErrorListMap.size();
}

void ViewState::clearRecords() {
  std::lock_guard<std::mutex> guard(recordsMutex);
  // Both maps are emptied under one lock, so recordEntries cannot see a state in which one is
  // cleared and the other is not; clearViewsSent followed by clearErrorLists would allow that.
  lastViewSentMap.clear();
  cloudErrorListMap.clear();
}
