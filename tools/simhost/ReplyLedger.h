// The host's own reply texts and their release by the applet.
//
// A reply the host builds for the applet's send callback is a copy allocated
// here; the host leaves ReplyLedger::Release in the release slot, and the
// applet must call it exactly once for that text after copying it. Constant
// replies are interned here too and never released; they live until the next
// checkpoint, which comes when the entry call that asked for them has
// returned (the applet copies every reply before its send returns), so a run
// of any length keeps only one call's texts. The ledger counts every built
// reply and every release, and keeps
// a list of the contract violations it saw: a release of a text it does not
// hold (released twice, or never handed out) and, at a checkpoint, built
// replies still held.
#pragma once

#include <cstddef>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace simhost {

class ReplyLedger {
 public:
  ReplyLedger();
  ~ReplyLedger();
  ReplyLedger(const ReplyLedger&) = delete;
  ReplyLedger& operator=(const ReplyLedger&) = delete;

  // A newly allocated copy of `text`, held until released.
  const char* issue(const std::string& text);

  // A constant copy of `text` that stays valid until the next checkpoint.
  const char* constant(const std::string& text);

  // Releases a text handed out by issue; NULL is ignored. Always true, as
  // the contract asks; a text the ledger does not hold is recorded as a
  // violation and left alone.
  bool release(const void* text);

  // Records a violation for every built reply still held, once per reply,
  // and drops the constant texts. Called when the applet has returned from
  // an entry function: by then the applet has copied every reply of the
  // sends it made and released every built one.
  void checkpoint();

  // Moves the violations recorded so far out of the ledger.
  std::vector<std::string> takeViolations();

  std::size_t issued() const;
  std::size_t released() const;
  std::size_t outstanding() const;

  // The release function the host leaves in the applet's slot. It reaches
  // the most recently constructed ledger that is still alive.
  static bool Release(const void* text);

 private:
  mutable std::mutex mutex_;
  std::set<const void*> held_;
  std::set<const void*> reported_;
  std::set<std::string> constants_;
  std::vector<std::string> violations_;
  std::size_t issued_ = 0;
  std::size_t released_ = 0;
  ReplyLedger* previous_;
};

}  // namespace simhost
