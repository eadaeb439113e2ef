// The printed trace of a run: one line for every message that crosses the
// boundary between host and applet, for the entry calls and their results,
// the applet's log lines at or above a level, the outcome of each
// expectation, and a closing summary.
//
//   h->a  in      Applet:Tessaly_BL/1.0  Init  from Tessaly_UI/1.0  <data/>
//   a->h  reply   Init  "Success"  (constant)
//   a->h  out     Applet:Tessaly_UI/1.0  INIT  sync  <data>...</data>
//   h->a  answer  INIT  "Success"  (constant, by Tessaly_UI)
//   h->a  in      Applet:Tessaly_BL/1.0  sync.out.notify.job.status  from KEST
//                 async  via CmdCtr, on a peer's thread  <message>...</message>
//
// (the last one line in the trace). "h->a" is the host's side speaking to
// the applet, "a->h" the applet to the host; a message a peer delivered says
// through whom and on which thread. Payloads are shortened to one line
// unless full payloads are asked for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <ostream>
#include <string>

#include "Message.h"

namespace simhost {

// One line the applet logged through the host's log callback.
struct LogLine {
  int32_t level = 0;
  std::string module;
  std::string component;
  std::string tag;
  std::string text;  // the formatted line

  // "[level module/component tag] text", the form printed and matched.
  std::string describe() const;
};

// The counts of a run, for the closing summary.
struct Summary {
  std::size_t messagesIn = 0;          // records handed to processMessage
  std::size_t messagesOut = 0;         // records the applet sent
  std::size_t appletBuiltReplies = 0;  // replies released through the applet's function
  std::size_t hostBuiltReplies = 0;    // host replies handed out with a release function
  std::size_t hostReleased = 0;        // ... of which the applet released
  std::size_t unknownCommands = 0;     // commands no peer knew, allowed or not
  std::size_t passed = 0;
  std::size_t failed = 0;
};

class Trace {
 public:
  // Shown in place of the payload of a message sent with logging off, and of
  // the answer to it.
  static constexpr const char* kNotLogged = "(not logged)";

  // `payloadWidth` 0 prints payloads whole.
  explicit Trace(std::ostream& out, std::size_t payloadWidth = 100);

  void call(const std::string& entry, const std::string& argument);
  void result(const std::string& entry, int32_t value);
  // `via` names who delivers it ("" for the host itself).
  void incoming(const Message& message, const std::string& via = "");
  void incomingInvalid(const std::string& what, const std::string& name);
  void reply(const std::string& name, const std::string& text, bool built);
  void outgoing(const Message& message);
  void outgoingInvalid(const std::string& problem);
  void answer(const std::string& name, const std::string& text, bool constant, const std::string& by);
  void log(const LogLine& line);
  void note(const std::string& text);
  void expectation(bool passed, int line, const std::string& what, const std::string& detail);
  void summary(const Summary& summary);

  // A payload on one line: the XML declaration dropped, runs of white space
  // folded into one blank, cut at `width` characters ("..." marks the cut;
  // 0 keeps it whole); an empty payload reads "(empty)".
  static std::string ShortPayload(const std::string& payload, std::size_t width);

  // "Type:ID/Version" of a message's target, leaving out empty parts.
  static std::string TargetLabel(const Message& message);

  // The text quoted, with line breaks shown as \n and cut like a payload.
  static std::string Quoted(const std::string& text, std::size_t width);

 private:
  void line(const std::string& text);

  std::ostream& out_;
  std::size_t payloadWidth_;
  std::mutex mutex_;
};

}  // namespace simhost
