// Test tooling: prints what the platform layer reads of its test settings,
// for secure_env_test, which runs it as a set-user-id program.
#include <sys/auxv.h>

#include <cstdio>

#include "platform/fs/fs_internal.h"
#include "platform/platform.h"

int main() {
  platform::ConsoleUser user;
  const bool found = platform::GetConsoleUser(user);
  std::printf("secure=%lu\nprefix=%s\nconsole=%s\n", getauxval(AT_SECURE),
              platform::fs_internal::RootPrefix().c_str(), found ? user.name.c_str() : "(none)");
  std::fflush(stdout);  // before a sanitizer runtime's exit-time checks
  return 0;
}
