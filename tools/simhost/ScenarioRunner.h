// Plays a scenario against a Host: performs its steps in order, checks its
// expectations, and counts every breach of the host contract the Host saw
// during an entry call as a failed expectation of that step.
#pragma once

#include <optional>
#include <string>

#include "Host.h"
#include "Scenario.h"
#include "Trace.h"

namespace simhost {

class ScenarioRunner {
 public:
  ScenarioRunner(Host& host, Trace& trace);

  // Runs every step, prints the summary and returns it. A run failed when
  // the summary's `failed` is not zero.
  Summary run(const Scenario& scenario);

  // Replaces ${instance}, ${appletDIR}, ${state} and ${home} in `text`;
  // false with `error` for an unknown or unterminated ${...}.
  bool expand(const std::string& text, std::string& out, std::string& error) const;

 private:
  void runStep(const Step& step);
  void deliver(const Step& step, const std::string& payload);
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
};

}  // namespace simhost
