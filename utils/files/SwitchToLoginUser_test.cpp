#include "utils/files/SwitchToLoginUser.h"

#include <fcntl.h>
#include <pwd.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "platform/platform.h"
#include "utils/files/FileUtils.h"
#include "utils/files/FilesTestSupport_test.h"

namespace {

using files_test::FilesTest;
using YarrowUtils::SwitchToLoginUser;

class SwitchToLoginUserTest : public FilesTest {
 protected:
  // An unprivileged user of the system to act as the console user.
  static bool FindOtherUser(uid_t& uid, gid_t& gid) {
    passwd* entry = getpwnam("nobody");
    if (entry == nullptr) return false;
    uid = entry->pw_uid;
    gid = entry->pw_gid;
    return true;
  }
};

TEST_F(SwitchToLoginUserTest, RootActsAsTheConsoleUserForTheScope) {
  if (!RunningAsRoot()) GTEST_SKIP() << "switching the effective user needs root";
  uid_t uid;
  gid_t gid;
  if (!FindOtherUser(uid, gid)) GTEST_SKIP() << "no unprivileged user on this system";
  SetEnv("TESSALY_CONSOLE_USER", "nobody");
  chmod(root_.c_str(), 0777);
  {
    SwitchToLoginUser outer;
    EXPECT_TRUE(outer.switched());
    EXPECT_EQ(geteuid(), uid);
    EXPECT_EQ(getegid(), gid);
    {
      // The console user is already in force: the inner guard does nothing.
      SwitchToLoginUser inner;
      EXPECT_FALSE(inner.switched());
    }
    EXPECT_EQ(geteuid(), uid);
    // What is made meanwhile belongs to the console user.
    int fd = open(Path("made").c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    close(fd);
  }
  EXPECT_EQ(geteuid(), 0u);
  EXPECT_EQ(getegid(), 0u);
  struct stat st {};
  ASSERT_EQ(stat(Path("made").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, uid);
  EXPECT_EQ(st.st_gid, gid);
}

TEST_F(SwitchToLoginUserTest, NothingIsSwitchedForTheSameUserOrWithoutAConsoleUser) {
  const uid_t before = geteuid();
  for (std::string setting : {std::to_string(before), std::string()}) {
    SetEnv("TESSALY_CONSOLE_USER", setting.c_str());
    SwitchToLoginUser guard;
    EXPECT_FALSE(guard.switched()) << setting;
    EXPECT_EQ(geteuid(), before);
  }
}

TEST_F(SwitchToLoginUserTest, AProcessThatIsNotRootSwitchesNothing) {
  if (!RunningAsRoot()) {
    // Whoever the console user is, an ordinary process stays itself.
    SetEnv("TESSALY_CONSOLE_USER", "0");
    SwitchToLoginUser guard;
    EXPECT_FALSE(guard.switched());
    return;
  }
  uid_t uid;
  gid_t gid;
  if (!FindOtherUser(uid, gid)) GTEST_SKIP() << "no unprivileged user on this system";
  // Drop to the other user first; root is then the (different) console user.
  ASSERT_TRUE(platform::SetEffectiveIdentity(uid, gid));
  SetEnv("TESSALY_CONSOLE_USER", "0");
  {
    SwitchToLoginUser guard;
    EXPECT_FALSE(guard.switched());
    EXPECT_EQ(geteuid(), uid);
  }
  EXPECT_EQ(geteuid(), uid);
  ASSERT_TRUE(platform::SetEffectiveIdentity(0, 0));
}

TEST_F(SwitchToLoginUserTest, GuardsOnDifferentThreadsNeverOverlap) {
  std::atomic<int> inside{0};
  std::atomic<bool> overlapped{false};
  auto work = [&] {
    for (int i = 0; i < 200; ++i) {
      SwitchToLoginUser guard;
      if (inside.fetch_add(1) != 0) overlapped = true;
      std::this_thread::yield();
      inside.fetch_sub(1);
    }
  };
  std::thread a(work), b(work), c(work);
  a.join();
  b.join();
  c.join();
  EXPECT_FALSE(overlapped.load());
}

// A refused switch of the effective user stays invisible: the lookup answers
// for the process's own user and no line is logged. Made to fail in a user
// namespace of a child process that maps only its own user, as root.
TEST_F(SwitchToLoginUserTest, ARefusedSwitchWritesNoLogLine) {
  const uid_t uid = getuid();
  const gid_t gid = getgid();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto write = [](const char* file, const std::string& text) {
      const int fd = open(file, O_WRONLY);
      const bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
      if (fd >= 0) close(fd);
      return ok;
    };
    if (unshare(CLONE_NEWUSER) != 0 || !write("/proc/self/setgroups", "deny") ||
        !write("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !write("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
      _exit(77);
    }
    setenv("TESSALY_CONSOLE_USER", "nobody", 1);  // not mapped here: the switch is refused
    files_test::RoutedLines().clear();
    std::string path;
    {
      SwitchToLoginUser guard;
      if (guard.switched() || geteuid() != 0) _exit(3);
    }
    if (!YarrowUtils::FileUtils::GetDirectoryPath(YarrowUtils::FileUtils::kPathUserLogs, path)) _exit(4);
    _exit(files_test::RoutedLines().empty() ? 0 : 5);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "SKIPPED LOUDLY: no user namespace can be made here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "3: switched, 4: lookup failed, 5: a line was logged";
}

}  // namespace
