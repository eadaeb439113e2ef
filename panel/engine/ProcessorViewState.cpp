// What a cloud's view state does to the panel: the container's status bar,
// scrim and tray icon, the folder dialogs, the storage and item-error tray
// notifications, the cloud's error list, the UI's error pin and, at the end,
// the view update.
//
// updateViewState runs on the status drainer and, at the same time, on the
// threads of other handlers. It decides under viewStateMutex (the display
// map, the job-request and view-record mutexes and the quota lock are taken
// inside it as leaves) and makes every send to the host after releasing it:
// the sends decided so far are made before each synchronous question to the
// container and at the end, in the order they were decided.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "applet/container/ContainerClient.h"
#include "applet/records/AlertData.h"
#include "applet/records/NotificationIconData.h"
#include "applet/records/StatusBarData.h"
#include "applet/records/TrayNotificationData.h"
#include "applet/runtime/PeerApplets.h"
#include "panel/core/PanelLog.h"
#include "panel/core/TessalyBLMessageProcessor.h"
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
  // Moves the list into a local before running it, so this object is already empty while the sends
  // run. It can then collect the next batch, and a second flush repeats nothing.
  void flush() {
    std::vector<std::function<void()>> due;
    due.swap(sends);
    for (auto& send : due) send();
  }

 private:
  std::vector<std::function<void()>> sends;
};

// The attribute `name` of the element `node`; "" without one.
std::string AttributeOf(XMLParser2& document, void* node, const char* name) {
  // The map is held in a local, so the iterator found in it stays valid until the return. A
  // missing attribute and an empty one both give "", and callers cannot tell them apart.
  const XMLParser2::StringMap attributes = document.getAttrsMapOfNode(node);
  auto found = attributes.find(name);
  return found == attributes.end() ? std::string() : found->second;
}

// The click context of an error tray notification for the cloud.
std::string ClickContext(const std::string& cloudId) {
  XmlPayload context("<clickAction/>");
  return context.child("cloudId", cloudId).text();
}

// An entry of the error-details view, as its compact text.
std::string ErrorEntry(const std::string& title, const std::string& description, const std::string& linkText,
                       bool fileLocal, const std::string& cloudId) {
  // The panel's own entries get the same form as the error elements copied from a status: XML text
  // that carries the cloudId. Both kinds go into the same list of the cloud. A payload that is not
  // ok gives an empty string.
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

}  // namespace

