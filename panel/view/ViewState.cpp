// A cloud's view-state update runs in steps: the overrides of the user
// context and the sync preference, the decision of the view (a pure function,
// ViewDecision.h), the error procedure by the engine state's kind, and the
// closing sends.
//
// updateViewState runs on the status drainer and, at the same time, on the
// threads of other handlers. It decides under viewStateMutex (the display
// map, the processor's job-request mutex, recordsMutex and the quota lock are
// taken inside it as leaves) and makes every send to the host after
// releasing it: the sends decided so far are made before each synchronous
// question to the container and at the end, in the order they were decided.
#include "panel/view/ViewState.h"

#include <functional>
#include <pugixml.hpp>
#include <utility>

#include "applet/records/AlertData.h"
#include "applet/records/NotificationIconData.h"
#include "applet/records/StatusBarData.h"
#include "applet/records/TrayNotificationData.h"
#include "applet/runtime/PeerApplets.h"
#include "panel/core/PanelLog.h"
#include "panel/view/ViewDecision.h"
#include "sync/view/DisplayData.h"
#include "utils/files/FileUtils.h"
#include "utils/strings/StringUtils.h"
#include "utils/xml/XMLParser2.h"
#include "utils/xml/XmlPayload.h"

using YarrowUtils::XMLParser2;
using YarrowUtils::XmlPayload;

namespace {

// The most item errors of one status that enter the error list.
constexpr int kMaxItemErrors = 50;

// The sends decided under the lock, made after it is released.
class DeferredSends {
 public:
  void add(std::function<void()> send) { sends.push_back(std::move(send)); }
  void flush() {
    std::vector<std::function<void()>> due;
    due.swap(sends);
    for (auto& send : due) send();
  }

 private:
  std::vector<std::function<void()>> sends;
};

// The element of a node handle of the status document.
pugi::xml_node NodeOf(void* handle) { return pugi::xml_node(static_cast<pugi::xml_node_struct*>(handle)); }

// The click context of an error tray notification for the cloud.
std::string ClickContext(const std::string& cloudId) {
  XmlPayload context("<clickAction/>");
  return context.child("cloudId", cloudId).text();
}

// An entry of the error-details view, as its compact text.
std::string ErrorEntry(const std::string& title, const std::string& description, const std::string& linkText,
                       bool fileLocal, const std::string& cloudId) {
  XmlPayload entry("<error/>");
  entry.attribute("title", title)
      .attribute("description", description)
      .attribute("linkText", linkText)
      .attribute("isfilelocal", fileLocal ? "true" : "false")
      .attribute("cloudId", cloudId);
  std::string text;
  if (entry.ok()) entry.document().getXMLStringOfNode(entry.root(), text);
  return text;
}

// The record's line for the status line of a decision; "" leaves it.
const std::string* StatusLineText(const DisplayData& texts, StatusLine line) {
  switch (line) {
    case StatusLine::Syncing:
      return &texts.syncingStatusText;
    case StatusLine::Paused:
      return &texts.pausedStatusText;
    case StatusLine::Synced:
      return &texts.syncedStatusText;
    case StatusLine::Migrating:
      return &texts.migratingStatusText;
    case StatusLine::Resuming:
      return &texts.resumingText;
    case StatusLine::SyncError:
      return &texts.syncErrorStatusText;
    case StatusLine::Keep:
      break;
  }
  return nullptr;
}

}  // namespace

// One call of updateViewState: its inputs, what it decided so far and the
// sends still to be made.
class ViewState::Update {
 public:
  Update(ViewState& owner, std::string cloudId, KestrunState state, const std::string& statusXml)
      : owner(owner),
        services(owner.services),
        texts(services.displayData()),
        cloudId(std::move(cloudId)),
        state(state),
        statusXml(statusXml) {}

  bool run();

 private:
  // Steps, in their order.
  ViewDecision overrideAndDecide();
  void applyDecision(const ViewDecision& decision);
  // False when the offline step ends the error procedure.
  bool offlineStep();
  // False when the item errors were to be read from a text that is not XML.
  bool errorStep();
  void folderDialog(bool missing);
  bool itemErrors();
  void closingSends();

  // Send helpers.
  void showStatusBar(StatusBarData::ImageType image, const std::string& text,
                     StatusBarData::ActionType action, const char* onAction);
  void hideStatusBar();
  void errorNotification(const std::string& message);
  void quotaStrings();
  void setStatusLine(const std::string& text);
  bool notifying() const { return doNotNotify != "true"; }

