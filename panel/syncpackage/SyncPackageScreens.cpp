/*
 * Turns the host's step reports into XML screens for the UI applet and remembers the last one. A
 * report is parsed, its event type looked up as a state, the screen built from the localized
 * texts, stored together with the state under the lock, and then sent. The replay for a restarted
 * UI starts from that stored pair, the retry click replaces the screen but not the state, and the
 * end of the workflow clears both. The event map must be filled before the first report.
 */
#include "panel/syncpackage/SyncPackageScreens.h"

#include <utility>
#include <vector>

#include "applet/analytics/AnalyticsEvents.h"
#include "applet/records/NotificationIconData.h"
#include "applet/runtime/AppletLog.h"
#include "applet/runtime/PeerApplets.h"
#include "applet/runtime/TargetTypes.h"
#include "panel/core/WebAddress.h"
#include "sync/view/DisplayData.h"
#include "utils/strings/VersionStrings.h"
#include "utils/xml/XMLParser2.h"
#include "utils/xml/XmlPayload.h"

namespace {

constexpr AppletLog::Component kLog{"TESSALY"};

// The states of the host's event types.
enum PackageState : int32_t {
  // The values must stay clear of 7, which kNoScreen uses for "nothing to show". The install and
  // update variants are separate states because the retry click reports them differently, although
  // the screens treat them in pairs.
  kWaiting = 0,
  kInstallStart = 1,
  kInstallProgress = 2,
  kInstallError = 3,
  kUpdateStart = 4,
  kUpdateError = 5,
  kUpdateProgress = 6,
};

constexpr const char kBadge[] = "showBadge";
// The UI sends this name back as a message when the button is pressed, so it must match the name
// under which the processor serves the click.
constexpr const char kRetryHandler[] = "OnRetryUpdateButtonClick";

// The engine's package in the installed-products database.
constexpr const char kPackageCode[] = "KEST";
constexpr const char kPackagePlatform[] = "osx10";

constexpr const char kHomeExperience[] = "ZOR_UIX";
constexpr const char kHomeExperienceVersion[] = "1.0";

// The flags travel as text and are read back from the stored screen by comparing with exactly
// these two words.
const char* Flag(bool value) { return value ? "true" : "false"; }

}  // namespace

// Assigns the whole map at once, so a repeated call ends with the same entries. The keys are
// matched with their case and hyphen as written here.
void SyncPackageScreens::initializeSyncPackageStateMapper() {
  std::lock_guard<std::mutex> lock(mutex);
  syncPackageStateMap = {
      {"Waiting", kWaiting},
      {"Install-Start", kInstallStart},
      {"Install-Progress", kInstallProgress},
      {"Install-Error", kInstallError},
      {"Update-Start", kUpdateStart},
      {"Update-Error", kUpdateError},
      {"Update-Progress", kUpdateProgress},
  };
}

// Copies the value out while the lock is held, so that no iterator into the map is used after it
// is released. On a miss `out` keeps its old value.
bool SyncPackageScreens::stateOfEvent(const std::string& eventType, int32_t& out) {
  std::lock_guard<std::mutex> lock(mutex);
  const auto found = syncPackageStateMap.find(eventType);
  if (found == syncPackageStateMap.end()) return false;
  out = found->second;
  return true;
}

