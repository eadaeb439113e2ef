// Plays a scenario against a Host: performs its steps in order, checks its
// expectations, and counts every breach of the host contract the Host saw
// during an entry call as a failed expectation of that step.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Host.h"
#include "Scenario.h"
#include "Trace.h"

namespace simhost {

class ScenarioRunner {
 public:
  ScenarioRunner(Host& host, Trace& trace);

  // Runs every step, prints a line naming the host's folders and the
  // applet's filesync.db with its size, then the summary, and returns the
  // summary. A run failed when the summary's `failed` is not zero.
  Summary run(const Scenario& scenario);

  // Replaces ${instance}, ${appletDIR}, ${state}, ${home} and ${appsupport}
  // in `text`; false with `error` for an unknown or unterminated ${...}.
  bool expand(const std::string& text, std::string& out, std::string& error) const;

  // The Application Support folder in which the applet looks for its
  // folders on Linux: $XDG_DATA_HOME when it is an absolute path, else
  // $HOME/.local/share.
  static std::string ApplicationSupportFolder();

 private:
  void runStep(const Step& step);
  void deliver(const Step& step, const std::string& payload);
  // Runs `action` as one step of the host (until the peers have delivered
  // what it caused), then counts the contract violations it brought.
  void act(const Step& step, const std::function<void()>& action);
  // True when the command center would deliver `name`; otherwise fails the
  // step.
  bool routable(const Step& step, const std::string& name);
  void engineNotify(const Step& step, const std::string& extra);
  void expectGot(const Step& step, const std::string& text);
  void expectDelivered(const Step& step, const std::string& text);
  void setting(const Step& step, const std::string& value);
  void expectSent(const Step& step, const std::string& text);
  void check(const Step& step, bool passed, const std::string& detail = "");
  void contractViolations(const Step& step);

  Host& host_;
  Trace& trace_;
  std::optional<Host::Reply> lastReply_;
  std::optional<int32_t> lastResult_;
  std::size_t passed_ = 0;
  std::size_t failed_ = 0;
  std::vector<Step> allowedUnknown_;  // allow-unknown steps seen so far
};

}  // namespace simhost
