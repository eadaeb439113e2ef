/*
 * Carries messages between an applet and the peers behind the router. Deliveries go in through the
 * applet's processMessage, and its sends come back through a static callback that finds the host
 * by the global pointer, routes the message and hands out the answer as a constant or a ledger
 * copy. Each entry call is bracketed by beginCall and endCall, whose counter decides when the
 * per-call records are cleared and when the ledger is checked. One mutex guards these records and
 * is never held while the applet or the router runs, since either may re-enter the host.
 */
#include "Host.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <pugixml.hpp>

#include "Guid.h"
#include "XmlText.h"

namespace simhost {
namespace {

std::atomic<Host*> gHost{nullptr};

const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }

// Left in processMessage's release slot before the call; the applet must
// overwrite it, so it is never called.
bool StaleRelease(const void*) { return true; }

// Runs the format twice, first to measure and then to write. Measuring uses a copy because
// vsnprintf consumes its argument list. "said hi 7" measures 9, gets a buffer of 10 for the
// terminator and is cut back to 9. If measuring fails, the bare format is returned.
std::string FormatLine(const char* format, va_list args) {
  va_list measure;
  va_copy(measure, args);
  const int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (length < 0) return format;
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, args);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

}  // namespace

// The router is built from the member `options_`, since the parameter has already been moved from;
// this relies on `options_` being declared before `router_`.
Host::Host(const AppletEntries& entries, HostOptions options, Trace& trace)
    : entries_(entries),
      options_(std::move(options)),
      trace_(trace),
      router_(options_.stateDir, "Q7Container_BL") {
  if (options_.appletInstanceID.empty()) options_.appletInstanceID = NewGuid();
  init_.hostWord = this;
  init_.sendMessage = &Host::SendCallback;
  init_.logMessage = &Host::LogCallback;
  hostThread_ = std::this_thread::get_id();
  CommandCenterPeer::Outlet outlet;
  // Keeps the peer's source, request id and async flag but addresses the message to this applet,
  // then takes the same path as a delivery by the host itself.
  outlet.deliver = [this](const Message& fromPeer) {
    Message message = toApplet(fromPeer.message, fromPeer.xmlData);
    message.sourceID = fromPeer.sourceID;
    message.sourceVersion = fromPeer.sourceVersion;
    message.sourceInstanceID = fromPeer.sourceInstanceID;
    message.requestID = fromPeer.requestID;
    message.isAsync = fromPeer.isAsync;
    return deliver(message, "", "via CmdCtr").text;
  };
  outlet.note = [this](const std::string& text) { trace_.note(text); };
  router_.commandCenter().setOutlet(std::move(outlet));
  gHost.store(this);
  if (!router_.prefs().loadProblem().empty()) trace_.note("preferences: " + router_.prefs().loadProblem());
}

Host::~Host() {
  // The peers' threads call back into the host: they end first.
  router_.stop();
  // Clears the pointer only if it still names this host. The local exists because the exchange
  // needs a variable it can overwrite.
  Host* self = this;
  gHost.compare_exchange_strong(self, nullptr);
}

std::string Host::startupArguments() const {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("CommandLineArguments");
  root.append_child("appletID").text().set(options_.appletID.c_str());
  root.append_child("appletVersion").text().set(options_.appletVersion.c_str());
  root.append_child("appletInstanceID").text().set(options_.appletInstanceID.c_str());
  root.append_child("appletDIR").text().set(options_.appletDIR.c_str());
  root.append_child("isHighDPI").text().set(options_.isHighDPI ? "1" : "0");
  return CompactXml(root);
}

Message Host::toApplet(const std::string& name, const std::string& payload) const {
  Message m;
  m.targetType = "Applet";
  m.targetID = options_.appletID;
  m.targetVersion = options_.appletVersion;
  m.targetInstanceID = options_.appletInstanceID;
  m.message = name;
  m.xmlData = payload;
  return m;
}

void Host::setReplyMode(ReplyMode mode) {
  std::lock_guard<std::mutex> lock(mutex_);
  replyMode_ = mode;
}

void Host::setLogLevel(int32_t level) {
  std::lock_guard<std::mutex> lock(mutex_);
  options_.logLevel = level;
}

// Two overlapping calls take the counter 0, 1, 2, 1, 0: only the first step clears the records,
// and only the last triggers the ledger check.
void Host::beginCall() {
  std::lock_guard<std::mutex> lock(mutex_);
  // A call made while another runs (a peer delivering from its own thread,
  // or from inside a send) joins that call's record.
  if (activeCalls_++ == 0) {
    sent_.clear();
    logged_.clear();
    delivered_.clear();
  }
}

