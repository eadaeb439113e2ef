// The applet's client of the host's command center, which forwards requests
// to the sync engine ("KEST"), the libraries process ("MIRL") and the
// experience helper ("OVXP"), delivers broadcasts, and answers questions
// about other applications itself.
#pragma once

#include <cstdint>
#include <string>

class ExternalGatewayBase;
class MessageObject;

// The sender identity of the client's messages.
struct CmdCntrClientInfo {
  std::string id;
  std::string version;
  std::string instanceId;
};

// Every operation sends one "CmdCtr" message with the client's identity as
// sender through the gateway and blocks until the host's send callback
// returns (also for asynchronous sends, whose reply is not used). The client
// holds no mutable state: its operations may run on any thread at once.
class CmdCntrClient {
 public:
  // `gateway` is not owned and must outlive the client.
  CmdCntrClient(ExternalGatewayBase* gateway, const CmdCntrClientInfo& info);

  // Sends the message asynchronously to the given endpoint; the reply is not
  // used. False, sending nothing, for an empty message name; else true.
  bool sendMessageToCmdCntr(const std::string& message, const std::string& xmlData,
                            const std::string& targetID, const std::string& targetVersion,
                            const std::string& targetInstanceID) const;
  // sendMessageToCmdCntr to "KEST", "MIRL", "OVXP" or "Broadcast" with empty
  // target version and instance id.
  bool sendMessageToKestrun(const std::string& message, const std::string& xmlData) const;
  bool sendMessageToOVLibrary(const std::string& message, const std::string& xmlData) const;
  bool sendMessageToOVXProcess(const std::string& message, const std::string& xmlData) const;
  bool sendBroadcastMessage(const std::string& message, const std::string& xmlData) const;

  // Asks the command center to launch an application. False for an empty
  // specifier; with `isAsync` true whatever the reply, else whether the reply
  // is exactly "1".
  bool launchAppEx(const std::string& specifier, bool focus, const std::string& commandLine,
                   bool isAsync) const;
  // Synchronous queries; an empty specifier gives false, 0 or "" at once.
  // Boolean answers are true only for the exact reply "1".
  bool isAppRunningEx(const std::string& specifier) const;
  bool isAppInstalledEx(const std::string& specifier) const;
  // The reply's leading decimal number; 0 when it has none.
  int32_t getProcessIdEx(const std::string& specifier) const;
  // The reply as it is.
  std::string getAppPathEx(const std::string& specifier) const;
  // "true" when the command center reports the desktop installer running
  // (reply exactly "1"), else "false"; "" when the request cannot be built.
  std::string isOVInstallerRunning() const;

 private:
  // A "CmdCtr" message with the client's identity as sender.
  MessageObject newMessage(const std::string& message, const std::string& xmlData, bool isAsync) const;
  std::string sendQuery(const std::string& message, const std::string& specifier) const;
  std::string send(const MessageObject& message) const;

  ExternalGatewayBase* gateway;
  std::string id;
  std::string version;
  std::string instanceId;
};
