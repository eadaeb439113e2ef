#include "applet/cmdcenter/CmdCntrClient.h"

#include <initializer_list>
#include <utility>

#include "applet/message/MessageObject.h"
#include "applet/runtime/AppletLog.h"
#include "applet/runtime/ExternalGatewayBase.h"
#include "applet/runtime/TargetTypes.h"
#include "utils/strings/StringUtils.h"
#include "utils/xml/XmlPayload.h"

namespace {

constexpr AppletLog::Component kLog{"CmdCtrClient"};

// "<xmlData>" with the given children, each holding its text; "" when the
// document cannot be built.
std::string XmlDataDocument(std::initializer_list<std::pair<const char*, std::string>> children) {
  YarrowUtils::XmlPayload document("<xmlData/>");
  for (const auto& [name, value] : children) {
    document.child(name, value);
  }
  return document.text();
}

}  // namespace

CmdCntrClient::CmdCntrClient(ExternalGatewayBase* gateway, const CmdCntrClientInfo& info)
    : gateway(gateway), id(info.id), version(info.version), instanceId(info.instanceId) {}

MessageObject CmdCntrClient::newMessage(const std::string& message, const std::string& xmlData,
                                        bool isAsync) const {
  MessageObject object;
  object.targetType = kTargetTypeCmdCtr;
  object.sourceID = id;
  object.sourceVersion = version;
  object.sourceInstanceID = instanceId;
  object.message = message;
  object.xmlData = xmlData;
  object.isAsync = isAsync;
  return object;
}

std::string CmdCntrClient::send(const MessageObject& message) const {
  return gateway != nullptr ? gateway->sendMessage(message) : std::string();
}

bool CmdCntrClient::sendMessageToCmdCntr(const std::string& message, const std::string& xmlData,
                                         const std::string& targetID, const std::string& targetVersion,
                                         const std::string& targetInstanceID) const {
  if (message.empty()) {
    return false;
  }
  MessageObject object = newMessage(message, xmlData, true);
  object.targetID = targetID;
  object.targetVersion = targetVersion;
  object.targetInstanceID = targetInstanceID;
  send(object);
  return true;
}

bool CmdCntrClient::sendMessageToKestrun(const std::string& message, const std::string& xmlData) const {
  return sendMessageToCmdCntr(message, xmlData, kEndpointSyncEngine, "", "");
}

bool CmdCntrClient::sendMessageToOVLibrary(const std::string& message, const std::string& xmlData) const {
  return sendMessageToCmdCntr(message, xmlData, kEndpointLibraries, "", "");
}

bool CmdCntrClient::sendMessageToOVXProcess(const std::string& message, const std::string& xmlData) const {
  return sendMessageToCmdCntr(message, xmlData, kEndpointExperienceHelper, "", "");
}

bool CmdCntrClient::sendBroadcastMessage(const std::string& message, const std::string& xmlData) const {
  return sendMessageToCmdCntr(message, xmlData, kEndpointBroadcast, "", "");
}

std::string CmdCntrClient::sendQuery(const std::string& message, const std::string& specifier) const {
  return send(newMessage(message, specifier, false));
}

bool CmdCntrClient::launchAppEx(const std::string& specifier, bool focus, const std::string& commandLine,
                                bool isAsync) const {
  if (specifier.empty()) {
    return false;
  }
  const std::string payload =
      XmlDataDocument({{"specifier", specifier}, {"focus", focus ? "1" : "0"}, {"cmdLine", commandLine}});
  const std::string reply = send(newMessage("launchAppEx", payload, isAsync));
  return isAsync || reply == "1";
}

bool CmdCntrClient::isAppRunningEx(const std::string& specifier) const {
  return !specifier.empty() && sendQuery("isAppRunningEx", specifier) == "1";
}

bool CmdCntrClient::isAppInstalledEx(const std::string& specifier) const {
  return !specifier.empty() && sendQuery("isAppInstalledEx", specifier) == "1";
}

int32_t CmdCntrClient::getProcessIdEx(const std::string& specifier) const {
  if (specifier.empty()) {
    return 0;
  }
  return StringUtils::NativeStringToInt(sendQuery("getProcessIdEx", specifier));
}

std::string CmdCntrClient::getAppPathEx(const std::string& specifier) const {
  if (specifier.empty()) {
    return std::string();
  }
  return sendQuery("getAppPathEx", specifier);
}

std::string CmdCntrClient::isOVInstallerRunning() const {
  const std::string payload = XmlDataDocument({{"appID", "OVDI"}});
  if (payload.empty()) {
    kLog.error("Inside isOVInstallerRunning. Unable to generate XML");
    return std::string();
  }
  MessageObject object = newMessage("isEndPointAvailable", payload, false);
  object.sourceInstanceID.clear();
  const std::string status = send(object) == "1" ? "true" : "false";
  kLog.info("Inside isOVInstallerRunning. Running status: %s", status.c_str());
  return status;
}