void Host::beginAction() { beginCall(); }

void Host::endAction() {
  // Settling comes before endCall, while the action still holds its count, so late deliveries join
  // its records instead of clearing them.
  for (const std::string& problem : router_.settle(kSettleLimit)) violation(problem);
  endCall();
}

void Host::endCall() {
  bool last = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Decided under the lock, acted on outside it. Checking while another call still runs could
    // report a reply the applet has yet to release.
    last = --activeCalls_ == 0;
  }
  if (last) ledger_.checkpoint();
}

std::vector<std::string> Host::unknownCommands() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return unknownCommands_;
}

// Takes the mutex itself, so a caller must not already hold it.
void Host::violation(const std::string& text) {
  std::lock_guard<std::mutex> lock(mutex_);
  violations_.push_back(text);
}

int32_t Host::start(const std::string& arguments) {
  beginCall();
  trace_.call("initialize", arguments);
  const int32_t result = entries_.initialize(arguments.c_str(), &init_);
  trace_.result("initialize", result);
  endCall();
  return result;
}

// Passes one record through the applet, checks the slot and the returned text, then copies and
// releases the reply. Nested calls are fine: a message the applet sends may lead to another
// delivery before this one returns.
Host::Reply Host::deliver(const Message& message, const std::string& nullField, const std::string& via) {
  beginCall();
  const bool onPeerThread = std::this_thread::get_id() != hostThread_;
  // "via CmdCtr" becomes "via CmdCtr, on a peer's thread" away from the host's thread. Only the
  // trace shows the longer form; the stored delivery keeps `via` and a flag.
  const std::string deliveredBy = via.empty() || !onPeerThread ? via : via + ", on a peer's thread";
  HostRecord record(message);
  const MessageStruct* passed = record.get();
  if (nullField == "record") {
    passed = nullptr;
    trace_.incomingInvalid("NULL record", message.message);
  } else if (!nullField.empty()) {
    // An unknown field name is recorded as a violation, but the record is still delivered, with no
    // field cleared by this call.
    if (!record.clearField(nullField))
      violation("the host cannot clear the unknown field \"" + nullField + "\"");
    trace_.incomingInvalid("record with NULL " + nullField, message.message);
  } else {
    trace_.incoming(message, deliveredBy);
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++messagesIn_;
  }
  TessalyReleaseFunction release = &StaleRelease;
  const char* text = entries_.processMessage(passed, &release);
  Reply reply;
  if (release == &StaleRelease) {
    violation("processMessage left the release slot unset for \"" + message.message + "\"");
    // Cleared so that the release step below is skipped and the reply counts as a constant.
    release = nullptr;
  }
  if (text == nullptr) {
    violation("processMessage returned NULL for \"" + message.message + "\"");
  } else {
    // Must be copied before the release function runs, which may free the text.
    reply.text = text;
  }
  if (release != nullptr) {
    reply.built = true;
    if (!release(text)) violation("the applet's release function answered false");
    std::lock_guard<std::mutex> lock(mutex_);
    ++appletBuiltReplies_;
  }
  trace_.reply(message.message, reply.text, reply.built);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Added once the applet has returned, so a delivery nested inside this one is listed before
    // it.
    delivered_.push_back({message, reply, via, onPeerThread});
  }
  endCall();
  return reply;
}

int32_t Host::finish(const std::string& text) {
  beginCall();
  trace_.call("finalize", text);
  const int32_t result = entries_.finalize(text.c_str());
  trace_.result("finalize", result);
  endCall();
  return result;
}

// With no host alive, the applet gets an empty constant and a NULL slot, so it has nothing to
// release.
const char* Host::SendCallback(const MessageStruct* record, TessalyReleaseFunction* releaseSlot) {
  Host* host = gHost.load();
  if (host == nullptr) {
    if (releaseSlot != nullptr) *releaseSlot = nullptr;
    return "";
  }
  return host->onSend(record, releaseSlot);
}

