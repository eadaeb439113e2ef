// Acting, for one scope, with the identity of the user logged in at the
// console.
#pragma once

#include <cstdint>

namespace YarrowUtils {

// Scope guard: the constructor takes the process-wide recursive lock
// "SwitchToLoginUserCriticalSection" and, when the process runs as root and
// the console user is someone else, makes the console user the effective user
// and group; the destructor restores the saved identity and releases the
// lock. A failed restore is logged at level 50.
//
// The effective user belongs to the whole process: while a switch is in
// force, every thread acts as the console user. Switches on different threads
// never overlap; one thread may nest them (an inner guard then finds the
// console user already in force and switches nothing). Not copyable.
class SwitchToLoginUser {
 public:
  SwitchToLoginUser();
  ~SwitchToLoginUser();

  SwitchToLoginUser(const SwitchToLoginUser&) = delete;
  SwitchToLoginUser& operator=(const SwitchToLoginUser&) = delete;

  // True while this guard has switched the identity.
  bool switched() const { return savedUserId_ != kNothingSaved; }

 private:
  static constexpr uint32_t kNothingSaved = 0xFFFFFFFFu;
  uint32_t savedUserId_ = kNothingSaved;   // effective user before the switch
  uint32_t savedGroupId_ = kNothingSaved;  // effective group before the switch
};

}  // namespace YarrowUtils
