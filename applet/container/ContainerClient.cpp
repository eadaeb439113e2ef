#include "applet/container/ContainerClient.h"

#include "applet/message/MessageObject.h"
#include "applet/records/AlertData.h"
#include "applet/records/AlertWithListData.h"
#include "applet/records/DockData.h"
#include "applet/records/HeaderBarData.h"
#include "applet/records/NotificationIconData.h"
#include "applet/records/PinData.h"
#include "applet/records/StatusBarData.h"
#include "applet/records/TrayNotificationData.h"
#include "applet/runtime/ExternalGatewayBase.h"
#include "applet/runtime/TargetTypes.h"
#include "utils/strings/StringUtils.h"

namespace {

// The payload of the commands that carry no data.
const char kNoData[] = "<container/>";

}  // namespace

ContainerClient::ContainerClient(const ContainerClientInfo& info, ExternalGatewayBase* gateway)
    : info(info), gateway(gateway) {}

ContainerClient::~ContainerClient() = default;

MessageObject ContainerClient::makeMessage(const std::string& message, const std::string& xml, bool isAsync,
                                           bool mainThread, bool useAlternateTarget) const {
  MessageObject object;
  object.targetID =
      useAlternateTarget && !info.alternateTargetID.empty() ? info.alternateTargetID : info.targetID;
  object.targetVersion = info.targetVersion;
  object.targetType = info.targetType.empty() ? kTargetTypeApplet : info.targetType;
  object.sourceID = info.sourceID;
  object.sourceVersion = info.sourceVersion;
  object.sourceInstanceID = info.sourceInstanceID;
  object.message = message;
  object.xmlData = xml;
  object.isAsync = isAsync;
  object.mainThread = mainThread;
  return object;
}

std::string ContainerClient::sendMessageFromClient(const std::string& message, const std::string& xml,
                                                   bool isAsync, bool mainThread, bool useAlternateTarget) {
  if (gateway == nullptr) return std::string();
  return gateway->sendMessageToHost(makeMessage(message, xml, isAsync, mainThread, useAlternateTarget));
}

std::string ContainerClient::sendWithoutLogging(const std::string& message, const std::string& xml) {
  if (gateway == nullptr) return std::string();
  MessageObject object = makeMessage(message, xml, false, false, false);
  object.enableLog = false;
  return gateway->sendMessageToHost(object);
}

bool ContainerClient::command(const char* message, const std::string& xml, bool isAsync, bool mainThread,
                              bool useAlternateTarget) {
  return sendMessageFromClient(message, xml, isAsync, mainThread, useAlternateTarget) == "true";
}

void ContainerClient::fillClientInfo(ActionReceiverClientInfo& receiver) const {
  receiver.id = info.sourceID;
  receiver.version = info.sourceVersion;
  receiver.instanceId = info.sourceInstanceID;
}

bool ContainerClient::showStatusBar(StatusBarData& data) {
  if (fillReceiverInfo) fillClientInfo(data.receiver);
  return command("ShowStatusBar", data.toXmlString(), true);
}

bool ContainerClient::showAlert(AlertData& data, const bool& useAlternateTarget) {
  if (fillReceiverInfo) fillClientInfo(data.receiver);
  return command("ShowAlert", data.toXmlString(), false, false, useAlternateTarget);
}

bool ContainerClient::ShowContinueOfflineBar(AlertData& data) {
  if (fillReceiverInfo) fillClientInfo(data.receiver);
  return command("ShowContinueOfflineBar", data.toXmlString(), false);
}

bool ContainerClient::showAlertWithList(AlertWithListData& data) {
  if (fillReceiverInfo) fillClientInfo(data.receiver);
  return command("ShowAlertWithList", data.toXmlString(), true);
}

bool ContainerClient::showTrayNotification(TrayNotificationData& data, bool fillReceiver) {
  if (fillReceiverInfo || fillReceiver) fillClientInfo(data.receiver);
  return command("ShowTrayNotification", data.toXmlString(), true);
}

bool ContainerClient::showHeaderBar(HeaderBarData& data) {
  return command("ShowHeaderBar", data.toXmlString(), true);
}
bool ContainerClient::updateDock(DockData& data) { return command("UpdateDock", data.toXmlString(), true); }
bool ContainerClient::pinNavigationTab(PinData& data) {
  return command("PinNavigationTab", data.toXmlString(), true);
}
bool ContainerClient::changeNotificationIcon(NotificationIconData& data) {
  return command("ChangeNotificationIcon", data.toXmlString(), true);
}