bool SyncPackageScreens::finalizeSyncWorkflow(const std::string& xmlData) {
  YarrowUtils::XMLParser2 document;
  // Parsing comes before any effect: a payload that is not XML leaves the panel unfrozen and the
  // last screen in place.
  if (!document.initWithXMLString(xmlData)) return false;
  kLog.info("Inside: FinalizeSyncWorkflow:%s", xmlData.c_str());

  // The result of the query is ignored because a missing element counts as a wish to freeze. Only
  // the exact text "false" prevents it, so "FALSE" still freezes.
  std::string freeze;
  document.stringValueForXQuery("//data/freezepanel", freeze);
  if (freeze != "false") services.freezePanel();

  std::string selfUpdate;
  std::string eventType;
  // For most steps it matters only that "selfupdate" is present; its value is looked at in the two
  // start states alone.
  if (!document.stringValueForXQuery("//data/selfupdate", selfUpdate) ||
      !document.stringValueForXQuery("//data/eventType", eventType)) {
    return true;
  }
  int32_t eventState = kNoScreen;
  // An unknown type returns before the stored pair is touched, so the screen of the last known
  // step remains available for a replay.
  if (!stateOfEvent(eventType, eventState)) return false;

  const DisplayData& texts = services.displayData();
  std::string xml;
  switch (eventState) {
    case kWaiting:
      // After the screen name the arguments are header, description, button text, button handler,
      // spinner, error flag, link text and progress text. Empty texts are left out of the payload.
      xml = BuildScreen("Waiting", texts.checkingForUpdate, "", "", "", true, false, "", "");
      break;
    case kInstallStart:
    case kUpdateStart:
      // A self-update waits for the user, hence the badge and the button. Otherwise the update
      // runs by itself: the spinner is shown and a badge left by an earlier step, such as an
      // error, is cleared.
      if (selfUpdate == "true") {
        setPinStatusOnUI(kBadge);
        xml = BuildScreen("SelfUpdate", texts.updateOVComponentsHeader, "", texts.updateNow, kRetryHandler,
                          false, false, "", "");
      } else {
        resetPinStatusOnUI();
        xml = BuildScreen("AutoUpdate", texts.updateOVComponentsProgressHeader,
                          texts.updateOVComponentsProgressDesc, "", "", true, false, "", "");
      }
      break;
    case kInstallProgress:
    case kUpdateProgress: {
      std::string progress;
      document.stringValueForXQuery("//data/progress", progress);
      // A copy, because the placeholder is replaced in place and the localized text must keep its
      // "{0}" for the next report. With "{0}%" and a progress of 42 the screen shows "42%".
      std::string progressText = texts.progressPercentage;
      getModifiedLocString(progressText, "{0}", progress);
      xml = BuildScreen("Progress", texts.updateOVComponentsProgressHeader,
                        texts.updateOVComponentsProgressDesc, "", "", true, false, "", progressText);
      break;
    }
    case kInstallError:
    case kUpdateError: {
      std::string errorCode;
      document.stringValueForXQuery("//data/errorCode", errorCode);
      std::string desc;
      std::string link;
      // The link is offered only together with a code. "Error code:" and E42 give "Error code:
      // E42"; without a code both texts stay empty and the screen has just its header.
      if (!errorCode.empty()) {
        desc = texts.errorCode + " " + errorCode;
        link = texts.learnMore;
      }
      setPinStatusOnUI(kBadge);
      // The error screen offers no button: the panel has no text for one.
      xml = BuildScreen("Error", texts.updateOVComponentsErrorHeader, desc, "", kRetryHandler, false, true,
                        link, "");
      break;
    }
    default:
      break;
  }
  {
    // The screen and its state change together, so that a restarted UI is
    // never shown one step's screen by another step's rules.
    std::lock_guard<std::mutex> lock(mutex);
    // Copied, not moved, since the same text is sent below.
    screenXml = xml;
    state = eventState;
  }
  // Sends the local copy after the lock is released: a host call that comes back into this object
  // would otherwise wait for a mutex its own thread holds.
  sendScreen(xml);
  return true;
}

// The hide message reaches only a UI that is already running. Forgetting the stored screen covers
// the other case: a UI that starts later finds nothing to replay.
void SyncPackageScreens::initSyncWorkflow() {
  kLog.info("Inside: InitSyncWorkflow. Starting/Continue syncing activity");
  services.unFreezePanel();
  sendUpdateMessageToUI("HideCurrentScreen", "", true);
  resetSyncPackageScreenParams();
}

void SyncPackageScreens::onRetryUpdateButtonClick() {
  // Gives a request with the two children vexcode = KEST and silent-mode = true.
  YarrowUtils::XmlPayload request("<request/>");
  request.child("vexcode", kPackageCode).child("silent-mode", "true");
  services.sendToApplet(PeerApplets::kAppsPanel, PeerApplets::kAppsPanelVersion, "vovc.apps.installApp",
                        request.text(), true);
  // Only a failed install counts as a retry; a failed update and the "SelfUpdate" button are both
  // reported as an update click. The state is not changed by the click, so a second click is
  // reported the same way.
  sendAnalytics(
      syncPackageState() == kInstallError ? "VOVC_ASSETS_RETRY_CLICKED" : "VOVC_ASSETS_UPDATE_CLICKED", {});
  const DisplayData& texts = services.displayData();
  // Stores the spinner screen without touching the state, then sends it from the store. From here
  // on isSyncPackageUpdateRunning() answers true, before the host has reported any new step.
  setSyncPackageInstallUpdateErrorXMLForUI("AutoUpdate", texts.updateOVComponentsProgressHeader,
                                           texts.updateOVComponentsProgressDesc, "", "", true, false, "", "");
  sendSyncPackageInstallUpdateErrorXMLtoUI();
}

