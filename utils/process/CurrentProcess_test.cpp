#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "utils/process/ProcessUtils.h"

namespace {

using YarrowUtils::ProcessUtils;

TEST(CurrentProcess, ReportsTheRealUserAndItsAccount) {
  uint32_t id = 12345;
  EXPECT_TRUE(ProcessUtils::GetProcessUserId(id));
  EXPECT_EQ(id, getuid());
  std::string name;
  const passwd* account = getpwuid(getuid());
  ASSERT_NE(account, nullptr);
  EXPECT_TRUE(ProcessUtils::GetProcessUserName(name));
  EXPECT_EQ(name, account->pw_name);
  EXPECT_TRUE(ProcessUtils::isCurrentProcess64bit());
}

TEST(CurrentProcess, UserWithoutAnAccountHasNoName) {
  if (geteuid() != 0) GTEST_SKIP() << "taking a user id without an account needs root";
  // Ids in this range are left unassigned on Debian systems.
  const uid_t unknown = 4000123;
  ASSERT_EQ(getpwuid(unknown), nullptr);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (setresuid(unknown, unknown, unknown) != 0) _exit(3);
    std::string name = "stale";
    const bool found = ProcessUtils::GetProcessUserName(name);
    _exit(found ? 1 : (name.empty() ? 0 : 2));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(CurrentProcess, MemoryUseGrowsWithTouchedMemory) {
  uint64_t before = 0, after = 0, bytes = 0;
  ASSERT_TRUE(ProcessUtils::GetProcessPhysicalMemoryFootprint(before));
  std::vector<char> block(64u << 20);
  std::memset(block.data(), 1, block.size());
  ASSERT_TRUE(ProcessUtils::GetProcessPhysicalMemoryFootprint(after));
  EXPECT_GE(after, before + 60);
  EXPECT_TRUE(ProcessUtils::GetProcessRunningMemory(bytes));
  EXPECT_GE(bytes, 60u << 20);
  EXPECT_EQ(block[block.size() / 2], 1);
}

}  // namespace
