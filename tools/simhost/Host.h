// The simulated host: drives an applet through its entry functions and plays
// every party on the host's side of the boundary.
//
// The host owns the callbacks of the InitializationStructure it passes to
// `initialize`. Every message the applet sends goes to the Router, whose
// peers answer it; every crossing is printed through the Trace. The host
// keeps the release contract in both directions and records every breach
// it sees as a violation:
// - processMessage must write the release slot: the host leaves a stale
//   function there before the call, and finding it afterwards is a
//   violation; a reply that comes with a release function is copied and
//   that function called exactly once; a NULL reply, or a release function
//   that answers false, is a violation;
// - a reply of the send callback is either a constant (slot left NULL) or a
//   copy the host allocates, with ReplyLedger::Release in the slot; after
//   every entry call each such copy must have been released exactly once;
// - a record the applet sends must be valid, of the current version, its
//   target type known, and its release slot cleared before the call.
//
// Only one Host may exist at a time: the C callbacks reach it through a
// process-wide pointer. Every operation may be called on any thread: peers
// may answer and deliver from threads of their own (the engine's answers
// do, through the command center). Calls that overlap count as one: what
// the host keeps of them lasts until the next call that starts while none
// runs, and the release ledger is checked when the last of them ends. An
// action (beginAction .. endAction) is one such call that also lasts until
// the peers have delivered everything it caused.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Bundle.h"
#include "Message.h"
#include "ReplyLedger.h"
#include "Router.h"
#include "Trace.h"

namespace simhost {

struct HostOptions {
  std::string appletID = "Tessaly_BL";
  std::string appletVersion = "1.0";
  std::string appletInstanceID;  // empty: a fresh GUID
  std::string appletDIR;
  bool isHighDPI = false;
  std::string stateDir;   // where the preferences applet keeps its file
  int32_t logLevel = 40;  // applet log lines at or above are printed
};

// How the host hands its answers to the applet's send callback.
enum class ReplyMode {
  Mixed,      // as each peer says: fixed texts constant, built texts allocated
  Allocated,  // every answer a host-allocated copy with a release function
  Constant,   // every answer a constant, slot NULL
};

// One message the applet sent, with the host's answer.
struct SentMessage {
  Message message;
  std::string answer;
  std::string answeredBy;
};

class Host {
 public:
  Host(const AppletEntries& entries, HostOptions options, Trace& trace);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // The start-up XML: <CommandLineArguments> with appletID, appletVersion,
  // appletInstanceID, appletDIR and isHighDPI ("1" or "0").
  std::string startupArguments() const;

  // Calls `initialize` with `arguments` and the host's InitializationStructure.
  int32_t start(const std::string& arguments);

  // The reply of one processMessage call.
  struct Reply {
    std::string text;
    bool built = false;  // it came with a release function
  };

  // A message addressed to the applet: target "Applet", the applet's id,
  // version and instance id, the given name and payload, no source.
  Message toApplet(const std::string& name, const std::string& payload) const;

  // Calls processMessage with a record of `message`. `nullField` names a
  // text field to pass as NULL (see HostRecord::clearField), or "record" to
  // pass no record at all; empty for a valid record. `via` names who
  // delivers it, for the trace ("" for the host itself).
  Reply deliver(const Message& message, const std::string& nullField = "", const std::string& via = "");

  // Brackets one step of a scenario: endAction first waits until the peers
  // have delivered everything the step caused (at most kSettleLimit each;
  // a peer still busy then is a violation), so that all of it counts as the
  // step's call.
  void beginAction();
  void endAction();
  static constexpr std::chrono::seconds kSettleLimit{60};

  // Calls `finalize` with `text`.
  int32_t finish(const std::string& text);

  void setReplyMode(ReplyMode mode);
  void setLogLevel(int32_t level);

  Router& router() { return router_; }
  const HostOptions& options() const { return options_; }

  // What the applet sent and logged, and the messages delivered to it,
  // during the last entry call (or action).
  std::vector<SentMessage> sentInLastCall() const;
  std::vector<LogLine> loggedInLastCall() const;
  struct Delivered {
    Message message;
    Reply reply;
    std::string via;
    bool onPeerThread = false;  // delivered on another thread than the host's own
  };
  std::vector<Delivered> deliveredInLastCall() const;

  // "TARGET NAME" of every command that no peer knew, oldest first. A peer
  // answers such a command with the empty constant.
  std::vector<std::string> unknownCommands() const;

  // Moves out the contract violations seen so far (host side and ledger).
  std::vector<std::string> takeViolations();

  // Counts for the summary (expectations left at zero).
  Summary counts() const;

  const ReplyLedger& ledger() const { return ledger_; }

 private:
  static const char* SendCallback(const MessageStruct* record, TessalyReleaseFunction* releaseSlot);
  static void LogCallback(int32_t level, const char* module, const char* component, const char* text,
                          const char* tag, const char* format, ...);

  const char* onSend(const MessageStruct* record, TessalyReleaseFunction* releaseSlot);
  void onLog(const LogLine& line);
  void beginCall();
  void endCall();
  void violation(const std::string& text);

  AppletEntries entries_;
  HostOptions options_;
  Trace& trace_;
  ReplyLedger ledger_;
  Router router_;
  InitializationStructure init_{};

  mutable std::mutex mutex_;
  ReplyMode replyMode_ = ReplyMode::Mixed;
  std::vector<SentMessage> sent_;     // messages of the current or last entry call
  std::vector<LogLine> logged_;       // lines of the current or last entry call
  std::vector<Delivered> delivered_;  // deliveries of the current or last entry call
  std::thread::id hostThread_;        // the thread that made the host
  std::vector<std::string> violations_;
  std::vector<std::string> unknownCommands_;
  int activeCalls_ = 0;
  std::size_t messagesIn_ = 0;
  std::size_t messagesOut_ = 0;
  std::size_t appletBuiltReplies_ = 0;
};

}  // namespace simhost