// Checks the slot and the record, routes the message, then picks how the answer is handed over. A
// missing or uncleared slot and a wrong version are recorded, yet the message is still routed; an
// unreadable record ends here with "InvalidArguments".
const char* Host::onSend(const MessageStruct* record, TessalyReleaseFunction* releaseSlot) {
  if (releaseSlot == nullptr) {
    violation("the applet sent a message without a release slot");
  } else if (*releaseSlot != nullptr) {
    violation("the applet did not clear the release slot before sending");
    *releaseSlot = nullptr;
  }
  Message message;
  std::string problem;
  if (!ReadRecord(record, message, problem)) {
    violation("the applet sent an invalid record: " + problem);
    trace_.outgoingInvalid(problem);
    return ledger_.constant("InvalidArguments");
  }
  if (record->version != TESSALY_MESSAGE_STRUCT_VERSION) {
    violation("the applet sent a record of version " + std::to_string(record->version) + ", not " +
              std::to_string(TESSALY_MESSAGE_STRUCT_VERSION));
  }
  trace_.outgoing(message);
  // Runs without the mutex, because a peer may deliver to the applet during routing and that
  // delivery locks it again.
  Router::Routed routed = router_.route(message);
  if (!routed.problem.empty()) violation(routed.problem);

  bool constant = routed.answer.constant;
  // Gives "CmdCtr:KEST" for type "CmdCtr" and id "KEST", or the type alone when the id is empty.
  const std::string target = message.targetType + (message.targetID.empty() ? "" : ":" + message.targetID);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Mixed matches neither test and keeps the peer's own choice.
    if (replyMode_ == ReplyMode::Allocated) constant = false;
    if (replyMode_ == ReplyMode::Constant) constant = true;
    // Stored after routing, so messages sent while this one was being answered come earlier in the
    // list.
    sent_.push_back({message, routed.answer.text, routed.by});
    ++messagesOut_;
    if (routed.answer.unknown) unknownCommands_.push_back(target + " " + message.message);
  }
  if (routed.answer.unknown) {
    trace_.note("unknown command: " + message.message + " to " + target + " (no peer knows it)");
  }
  // A NULL answer is returned in every reply mode, with nothing issued by the ledger.
  if (routed.answer.isNull) {
    trace_.answer(message.message, "(NULL)", true, routed.by);
    return nullptr;
  }
  // Comes after the mode tests so that it also overrides Allocated.
  if (releaseSlot == nullptr) constant = true;  // nowhere to put a release function
  trace_.answer(message.message, message.enableLog ? routed.answer.text : std::string(Trace::kNotLogged),
                constant, routed.by);
  // The slot, if there is one, is already NULL here, which marks the answer as a constant.
  if (constant) return ledger_.constant(routed.answer.text);
  *releaseSlot = &ReplyLedger::Release;
  return ledger_.issue(routed.answer.text);
}

void Host::LogCallback(int32_t level, const char* module, const char* component, const char* text,
                       const char* tag, const char* format, ...) {
  Host* host = gHost.load();
  if (host == nullptr) return;
  LogLine line;
  line.level = level;
  line.module = OrEmpty(module);
  line.component = OrEmpty(component);
  line.tag = OrEmpty(tag);
  // `text` is used only without a format; otherwise the format and its arguments make the whole
  // line.
  if (format == nullptr) {
    line.text = OrEmpty(text);
  } else {
    va_list args;
    va_start(args, format);
    line.text = FormatLine(format, args);
    va_end(args);
  }
  host->onLog(line);
}

// Stores every line but prints only from the level up: at 40, a line of level 30 is kept for the
// caller and not printed. Printing happens after the lock is released.
void Host::onLog(const LogLine& line) {
  bool print = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    logged_.push_back(line);
    print = line.level >= options_.logLevel;
  }
  if (print) trace_.log(line);
}

std::vector<SentMessage> Host::sentInLastCall() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return sent_;
}

std::vector<Host::Delivered> Host::deliveredInLastCall() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return delivered_;
}

std::vector<LogLine> Host::loggedInLastCall() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return logged_;
}

// The swap empties the host's list, so a violation is reported once. The ledger's follow the
// host's, so the order across the two is not the order in time.
std::vector<std::string> Host::takeViolations() {
  std::vector<std::string> out;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    out.swap(violations_);
  }
  for (std::string& v : ledger_.takeViolations()) out.push_back(std::move(v));
  return out;
}

Summary Host::counts() const {
  Summary s;
  std::lock_guard<std::mutex> lock(mutex_);
  s.messagesIn = messagesIn_;
  s.messagesOut = messagesOut_;
  s.appletBuiltReplies = appletBuiltReplies_;
  // These two come from the ledger's own counters, the others from the host's.
  s.hostBuiltReplies = ledger_.issued();
  s.hostReleased = ledger_.released();
  return s;
}

}  // namespace simhost
