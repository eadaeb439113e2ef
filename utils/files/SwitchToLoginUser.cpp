#include "utils/files/SwitchToLoginUser.h"

#include "platform/platform.h"
#include "utils/locks/NativeCriticalSection.h"
#include "utils/logging/Logging.h"

namespace YarrowUtils {
namespace {

// Shared by every guard of the process; never destroyed, so a guard that
// runs during process exit still finds it.
NativeCriticalSection& SwitchLock() {
  static NativeCriticalSection* lock = new NativeCriticalSection("SwitchToLoginUserCriticalSection");
  return *lock;
}

}  // namespace

SwitchToLoginUser::SwitchToLoginUser() {
  SwitchLock().enter();
  platform::ConsoleUser user;
  if (!platform::GetConsoleUser(user)) return;
  const uint32_t currentUser = platform::EffectiveUserId();
  // Only root can take another identity; and the console user needs no switch.
  if (currentUser != 0 || user.uid == currentUser) return;
  const uint32_t currentGroup = platform::EffectiveGroupId();
  // A refused switch stays invisible: the caller then acts, and looks up
  // folders, as the process's own user.
  if (!platform::SetEffectiveIdentity(user.uid, user.gid)) return;
  savedUserId_ = currentUser;
  savedGroupId_ = currentGroup;
}

SwitchToLoginUser::~SwitchToLoginUser() {
  if (switched() && !platform::SetEffectiveIdentity(savedUserId_, savedGroupId_)) {
    Log(nullptr, kLogError, "FileUtils", "", "Failed to restore the effective user %u and group %u",
        savedUserId_, savedGroupId_);
  }
  SwitchLock().leave();
}

}  // namespace YarrowUtils