  ViewState& owner;
  ViewStateServices& services;
  DisplayData& texts;
  std::string cloudId;
  const KestrunState state;
  const std::string& statusXml;
  std::string activeCloudId;
  bool operational = false;

  std::unique_lock<std::recursive_mutex> lock;
  DeferredSends sends;
  XMLParser2 status;
  bool statusIsXml = false;
  std::string doNotNotify;

  NotificationIconData icon;
  bool pin = false;
  bool changeIcon = true;
  bool sendView = true;
};

bool ViewState::Update::run() {
  PanelLog::kProcessor.info("Inside UpdateViewState: Current kestrunState = %s",
                            DisplayData::kestrunStateStr(state).c_str());
  // The readiness test asks the container, so it is asked once, unlocked.
  operational = services.isPanelOperational();
  activeCloudId = services.activeCloudId();
  if (cloudId.empty()) cloudId = activeCloudId;

  lock = std::unique_lock<std::recursive_mutex>(owner.viewStateMutex);
  const ViewDecision decision = overrideAndDecide();
  applyDecision(decision);
  icon.iconType = decision.icon;
  if (decision.errorProcedure && !errorStep()) {
    lock.unlock();
    sends.flush();
    return false;
  }
  closingSends();
  lock.unlock();
  sends.flush();
  if (sendView && cloudId == activeCloudId) owner.updateView(cloudId);
  return true;
}

ViewDecision ViewState::Update::overrideAndDecide() {
  ViewOverrideInputs inputs;
  inputs.syncRequestPending = services.syncRequestPending(cloudId);
  inputs.disabled = services.viewDisabled();
  inputs.preference = services.syncPreference(cloudId);
  const bool barShown = owner.statusBarShownFlag;
  // One pass over the record: the override, the decision and the texts the
  // view sets.
  ViewDecision decision;
  OstrelViewState view = OL_STATE_UNKNOWN;
  texts.cloudDisplayMap.update(cloudId, [&](CloudDisplayRecord& record) {
    view = OverrideView(record.viewState, inputs);
    record.viewState = view;
    decision = DecideView(view, state, barShown, operational);
    if (const std::string* line = StatusLineText(texts, decision.statusLine)) record.statusText = *line;
    if (decision.migratingTexts) {
      record.percentageText = texts.migratingInfoText1;
      record.quotaText = texts.migratingInfoText2;
    }
  });
  PanelLog::kProcessor.detail("Inside UpdateViewState: changing Current viewState = %s",
                              DisplayData::ostrelViewStateStr(view).c_str());
  if (state != KestrunStateQuotaLimited) owner.quotaFullNotified = false;
  if (state != KestrunStateLocalSpaceLimited) owner.localSpaceFullNotified = false;
  PanelLog::kProcessor.detail("Inside UpdateViewState: Current viewState = %s",
                              DisplayData::ostrelViewStateStr(view).c_str());
  return decision;
}

void ViewState::Update::applyDecision(const ViewDecision& decision) {
  if (decision.errorProcedure) {
    statusIsXml = status.initWithXMLString(statusXml);
    if (statusIsXml) status.stringValueForXQuery("//message/doNotNotify", doNotNotify);
  }
  if (decision.quotaStrings) quotaStrings();
  switch (decision.statusBar) {
    case StatusBarStep::ShowSyncing:
      showStatusBar(StatusBarData::kImageSpinner, texts.syncingStatusText, StatusBarData::kActionPause,
                    "StatusBarPauseSync");
      break;
    case StatusBarStep::ShowPaused:
      showStatusBar(StatusBarData::kImageNone, texts.statusBarSyncPaused, StatusBarData::kActionResume,
                    "StatusBarResumeSync");
      break;
    case StatusBarStep::ShowMigrating:
      showStatusBar(StatusBarData::kImageSpinner, texts.migratingStatusText, StatusBarData::kActionNone,
                    nullptr);
      break;
    case StatusBarStep::Hide:
      hideStatusBar();
      break;
    case StatusBarStep::None:
      break;
  }
  if (decision.statusBarShown) owner.statusBarShownFlag = *decision.statusBarShown;
  if (decision.hideScrim) {
    AlertData hideScrim;
    hideScrim.visibilityState = AlertData::kScrimHideNoNetwork;
    hideScrim.onActionMessage = "NoInternetScrimClick";
    sends.add([this, hideScrim = std::move(hideScrim)] { services.showAlert(hideScrim); });
  }
}

