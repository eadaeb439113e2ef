/*
 * Plays the steps of a parsed scenario in order against a Host and turns each expectation into a
 * pass or a failure. runStep() expands ${...} in a step's text, then acts on the host, checks
 * something, or changes a setting for later steps. Calls into the applet go through act(), which
 * brackets them with beginAction() and endAction() and then collects contract breaches. The last
 * result and the last reply are kept between steps for the expectations that follow. Once the
 * steps are done, run() judges the commands no peer knew and fills in the summary.
 */
#include "ScenarioRunner.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

namespace simhost {
namespace {

// Where the applet keeps filesync.db, below its Application Support folder.
constexpr const char* kStoreFile = "/Vantrel/Yarrow/filesync.db";

std::string EnvOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// "N bytes" for a regular file; empty for anything else.
std::string FileSize(const std::string& path) {
  // The error_code overloads keep a missing path from throwing. An empty file still gives "0
  // bytes", so callers can take an empty string to mean that there is no such file.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return "";
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  return ec ? "" : std::to_string(size) + " bytes";
}

// The permission bits of a folder as four octal digits; empty for anything
// that is not a folder.
std::string FolderMode(const std::string& path) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (ec || status.type() != std::filesystem::file_type::directory) return "";
  char text[8];
  // The mask keeps the set-user-ID, set-group-ID and sticky bits along with the nine rwx bits: a
  // private folder gives "0700", a sticky one open to all "1777".
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(status.permissions()) & 07777u);
  return text;
}

// How many rows of `table` in the SQLite file at `path` hold `value` in
// `column`; false with `error` when the file cannot be opened read-only or
// the query fails. The names were checked to be plain by the parser; the
// value is bound.
bool CountRows(const std::string& path, const std::string& table, const std::string& column,
               const std::string& value, long long& count, std::string& error) {
  sqlite3* db = nullptr;
  // Without SQLITE_OPEN_CREATE a missing file is an error, so looking for a row does not leave an
  // empty database behind.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    error = "cannot open " + path + (db != nullptr ? std::string(": ") + sqlite3_errmsg(db) : "");
    // SQLite usually hands out a handle even when opening fails, and it has to be closed, after
    // its message was read. Closing a null handle does nothing.
    sqlite3_close(db);
    return false;
  }
  // Brackets: a name SQLite never reads as a string when no such column exists.
  const std::string sql = "SELECT COUNT(*) FROM [" + table + "] WHERE [" + column + "] = ?1";
  sqlite3_stmt* statement = nullptr;
  // The chain stops at the first call that fails. COUNT(*) yields one row even when nothing
  // matches, so a value that is not there shows as a count of 0, not as an error.
  bool ok = sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_bind_text(statement, 1, value.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW;
  if (ok) {
    count = sqlite3_column_int64(statement, 0);
  } else {
    error = std::string("query failed: ") + sqlite3_errmsg(db);
  }
  // Finalizing the null statement left by a failed prepare does nothing. This comes before the
  // close, because sqlite3_close() refuses a connection that still has a statement.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return ok;
}

}  // namespace

// The environment is read anew on each call, so an env step that sets XDG_DATA_HOME or HOME
// changes where the steps after it look.
std::string ScenarioRunner::ApplicationSupportFolder() {
  const std::string data = EnvOrEmpty("XDG_DATA_HOME");
  return !data.empty() && data[0] == '/' ? data : EnvOrEmpty("HOME") + "/.local/share";
}

ScenarioRunner::ScenarioRunner(Host& host, Trace& trace) : host_(host), trace_(trace) {}

// Scans once from left to right and does not expand inserted values again. For "v-${instance}"
// open is 2 and close is 12; the name is the 8 characters from 4, "v-" and the instance ID are
// appended, and the scan goes on at 13. On failure `out` holds whatever was built up to then.
bool ScenarioRunner::expand(const std::string& text, std::string& out, std::string& error) const {
  out.clear();
  std::size_t pos = 0;
  while (true) {
    const std::size_t open = text.find("${", pos);
    if (open == std::string::npos) break;
    const std::size_t close = text.find('}', open);
    if (close == std::string::npos) {
      error = "unterminated ${ in \"" + text + "\"";
      return false;
    }
    out += text.substr(pos, open - pos);
    const std::string name = text.substr(open + 2, close - open - 2);
    if (name == "instance") {
      out += host_.options().appletInstanceID;
    } else if (name == "appletDIR") {
      out += host_.options().appletDIR;
    } else if (name == "state") {
      out += host_.options().stateDir;
    } else if (name == "home") {
      out += EnvOrEmpty("HOME");
    } else if (name == "appsupport") {
      out += ApplicationSupportFolder();
    } else {
      error = "unknown variable ${" + name + "}";
      return false;
    }
    pos = close + 1;
  }
  // pos may equal the length of the text here, which substr() accepts and answers with an empty
  // string.
  out += text.substr(pos);
  return true;
}

