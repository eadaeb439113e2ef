/*
 * Stores the host's callbacks and carries each outgoing message through the send callback. The
 * three targeted sends all end in sendMessage, which copies the reply into a string and then gives
 * the original back to the host through the guard class.
 */
#include "applet/runtime/ExternalGatewayBase.h"

#include "applet/runtime/TargetTypes.h"

namespace {

// Calls the host's release function once when the copy of its reply is done,
// also when the copy fails.
class HostReplyRelease {
 public:
  HostReplyRelease(const TessalyReleaseFunction& slot, const char* reply) : slot_(slot), reply_(reply) {}
  // A copied guard would release the same reply twice.
  HostReplyRelease(const HostReplyRelease&) = delete;
  HostReplyRelease& operator=(const HostReplyRelease&) = delete;
  ~HostReplyRelease() {
    if (slot_ != nullptr) {
      slot_(reply_);
    }
  }

 private:
  const TessalyReleaseFunction& slot_;
  const char* reply_;
};

}  // namespace

bool ExternalGatewayBase::registerHost(const InitializationStructure* init) {
  if (init == nullptr) {
    return false;
  }
  // Each store pairs with the acquire load of its getter. The four words are published one by one,
  // not as a unit.
  sendCallback_.store(init->sendMessage, std::memory_order_release);
  logCallback_.store(init->logMessage, std::memory_order_release);
  extraWord1_.store(init->extraWord1, std::memory_order_release);
  extraWord2_.store(init->extraWord2, std::memory_order_release);
  return true;
}

std::string ExternalGatewayBase::sendMessage(const MessageObject& message) const {
  TessalySendMessageFunction send = sendCallback();
  if (send == nullptr) {
    return std::string();
  }
  // Stays null when the host leaves no release function, as for a constant reply, and the guard
  // then does nothing.
  TessalyReleaseFunction releaseSlot = nullptr;
  const char* reply = send(message.convertToMessageStruct(), &releaseSlot);
  if (reply == nullptr) {
    return std::string();  // the slot is not used without a reply
  }
  HostReplyRelease release(releaseSlot, reply);
  // The returned string is built before the guard's destructor runs, so the host's text is still
  // valid while it is copied.
  return std::string(reply);
}

std::string ExternalGatewayBase::sendMessageToHost(const MessageObject& message) const {
  return sendMessage(message);
}

std::string ExternalGatewayBase::sendMessageToCore(MessageObject& message) const {
  message.targetType = kTargetTypeCore;
  return sendMessage(message);
}

std::string ExternalGatewayBase::sendMessageToProcContainer(MessageObject& message) const {
  message.targetType = kTargetTypeProcessExe;
  return sendMessage(message);
}