// Settles the cloud's view from its record, the sign-in flags and the sync preference, then acts
// on that view; state matters mainly within the syncing and error views. An empty cloudId stands
// for the active cloud. The result is false in one case only: the error state needs the item
// errors and statusXml is not XML. Then the pin, the closing icon and the view update are left
// out, while sends decided before that point still go out.
bool TessalyBLMessageProcessor::updateViewState(std::string cloudId, KestrunState state,
                                                const std::string& statusXml) {
  PanelLog::kProcessor.info("Inside UpdateViewState: Current kestrunState = %s",
                            DisplayData::kestrunStateStr(state).c_str());
  // The readiness test asks the container, so it is asked once, unlocked.
  const bool operational = isPanelOperational();
  // Read once and used both to fill an empty cloudId and for the comparison at the end, so the
  // whole call works with one idea of which cloud is active.
  const std::string activeCloudId = ovePrivate.getActiveCloudId(false);
  if (cloudId.empty()) cloudId = activeCloudId;

  // The status text is read only by the error procedure.
  XMLParser2 status;
  bool statusIsXml = false;
  // Captured by reference below, so each call of notifying() sees the current value, first from
  // the status and later as set by the item-error loop. Only the exact text "true" silences
  // notifications; an empty or missing value does not.
  std::string doNotNotify;
  const auto notifying = [&doNotNotify] { return doNotNotify != "true"; };

  DeferredSends sends;
  // A plain pointer that the queued sends keep, so the client has to stay alive until the last
  // flush. It may be null, and each use is guarded by a test.
  ContainerClient* container = containerClient.get();
  // Builds the whole bar now and queues a copy, so the text is the one that held when the decision
  // was made under the lock. Without onAction the bar gets no message and no receiver, as in the
  // migrating view.
  const auto showStatusBar = [this, &sends, container](
                                 StatusBarData::ImageType image, const std::string& text,
                                 StatusBarData::ActionType action, const char* onAction) {
    if (container == nullptr) return;
    StatusBarData bar;
    bar.imageType = image;
    bar.message = text;
    bar.actionType = action;
    if (onAction != nullptr) {
      bar.onActionMessage = onAction;
      bar.receiver = {PeerApplets::kSelfID, PeerApplets::kSelfVersion, appletInstanceID};
    }
    sends.add([container, bar]() mutable { container->showStatusBar(bar); });
  };
  const auto hideStatusBar = [&sends, container] {
    if (container != nullptr) sends.add([container] { container->hideStatusBar(); });
  };
  // The notification is captured by value because it is a local of this lambda and is gone by the
  // time the send runs.
  const auto errorNotification = [this, &sends, &cloudId](const std::string& message) {
    TrayNotificationData notification;
    notification.iconType = TrayNotificationData::kIconError;
    notification.message = message;
    notification.onActionMessage = "TrayNotificationclicked";
    notification.context = ClickContext(cloudId);
    sends.add([this, notification]() mutable {
      cloudServices.showTrayNotificationHelper(notification, true, false);
    });
  };
  // The strings are rebuilt at once, so that the view update at the end finds them in the record;
  // only the storage notice, which goes to the host, waits for the flush.
  const auto quotaStrings = [this, &sends, &cloudId, &activeCloudId] {
    if (rebuildQuotaStrings(cloudId, activeCloudId)) sends.add([this] { showStorageLimitNotification(); });
  };
  const auto setStatusText = [this, &cloudId](const std::string& text) {
    displayData.cloudDisplayMap.update(cloudId,
                                       [&text](CloudDisplayRecord& record) { record.statusText = text; });
  };
  // Takes only the view-record mutex, for the one append. The index operator creates the list for
  // a cloud that has none yet.
  const auto appendError = [this, &cloudId](const std::string& entry) {
    std::lock_guard<std::mutex> guard(viewRecords.mutex);
    viewRecords.cloudErrorListMap[cloudId].push_back(entry);
  };

  // Defaults for the closing steps. A view that picks no icon, such as synced or sync off, puts
  // the normal icon back, and a view without an error takes the pin off.
  NotificationIconData icon;
  icon.iconType = NotificationIconData::kIconNormal;
  bool pin = false;
  bool changeIcon = true;
  bool sendView = true;
  bool errorProcedure = false;

  // A unique_lock, because the error procedure has to release and retake it around its questions
  // to the container. The mutex is recursive, so unlock() frees it for other threads only if the
  // calling thread does not already hold it further up.
  std::unique_lock<std::recursive_mutex> lock(viewStateMutex);
  // The view overrides of the user context and the sync preference.
  bool syncRequestPending = false;
  {
    std::lock_guard<std::mutex> guard(jobRequests.mutex);
    // Uses find so that asking about a cloud without a request adds no entry to the map. The scope
    // ends before the display map is touched, so the two inner locks are not nested.
    auto pending = jobRequests.syncRequestPendingMap.find(cloudId);
    syncRequestPending = pending != jobRequests.syncRequestPendingMap.end() && pending->second;
  }
  // A masked panel is disabled whatever else is set. With private clouds enabled the number of
  // available clouds decides and panelEnabled is ignored; without them panelEnabled alone decides.
  const bool disabled = signInFlags.panelMasked ||
                        (signInFlags.privateCloudsEnabled && ovePrivate.getAvailableCloudSize() == 0) ||
                        (!signInFlags.privateCloudsEnabled && !signInFlags.panelEnabled);
  const std::string preference = preferencesData.syncPreference(cloudId);
  OstrelViewState view = OL_STATE_UNKNOWN;
  // The view is read, overridden and stored in one update, so no other change to the record falls
  // between. Disabled wins over the preference, and the preference over the stored view. With "on"
  // and no pending request the stored view stands, an error included. With a pending request a
  // stored paused view becomes resuming, a syncing view stays, and others become undefined. A
  // preference other than "on" or "paused", even an empty one, means sync off.
  displayData.cloudDisplayMap.update(cloudId, [&](CloudDisplayRecord& record) {
    OstrelViewState wanted = record.viewState;
    if (disabled) {
      wanted = OL_STATE_DISABLED;
    } else if (preference == "on") {
      if (syncRequestPending) {
        if ((record.viewState & (OL_STATE_SYNC_PAUSED | OL_STATE_RESUMING)) != 0) {
          wanted = OL_STATE_RESUMING;
        } else if ((record.viewState & OL_STATE_SYNCING) == 0) {
          wanted = OL_STATE_UNDEFINED;
        }
      }
    } else if (preference == "paused") {
      wanted = OL_STATE_SYNC_PAUSED;
    } else {
      wanted = OL_STATE_SYNC_OFF;
    }
    record.viewState = wanted;
    view = wanted;
  });
  PanelLog::kProcessor.detail("Inside UpdateViewState: changing Current viewState = %s",
                              DisplayData::ostrelViewStateStr(view).c_str());
  // Each flag limits its notification to one per spell. Two quota-limited statuses in a row notify
  // once; with a syncing status between them the second notifies again. This runs before the
  // switch so that it happens for every view.
  if (state != KestrunStateQuotaLimited) viewFlags.quotaFullNotified = false;
  if (state != KestrunStateLocalSpaceLimited) viewFlags.localSpaceFullNotified = false;
  PanelLog::kProcessor.detail("Inside UpdateViewState: Current viewState = %s",
                              DisplayData::ostrelViewStateStr(view).c_str());

  switch (view) {
    case OL_STATE_SYNCING:
      quotaStrings();
      setStatusText(displayData.syncingStatusText);
      icon.iconType = NotificationIconData::kIconSync;
      // A bar that is already up is left alone, so a repeated syncing status does not replace what
      // it shows. Without a bar, a state other than the three below hides it, and a panel that is
      // not operational neither shows nor hides one.
      if (!viewFlags.statusBarShown) {
        if (state == KestrunStateSyncing || state == KestrunStateAnalyzing || state == KestrunStateStopped) {
          if (operational) {
            showStatusBar(StatusBarData::kImageSpinner, displayData.syncingStatusText,
                          StatusBarData::kActionPause, "StatusBarPauseSync");
            viewFlags.statusBarShown = true;
          }
        } else {
          hideStatusBar();
        }
      }
      if (container != nullptr) {
        AlertData hideScrim;
        hideScrim.visibilityState = AlertData::kScrimHideNoNetwork;
        hideScrim.onActionMessage = "NoInternetScrimClick";
        sends.add([container, hideScrim]() mutable { container->showAlert(hideScrim, false); });
      }
      break;
    case OL_STATE_SYNC_PAUSED:
      if (operational) {
        quotaStrings();
        setStatusText(displayData.pausedStatusText);
        showStatusBar(StatusBarData::kImageNone, displayData.statusBarSyncPaused,
                      StatusBarData::kActionResume, "StatusBarResumeSync");
        // The flag stands for the syncing bar, not for this one. Were it left true, the next
        // syncing view would take its bar as already shown and the paused bar would stay.
        viewFlags.statusBarShown = false;
        icon.iconType = NotificationIconData::kIconSyncPaused;
      }
      break;
    case OL_STATE_SYNCED:
      quotaStrings();
      setStatusText(displayData.syncedStatusText);
      hideStatusBar();
      viewFlags.statusBarShown = false;
      break;
    // These views take the bar down but leave the record's texts as they were, unlike the synced
    // view above.
    case OL_STATE_UNDEFINED:
    case OL_STATE_NOT_SYNCED:
    case OL_STATE_SYNC_OFF:
    case OL_STATE_DISABLED:
      hideStatusBar();
      viewFlags.statusBarShown = false;
      break;
    case OL_STATE_MIGRATING:
      displayData.cloudDisplayMap.update(cloudId, [this](CloudDisplayRecord& record) {
        record.percentageText = displayData.migratingInfoText1;
        record.quotaText = displayData.migratingInfoText2;
        record.statusText = displayData.migratingStatusText;
      });
      icon.iconType = NotificationIconData::kIconSync;
      if (operational) {
        showStatusBar(StatusBarData::kImageSpinner, displayData.migratingStatusText,
                      StatusBarData::kActionNone, nullptr);
      }
      break;
    case OL_STATE_RESUMING:
      setStatusText(displayData.resumingText);
      break;
    // Only marks the work, which follows the switch because it releases the lock midway and can
    // leave the function early.
    case OL_STATE_SYNC_ERROR:
      errorProcedure = true;
      break;
    default:
      break;
  }

  if (errorProcedure) {
    // Text that is not XML does not stop the procedure here: doNotNotify stays empty, so
    // notifications remain on. Only the states that need the item errors fail on it further down.
    statusIsXml = status.initWithXMLString(statusXml);
    if (statusIsXml) status.stringValueForXQuery("//message/doNotNotify", doNotNotify);
    quotaStrings();
    hideStatusBar();
    {
      std::lock_guard<std::mutex> guard(viewRecords.mutex);
      // Each error status starts the list afresh, so the entries appended below replace those of
      // the previous status instead of piling up.
      viewRecords.cloudErrorListMap[cloudId].clear();
    }
    setStatusText(displayData.syncErrorStatusText);
    // When set, the pin, the dialogs, the notifications and the error entries are all passed over
    // and control goes straight to the closing steps.
    bool toClosing = false;
    if (state == KestrunStateOffline) {
      if (!operational) {
        toClosing = true;
      } else {
        viewFlags.noNetworkScrimShown = true;
        bool offline = false;
        if (notifying()) {
          // The question waits for an answer, so the lock must not be held. The flush comes first
          // so that the hidden status bar reaches the host before the scrim. Other threads may
          // change the shared flags meanwhile, which is why those are read again after the lock is
          // retaken.
          lock.unlock();
          sends.flush();
          offline = showNoInternetScrimIfOffline();
          lock.lock();
        }
        if (!offline) {
          // Without a confirmed offline network, or with notifications silenced so that nothing
          // was asked, the tray icon and the view shown in the UI stay as they are.
          changeIcon = false;
          sendView = false;
          toClosing = true;
        } else {
          PanelLog::kProcessor.detail("Inside UpdateViewState: Showing no network internet scrim");
          // The scrim has set the offline icon.
          changeIcon = false;
        }
      }
    }
    if (!toClosing) {
      viewFlags.statusBarShown = false;
      lock.unlock();
      sends.flush();
      // Only the exact answer "false" counts as hidden; an empty or unexpected answer counts as
      // visible.
      const bool windowHidden =
          sendSyncMessageToApplet(PeerApplets::kContainer, appletVersion, "IsWindowVisible", "") == "false";
      lock.lock();
      // The pin is wanted when the user cannot see the error in the panel itself. With panel and
      // window both visible the icon stays normal and no pin is set.
      pin = !uiFlags.panelVisible || windowHidden;
      if (pin) icon.iconType = NotificationIconData::kIconSyncError;

      bool itemErrors = false;
      switch (state) {
        // Listed so that they do not fall into the default branch: for these states the status
        // text and the pin are enough, and no item errors are read.
        case KestrunStateSyncLocalError:
        case KestrunStateSyncServerError:
        case KestrunStateOffline:
        case KestrunStateUserDenied:
        case KestrunStateClientIdNotAllowed:
        case KestrunStateJobDoesNotExist:
        case KestrunStateTooManyUsers:
        case KestrunStateTooManyJobs:
        case KestrunStateLocalPathConflict:
        case KestrunStateRemotePathConflict:
          break;
        case KestrunStateQuotaLimited:
          // Replaces the general error text set above. The entry below is added even when the
          // notification is held back, since the flag and doNotNotify limit only the tray.
          setStatusText(displayData.outOfStorageStatusText);
          if (!viewFlags.quotaFullNotified && notifying()) {
            errorNotification(displayData.errOutOfStorageNotification);
            viewFlags.quotaFullNotified = true;
          }
          appendError(ErrorEntry(displayData.errOutOfStorage, displayData.errOutOfStorageResolution,
                                 displayData.errOutOfStorageLink, false, cloudId));
          break;
        case KestrunStateAuthError: {
          NotificationIconData offlineIcon;
          offlineIcon.iconType = NotificationIconData::kIconOffline;
          if (container != nullptr) {
            sends.add([container, offlineIcon]() mutable { container->changeNotificationIcon(offlineIcon); });
          }
          itemErrors = true;
          break;
        }
        case KestrunStateLocalSpaceLimited:
          if (!viewFlags.localSpaceFullNotified && notifying()) {
            errorNotification(displayData.errHardDriveFullNotification);
            viewFlags.localSpaceFullNotified = true;
          }
          appendError(ErrorEntry(displayData.errHardDriveFull, displayData.errHardDriveFullResolution, "",
                                 true, cloudId));
          break;
        case KestrunStateProxyAuthError:
          if (container != nullptr) sends.add([container] { container->ShowProxyDialog(); });
          break;
        case KestrunStateLocalFolderMissing:
        case KestrunStateLocalFolderInaccessible: {
          std::string location = preferencesData.findCloudPreference(cloudId).folderLocation;
          std::string name;
          YarrowUtils::FileUtils::GetFileNameFromPath(location, name);
          // GetParentDirectory changes its argument in place, so it works on a copy and location
          // stays whole.
          std::string parent = location;
          YarrowUtils::FileUtils::GetParentDirectory(parent);
          if (state == KestrunStateLocalFolderMissing) {
            PanelLog::kProcessor.trace(
                "Showing LocalFolderMissingDialog due to KestrunState LocalFolderMissing");
            // Captured by value: name and parent end with this case block, long before the dialog
            // is opened by the flush.
            sends.add([this, name, parent, cloudId] {
              ShowFolderMissingDialog(name, parent, cloudId, "LocalFolderMissing");
            });
          } else {
            PanelLog::kProcessor.trace(
                "Showing FolderCreationFailedDialog due to KestrunState LocalFolderInaccessible");
            sends.add([this, name, parent, cloudId] {
              ShowFolderCreationFailedDialog(name, parent, cloudId, "AccessDeniedFailure");
            });
          }
          break;
        }
        // Any state not named above is taken to carry its details as item errors in the status.
        default:
          itemErrors = true;
          break;
      }

      if (itemErrors) {
        if (!statusIsXml) {
          // Sends what was decided so far, then fails. The pin flag has not been exchanged yet, so
          // it still matches what the UI was last told.
          lock.unlock();
          sends.flush();
          return false;
        }
        int count = 0;
        const XMLParser2::NodeList errors = status.getNodeListForXQuery("//message/errors/error", &count);
        if (count > 0) {
          PanelLog::kProcessor.info("Recieved '%d' item errors in sync status from Kestrun.", count);
          // count is the full number found, so with 120 errors the log says 120 while at most 50
          // enter the list.
          for (int index = 0; index < count && index < kMaxItemErrors; ++index) {
            void* error = status.getNodeAtIndexFromNodeList(errors, index);
            if (error == nullptr) continue;
            // Written into the node itself, so it has to come before the node is turned into text
            // below.
            status.addAttributeToNode(error, "cloudId", cloudId);
            const std::string type = AttributeOf(status, error, "type");
            const std::string code = AttributeOf(status, error, "code");
            // A transient local error ends the loop and silences the summary notification and the
            // view update. Entries added before it stay in the list.
            if (type == "local_err" && code == "transient_error") {
              doNotNotify = "true";
              sendView = false;
              break;
            }
            bool last = false;
            if (type == "disk_full" && code == "none") {
              status.addAttributeToNode(error, "forceOpenWeb", "true");
              setStatusText(displayData.outOfStorageStatusText);
              if (notifying()) {
                // Set before the specific notification so that the summary after the loop is not
                // sent as well. If the second of three errors is this one, the list gets the first
                // two and the tray gets one notification.
                doNotNotify = "true";
                errorNotification(displayData.errOutOfStorageNotification);
                viewFlags.quotaFullNotified = true;
              }
              last = true;
            } else if (code == "out_of_local_disk_space" || type == "memory_full") {
              // Same pattern as the full cloud storage above: one specific notification, no
              // summary, and this error is the last one entered.
              if (notifying()) {
                doNotNotify = "true";
                errorNotification(displayData.errHardDriveFullNotification);
                viewFlags.localSpaceFullNotified = true;
              }
              last = true;
            }
            std::string entry;
            status.getXMLStringOfNode(error, entry);
            appendError(entry);
            if (last) break;
          }
          // Still true only if no error in the loop silenced it. A single error names its file in
          // place of the "#" in the text; several use the general text, chosen by the full count.
          if (notifying()) {
            std::string message = displayData.errorStringMany;
            if (count == 1) {
              std::string fileName;
              const std::string path =
                  AttributeOf(status, status.getNodeAtIndexFromNodeList(errors, 0), "path");
              YarrowUtils::FileUtils::GetFileNameFromPath(path, fileName);
              message = displayData.errorStringOne;
              StringUtils::Replace(message, "#", fileName);
            }
            errorNotification(message);
          }
        }
      }
    }
  }

  // Closing steps.
  if (operational) {
    // exchange stores the new value and returns the old one, so the UI hears only of changes. A
    // first error with the window hidden sends true, the same status again sends nothing, and a
    // later syncing status sends false.
    if (pin != viewFlags.pinErrorShown.exchange(pin)) {
      sends.add([this, pin] { sendPinStatusToUI(pin); });
    }
    if (changeIcon && container != nullptr) {
      sends.add([container, icon]() mutable { container->changeNotificationIcon(icon); });
    }
  }
  // Released before the last flush and before updateView, so neither runs under this function's
  // hold on the lock. Only the active cloud's view is sent; for another cloud the record alone has
  // changed.
  lock.unlock();
  sends.flush();
  if (sendView && cloudId == activeCloudId) updateView(cloudId);
  return true;
}

void TessalyBLMessageProcessor::setPinStatus(bool show) {
  // Comparing and storing in one atomic step means that of two threads setting the same new value
  // only one sends it. The flag is shared with updateViewState, so both agree on what the UI was
  // last told.
  if (show != viewFlags.pinErrorShown.exchange(show)) sendPinStatusToUI(show);
}

// A synchronous send, which updateViewState therefore queues instead of calling it under the lock.
// It does not check for a change; its callers do that.
void TessalyBLMessageProcessor::sendPinStatusToUI(bool show) {
  XmlPayload message("<data/>");
  sendSyncMessageToApplet(PeerApplets::kUI, PeerApplets::kUIVersion, "SET_PIN_STATUS",
                          message.child("showError", show ? "TRUE" : "FALSE").text());
}