// Counts the outcome and writes it to the trace. A step that only acts calls this just when it
// goes wrong, so passed_ counts expectations that held, not steps that worked.
void ScenarioRunner::check(const Step& step, bool passed, const std::string& detail) {
  ++(passed ? passed_ : failed_);
  trace_.expectation(passed, step.line, step.written, detail);
}

// Each breach is a failure of its own, so one step can add several. The label "host contract"
// tells them apart from a failed expectation written on the same line of the scenario.
void ScenarioRunner::contractViolations(const Step& step) {
  for (const std::string& v : host_.takeViolations()) {
    ++failed_;
    trace_.expectation(false, step.line, "host contract", v);
  }
}

// A failed step does not stop the run; the later ones are still played. Unknown commands are
// judged after the last step, so an allow-unknown step also covers a command sent before it.
Summary ScenarioRunner::run(const Scenario& scenario) {
  for (const Step& step : scenario.steps) runStep(step);
  const std::string store = ApplicationSupportFolder() + kStoreFile;
  const std::string storeSize = FileSize(store);
  trace_.note("files: HOME " + EnvOrEmpty("HOME") + ", state " + host_.options().stateDir + ", filesync.db " +
              store + " (" + (storeSize.empty() ? "not there" : storeSize) + ")");
  // Commands no peer knew fail the run unless the scenario allowed them.
  const std::vector<std::string> unknown = host_.unknownCommands();
  std::size_t refused = 0;
  for (const std::string& command : unknown) {
    bool allowed = false;
    for (const Step& step : allowedUnknown_) {
      // Takes the command's label apart to reuse Target::matches(). "Applet:NoSuchApplet X" gives
      // the type "Applet", the ID "NoSuchApplet" and the message "X"; "Core NotAllowed" has no
      // colon, so its ID is empty.
      Message probe;
      const std::string::size_type blank = command.find(' ');
      const std::string target = command.substr(0, blank);
      const std::string::size_type colon = target.find(':');
      probe.targetType = target.substr(0, colon);
      probe.targetID = colon == std::string::npos ? "" : target.substr(colon + 1);
      probe.message = command.substr(blank + 1);
      allowed = allowed || (step.name == probe.message && step.target.matches(probe));
    }
    if (!allowed) {
      ++refused;
      trace_.expectation(false, 0, "unknown command " + command,
                         "no peer knows it and the scenario did not allow it");
    }
  }
  failed_ += refused;
  Summary summary = host_.counts();
  // This counts the allowed commands as well; only the refused ones went into failed_.
  summary.unknownCommands = unknown.size();
  summary.passed = passed_;
  summary.failed = failed_;
  trace_.summary(summary);
  return summary;
}

