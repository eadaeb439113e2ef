#include "sync/folders/FolderMoveGate.h"

bool FolderMoveGate::heldByThisThread() {
  std::lock_guard<std::mutex> guard(mutex);
  return depth > 0 && owner == std::this_thread::get_id();
}

void FolderMoveGate::enter() {
  const std::thread::id self = std::this_thread::get_id();
  std::unique_lock<std::mutex> lock(mutex);
  if (depth > 0 && owner == self) {
    ++depth;
    return;
  }
  // No deadline: the owner leaves once its file operations and bounded waits
  // are over.
  released.wait(lock, [this] { return depth == 0; });
  owner = self;
  depth = 1;
}

void FolderMoveGate::leave() {
  {
    std::lock_guard<std::mutex> guard(mutex);
    if (--depth > 0) {
      return;
    }
    owner = std::thread::id();
  }
  released.notify_all();
}
