/*
 * Chooses one of two mutexes at construction and sends enter and leave to that same one, because
 * unnamed_ is not changed afterwards.
 */
#include "utils/locks/NativeCriticalSection.h"

#include <utility>

namespace YarrowUtils {

NativeCriticalSection::NativeCriticalSection(std::string name) : unnamed_(name.empty()) {
  if (!unnamed_) {
    // unnamed_ was computed before this move empties the parameter.
    name_ = std::move(name);
    lock_ = std::make_unique<std::recursive_mutex>();
  }
}

NativeCriticalSection::~NativeCriticalSection() = default;

void NativeCriticalSection::enter() {
  if (unnamed_) {
    mutex_.lock();
  } else {
    lock_->lock();
  }
}

void NativeCriticalSection::leave() {
  if (unnamed_) {
    mutex_.unlock();
  } else {
    lock_->unlock();
  }
}

}  // namespace YarrowUtils
