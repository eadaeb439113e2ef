/*
 * Owns the simulated peers and picks the one that answers a message. route() tries the scripted
 * answers first, then lets the target type choose a fixed peer or a lookup by id. mutex_ guards
 * the peer list and the scripts, but route() lets go of it before a peer receives the message,
 * because the command center comes back into find(). The engine in turn delivers through the
 * command center.
 */
#include "Router.h"

#include <set>

#include "peers/ContainerPeer.h"
#include "peers/NotificationServicePeer.h"
#include "peers/PlaceholderPeer.h"
#include "peers/UIPeer.h"

namespace simhost {
namespace {

// The id of the process container's placeholder; no applet carries it.
constexpr const char* kProcessExe = "ProcessExe";
constexpr const char* kHostingContainer = "Q7Container_BL";

// Applets and endpoints whose behaviour later work fills in, with the fixed
// reply each gives meanwhile.
struct Placeholder {
  const char* id;
  const char* reply;
  // The names that get `reply`. The router tests show another name, such as "Show" for the tray
  // applet, coming back as unknown.
  std::set<std::string> commands;
};
const Placeholder kPlaceholders[] = {
    {"Analytics_CoreExt", "Success", {"vovc.analytics.rqx.sendEvent", "vovc.analytics.ingest.sendEvent"}},
    {"TrayNotificationManager_CoreExt", "Success", {"ShowTrayNotification", "RemoveTrayNotification"}},
    {"AppsPanel_BL",
     "Success",
     {"any.app.GetActiveCloudResponse", "vovc.apps.installApp", "vntproduct.files.getFilesSyncStatusResponse",
      "vntproduct.files.setFilesSyncStatusResponse", "vntproduct.files.getCloudsListResponse"}},
    {"MIRL", "", {}},
    {"OVXP", "", {}},
    {kProcessExe, "", {}},
};

}  // namespace

Router::Router(const std::string& stateDir, const std::string& parentID) {
  auto core = std::make_unique<CorePeer>(parentID, "1.0");
  // The raw pointer is taken before the move empties `core`. It stays valid as the list grows,
  // since the list holds owning pointers and the peers themselves do not move.
  core_ = core.get();
  addPeer(std::move(core));
  addPeer(std::make_unique<ContainerPeer>(kHostingContainer));
  addPeer(std::make_unique<ContainerPeer>("Q7Container_UINative"));
  // The lookup runs at call time, so peers added or replaced later are reached too. find() locks
  // mutex_, which is not recursive, so nothing that leads here may run with mutex_ held.
  auto center = std::make_unique<CommandCenterPeer>([this](const std::string& id) { return find(id); });
  commandCenter_ = center.get();
  addPeer(std::move(center));
  auto prefs = std::make_unique<PrefsPeer>(stateDir);
  prefs_ = prefs.get();
  addPeer(std::move(prefs));
  auto engine = std::make_unique<EnginePeer>([this](const Message& m) { return commandCenter_->deliver(m); });
  engine_ = engine.get();
  addPeer(std::move(engine));
  auto localization = std::make_unique<LocalizationPeer>();
  localization_ = localization.get();
  addPeer(std::move(localization));
  addPeer(std::make_unique<UIPeer>());
  addPeer(std::make_unique<NotificationServicePeer>());
  for (const Placeholder& p : kPlaceholders)
    addPeer(std::make_unique<PlaceholderPeer>(p.id, p.reply, p.commands));
}

Router::~Router() { stop(); }

bool Router::addPeer(std::unique_ptr<Peer> peer) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& existing : peers_) {
    if (existing->id() == peer->id()) {
      // The router keeps raw pointers to these five, and replacing one would leave its pointer
      // dangling. The refused peer is destroyed on return.
      const Peer* kept = existing.get();
      if (kept == core_ || kept == commandCenter_ || kept == prefs_ || kept == engine_ ||
          kept == localization_) {
        return false;
      }
      // This destroys the old peer, so a pointer that find() returned for it earlier is no longer
      // valid.
      existing = std::move(peer);
      return true;
    }
  }
  peers_.push_back(std::move(peer));
  return true;
}

Peer* Router::find(const std::string& id) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& peer : peers_) {
    if (peer->id() == id) return peer.get();
  }
  return nullptr;
}

void Router::script(const Target& target, const std::string& message, Answer answer) {
  std::lock_guard<std::mutex> lock(mutex_);
  scripted_.push_back({target, message, std::move(answer)});
}

Router::Routed Router::route(const Message& message) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Walks from the newest script to the oldest, which is how a later script for the same pair
    // wins.
    for (auto it = scripted_.rbegin(); it != scripted_.rend(); ++it) {
      if (it->message == message.message && it->target.matches(message)) return {it->answer, "script", ""};
    }
  }
  const std::string& type = message.targetType;
  Peer* peer = nullptr;
  if (type == "Core") {
    peer = core_;
  } else if (type == "Container") {
    peer = find(kHostingContainer);
  } else if (type == "ProcessExe") {
    peer = find(kProcessExe);
  } else if (type == "CmdCtr") {
    peer = commandCenter_;
  } else if (type == "Applet") {
    peer = find(message.targetID);
    // A missing applet is an unknown answer without a problem text; only an unknown target type
    // sets the problem.
    if (peer == nullptr) return {Unknown(), "nobody", ""};
  } else {
    return {Constant(""), "nobody",
            "the applet sent a message with the unknown target type \"" + type + "\""};
  }
  std::string by = peer->id();
  // A message to "KEST" through the command center is recorded as "CmdCtr->KEST", whether or not a
  // peer with the target id exists.
  if (peer == commandCenter_ && !message.targetID.empty()) by += "->" + message.targetID;
  return {peer->receive(message), by, ""};
}

// Returns a snapshot, so that settle() and stop() can walk the peers without holding mutex_.
std::vector<Peer*> Router::peers() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<Peer*> out;
  for (const auto& peer : peers_) out.push_back(peer.get());
  return out;
}

// Neither waits nor stops under mutex_: a peer's thread may be delivering,
// and what the applet sends meanwhile is routed through find().
std::vector<std::string> Router::settle(std::chrono::milliseconds limit) {
  std::vector<std::string> problems;
  for (Peer* peer : peers()) {
    std::string problem;
    if (!peer->settle(limit, problem)) problems.push_back(peer->id() + ": " + problem);
    // Problems are collected even from a peer that settled in time, since its thread may have
    // failed earlier.
    for (std::string& p : peer->takeProblems()) problems.push_back(peer->id() + ": " + p);
  }
  return problems;
}

void Router::stop() {
  for (Peer* peer : peers()) peer->stop();
}

bool Router::configure(const std::string& name, const std::string& value, std::string& error) {
  std::lock_guard<std::mutex> lock(mutex_);
  bool taken = false;
  // The call stands to the left of ||, so the remaining peers are still asked after one has taken
  // the setting.
  for (const auto& peer : peers_) taken = peer->configure(name, value, error) || taken;
  return taken;
}

}  // namespace simhost
