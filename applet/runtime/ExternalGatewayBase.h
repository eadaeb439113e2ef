// The applet's road to its host: holds the host's callbacks and delivers
// messages through the send callback.
#pragma once

#include <atomic>
#include <string>

#include "applet/message/MessageObject.h"
#include "tessaly/applet.h"

// Embedded in the applet object; the clients of host services keep a pointer
// to it. It owns nothing and adds nothing to the messages it sends (the
// sender fills the source fields). Its words are written by registerHost
// during initialize and may be read from any thread.
class ExternalGatewayBase {
 public:
  ExternalGatewayBase() = default;
  ExternalGatewayBase(const ExternalGatewayBase&) = delete;
  ExternalGatewayBase& operator=(const ExternalGatewayBase&) = delete;

  // Copies the send callback, the log callback and the two extra words of the
  // record. False, changing nothing, for a null record; else true.
  bool registerHost(const InitializationStructure* init);

  // Delivers the message through the send callback and returns a copy of the
  // reply. The release function the host leaves in the slot is called once,
  // after the copy; never for a null reply. No host registered, or a null
  // reply, gives the empty text.
  std::string sendMessage(const MessageObject& message) const;
  // The same as sendMessage.
  std::string sendMessageToHost(const MessageObject& message) const;
  // Sets the message's target type to "Core", then sendMessage.
  std::string sendMessageToCore(MessageObject& message) const;
  // Sets the message's target type to "ProcessExe", then sendMessage.
  std::string sendMessageToProcContainer(MessageObject& message) const;

  TessalySendMessageFunction sendCallback() const { return sendCallback_.load(std::memory_order_acquire); }
  TessalyLogMessageFunction logCallback() const { return logCallback_.load(std::memory_order_acquire); }
  void* extraWord1() const { return extraWord1_.load(std::memory_order_acquire); }
  void* extraWord2() const { return extraWord2_.load(std::memory_order_acquire); }

 private:
  std::atomic<TessalySendMessageFunction> sendCallback_{nullptr};
  std::atomic<TessalyLogMessageFunction> logCallback_{nullptr};
  std::atomic<void*> extraWord1_{nullptr};
  std::atomic<void*> extraWord2_{nullptr};
};
