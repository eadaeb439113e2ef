/*
 * Lets one thread at a time hold the gate, counting repeated entries by the owner; the mutex
 * guards only owner and depth and is not held between enter and leave.
 */
#include "sync/folders/FolderMoveGate.h"

bool FolderMoveGate::heldByThisThread() {
  std::lock_guard<std::mutex> guard(mutex);
  return depth > 0 && owner == std::this_thread::get_id();
}

bool FolderMoveGate::enter(platform::Clock::duration bound) {
  const std::thread::id self = std::this_thread::get_id();
  std::unique_lock<std::mutex> lock(mutex);
  if (depth > 0 && owner == self) {
    ++depth;
    return true;
  }
  // On timeout neither owner nor depth has changed, so the caller must not call leave().
  if (!platform::CurrentClock().waitFor(lock, released, bound, [this] { return depth == 0; })) {
    return false;
  }
  owner = self;
  depth = 1;
  return true;
}

void FolderMoveGate::leave() {
  {
    std::lock_guard<std::mutex> guard(mutex);
    // An inner leave (depth 2 to 1) keeps the gate held.
    if (--depth > 0) {
      return;
    }
    owner = std::thread::id();
  }
  released.notify_all();
}