void SyncPackageScreens::onLearnMoreLinkClick() {
  const std::string& url = services.displayData().learnMoreLink;
  // The address comes from the localized texts and is checked before the container gets it. A
  // refused link is still reported as a click below.
  if (PanelLinks::IsWebAddress(url)) {
    services.launchJumpUrl(url);
  } else {
    // The address itself is not logged: it may carry the user's tokens.
    kLog.warning("Not opening a learn-more link that is not a web address");
  }
  sendAnalytics("VOVC_ASSETS_LEARN_MORE_CLICKED", {});
}

void SyncPackageScreens::onOpenFolderButtonClick() {
  const std::string cloudId = services.activeCloudId();
  if (!cloudId.empty()) services.openSyncFolder(cloudId);
}

void SyncPackageScreens::showProxyDialog() { services.showProxyDialog(); }

// The payload is built before the lock is taken, so the mutex covers no more than the move into
// the store.
void SyncPackageScreens::setSyncPackageInstallUpdateErrorXMLForUI(
    const std::string& screen, const std::string& header, const std::string& desc,
    const std::string& primaryButtonText, const std::string& primaryButtonHandler, bool showSpinner,
    bool showError, const std::string& hyperlinkText, const std::string& progressText) {
  std::string xml = BuildScreen(screen, header, desc, primaryButtonText, primaryButtonHandler, showSpinner,
                                showError, hyperlinkText, progressText);
  std::lock_guard<std::mutex> lock(mutex);
  screenXml = std::move(xml);
}

// Static and without access to the stored state, so it can run outside the lock. The name, spinner
// and error elements are always written; the others depend on their text.
std::string SyncPackageScreens::BuildScreen(const std::string& screen, const std::string& header,
                                            const std::string& desc, const std::string& primaryButtonText,
                                            const std::string& primaryButtonHandler, bool showSpinner,
                                            bool showError, const std::string& hyperlinkText,
                                            const std::string& progressText) {
  YarrowUtils::XmlPayload payload("<message/>");
  payload.child("deploymentState", screen);
  if (!header.empty()) payload.child("header", header);
  if (!desc.empty()) payload.child("desc", desc);
  // Both flags are written even when false: the replay and isSyncPackageUpdateRunning() read
  // showSpinner from the stored payload and would take a missing element for a failed query.
  payload.child("showSpinner", Flag(showSpinner)).child("showError", Flag(showError));
  // The handler travels only with a label. The error screen passes a handler with an empty label,
  // and so gets neither element.
  if (!primaryButtonText.empty()) {
    payload.child("primaryButtonText", primaryButtonText)
        .child("primaryButtonClickHandler", primaryButtonHandler);
  }
  if (!hyperlinkText.empty()) {
    // The handler name is fixed because the learn-more link is the only link a screen can have.
    payload.child("hyperlink", hyperlinkText).child("HyperlinkClickHandler", "OnLearnMoreLinkClick");
  }
  if (!progressText.empty()) payload.child("progress", progressText);
  std::string xml = payload.text();
  kLog.info("Inside: ShowSyncPackageInstallUpdateErrorScreen: setting in set :%s", xml.c_str());
  return xml;
}

void SyncPackageScreens::sendSyncPackageInstallUpdateErrorXMLtoUI() { sendScreen(syncPackageScreenXml()); }

void SyncPackageScreens::sendScreen(const std::string& xml) {
  // An unsent screen is not queued here. If it was stored,
  // updateUIStateForSyncPackageInstallUpdate() shows it once the UI is up.
  if (xml.empty() || !services.uiInitialized()) return;
  services.sendToApplet(PeerApplets::kUI, PeerApplets::kUIVersion, "ShowSyncPackageInstallUpdateErrorScreen",
                        xml, false);
}

