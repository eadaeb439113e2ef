// The host's command center (target type "CmdCtr"). With an empty target id
// it answers itself: the applet's message registration and the questions
// about other applications. With a target id it forwards the message to the
// peer of that id: "KEST" the sync engine, "MIRL", "OVXP", or a requesting
// applet; "Broadcast" goes to every listener: the simulated peers listen to
// none, so a broadcast is recorded (a scenario can expect it) and answered.
//
// In the other direction the command center delivers messages of its peers
// (the engine's answers and notifications) to the applet, but only those
// whose name some applet registered; any other is dropped and recorded as
// such.
#pragma once

#include <deque>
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
  //   "launchAppEx": "1".
  //   "vovc.files.updatePreferences", the panel's notice to whoever listens:
  //     "", recorded with the broadcasts.
  //   Anything else is unknown.
  // Forwarded messages get the answer of the target peer; a target without a
  // peer is unknown; "Broadcast" gets "" and is recorded.
  Answer answer(const Message& message) override;

  // installer-running true|false (default false).
  bool configure(const std::string& name, const std::string& value, std::string& error) override;

  // True when some applet registered `name` for routing to it.
  bool isRegistered(const std::string& name) const;

  // The names registered by the applet `sourceID`, in name order.
  std::set<std::string> registeredBy(const std::string& sourceID) const;

  // Every broadcast and notice so far, oldest first.
  std::vector<Message> broadcasts() const;

  // Where delivered messages go: `deliver` hands one to the applet and
  // returns its reply; `note` prints a line of the run's trace. Set once by
  // the host before any peer delivers.
  struct Outlet {
    std::function<std::string(const Message&)> deliver;
    std::function<void(const std::string&)> note;
  };
  void setOutlet(Outlet outlet);

  // One message a peer gave the command center for the applet.
  struct Delivery {
    Message message;
    bool delivered = false;  // false: its name was not registered
    std::string reply;       // the applet's reply when delivered
  };

  // Delivers `message` (from a peer: source set, target left to the outlet)
  // to the applet when its name is registered; returns whether it was. Any
  // thread; no lock is held while the applet runs.
  bool deliver(const Message& message);

  // Every delivery so far, oldest first (at most Peer::kKeptMessages).
  std::vector<Delivery> deliveries() const;

 private:
  Answer registerMessages(const Message& message);

  std::function<Peer*(const std::string&)> lookup_;
  mutable std::mutex mutex_;
  std::map<std::string, std::set<std::string>> registered_;  // source id -> names
  std::vector<Message> broadcasts_;
  std::deque<Delivery> deliveries_;
  Outlet outlet_;
  bool installerRunning_ = false;
};

}  // namespace simhost
