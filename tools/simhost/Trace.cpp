/*
 * Turns the events of a run into lines of text on one stream. Each public printing method builds
 * its whole line first, using Join to space the parts and ShortPayload or Quoted to keep payloads
 * on one line, then hands it to line(). That function alone touches the stream and takes the
 * mutex, so lines from different threads don't mix.
 */
#include "Trace.h"

#include <cctype>

namespace simhost {
namespace {

std::string SourceLabel(const Message& m) {
  if (m.sourceID.empty()) return "";
  std::string label = "from " + m.sourceID;
  if (!m.sourceVersion.empty()) label += "/" + m.sourceVersion;
  return label;
}

// Skipping empty parts lets callers pass "" for whatever doesn't apply, such as a missing source,
// without leaving a double gap in the line.
std::string Join(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!out.empty()) out += "  ";
    out += part;
  }
  return out;
}

// The dots come on top of the width: "abcdef" cut at 4 gives "abcd...", seven characters. Width 0
// turns cutting off.
std::string Cut(std::string text, std::size_t width) {
  if (width != 0 && text.size() > width) {
    text.resize(width);
    text += "...";
  }
  return text;
}

}  // namespace

std::string LogLine::describe() const {
  std::string head = "[" + std::to_string(level) + " " + module + "/" + component;
  if (!tag.empty()) head += " " + tag;
  return head + "] " + text;
}

Trace::Trace(std::ostream& out, std::size_t payloadWidth) : out_(out), payloadWidth_(payloadWidth) {}

std::string Trace::ShortPayload(const std::string& payload, std::size_t width) {
  std::string text = payload;
  if (text.compare(0, 5, "<?xml") == 0) {
    const std::size_t end = text.find("?>");
    // A declaration that is never closed stays in the text, so a broken payload still shows.
    if (end != std::string::npos) text.erase(0, end + 2);
  }
  std::string folded;
  // White space is only remembered here and written as one blank before the next visible
  // character. Leading and trailing runs thus vanish: " a \n b " becomes "a b".
  bool blank = false;
  for (char c : text) {
    // The cast matters because isspace is undefined for negative values, which a plain char may
    // hold for bytes above 127.
    if (std::isspace(static_cast<unsigned char>(c))) {
      blank = true;
      continue;
    }
    if (blank && !folded.empty()) folded += ' ';
    blank = false;
    folded += c;
  }
  // Also reached by a payload of nothing but white space or a lone XML declaration.
  if (folded.empty()) return "(empty)";
  return Cut(folded, width);
}

std::string Trace::TargetLabel(const Message& m) {
  std::string label = m.targetType.empty() ? "(no type)" : m.targetType;
  if (!m.targetID.empty()) label += ":" + m.targetID;
  if (!m.targetVersion.empty()) label += "/" + m.targetVersion;
  return label;
}

// Escapes before cutting, so the width counts escaped characters: a, line break, b, c at width 3
// prints as "a\n...". The closing quote is added after the cut and is never lost.
std::string Trace::Quoted(const std::string& text, std::size_t width) {
  std::string escaped;
  for (char c : text) {
    if (c == '\n') {
      escaped += "\\n";
    } else if (c == '"') {
      escaped += "\\\"";
    } else {
      escaped += c;
    }
  }
  return "\"" + Cut(escaped, width) + "\"";
}

void Trace::line(const std::string& text) {
  // The mutex isn't recursive, so nothing that already holds it may call line().
  std::lock_guard<std::mutex> lock(mutex_);
  out_ << text << '\n';
  // Flushing each line keeps the trace complete up to the last event if the process dies.
  out_.flush();
}

void Trace::call(const std::string& entry, const std::string& argument) {
  line("h->a  call    " + Join({entry, ShortPayload(argument, payloadWidth_)}));
}

void Trace::result(const std::string& entry, int32_t value) {
  line("a->h  result  " + entry + "  " + std::to_string(value));
}

void Trace::incoming(const Message& m, const std::string& via) {
  // A synchronous message passes "" here and shows no word for it, while outgoing() always prints
  // "sync" or "async".
  line("h->a  in      " + Join({TargetLabel(m), m.message, SourceLabel(m), m.isAsync ? "async" : "", via,
                                ShortPayload(m.xmlData, payloadWidth_)}));
}

void Trace::incomingInvalid(const std::string& what, const std::string& name) {
  line("h->a  in      " + Join({"(" + what + ")", name}));
}

void Trace::reply(const std::string& name, const std::string& text, bool built) {
  line("a->h  reply   " +
       Join({name, Quoted(text, payloadWidth_), built ? "(built, released)" : "(constant)"}));
}

void Trace::outgoing(const Message& m) {
  // A message the applet asks not to log (it carries a password) shows no
  // payload.
  line("a->h  out     " + Join({TargetLabel(m), m.message, m.isAsync ? "async" : "sync",
                                m.enableLog ? ShortPayload(m.xmlData, payloadWidth_) : kNotLogged}));
}

void Trace::outgoingInvalid(const std::string& problem) {
  line("a->h  out     (invalid record: " + problem + ")");
}

void Trace::answer(const std::string& name, const std::string& text, bool constant, const std::string& by) {
  // The last part is put together from pieces, for example "(constant" and ", by Tessaly_UI)".
  line("h->a  answer  " + Join({name, Quoted(text, payloadWidth_),
                                std::string(constant ? "(constant" : "(built") + ", by " + by + ")"}));
}

void Trace::log(const LogLine& l) { line("      log     " + l.describe()); }

void Trace::note(const std::string& text) { line("==    " + text); }

void Trace::expectation(bool passed, int lineNumber, const std::string& what, const std::string& detail) {
  std::string text = std::string(passed ? "      ok      " : "      FAIL    ") + "line " +
                     std::to_string(lineNumber) + ": " + what;
  if (!detail.empty()) text += "  -- " + detail;
  line(text);
}

void Trace::summary(const Summary& s) {
  line("== summary: messages in " + std::to_string(s.messagesIn) + ", out " + std::to_string(s.messagesOut) +
       "; applet replies released " + std::to_string(s.appletBuiltReplies) + "; host replies built " +
       std::to_string(s.hostBuiltReplies) + ", released " + std::to_string(s.hostReleased) +
       "; unknown commands " + std::to_string(s.unknownCommands) + "; expectations passed " +
       std::to_string(s.passed) + ", failed " + std::to_string(s.failed));
}

}  // namespace simhost