// Expands the text before the switch, so a bad ${...} fails the step once and nothing of it is
// carried out. Only `text` is expanded: names, peer IDs and cloud IDs are used as the step holds
// them.
void ScenarioRunner::runStep(const Step& step) {
  std::string text;
  std::string error;
  if (!expand(step.text, text, error)) {
    check(step, false, error);
    return;
  }
  switch (step.kind) {
    case StepKind::Start:
      act(step, [&] { lastResult_ = host_.start(step.hasText ? text : host_.startupArguments()); });
      break;
    case StepKind::Finalize:
      act(step, [&] { lastResult_ = host_.finish(step.hasText ? text : "simhost"); });
      break;
    case StepKind::Deliver:
      deliver(step, text);
      break;
    case StepKind::ExpectResult:
      // An empty optional means that nothing ran yet, which a plain 0 could not tell from a result
      // of 0.
      if (!lastResult_) {
        check(step, false, "no start or finalize ran before");
      } else {
        const bool passed = *lastResult_ == step.number;
        check(step, passed, passed ? "" : "got " + std::to_string(*lastResult_));
      }
      break;
    case StepKind::ExpectReply:
    case StepKind::ExpectReplyHas:
      if (!lastReply_) {
        check(step, false, "no message was delivered before");
      } else {
        // expect reply without a text therefore demands an empty reply, while reply-has looks for
        // a part: "ru" is found in "true".
        const bool passed = step.kind == StepKind::ExpectReply
                                ? lastReply_->text == text
                                : lastReply_->text.find(text) != std::string::npos;
        check(step, passed, passed ? "" : "got " + Trace::Quoted(lastReply_->text, 200));
      }
      break;
    case StepKind::ExpectSent:
    case StepKind::ExpectNotSent:
      expectSent(step, text);
      break;
    case StepKind::ExpectLogged: {
      bool found = false;
      for (const LogLine& line : host_.loggedInLastCall())
        found = found || line.describe().find(text) != std::string::npos;
      check(step, found, found ? "" : "no such line in the last call");
      break;
    }
    case StepKind::ExpectRegistered:
      check(step, host_.router().commandCenter().isRegistered(step.name));
      break;
    case StepKind::ExpectReleased: {
      const ReplyLedger& ledger = host_.ledger();
      check(step, ledger.outstanding() == 0,
            std::to_string(ledger.issued()) + " built, " + std::to_string(ledger.released()) + " released");
      break;
    }
    case StepKind::ExpectFile: {
      const std::string size = FileSize(text);
      check(step, !size.empty(), size.empty() ? text + " is not a file" : text + ", " + size);
      break;
    }
    case StepKind::ExpectFolder: {
      const std::string mode = FolderMode(text);
      if (mode.empty()) {
        check(step, false, text + " is not a folder");
        break;
      }
      char wanted[8];
      // Written in the same form as FolderMode() writes it, so the two compare as strings. A
      // folderMode of -1 gives a number too long for the buffer, which snprintf() cuts off; it is
      // not shown, since -1 makes the check pass.
      std::snprintf(wanted, sizeof wanted, "%04o", static_cast<unsigned>(step.folderMode));
      const bool passed = step.folderMode < 0 || mode == wanted;
      check(step, passed, text + ", mode " + mode + (passed ? "" : std::string(", not ") + wanted));
      break;
    }
    case StepKind::ExpectRow: {
      const std::string store = ApplicationSupportFolder() + kStoreFile;
      long long count = 0;
      std::string error;
      if (!CountRows(store, step.table, step.column, text, count, error)) {
        check(step, false, error);
        break;
      }
      check(step, count > 0, std::to_string(count) + " rows of " + step.table);
      break;
    }
    case StepKind::MakeFolder: {
      std::error_code ec;
      // A folder that is already there is no error, and success is not counted as a passed
      // expectation.
      std::filesystem::create_directories(text, ec);
      if (ec) check(step, false, "cannot create " + text + ": " + ec.message());
      break;
    }
    case StepKind::Answer:
      host_.router().script(step.target, step.name, text.empty() ? Constant("") : Built(text));
      break;
    case StepKind::AnswerNull:
      host_.router().script(step.target, step.name, Null());
      break;
    case StepKind::AllowUnknown:
      allowedUnknown_.push_back(step);
      break;
    case StepKind::ExpectBroadcast: {
      bool found = false;
      for (const Message& sent : host_.router().commandCenter().broadcasts()) {
        found = found || (sent.message == step.name &&
                          (!step.hasText || sent.xmlData.find(text) != std::string::npos));
      }
      check(step, found, found ? "" : "no such broadcast so far");
      break;
    }
    case StepKind::ExpectGot:
    case StepKind::ExpectNotGot:
      expectGot(step, text);
      break;
    case StepKind::ExpectDelivered:
      expectDelivered(step, text);
      break;
    case StepKind::EngineMode:
      host_.router().engine().setMode(step.beforeReturn ? EnginePeer::Mode::BeforeReturn
                                                        : EnginePeer::Mode::Later);
      break;
    case StepKind::EngineAnswer:
      if (!host_.router().engine().script(step.name, step.statuses, text, error)) check(step, false, error);
      break;
    case StepKind::EngineNotify:
      engineNotify(step, text);
      break;
    case StepKind::Dictionary:
      host_.router().localization().define(step.name, text);
      break;
    case StepKind::Set:
      setting(step, text);
      break;
    case StepKind::Env:
      // This changes the environment of the whole process, so it affects ${home} and ${appsupport}
      // in later steps and outlasts the run.
      if (setenv(step.name.c_str(), text.c_str(), 1) != 0) check(step, false, "setenv failed");
      break;
    case StepKind::Note:
      trace_.note(text);
      break;
  }
}

void ScenarioRunner::deliver(const Step& step, const std::string& payload) {
  if (step.viaCommandCenter && !routable(step, step.name)) {
    // Drops the reply of an earlier delivery, so that a following expect reply fails instead of
    // being checked against the wrong message.
    lastReply_.reset();
    return;
  }
  Message message = host_.toApplet(step.name, payload);
  message.sourceID = step.sourceID;
  message.sourceVersion = step.sourceVersion;
  message.sourceInstanceID = step.sourceInstanceID;
  // The fields around this one are overwritten even when the step left them empty; here, what
  // toApplet() put in stays unless the step names an instance.
  if (step.hasTargetInstance) message.targetInstanceID = step.targetInstanceID;
  message.requestID = step.requestID;
  message.isAsync = step.isAsync;
  message.mainThread = step.mainThread;
  act(step, [&] {
    lastReply_ = host_.deliver(message, step.nullField, step.viaCommandCenter ? "via CmdCtr" : "");
  });
}