void SyncPackageScreens::updateUIStateForSyncPackageInstallUpdate() {
  int32_t current = kNoScreen;
  std::string xml;
  {
    // State and screen are copied under one lock. Two separate reads could pair the state of one
    // step with the screen of the next.
    std::lock_guard<std::mutex> lock(mutex);
    current = state;
    xml = screenXml;
  }
  switch (current) {
    case kWaiting:
    case kInstallProgress:
    case kUpdateProgress:
      sendScreen(xml);
      break;
    case kInstallStart:
    case kUpdateStart: {
      // The "SelfUpdate" screen, the one without a spinner, carries the badge.
      YarrowUtils::XMLParser2 document;
      std::string spinner;
      // The start states have two possible screens, and the state does not tell which one was
      // stored, so the payload is asked. After a retry click the stored screen has the spinner and
      // the badge is left out.
      if (document.initWithXMLString(xml) &&
          document.stringValueForXQuery("//message/showSpinner", spinner) && spinner == "false") {
        setPinStatusOnUI(kBadge);
      }
      sendScreen(xml);
      break;
    }
    case kInstallError:
    case kUpdateError:
      // Requested again because the first pin message is dropped when the UI is not running at the
      // time of the error.
      setPinStatusOnUI(kBadge);
      sendScreen(xml);
      break;
    // kNoScreen ends here: nothing is sent to a UI that starts while no step is under way.
    default:
      break;
  }
}

void SyncPackageScreens::resetSyncPackageScreenParams() {
  {
    // The inner block releases the mutex before the pin is reset, which calls the services.
    std::lock_guard<std::mutex> lock(mutex);
    state = kNoScreen;
    screenXml.clear();
  }
  resetPinStatusOnUI();
}

// Derived from the stored payload, not from the state: "Waiting", "AutoUpdate" and "Progress" give
// true, "SelfUpdate" and "Error" give false.
bool SyncPackageScreens::isSyncPackageUpdateRunning() {
  const std::string xml = syncPackageScreenXml();
  if (xml.empty()) return false;
  YarrowUtils::XMLParser2 document;
  std::string spinner;
  return document.initWithXMLString(xml) && document.stringValueForXQuery("//message/showSpinner", spinner) &&
         spinner == "true";
}

bool SyncPackageScreens::canStopSyncPackageInstallOrUpdate(const std::string& error) {
  return error == "AdminPrivilegeFailed";
}

// This and syncPackageScreenXml() lock separately, so a step may come between two calls. Code that
// needs a matching pair has to copy both under one lock.
int32_t SyncPackageScreens::syncPackageState() {
  std::lock_guard<std::mutex> lock(mutex);
  return state;
}

std::string SyncPackageScreens::syncPackageScreenXml() {
  std::lock_guard<std::mutex> lock(mutex);
  return screenXml;
}

// The pin message and the tray icon are both held back while the panel is visible, the first by
// the check in setPinStatus(), the second by the one here.
void SyncPackageScreens::setPinStatusOnUI(const std::string& type) {
  setPinStatus(type, true);
  if (services.panelVisible()) return;
  NotificationIconData icon;
  icon.iconType = type == kBadge ? NotificationIconData::kIconBadge : NotificationIconData::kIconSyncError;
  services.changeNotificationIcon(icon);
}

// Clearing does not ask whether the panel is visible: a badge set while it was hidden has to go
// even if the user has opened it since. The icon is reset also when the UI is not running.
void SyncPackageScreens::resetPinStatusOnUI() {
  setPinStatus(kBadge, false);
  NotificationIconData icon;
  icon.iconType = NotificationIconData::kIconNormal;
  services.changeNotificationIcon(icon);
}

void SyncPackageScreens::setPinStatus(const std::string& type, bool show) {
  // Applies to showing only, so that a request to clear always gets past this line.
  if (show && services.panelVisible()) return;
  YarrowUtils::XmlPayload pin("<message/>");
  pin.child("type", type).child("shouldShow", Flag(show));
  kLog.info("Request to change %s status", type.c_str());
  if (!services.uiInitialized()) return;
  services.sendToApplet(PeerApplets::kUI, PeerApplets::kUIVersion, "SetPinStatus", pin.text(), false);
}

