/*
 * Keeps the bounded message history behind Peer::receive and reads the words of a switch setting.
 */
#include "peers/Peer.h"

namespace simhost {

void Peer::record(const Message& message) {
  std::lock_guard<std::mutex> lock(receivedMutex_);
  received_.push_back(message);
  // Each call adds one message, so dropping one holds the limit.
  if (received_.size() > kKeptMessages) received_.pop_front();
}

std::vector<Message> Peer::received() const {
  std::lock_guard<std::mutex> lock(receivedMutex_);
  return {received_.begin(), received_.end()};
}

bool ParseSwitch(const std::string& value, bool& out) {
  if (value == "true" || value == "1" || value == "on") {
    out = true;
    return true;
  }
  if (value == "false" || value == "0" || value == "off") {
    out = false;
    return true;
  }
  // An unrecognised word leaves out untouched.
  return false;
}

}  // namespace simhost
