/*
 * Routes messages by target id and, in the other direction, passes peers' messages to the applet
 * through the outlet. The names that registerMessages stores decide what deliver lets through
 * later. One mutex guards the registrations, records, outlet and switch; it is released before a
 * peer or the applet is called, so a call back into this object does not block on it.
 */
#include "peers/CommandCenterPeer.h"

#include <pugixml.hpp>

namespace simhost {

CommandCenterPeer::CommandCenterPeer(std::function<Peer*(const std::string&)> lookup)
    : lookup_(std::move(lookup)) {}

Answer CommandCenterPeer::answer(const Message& message) {
  if (!message.targetID.empty()) {
    if (message.targetID == "Broadcast") {
      std::lock_guard<std::mutex> lock(mutex_);
      broadcasts_.push_back(message);
      return Constant("");
    }
    // A missing lookup counts as no peer, so the message ends up unknown.
    Peer* target = lookup_ ? lookup_(message.targetID) : nullptr;
    return target != nullptr ? target->receive(message) : Unknown();
  }
  const std::string& name = message.message;
  if (name == "VOVC.CmdCntr.registerMsg") return registerMessages(message);
  if (name == "vovc.files.updatePreferences") {
    // A notice for whoever listens, kept with the broadcasts.
    std::lock_guard<std::mutex> lock(mutex_);
    broadcasts_.push_back(message);
    return Constant("");
  }
  if (name == "isEndPointAvailable") {
    std::lock_guard<std::mutex> lock(mutex_);
    return Constant(installerRunning_ ? "1" : "0");
  }
  if (name == "isAppRunningEx" || name == "isAppInstalledEx" || name == "getProcessIdEx")
    return Constant("0");
  if (name == "launchAppEx") return Constant("1");
  return Unknown();
}

std::vector<Message> CommandCenterPeer::broadcasts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return broadcasts_;
}

Answer CommandCenterPeer::registerMessages(const Message& message) {
  pugi::xml_document doc;
  // Malformed XML and a different root, such as <wrong/>, both fail here, before the map gains an
  // entry for the sender.
  if (!doc.load_string(message.xmlData.c_str()) || !doc.child("msgTypes")) return Constant("Failure");
  std::lock_guard<std::mutex> lock(mutex_);
  std::set<std::string>& names = registered_[message.sourceID];
  // Names add to those of the sender's earlier calls, and the set drops duplicates.
  for (pugi::xml_node type : doc.child("msgTypes").children("msgType")) names.insert(type.text().get());
  return Constant("Success");
}

void CommandCenterPeer::setOutlet(Outlet outlet) {
  std::lock_guard<std::mutex> lock(mutex_);
  outlet_ = std::move(outlet);
}

bool CommandCenterPeer::deliver(const Message& message) {
  Outlet outlet;
  {
    // Only the copy is made under the lock: isRegistered below takes the same non-recursive mutex
    // and would deadlock if it were still held.
    std::lock_guard<std::mutex> lock(mutex_);
    outlet = outlet_;
  }
  Delivery delivery;
  delivery.message = message;
  delivery.delivered = isRegistered(message.message) && outlet.deliver != nullptr;
  if (delivery.delivered) {
    delivery.reply = outlet.deliver(message);
  } else if (outlet.note != nullptr) {
    outlet.note("command center: " + message.message + " from " + message.sourceID +
                " not delivered, the applet did not register it");
  }
  std::lock_guard<std::mutex> lock(mutex_);
  // Recorded after the applet has replied, so deliveries from several threads are listed in the
  // order they finished.
  deliveries_.push_back(std::move(delivery));
  // Over the limit the oldest entry goes; the new one stays at the back, where the return reads
  // it.
  if (deliveries_.size() > Peer::kKeptMessages) deliveries_.pop_front();
  return deliveries_.back().delivered;
}

std::vector<CommandCenterPeer::Delivery> CommandCenterPeer::deliveries() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return {deliveries_.begin(), deliveries_.end()};
}

bool CommandCenterPeer::isRegistered(const std::string& name) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& entry : registered_) {
    if (entry.second.count(name) != 0) return true;
  }
  return false;
}

std::set<std::string> CommandCenterPeer::registeredBy(const std::string& sourceID) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = registered_.find(sourceID);
  return it == registered_.end() ? std::set<std::string>{} : it->second;
}

bool CommandCenterPeer::configure(const std::string& name, const std::string& value, std::string& error) {
  // False means the name is no setting of this peer. A known name with a bad value still returns
  // true and reports through error.
  if (name != "installer-running") return false;
  std::lock_guard<std::mutex> lock(mutex_);
  if (!ParseSwitch(value, installerRunning_)) error = "installer-running takes true or false";
  return true;
}

}  // namespace simhost
