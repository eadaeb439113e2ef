/*
 * Answers the applet's messages to a container from three sources in turn: the switches and
 * profile that configure sets, a table of fixed replies, and a list of commands. A name found in
 * none of them is unknown. A mutex covers the settings, so configure may run while another thread
 * asks.
 */
#include "peers/ContainerPeer.h"

namespace simhost {
namespace {

// Questions whose answer is a fixed text.
struct FixedAnswer {
  const char* message;
  const char* reply;
};
// Names are compared exactly, including case, and this table is searched before kCommands, so a
// name in both would get the reply given here.
constexpr FixedAnswer kFixedAnswers[] = {
    {"IsVOVVisible", "true"},
    {"OpenQAUJumpURL", "0"},
    {"showPII", ""},
    {"GetProxyCredentials", ""},
    {"GetConfigParams", ""},
    {"LaunchQAUJumpURL", ""},
    {"DoHostFileSanityCheckAndShowErrorIfAny", ""},
    {"RemoveHostFileIssueUIBar", ""},
};

// Commands the container carries out; each is answered "true". Any other
// message is unknown to the container.
constexpr const char* kCommands[] = {
    "LaunchUIIfNotRunning",
    "BroadCastMessageToAllPanels",
    "ShowContainerWindow",
    "ShowWaitingSpinner",
    // status bar, alerts and scrims
    "ShowStatusBar",
    "HideStatusBar",
    "ShowAlert",
    "ShowAlertWithList",
    "ShowContinueOfflineBar",
    // tray: the icon and the container's own notifications
    "ChangeNotificationIcon",
    "ShowTrayNotification",
    // window furniture
    "ShowNavigationBar",
    "HideNavigationBar",
    "ShowHeaderBar",
    "HideHeaderBar",
    "ShowBottomBarWithClose",
    "RemoveBottomBarWithClose",
    "UpdateDock",
    "PinNavigationTab",
    // dialogs
    "ShowFileOpenDialog",
    "ShowFileOpenDialogWithData",
    "ShowProxyDialog",
    "ShowReLaunchDialog",
    // menu items and the host
    "EnableSignOut",
    "DisableSignOut",
    "EnableQuit",
    "DisableQuit",
    "EnablePreferences",
    "DisablePreferences",
    "EnableMainWindowToHide",
    "DisableMainWindowToHide",
    "OpenHelpLink",
    "RestartKestrun",
    "DoSelfUpdate",
};

}  // namespace

// The default text is copied into the peer, so a later change through configure affects this
// container alone.
ContainerPeer::ContainerPeer(std::string id) : id_(std::move(id)), profile_(DefaultProfile()) {}

const char* ContainerPeer::DefaultProfile() {
  return "<profileData><Email>sim.user@example.com</Email><UserID>SIMUSER0001</UserID>"
         "<AuthID>SIMAUTH0001</AuthID><AccountType>individual</AccountType></profileData>";
}

Answer ContainerPeer::answer(const Message& message) {
  const std::string& name = message.message;
  std::lock_guard<std::mutex> lock(mutex_);
  if (name == "IsPanelMasked") return Constant(panelMasked_ ? "true" : "false");
  if (name == "IsPanelHidden") return Constant(panelHidden_ ? "true" : "false");
  if (name == "IsOfflineMode") return Constant(offlineMode_ ? "true" : "false");
  // The profile starts out filled, so the constant empty answer comes only after configure has
  // cleared it.
  if (name == "GetUserProfileXml") return profile_.empty() ? Constant("") : Built(profile_);
  for (const FixedAnswer& fixed : kFixedAnswers) {
    if (name == fixed.message) return Constant(fixed.reply);
  }
  for (const char* command : kCommands) {
    if (name == command) return Constant("true");
  }
  return Unknown();
}

bool ContainerPeer::configure(const std::string& name, const std::string& value, std::string& error) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (name == "profile") {
    // Taken as it is, with no check that it is XML; an empty value clears the profile.
    profile_ = value;
    return true;
  }
  // Picks the member to change, so that one ParseSwitch call serves all three switches:
  // "panel-hidden" gives &panelHidden_. Null means the name is no setting of this peer.
  bool* flag = name == "panel-masked"   ? &panelMasked_
               : name == "panel-hidden" ? &panelHidden_
               : name == "offline-mode" ? &offlineMode_
                                        : nullptr;
  if (flag == nullptr) return false;
  if (!ParseSwitch(value, *flag)) error = name + " takes true or false";
  // True says the name was recognised, even when the value was bad; the caller has to look at
  // error for that.
  return true;
}

}  // namespace simhost
