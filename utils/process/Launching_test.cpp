#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>

#include "utils/process/ProcessTestSupport_test.h"
#include "utils/process/ProcessUtils.h"

namespace {

using process_test::Logged;
using process_test::ProcessTest;
using YarrowUtils::ProcessUtils;

constexpr int kUnused = 0;

// True when this process has no child left, running or ended.
bool NoChildLeft() { return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD; }

TEST_F(ProcessTest, LaunchFailuresSetTheirErrorCodes) {
  std::ofstream(dir_.file("plain")) << "data";
  std::filesystem::create_directory(dir_.file("folder"));
  static const struct {
    const char* relative;  // null: the empty path; "sh": a bare name found only on PATH
    uint64_t errorCode;
  } cases[] = {{nullptr, 1}, {"missing", 2}, {"sh", 2}, {"plain", 4}, {"folder", 4}};
  for (const auto& c : cases) {
    const std::string path =
        c.relative == nullptr ? "" : (std::string(c.relative) == "sh" ? "sh" : dir_.file(c.relative));
    for (bool wait : {false, true}) {
      logging_test::RecordedLines().clear();
      uint64_t errorCode = 0, exitStatus = 99;
      EXPECT_FALSE(ProcessUtils::LaunchProcess(path, {"a"}, errorCode, wait, exitStatus, false, kUnused))
          << path;
      EXPECT_EQ(errorCode, c.errorCode) << path;
      // Only a failed start resets the exit status.
      EXPECT_EQ(exitStatus, c.errorCode == 4 ? 0u : 99u) << path;
      const std::string expected = c.errorCode == 1 ? "Inside LaunchProcess. Empty process path"
                                   : c.errorCode == 2
                                       ? "Inside LaunchProcess. Process does not exists at: " + path
                                       : "launchedTaskWithLaunchPath failed with exception : ";
      EXPECT_TRUE(process_test::LoggedPrefix(50, expected)) << path;
    }
  }
  EXPECT_TRUE(NoChildLeft());
}

TEST_F(ProcessTest, WaitedLaunchPassesArgumentsAndReturnsTheExitStatus) {
  const std::string out = dir_.file("out");
  WriteScript(dir_.file("child"), "printf '%s|' \"$@\" > '" + out + "'\nexit 3\n");
  uint64_t errorCode = 77, exitStatus = 99;
  ASSERT_TRUE(ProcessUtils::LaunchProcess(dir_.file("child"), {"a b", "-c", "$(x)"}, errorCode, true,
                                          exitStatus, false, kUnused));
  EXPECT_EQ(exitStatus, 3u);
  EXPECT_EQ(errorCode, 77u);
  EXPECT_EQ(ReadAll(out), "a b|-c|$(x)|");
  EXPECT_TRUE(Logged(20, "Launch Process at path " + dir_.file("child")));
  EXPECT_TRUE(Logged(20, "Launch Process With Arg 0 : a b"));
  EXPECT_TRUE(Logged(20, "Launch Process With Arg 2 : $(x)"));
  EXPECT_TRUE(Logged(30, "Launch Process With Task "));

  // A program ended by a signal reports the signal's number.
  WriteScript(dir_.file("killed"), "kill -9 $$\n");
  ASSERT_TRUE(
      ProcessUtils::LaunchProcess(dir_.file("killed"), {}, errorCode, true, exitStatus, false, kUnused));
  EXPECT_EQ(exitStatus, 9u);
}

TEST_F(ProcessTest, RelativePathsAreTakenFromTheCurrentFolder) {
  WriteScript(dir_.file("tessaly-here"), "touch ran\n");
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(dir_.path().c_str()), 0);
  uint64_t errorCode = 0, exitStatus = 0;
  const bool launched =
      ProcessUtils::LaunchProcess("tessaly-here", {}, errorCode, true, exitStatus, false, kUnused);
  ASSERT_EQ(chdir(previous), 0);
  EXPECT_TRUE(launched);
  EXPECT_TRUE(std::filesystem::exists(dir_.file("ran")));
}

TEST_F(ProcessTest, UnwaitedLaunchRunsOnItsOwnWithNullOutput) {
  const std::string fifo = dir_.file("report");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  int fd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  WriteScript(dir_.file("child"), "echo \"$1 $(readlink /proc/$$/fd/1) $$\" > '" + fifo + "'\n");
  uint64_t errorCode = 77, exitStatus = 99;
  ASSERT_TRUE(ProcessUtils::LaunchProcess(dir_.file("child"), {"hello"}, errorCode, false, exitStatus, true,
                                          kUnused));
  EXPECT_EQ(exitStatus, 0u);
  EXPECT_EQ(errorCode, 77u);
  std::istringstream report(ReadFifo(fd));
  close(fd);
  std::string argument, output, pid;
  report >> argument >> output >> pid;
  EXPECT_EQ(argument, "hello");
  EXPECT_EQ(output, "/dev/null");
  EXPECT_TRUE(NoChildLeft());
  // Bringing to the front is not possible here; it is logged, not failed.
  EXPECT_TRUE(Logged(30, "Searching for application with PID " + pid));
  EXPECT_TRUE(
      Logged(50, "Could not find any application running with PID " + pid + ". Cannot do bringToFront"));
}

