// One simulated party on the host's side: the core, a container, the command
// center, the preferences applet, or a placeholder for an applet that later
// work fills in. The host hands each message the applet sends to the peer
// its target names; the peer answers it.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Message.h"

namespace simhost {

// A peer's answer. A built answer goes to the applet as a host-allocated copy
// with the host's release function; a constant one without a release
// function. The host may override the kind (see Host::setReplyMode).
// A NULL answer hands the applet no text at all. An unknown answer is what a
// peer gives to a command it does not know: the empty constant, reported in
// the run's summary.
struct Answer {
  std::string text;
  bool constant = true;
  bool isNull = false;
  bool unknown = false;
};

inline Answer Constant(std::string text) { return Answer{std::move(text), true, false, false}; }
inline Answer Built(std::string text) { return Answer{std::move(text), false, false, false}; }
inline Answer Null() { return Answer{std::string(), true, true, false}; }
inline Answer Unknown() { return Answer{std::string(), true, false, true}; }

class Peer {
 public:
  virtual ~Peer() = default;

  // Records `message` as received, then answers it. The router and the
  // command center hand every message to a peer through here.
  Answer receive(const Message& message) {
    record(message);
    return answer(message);
  }

  // The messages this peer received, oldest first; at most kKeptMessages,
  // the oldest dropped beyond that. Any thread.
  std::vector<Message> received() const;

  static constexpr std::size_t kKeptMessages = 4096;

  // The id the peer is addressed by, shown in the trace ("Core",
  // "Q7Container_BL", "CmdCtr", "Tessaly_UI" ...).
  virtual std::string id() const = 0;

  // Answers one message the applet sent to this peer: Unknown() for a
  // command the peer does not know. May be called on any thread.
  virtual Answer answer(const Message& message) = 0;

  // Applies a host setting of a scenario ("set NAME VALUE"). Returns false
  // when the setting is not this peer's, or `error` set when its value is bad.
  virtual bool configure(const std::string& name, const std::string& value, std::string& error) {
    (void)name;
    (void)value;
    (void)error;
    return false;
  }

  // Peers that deliver to the applet from threads of their own wait here
  // until they have nothing left to deliver, at most `limit`; false with
  // `problem` set when they are still busy then. Others return true at once.
  virtual bool settle(std::chrono::milliseconds limit, std::string& problem) {
    (void)limit;
    (void)problem;
    return true;
  }

  // Moves out the breaches of the host contract the peer saw on its own
  // threads (where the host cannot see them).
  virtual std::vector<std::string> takeProblems() { return {}; }

  // Stops the peer's own threads, dropping what they had not delivered yet.
  // Called before the host goes; nothing is delivered afterwards.
  virtual void stop() {}

 private:
  void record(const Message& message);

  mutable std::mutex receivedMutex_;
  std::deque<Message> received_;
};

// Reads a boolean setting value: "true"/"false", "1"/"0", "on"/"off".
bool ParseSwitch(const std::string& value, bool& out);

}  // namespace simhost