bool ViewState::Update::errorStep() {
  {
    std::lock_guard<std::mutex> guard(owner.recordsMutex);
    owner.cloudErrorListMap[cloudId].clear();
  }
  if (state == KestrunStateOffline && !offlineStep()) return true;
  owner.statusBarShownFlag = false;
  // The question to the container is asked with no lock held.
  lock.unlock();
  sends.flush();
  const bool windowHidden = services.isContainerWindowHidden();
  lock.lock();
  pin = !services.panelVisible() || windowHidden;
  if (pin) icon.iconType = NotificationIconData::kIconSyncError;

  switch (ErrorStepOf(state)) {
    case ErrorStep::None:
      break;
    case ErrorStep::QuotaFull:
      setStatusLine(texts.outOfStorageStatusText);
      if (!owner.quotaFullNotified && notifying()) {
        errorNotification(texts.errOutOfStorageNotification);
        owner.quotaFullNotified = true;
      }
      owner.appendError(cloudId, ErrorEntry(texts.errOutOfStorage, texts.errOutOfStorageResolution,
                                            texts.errOutOfStorageLink, false, cloudId));
      break;
    case ErrorStep::AuthError: {
      NotificationIconData offlineIcon;
      offlineIcon.iconType = NotificationIconData::kIconOffline;
      sends.add([this, offlineIcon] { services.changeNotificationIcon(offlineIcon); });
      return itemErrors();
    }
    case ErrorStep::DiskFull:
      if (!owner.localSpaceFullNotified && notifying()) {
        errorNotification(texts.errHardDriveFullNotification);
        owner.localSpaceFullNotified = true;
      }
      owner.appendError(
          cloudId, ErrorEntry(texts.errHardDriveFull, texts.errHardDriveFullResolution, "", true, cloudId));
      break;
    case ErrorStep::ProxyDialog:
      sends.add([this] { services.showProxyDialog(); });
      break;
    case ErrorStep::FolderMissing:
    case ErrorStep::FolderInaccessible:
      folderDialog(ErrorStepOf(state) == ErrorStep::FolderMissing);
      break;
    case ErrorStep::ItemErrors:
      return itemErrors();
  }
  return true;
}

bool ViewState::Update::offlineStep() {
  if (!operational) return false;
  owner.noNetworkScrimShownFlag = true;
  bool offline = false;
  if (notifying()) {
    lock.unlock();
    sends.flush();
    offline = services.showNoInternetScrimIfOffline();
    lock.lock();
  }
  // Online: the view stays as it was shown. Offline: the scrim has set the
  // offline icon.
  changeIcon = false;
  if (!offline) {
    sendView = false;
    return false;
  }
  PanelLog::kProcessor.detail("Inside UpdateViewState: Showing no network internet scrim");
  return true;
}

void ViewState::Update::folderDialog(bool missing) {
  const std::string location = services.syncFolderLocation(cloudId);
  std::string name;
  YarrowUtils::FileUtils::GetFileNameFromPath(location, name);
  std::string parent = location;
  YarrowUtils::FileUtils::GetParentDirectory(parent);
  if (missing) {
    PanelLog::kProcessor.trace("Showing LocalFolderMissingDialog due to KestrunState LocalFolderMissing");
    sends.add([this, name = std::move(name), parent = std::move(parent)] {
      services.showFolderMissingDialog(name, parent, cloudId, "LocalFolderMissing");
    });
  } else {
    PanelLog::kProcessor.trace(
        "Showing FolderCreationFailedDialog due to KestrunState LocalFolderInaccessible");
    sends.add([this, name = std::move(name), parent = std::move(parent)] {
      services.showFolderCreationFailedDialog(name, parent, cloudId, "AccessDeniedFailure");
    });
  }
}

