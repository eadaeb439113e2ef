// The host's command center (target type "CmdCtr"). With an empty target id
// it answers itself: the applet's message registration and the questions
// about other applications. With a target id it forwards the message to the
// peer of that id: "KEST" the sync engine, "MIRL", "OVXP", or a requesting
// applet; "Broadcast" goes to every listener: the simulated peers listen to
// none, so a broadcast is recorded (a scenario can expect it) and answered.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "peers/Peer.h"

namespace simhost {

class CommandCenterPeer : public Peer {
 public:
  // `lookup` finds the peer of an applet or endpoint id, or returns null.
  explicit CommandCenterPeer(std::function<Peer*(const std::string&)> lookup);

  std::string id() const override { return "CmdCtr"; }

  // Own messages (empty target id):
  //   "VOVC.CmdCntr.registerMsg": records the names of the <msgTypes> payload
  //     for the sender; "Success", or "Failure" when it does not parse.
  //   "isEndPointAvailable": "1" while the setting installer-running is true,
  //     else "0". "isAppRunningEx", "isAppInstalledEx", "getProcessIdEx": "0".
  //   "launchAppEx": "1". Anything else is unknown.
  // Forwarded messages get the answer of the target peer; a target without a
  // peer is unknown; "Broadcast" gets "" and is recorded.
  Answer answer(const Message& message) override;

  // installer-running true|false (default false).
  bool configure(const std::string& name, const std::string& value, std::string& error) override;

  // True when some applet registered `name` for routing to it.
  bool isRegistered(const std::string& name) const;

  // The names registered by the applet `sourceID`, in name order.
  std::set<std::string> registeredBy(const std::string& sourceID) const;

  // Every broadcast so far, oldest first.
  std::vector<Message> broadcasts() const;

 private:
  Answer registerMessages(const Message& message);

  std::function<Peer*(const std::string&)> lookup_;
  mutable std::mutex mutex_;
  std::map<std::string, std::set<std::string>> registered_;  // source id -> names
  std::vector<Message> broadcasts_;
  bool installerRunning_ = false;
};

}  // namespace simhost