TEST_F(ProcessTest, DeElevatedLaunchesNeedAConsoleUser) {
  tessaly::testing::ScopedEnv nobody("TESSALY_CONSOLE_USER", "");
  WriteScript(dir_.file("child"), "touch '" + dir_.file("ran") + "'\n");
  uint64_t errorCode = 0, exitStatus = 0;
  EXPECT_FALSE(
      ProcessUtils::LaunchProcessDeElevated(dir_.file("child"), {}, errorCode, true, exitStatus, false));
  EXPECT_TRUE(Logged(30, "Launching process in de elevated mode " + dir_.file("child")));
  EXPECT_FALSE(ProcessUtils::LaunchAppViaOpenDeElevated(dir_.file("child"), {}));
  EXPECT_TRUE(Logged(30, "Launching App in de elevated mode " + dir_.file("child")));
  EXPECT_FALSE(std::filesystem::exists(dir_.file("ran")));
  EXPECT_EQ(errorCode, 0u);
}

TEST_F(ProcessTest, DeElevatedLaunchSwitchesTheChildOnly) {
  if (geteuid() != 0) GTEST_SKIP() << "switching to another user needs root";
  const passwd* account = getpwnam("nobody");
  ASSERT_NE(account, nullptr);
  const uid_t nobody = account->pw_uid;
  tessaly::testing::ScopedEnv console("TESSALY_CONSOLE_USER", "nobody");
  chmod(dir_.path().c_str(), 0777);
  const std::string out = dir_.file("out");
  WriteScript(dir_.file("child"), "echo \"$(id -u) $HOME\" > '" + out + "'\nexit 4\n");
  uint64_t errorCode = 0, exitStatus = 0;
  ASSERT_TRUE(
      ProcessUtils::LaunchProcessDeElevated(dir_.file("child"), {}, errorCode, true, exitStatus, false));
  EXPECT_EQ(exitStatus, 4u);
  EXPECT_EQ(ReadAll(out), std::to_string(nobody) + " " + account->pw_dir + "\n");
  EXPECT_EQ(geteuid(), 0u);
  EXPECT_FALSE(Logged(40, "Can not change the effective user ID of process."));
}

TEST_F(ProcessTest, UnprivilegedCallerLaunchesAsItselfWhenTheSwitchIsRefused) {
  if (geteuid() != 0)
    GTEST_SKIP() << "becoming an unprivileged caller with a foreign console user needs root";
  const passwd* account = getpwnam("nobody");
  ASSERT_NE(account, nullptr);
  const uid_t nobody = account->pw_uid;
  const gid_t group = account->pw_gid;
  chmod(dir_.path().c_str(), 0777);
  const std::string out = dir_.file("out");
  WriteScript(dir_.file("child"), "id -u > '" + out + "'\n");
  pid_t caller = fork();
  ASSERT_GE(caller, 0);
  if (caller == 0) {
    // The caller becomes nobody; the console user is root.
    setenv("TESSALY_CONSOLE_USER", "0", 1);
    if (setgroups(0, nullptr) != 0 || setresgid(group, group, group) != 0 ||
        setresuid(nobody, nobody, nobody) != 0) {
      _exit(10);
    }
    logging_test::RecordedLines().clear();
    uint64_t errorCode = 0, exitStatus = 0;
    if (!ProcessUtils::LaunchProcessDeElevated(dir_.file("child"), {}, errorCode, true, exitStatus, false))
      _exit(11);
    _exit(Logged(40, "Can not change the effective user ID of process.") ? 0 : 12);
  }
  int status = 0;
  ASSERT_EQ(waitpid(caller, &status, 0), caller);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadAll(out), std::to_string(nobody) + "\n");
}

TEST_F(ProcessTest, LaunchAppStartsTheProgramDetachedAndRefusesOptions) {
  const std::string fifo = dir_.file("report");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  int fd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  WriteScript(dir_.file("app"), "echo \"$# $1 $(readlink /proc/$$/fd/1)\" > '" + fifo + "'\n");
  EXPECT_TRUE(ProcessUtils::LaunchAppViaOpen(dir_.file("app"), {"--new-window"}));
  EXPECT_EQ(ReadFifo(fd), "1 --new-window /dev/null\n");
  close(fd);
  EXPECT_TRUE(Logged(20, "Launching App using command -  " + dir_.file("app") + " "));
  EXPECT_TRUE(Logged(20, " --new-window"));

  EXPECT_TRUE(ProcessUtils::LaunchAppViaOpen("true", {}));
  EXPECT_FALSE(ProcessUtils::LaunchAppViaOpen("", {}));
  EXPECT_FALSE(ProcessUtils::LaunchAppViaOpen("-a", {"x"}));
  EXPECT_FALSE(ProcessUtils::LaunchAppViaOpen(dir_.file("missing"), {}));
  EXPECT_TRUE(process_test::LoggedPrefix(50, "Launching App failed : "));
  EXPECT_FALSE(ProcessUtils::LaunchUniversalAppInPlatform(dir_.file("app"), {}, "arm64"));
  EXPECT_TRUE(NoChildLeft());
}

}  // namespace