bool ViewState::Update::itemErrors() {
  if (!statusIsXml) return false;
  // The item errors in document order: the `error` children of each
  // `errors` element of a `message`. Only the first kMaxItemErrors are
  // visited; the others are only counted.
  int count = 0;
  int errorLists = 0;
  const XMLParser2::NodeList lists = status.getNodeListForXQuery("//message/errors", &errorLists);
  std::vector<pugi::xml_node> visited;
  for (int index = 0; index < errorLists; ++index) {
    const pugi::xml_node list = NodeOf(status.getNodeAtIndexFromNodeList(lists, index));
    for (pugi::xml_node error = list.child("error"); error; error = error.next_sibling("error")) {
      if (count++ < kMaxItemErrors) visited.push_back(error);
    }
  }
  if (count <= 0) return true;
  PanelLog::kProcessor.info("Recieved '%d' item errors in sync status from Kestrun.", count);
  for (pugi::xml_node error : visited) {
    void* handle = error.internal_object();
    status.addAttributeToNode(handle, "cloudId", cloudId);
    const ItemErrorKind kind =
        ClassifyItemError(error.attribute("type").value(), error.attribute("code").value());
    if (kind == ItemErrorKind::Transient) {
      doNotNotify = "true";
      sendView = false;
      break;
    }
    if (kind == ItemErrorKind::StorageFull) {
      status.addAttributeToNode(handle, "forceOpenWeb", "true");
      setStatusLine(texts.outOfStorageStatusText);
      if (notifying()) {
        doNotNotify = "true";
        errorNotification(texts.errOutOfStorageNotification);
        owner.quotaFullNotified = true;
      }
    } else if (kind == ItemErrorKind::DiskFull && notifying()) {
      doNotNotify = "true";
      errorNotification(texts.errHardDriveFullNotification);
      owner.localSpaceFullNotified = true;
    }
    std::string entry;
    status.getXMLStringOfNode(handle, entry);
    owner.appendError(cloudId, entry);
    if (kind != ItemErrorKind::Plain) break;
  }
  if (notifying()) {
    std::string message = texts.errorStringMany;
    if (count == 1) {
      std::string fileName;
      YarrowUtils::FileUtils::GetFileNameFromPath(visited.front().attribute("path").value(), fileName);
      message = texts.errorStringOne;
      StringUtils::Replace(message, "#", fileName);
    }
    errorNotification(message);
  }
  return true;
}

void ViewState::Update::closingSends() {
  if (!operational) return;
  if (pin != owner.pinErrorShownFlag.exchange(pin)) {
    const bool shown = pin;
    sends.add([this, shown] { owner.sendPinStatusToUI(shown); });
  }
  if (changeIcon) {
    const NotificationIconData closingIcon = icon;
    sends.add([this, closingIcon] { services.changeNotificationIcon(closingIcon); });
  }
}

void ViewState::Update::showStatusBar(StatusBarData::ImageType image, const std::string& text,
                                      StatusBarData::ActionType action, const char* onAction) {
  StatusBarData bar;
  bar.imageType = image;
  bar.message = text;
  bar.actionType = action;
  if (onAction != nullptr) {
    bar.onActionMessage = onAction;
    bar.receiver = {PeerApplets::kSelfID, PeerApplets::kSelfVersion, services.instanceId()};
  }
  sends.add([this, bar = std::move(bar)] { services.showStatusBar(bar); });
}

void ViewState::Update::hideStatusBar() {
  sends.add([this] { services.hideStatusBar(); });
}

void ViewState::Update::errorNotification(const std::string& message) {
  TrayNotificationData notification;
  notification.iconType = TrayNotificationData::kIconError;
  notification.message = message;
  notification.onActionMessage = "TrayNotificationclicked";
  notification.context = ClickContext(cloudId);
  sends.add([this, notification = std::move(notification)] { services.showTrayNotification(notification); });
}

void ViewState::Update::quotaStrings() {
  if (owner.rebuildQuotaStrings(cloudId, activeCloudId)) {
    sends.add([this] { owner.showStorageLimitNotification(); });
  }
}

void ViewState::Update::setStatusLine(const std::string& text) {
  texts.cloudDisplayMap.update(cloudId, [&text](CloudDisplayRecord& record) { record.statusText = text; });
}

bool ViewState::updateViewState(std::string cloudId, KestrunState state, const std::string& statusXml) {
  Update update(*this, std::move(cloudId), state, statusXml);
  return update.run();
}

void ViewState::setPinStatus(bool show) {
  if (show != pinErrorShownFlag.exchange(show)) sendPinStatusToUI(show);
}

void ViewState::sendPinStatusToUI(bool show) {
  XmlPayload message("<data/>");
  services.sendSyncToUI("SET_PIN_STATUS", message.child("showError", show ? "TRUE" : "FALSE").text());
}

void ViewState::appendError(const std::string& cloudId, const std::string& entry) {
  std::lock_guard<std::mutex> guard(recordsMutex);
  cloudErrorListMap[cloudId].push_back(entry);
}
