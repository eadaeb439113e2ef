// Routes each message the applet sends to the simulated peer its target
// names, after the answers a scenario scripted for it.
//
// Target types: "Core" the core; "Container" the container that hosts the
// applet (the peer "Q7Container_BL"); "ProcessExe" the process container (a
// placeholder); "Applet" the peer of the target id; "CmdCtr" the command
// center, which answers itself or forwards to the peer of the target id
// ("KEST" the engine, which answers through the command center later).
#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Target.h"
#include "peers/CommandCenterPeer.h"
#include "peers/CorePeer.h"
#include "peers/EnginePeer.h"
#include "peers/LocalizationPeer.h"
#include "peers/Peer.h"
#include "peers/PrefsPeer.h"

namespace simhost {

class Router {
 public:
  // Creates the standard peers: the core (naming `parentID` "1.0" as the
  // applet's parent), the two containers, the command center, the
  // preferences applet over `stateDir`, the engine, the localization
  // applet, the UI applet, the notification service, and placeholders for
  // the process container and the applets that later work fills in.
  Router(const std::string& stateDir, const std::string& parentID);
  // Stops the peers' threads before any peer goes.
  ~Router();
  Router(const Router&) = delete;
  Router& operator=(const Router&) = delete;

  // Adds a peer addressed by its id, replacing one of the same id. The core,
  // the command center, the preferences applet, the engine and the
  // localization applet stay: a peer of their id is refused with false. Not to be called while messages are
  // routed.
  bool addPeer(std::unique_ptr<Peer> peer);

  // The peer addressed by `id`, or null.
  Peer* find(const std::string& id) const;

  // From now on, messages named `message` to `target` get `answer`, before
  // any peer is asked. A later script for the same pair wins.
  void script(const Target& target, const std::string& message, Answer answer);

  struct Routed {
    Answer answer;
    std::string by;       // who answered: a peer id, "script", or "nobody"
    std::string problem;  // set when the message could not be routed at all
  };
  Routed route(const Message& message);

  // Hands a setting to every peer; true when one of them took it. `error`
  // is set when a peer refused the value.
  bool configure(const std::string& name, const std::string& value, std::string& error);

  // Waits until no peer has anything left to deliver (each at most
  // `limit`) and returns what went wrong on the peers' own threads.
  std::vector<std::string> settle(std::chrono::milliseconds limit);

  // Stops every peer's own threads; nothing is delivered afterwards.
  void stop();

  CommandCenterPeer& commandCenter() const { return *commandCenter_; }
  PrefsPeer& prefs() const { return *prefs_; }
  EnginePeer& engine() const { return *engine_; }
  LocalizationPeer& localization() const { return *localization_; }

 private:
  struct Scripted {
    Target target;
    std::string message;
    Answer answer;
  };

  std::vector<Peer*> peers() const;

  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<Peer>> peers_;
  std::vector<Scripted> scripted_;
  CorePeer* core_ = nullptr;
  CommandCenterPeer* commandCenter_ = nullptr;
  PrefsPeer* prefs_ = nullptr;
  EnginePeer* engine_ = nullptr;
  LocalizationPeer* localization_ = nullptr;
};

}  // namespace simhost