bool SyncPackageScreens::sendUpdateMessageToUI(const std::string& message, const std::string& payload,
                                               bool isAsync) {
  MessageObject object;
  object.message = message;
  object.xmlData = payload;
  object.isAsync = isAsync;
  kLog.info("Inside: ShowSyncPackageInstallUpdateErrorScreen sending message to ui1:");
  return sendUpdateMessageToUI(object);
}

bool SyncPackageScreens::sendUpdateMessageToUI(const MessageObject& message) {
  // A copy, so that the caller's message keeps its own target and payload when it is addressed to
  // the UI here. The result is true even when the UI is not running and nothing is sent.
  MessageObject copy = message;
  if (copy.xmlData.empty()) copy.xmlData = "<xmldata></xmldata>";
  copy.targetID = PeerApplets::kUI;
  copy.targetVersion = PeerApplets::kUIVersion;
  copy.targetType = kTargetTypeApplet;
  kLog.info("Inside: ShowSyncPackageInstallUpdateErrorScreen sending message to ui1:");
  if (services.uiInitialized()) services.sendMessage(copy);
  kLog.info("Inside: ShowSyncPackageInstallUpdateErrorScreen sending message to ui2:");
  return true;
}

void SyncPackageScreens::sendAnalytics(const std::string& eventCode,
                                       const std::map<std::string, std::string>& attributes) {
  Analytics::RQXEvent event;
  event.eventCode = eventCode;
  for (const auto& [name, value] : attributes) event.addEventAttribute(name.c_str(), value.c_str());
  std::string rqx;
  // The two forms are converted and sent independently; if one conversion fails, the other event
  // still goes out.
  if (event.toXMLString(rqx)) {
    services.sendToApplet(PeerApplets::kAnalytics, PeerApplets::kAnalyticsVersion,
                          "vovc.analytics.rqx.sendEvent", rqx, true);
  }
  std::string ingest;
  if (event.toIngestXMLString(ingest)) {
    services.sendToApplet(PeerApplets::kAnalytics, PeerApplets::kAnalyticsVersion,
                          "vovc.analytics.ingest.sendEvent", ingest, true);
  }
}

std::string SyncPackageScreens::sendSyncMessageToZOR(const std::string& message, const std::string& payload) {
  return services.sendToApplet(kHomeExperience, kHomeExperienceVersion, message, payload, false);
}

std::string SyncPackageScreens::sendMessageToCore(const MessageObject& message) {
  MessageObject copy = message;
  // Only the target type is replaced. The target ID set by the caller is kept.
  copy.targetType = kTargetTypeCore;
  return services.sendMessage(copy);
}

bool SyncPackageScreens::getModifiedLocString(std::string& text, const std::string& placeholder,
                                              const std::string& value) {
  // An empty placeholder would be found at position 0 and the value inserted in front of the text,
  // so it is refused.
  if (placeholder.empty()) return false;
  const std::size_t at = text.find(placeholder);
  if (at == std::string::npos) return false;
  text.replace(at, placeholder.size(), value);
  return true;
}

bool SyncPackageScreens::getSyncPackageHighestInstalledVersion(std::string& out) {
  const std::unique_ptr<InstalledProductQueries> products = services.openInstalledProducts();
  std::string highest;
  for (const std::string& version :
       products->versionsInstalledInLanguage(kPackageCode, "", kPackagePlatform)) {
    // An empty piece of the database's version list names no version.
    if (version.empty()) continue;
    // The first non-empty version is taken as it is; later ones replace it only when the
    // comparison by numbers finds the current one lower. With 2.9.1, 10.0 and 2.10, 10.0 replaces
    // 2.9.1 and 2.10 changes nothing, whereas a comparison as text would keep 2.9.1.
    if (highest.empty() || StringUtils::CompareNumericalVersionStrings(highest, version) == -1)
      highest = version;
  }
  if (highest.empty()) return false;
  out = highest;
  return true;
}

bool SyncPackageScreens::getSyncPackageNameVersionString(std::string& out) {
  const std::unique_ptr<InstalledProductQueries> products = services.openInstalledProducts();
  std::string version;
  // The helper opens a session of its own; the one opened above serves only the build query below.
  // `out` is written last, so each early return leaves it as it was.
  if (!getSyncPackageHighestInstalledVersion(version)) return false;
  const std::string build = products->getInstalledBuildVersion(kPackageCode, version, kPackagePlatform);
  if (build.empty()) return false;
  out = "Orvane Sync " + build;
  return true;
}