bool ScenarioRunner::routable(const Step& step, const std::string& name) {
  if (host_.router().commandCenter().isRegistered(name)) return true;
  check(step, false,
        "the command center routes only registered names, and \"" + name +
            "\" is not registered; not delivered");
  return false;
}

// endAction() comes before the breaches are collected, so that those arising while the peers
// deliver count for this step too. A failed check inside `action` is counted in addition.
void ScenarioRunner::act(const Step& step, const std::function<void()>& action) {
  host_.beginAction();
  action();
  host_.endAction();
  contractViolations(step);
}

void ScenarioRunner::engineNotify(const Step& step, const std::string& extra) {
  const std::string name = EnginePeer::NotificationName(step.name);
  // An empty name means an unknown kind; it skips the routing check so that notify() can report
  // the proper error.
  if (!name.empty() && !routable(step, name)) return;
  std::string error;
  act(step, [&] {
    if (!host_.router().engine().notify(step.name, step.cloudID, extra, error)) check(step, false, error);
  });
}

void ScenarioRunner::expectGot(const Step& step, const std::string& text) {
  const Peer* peer = host_.router().find(step.peer);
  // This fails not-got as well; otherwise a mistyped peer ID would pass as a peer that got
  // nothing.
  if (peer == nullptr) {
    check(step, false, "no peer is called \"" + step.peer + "\"");
    return;
  }
  bool found = false;
  for (const Message& got : peer->received()) {
    found =
        found || (got.message == step.name && (!step.hasText || got.xmlData.find(text) != std::string::npos));
  }
  if (step.kind == StepKind::ExpectNotGot) {
    check(step, !found, found ? "it got it" : "");
  } else {
    check(step, found, found ? "" : "no such message so far");
  }
}

// Passes as soon as one delivery of that name has the wanted reply, or any reply when none was
// asked for. If all of them differ, the report quotes the last one.
void ScenarioRunner::expectDelivered(const Step& step, const std::string& text) {
  std::string detail = "not delivered in the last step";
  bool found = false;
  for (const Host::Delivered& d : host_.deliveredInLastCall()) {
    if (d.message.message != step.name) continue;
    if (!step.hasText || d.reply.text == text) {
      found = true;
      break;
    }
    detail = "the reply was " + Trace::Quoted(d.reply.text, 200);
  }
  check(step, found, found ? "" : detail);
}

void ScenarioRunner::setting(const Step& step, const std::string& value) {
  if (step.name == "replies") {
    if (value == "mixed") {
      host_.setReplyMode(ReplyMode::Mixed);
    } else if (value == "allocated") {
      host_.setReplyMode(ReplyMode::Allocated);
    } else if (value == "constant") {
      host_.setReplyMode(ReplyMode::Constant);
    } else {
      check(step, false, "replies takes mixed, allocated or constant");
    }
    return;
  }
  if (step.name == "log-level") {
    int32_t level = 0;
    if (!ParseInt32(value, level)) {
      check(step, false, "log-level takes a whole number");
    } else {
      host_.setLogLevel(level);
    }
    return;
  }
  std::string error;
  // A false return means that no peer knows the name, whereas true with an error set means that
  // the name is known but the value was not accepted.
  if (!host_.router().configure(step.name, value, error)) {
    check(step, false, "no peer has the setting \"" + step.name + "\"");
  } else if (!error.empty()) {
    check(step, false, error);
  }
}

void ScenarioRunner::expectSent(const Step& step, const std::string& text) {
  const std::vector<SentMessage> sent = host_.sentInLastCall();
  bool found = false;
  for (const SentMessage& s : sent) {
    // Name, target and text must all match on the same message; two messages that each meet a part
    // do not count.
    if (s.message.message != step.name || !step.target.matches(s.message)) continue;
    if (step.hasText && s.message.xmlData.find(text) == std::string::npos) continue;
    found = true;
    break;
  }
  if (step.kind == StepKind::ExpectNotSent) {
    check(step, !found, found ? "it was sent" : "");
    return;
  }
  std::string detail;
  if (!found) {
    detail = "sent in the last call:";
    for (const SentMessage& s : sent)
      detail += " " + Trace::TargetLabel(s.message) + " " + s.message.message + ";";
    if (sent.empty()) detail += " nothing";
  }
  check(step, found, detail);
}

}  // namespace simhost