bool ContainerClient::hideStatusBar() { return command("HideStatusBar", kNoData, true); }
bool ContainerClient::showNavigationBar() { return command("ShowNavigationBar", kNoData, true); }
bool ContainerClient::hideNavigationBar() { return command("HideNavigationBar", kNoData, true); }
bool ContainerClient::hideHeaderBar() { return command("HideHeaderBar", kNoData, true); }
bool ContainerClient::showBottomBarWithClose(const std::string& xml) {
  return command("ShowBottomBarWithClose", xml, true);
}
bool ContainerClient::removeBottomBarWithClose(const std::string& xml) {
  return command("RemoveBottomBarWithClose", xml, true);
}
bool ContainerClient::showWaitingSpinnerToUI() { return command("ShowWaitingSpinner", "", false); }
bool ContainerClient::ShowFileOpenDialog() { return command("ShowFileOpenDialog", kNoData, true, true); }
bool ContainerClient::ShowFileOpenDialog(const std::string& xml) {
  return command("ShowFileOpenDialogWithData", xml, true, true);
}
bool ContainerClient::ShowProxyDialog() { return command("ShowProxyDialog", kNoData, true); }
bool ContainerClient::ShowReLaunchDialog() { return command("ShowReLaunchDialog", kNoData, true, true); }
bool ContainerClient::ShowContainerWindow() { return command("ShowContainerWindow", kNoData, false); }
bool ContainerClient::enableSignOut() { return command("EnableSignOut", kNoData, true); }
bool ContainerClient::disableSignOut() { return command("DisableSignOut", kNoData, true); }
bool ContainerClient::enableQuit() { return command("EnableQuit", kNoData, true, false, true); }
bool ContainerClient::disableQuit() { return command("DisableQuit", kNoData, true, false, true); }
bool ContainerClient::enablePreferences() { return command("EnablePreferences", kNoData, true); }
bool ContainerClient::disablePreferences() { return command("DisablePreferences", kNoData, true); }
bool ContainerClient::enableMainWindowToHide() { return command("EnableMainWindowToHide", kNoData, true); }
bool ContainerClient::disableMainWindowToHide() { return command("DisableMainWindowToHide", kNoData, true); }
bool ContainerClient::openHelpLink() { return command("OpenHelpLink", kNoData, true); }
bool ContainerClient::restartKestrun() { return command("RestartKestrun", kNoData, true); }
bool ContainerClient::isOfflineMode() { return command("IsOfflineMode", kNoData, false); }
bool ContainerClient::IsVOVVisible() { return command("IsVOVVisible", kNoData, false); }

bool ContainerClient::showPII() {
  return sendMessageFromClient("showPII", kNoData, false, false, false) != "PII_ShowingNow";
}

int32_t ContainerClient::openQAUJumpUrl(QAUJumpUrlData& data) {
  return StringUtils::NativeStringToInt(
      sendWithoutLogging("OpenQAUJumpURL", ContainerDocuments::JumpUrlDocument(data)));
}

std::string ContainerClient::launchQAUJumpUrl(const std::string& url) {
  return sendMessageFromClient("LaunchQAUJumpURL", url, false, false, false);
}

bool ContainerClient::getProfileDataXml(std::string& profileXml) {
  profileXml = sendMessageFromClient("GetUserProfileXml", "", false, false, false);
  return !profileXml.empty();
}

bool ContainerClient::getProxyCredentials(ProxyCredentials& credentials) {
  const std::string reply = sendWithoutLogging("GetProxyCredentials", kNoData);
  return !reply.empty() && ContainerDocuments::ReadProxyCredentials(reply, credentials);
}

bool ContainerClient::getConfigParams(const std::string& request, std::string& config) {
  const std::string reply = sendMessageFromClient("GetConfigParams", request, false, false, false);
  if (reply.empty()) return false;
  config = reply;
  return true;
}

bool ContainerClient::doSelfUpdate(SelfUpdateData& data) {
  return command("DoSelfUpdate", ContainerDocuments::SelfUpdateDocument(data), false);
}

void ContainerClient::doHostFileSanityCheckAndShowErrorIfAny(const std::string& xml) {
  sendMessageFromClient("DoHostFileSanityCheckAndShowErrorIfAny", xml, true, false, false);
}

void ContainerClient::removeHostFileIssueUIBar() {
  sendMessageFromClient("RemoveHostFileIssueUIBar", "", true, false, false);
}
