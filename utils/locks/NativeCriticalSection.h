// Process-local locks and the scope guard through which callers hold them.
#pragma once

#include <memory>
#include <mutex>
#include <string>

namespace YarrowUtils {

// A process-local lock. Given a non-empty name it is recursive: the thread
// that holds it may enter it again and must leave it once per enter. Given an
// empty name it is a plain mutex that its holder must not enter again (doing
// so blocks forever). The name is only a label: two objects made with the
// same name are two independent locks. Entering has no time-out.
//
// Keep the object as a member for the lifetime of what it guards and hold it
// through AutoAcquireCriticalSection. Any thread may enter and leave it; it
// must not be held when it is destroyed. Leaving a lock that the calling
// thread does not hold is a caller error that nothing detects.
class NativeCriticalSection {
 public:
  explicit NativeCriticalSection(std::string name);
  ~NativeCriticalSection();

  NativeCriticalSection(const NativeCriticalSection&) = delete;
  NativeCriticalSection& operator=(const NativeCriticalSection&) = delete;

  // Blocks until the calling thread holds the lock (for a named lock, also
  // when the calling thread holds it already).
  void enter();
  // Releases one level held by the calling thread.
  void leave();

 private:
  std::string name_;                            // label of a named lock
  std::unique_ptr<std::recursive_mutex> lock_;  // set only for a named lock
  bool unnamed_;
  std::mutex mutex_;  // used only when unnamed_
};

// Enters a lock for the lifetime of the guard: enters in the constructor,
// leaves in the destructor, so every path out of a scope releases it.
class AutoAcquireCriticalSection {
 public:
  explicit AutoAcquireCriticalSection(NativeCriticalSection& lock) : lock_(lock) { lock_.enter(); }
  ~AutoAcquireCriticalSection() { lock_.leave(); }

  AutoAcquireCriticalSection(const AutoAcquireCriticalSection&) = delete;
  AutoAcquireCriticalSection& operator=(const AutoAcquireCriticalSection&) = delete;

 private:
  NativeCriticalSection& lock_;
};

}  // namespace YarrowUtils
