/*
 * Follows each built reply from allocation to release and reports those that break the rule.
 * issue() puts the copy's address into held_, release() takes it out and frees it, and
 * checkpoint() reports the addresses still there. The static Release() finds its ledger through
 * one process-wide pointer.
 */
#include "ReplyLedger.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace simhost {
namespace {
std::atomic<ReplyLedger*> gActiveLedger{nullptr};
}  // namespace

ReplyLedger::ReplyLedger() : previous_(gActiveLedger.exchange(this)) {}

ReplyLedger::~ReplyLedger() {
  // Puts back the ledger that was active before this one, whichever is active now, so nested
  // ledgers must be destroyed in the reverse order of their construction.
  gActiveLedger.store(previous_);
  for (const void* text : held_) std::free(const_cast<void*>(text));
}

const char* ReplyLedger::issue(const std::string& text) {
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy == nullptr) std::abort();  // a test tool out of memory has nothing sensible to answer
  std::memcpy(copy, text.c_str(), text.size() + 1);
  std::lock_guard<std::mutex> lock(mutex_);
  held_.insert(copy);
  ++issued_;
  return copy;
}

const char* ReplyLedger::constant(const std::string& text) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A std::set does not move its elements, so the pointer survives later insertions and ends with
  // clear() in checkpoint().
  return constants_.insert(text).first->c_str();
}

bool ReplyLedger::release(const void* text) {
  if (text == nullptr) return true;
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = held_.find(text);
  if (it == held_.end()) {
    violations_.push_back(
        "the applet released a host reply it did not hold (released twice, or never handed out)");
    return true;
  }
  held_.erase(it);
  // malloc may hand out this address again. Left in reported_, it would keep a later unreleased
  // reply at the same address from being reported.
  reported_.erase(text);
  std::free(const_cast<void*>(text));
  ++released_;
  return true;
}

void ReplyLedger::checkpoint() {
  std::lock_guard<std::mutex> lock(mutex_);
  constants_.clear();
  for (const void* text : held_) {
    if (reported_.insert(text).second) {
      violations_.push_back("a host reply was not released by the applet: \"" +
                            std::string(static_cast<const char*>(text)).substr(0, 60) + "\"");
    }
  }
}

std::vector<std::string> ReplyLedger::takeViolations() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> out;
  out.swap(violations_);
  return out;
}

std::size_t ReplyLedger::issued() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return issued_;
}

std::size_t ReplyLedger::released() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return released_;
}

std::size_t ReplyLedger::outstanding() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return held_.size();
}

bool ReplyLedger::Release(const void* text) {
  ReplyLedger* ledger = gActiveLedger.load();
  if (ledger == nullptr) return true;
  return ledger->release(text);
}

}  // namespace simhost
