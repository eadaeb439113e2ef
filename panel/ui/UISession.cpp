#include "panel/ui/UISession.h"

#include <vector>

#include "panel/core/PanelLog.h"
#include "utils/xml/XMLParser2.h"
#include "utils/xml/XmlPayload.h"

namespace {

// The UI session's own lines.
constexpr AppletLog::Component kSessionLog{"TESSALY"};

}  // namespace

// ---- "Init" and the "INIT" view ---------------------------------------------------

bool UISession::init(const std::string& xmlData) {
  kSessionLog.info("Init message received for Panel");
  YarrowUtils::XMLParser2 document;
  if (!document.initWithXMLString(xmlData)) {
    return false;
  }

  // The session is open before the view goes out: a UI that answers the
  // view at once, or quits while it is sent, finds its instance listed and
  // its quit undoes both. The reply is not used.
  std::string instanceId;
  document.stringValueForXQuery("//uiInstanceID", instanceId);
  addInstance(instanceId);
  const std::string view = initView();
  uiFlags.uiInitialized = true;
  services.sendSyncToUI("INIT", view);

  std::string reloadData;
  document.stringValueForXQuery("//reloadData", reloadData);
  restoreAfterInit(reloadData == "true");
  return true;
}

void UISession::restoreAfterInit(bool reload) {
  services.showSyncPackageScreen();
  if (reload) services.resendViews();

  services.forgetDialogsAndViewsSent(services.listedCloudIds());
  services.showPendingDialogs();
  services.sendCloudDataList();
  if (!services.resendGlobalErrorScreen()) services.offerCloudChoice();
  services.resendPinError();
  services.requestQuota();
}

std::string UISession::initView() {
  kSessionLog.info("Sending INIT message to UI");
  services.refreshPreferences();

  YarrowUtils::XmlPayload payload("<data></data>");
  if (services.reportsActiveCloudWait()) {
    // The quit is consumed here whatever the answer, so a later "INIT" does
    // not report a wait that belonged to an earlier session.
    const bool afterQuit = uiFlags.uiQuitSeen.exchange(false);
    payload.child("isWaitingForUpdateActiveCloudCompleted",
                  afterQuit && services.isJobCreationPending() ? "true" : "false");
  }
  payload.child("selectedCloudId", services.activeCloudId());

  const std::string syncPreference = combinedSyncPreference();
  services.optimiseOnLaunch(syncPreference);

  payload.child("syncPreference", syncPreference).child("screens", "");
  return payload.text();
}

std::string UISession::combinedSyncPreference() {
  // Reading a cloud that has no preference record reads the default ("off")
  // without making one, so the view lists no cloud by looking at it.
  std::string combined = "off";
  for (const std::string& cloudId : services.listedCloudIds()) {
    const std::string preference = services.syncPreference(cloudId);
    if (preference == "on") return "on";
    if (preference == "paused") combined = "paused";
  }
  return combined;
}

// ---- "OnUIQuit" and "ShowView" ---------------------------------------------------

void UISession::quit(const std::string& instanceId) {
  services.optimiseOnQuit();
  services.hideStatusBar();
  uiFlags.uiQuitSeen = true;

  const std::vector<std::string> cloudIds = services.listedCloudIds();
  for (const std::string& cloudId : cloudIds) services.forgetViewShown(cloudId);
  services.forgetDialogsAndViewsSent(cloudIds);
  if (!services.isTessalyEnabledInUserContext()) services.forgetViewSent(services.activeCloudId());

  uiFlags.panelVisible = false;
  uiFlags.uiInitialized = false;
  removeInstance(instanceId);
}

void UISession::showView(const std::string& xmlData) {
  std::string visible;
  YarrowUtils::XMLParser2 document;
  if (document.initWithXMLString(xmlData)) document.stringValueForXQuery("//isvisible", visible);

  if (visible == "1") {
    uiFlags.panelVisible = true;
    PanelLog::kContainer.info("Showing Ostrel Panel. Refreshing all info on ShowView");
    services.refreshView();
  } else {
    uiFlags.panelVisible = false;
    services.takePinDown();
  }
  services.sendToParent("ShowView", xmlData);
}

// ---- Messages to the UI applet ------------------------------------------------------

bool UISession::sendToUI(const std::string& message, const std::string& xml, bool async) {
  if (uiFlags.uiInitialized) {
    if (async) {
      services.sendAsyncToUI(message, xml);
    } else {
      services.sendSyncToUI(message, xml);
    }
    return true;
  }
  // The UI applet has not started: ask the container to launch it, unless the
  // desktop installer is at work. The message itself is dropped.
  if (services.mayLaunchUI()) {
    services.launchUI();
  } else {
    PanelLog::kProcessor.info("Inside sendMessageToUI: Bramblet is installing so not launching OVD");
  }
  return false;
}

// ---- The UI instances ------------------------------------------------------------------

bool UISession::hasInstance(const std::string& instanceId) {
  std::lock_guard<std::mutex> guard(mutex);
  return instanceIds.count(instanceId) != 0;
}

bool UISession::hasAnyInstance() {
  std::lock_guard<std::mutex> guard(mutex);
  return !instanceIds.empty();
}

void UISession::addInstance(const std::string& instanceId) {
  std::lock_guard<std::mutex> guard(mutex);
  instanceIds.insert(instanceId);
}

void UISession::removeInstance(const std::string& instanceId) {
  std::lock_guard<std::mutex> guard(mutex);
  instanceIds.erase(instanceId);
}

void UISession::forgetInstances() {
  std::lock_guard<std::mutex> guard(mutex);
  instanceIds.clear();
}

size_t UISession::instanceCount() {
  std::lock_guard<std::mutex> guard(mutex);
  return instanceIds.size();
}
