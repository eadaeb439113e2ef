// The sync engine "KEST" behind the command center. The applet sends it
// requests (target "CmdCtr", id "KEST", asynchronous, payload
// <message>...</message>) whose names begin "sync.in.request." or
// "fsui.in.request."; the engine answers each at once with the empty text,
// which the applet does not use, and then, on a thread of its own, sends its
// real answer back as a separate message: "sync.out.response.KIND" (or
// "fsui.out.response.KIND") for the request "sync.in.request.KIND", handed to
// the command center, which delivers it only when the applet registered that
// name. The scenario may also make the engine send notifications
// ("sync.out.notify.job.KIND") the same way.
//
// The answer is a <message> document: the request's "userid", "cloudid",
// "requestid", "job", "action", "path", "url" and "observerid" when it had
// them, then "type" (the answer's name), "status", the engine's own details
// ("observerid" for an observer, "total" and "used" for a quota) and any
// children the scenario scripted for that kind.
//
// Two modes: Later (the default) queues the answer for the engine's small
// pool of threads, which deliver it as soon as they can: the send returns at
// once, and the call that sent the request may still be running when its
// answer arrives (as with the real engine; a call that waits for the answer
// gets it, also when it runs on an engine thread delivering an earlier
// answer). The engine keeps the order within a lane: the answers to one
// request kind come one at a time in the order of their requests, and so do
// the notifications of one cloud; messages of different lanes may overtake
// each other. BeforeReturn delivers the answer
// from a fresh thread and holds the applet's send until that delivery has
// returned, so what the applet does only after its send shows up as a
// fault.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "peers/Peer.h"

namespace simhost {

class EnginePeer : public Peer {
 public:
  // `deliver` hands one engine message to the command center (it may be
  // called on any of the engine's threads, never with a lock of the engine
  // held) and returns whether the command center delivered it.
  explicit EnginePeer(std::function<bool(const Message&)> deliver);
  ~EnginePeer() override;
  EnginePeer(const EnginePeer&) = delete;
  EnginePeer& operator=(const EnginePeer&) = delete;

  std::string id() const override { return "KEST"; }

  // A known request: the empty constant, and its answer on its way (unless
  // scripted "none"). Any other message is unknown.
  Answer answer(const Message& message) override;

  enum class Mode { Later, BeforeReturn };
  void setMode(Mode mode);

  // From now on requests of `kind` ("job.create", "favorite.destroy": the
  // name after "sync.in.request." or "fsui.in.request.") are answered with
  // `statuses` in turn, the last one kept for every later request; "none"
  // sends no answer. `extra` is XML appended to the answer's <message>. False
  // with `error` for an unknown kind or status, no status, or an `extra`
  // that is not XML.
  bool script(const std::string& kind, const std::vector<std::string>& statuses, const std::string& extra,
              std::string& error);

  // Queues the notification "sync.out.notify.job.KIND" for `cloudID` with
  // `extra` appended to its <message>. False with `error` for an unknown
  // kind or an `extra` that is not XML.
  bool notify(const std::string& kind, const std::string& cloudID, const std::string& extra,
              std::string& error);

  // The name the engine sends for a notification of `kind`, or "" for a
  // kind it does not send.
  static std::string NotificationName(const std::string& kind);

  // Waits until every queued answer and notification was delivered.
  bool settle(std::chrono::milliseconds limit, std::string& problem) override;
  std::vector<std::string> takeProblems() override;
  void stop() override;

  // How long BeforeReturn waits before it reports that the delivery has not
  // come back (it waits on afterwards).
  static constexpr std::chrono::seconds kHeldSendLimit{10};
  // The threads that deliver the Later messages.
  static constexpr int kWorkers = 4;

 private:
  struct Script {
    std::vector<std::string> statuses;
    std::size_t next = 0;
    std::string extra;
  };
  // A Later message and the lane whose order it keeps.
  struct Queued {
    Message message;
    std::string lane;
  };

  // The answer to `request`, or false when it is scripted "none".
  bool buildAnswer(const Message& request, const std::string& kind, Message& out);
  void enqueue(Message message, std::string lane);
  // The first queued message whose lane is not being delivered; end() when
  // none. Called with `mutex_` held.
  std::deque<Queued>::iterator nextDeliverable();
  void deliverHeld(const Message& message);
  void run();

  std::function<bool(const Message&)> deliver_;
  std::mutex mutex_;
  std::condition_variable changed_;
  Mode mode_ = Mode::Later;
  std::map<std::string, Script> scripts_;
  std::deque<Queued> queue_;
  std::set<std::string> busyLanes_;  // lanes with a delivery running
  int delivering_ = 0;               // deliveries running now, on any engine thread
  bool stopping_ = false;
  std::vector<std::string> problems_;
  std::vector<std::thread> workers_;  // started by the first queued message
};

}  // namespace simhost
