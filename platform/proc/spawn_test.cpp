/*
 * Checks Spawn from the child's side and the caller's, then the desktop opener and file URLs built
 * on it. Most process tests write a small shell script that records what it sees in a file or
 * fifo, start it through Spawn and compare the record. The opener test installs a SpawnRecorder
 * instead, so requests are inspected and nothing is started. The fixture gives each test its own
 * temporary folder and a console-user setting, which some tests override for their own scope.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/platform.h"
#include "platform/proc/spawn_recorder_test.h"
#include "testsupport/ScopedEnv.h"
#include "testsupport/TempDir.h"

namespace {

using tessaly::testing::ScopedEnv;
using tessaly::testing::TempDir;

// A file that cannot be opened yields an empty string, so a script that wrote nothing fails the
// comparison.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The temporary stream is closed at the end of its statement, so the script is complete before it
// is made executable and started.
void WriteScript(const std::string& path, const std::string& body) {
  std::ofstream(path) << "#!/bin/sh\n" << body;
  chmod(path.c_str(), 0755);
}

// Starts the request without detach and waits for the child's exit status.
int RunToEnd(const platform::SpawnRequest& request) {
  // If the start fails, the returned status stays -1, which no exit code can equal.
  platform::SpawnResult result;
  EXPECT_TRUE(platform::Spawn(request, result)) << static_cast<int>(result.failure) << " " << result.error;
  int status = -1, error = 0;
  if (result.pid > 0) {
    EXPECT_TRUE(platform::WaitForChild(result.pid, status, error));
  }
  return status;
}

class SpawnTest : public ::testing::Test {
 protected:
  TempDir dir_{"tessaly-spawn"};
  // Unless a test says otherwise, nobody is switched.
  ScopedEnv env_{"TESSALY_CONSOLE_USER", std::to_string(geteuid()).c_str()};
};

TEST_F(SpawnTest, PassesTheArgumentVectorAsGivenAndReturnsTheExitStatus) {
  const std::string out = dir_.file("out");
  WriteScript(dir_.file("child"), "printf '%s|' \"$#\" \"$@\" > '" + out + "'\nexit 3\n");
  platform::SpawnRequest request;
  // The spaces, the command substitution and the empty text would each change if a shell parsed
  // the arguments on the way.
  request.arguments = {dir_.file("child"), "a b", "$(touch injected)", "-x", ""};
  EXPECT_EQ(RunToEnd(request), 3);
  // printf repeats its format for each argument: first the count 4, then the four texts, the empty
  // last one leaving only its bar.
  EXPECT_EQ(ReadAll(out), "4|a b|$(touch injected)|-x||");
  EXPECT_FALSE(std::ifstream(dir_.file("injected")).good());
}

TEST_F(SpawnTest, ChildStartsWithNullStdioNoInheritedDescriptorsAndDefaultSignals) {
  const std::string out = dir_.file("out");
  // Held without close-on-exec, at a number the shell does not use itself.
  int opened = open(dir_.file("held").c_str(), O_CREAT | O_RDWR, 0600);
  ASSERT_GE(opened, 0);
  // F_DUPFD picks the lowest free number from 50 up and leaves close-on-exec off, so the child has
  // to set that flag itself before it executes the script.
  int inherited = fcntl(opened, F_DUPFD, 50);
  close(opened);
  ASSERT_GE(inherited, 50);
  // The signal lines are read first and with built-ins only: the shell
  // blocks signals of its own while it waits for a command it forked.
  WriteScript(
      dir_.file("child"),
      "while read -r key value; do case $key in SigBlk:|SigIgn:) signals=\"$signals$key $value \";; esac;"
      " done < /proc/$$/status\n"
      "in=$(readlink /proc/$$/fd/0); out=$(readlink /proc/$$/fd/1)\n"
      "held=$([ -e /proc/$$/fd/" +
          std::to_string(inherited) +
          " ] && echo inherited)\n"
          "echo \"$in $out $held|$signals\" > '" +
          out + "'\n");
  // A blocked mask and ignored signals both survive execve, so the child would inherit this
  // SIGUSR1 block and the ignored SIGPIPE if it did not reset them.
  sigset_t block, previous;
  sigemptyset(&block);
  sigaddset(&block, SIGUSR1);
  pthread_sigmask(SIG_BLOCK, &block, &previous);
  struct sigaction ignore {
  }, saved{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &saved);

  platform::SpawnRequest request;
  request.arguments = {dir_.file("child")};
  EXPECT_EQ(RunToEnd(request), 0);

  // Restored before the output is compared, so that a failed expectation cannot leave later tests
  // with changed signals.
  sigaction(SIGPIPE, &saved, nullptr);
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  close(inherited);
  // The gap before the bar is the empty `held`: descriptor 50 or above was gone in the script.
  EXPECT_EQ(ReadAll(out), "/dev/null /dev/null |SigBlk: 0000000000000000 SigIgn: 0000000000000000 \n");
}

TEST_F(SpawnTest, ReportsTheStepThatFailed) {
  std::ofstream(dir_.file("plain")) << "not a program";
  std::filesystem::create_directory(dir_.file("folder"));
  // On a folder the execute bits mean search permission, which access(X_OK) accepts; the program
  // therefore resolves and execve is what refuses it.
  chmod(dir_.file("folder").c_str(), 0755);
  struct Case {
    std::vector<std::string> arguments;
    platform::SpawnFailure failure;
  } cases[] = {
      {{}, platform::SpawnFailure::kNoProgram},
      {{""}, platform::SpawnFailure::kNoProgram},
      {{dir_.file("missing")}, platform::SpawnFailure::kNoProgram},
      {{"tessaly-no-such-program-on-path"}, platform::SpawnFailure::kNoProgram},
      {{dir_.file("folder")}, platform::SpawnFailure::kExec},
  };
  for (const Case& c : cases) {
    platform::SpawnRequest request;
    request.arguments = c.arguments;
    // When detached, the failing step may run in a grandchild, whose report reaches the caller
    // through the same pipe.
    for (bool detach : {false, true}) {
      request.detach = detach;
      platform::SpawnResult result;
      EXPECT_FALSE(platform::Spawn(request, result)) << (c.arguments.empty() ? "" : c.arguments[0]);
      EXPECT_EQ(result.failure, c.failure) << (c.arguments.empty() ? "" : c.arguments[0]);
      // The id is stored on success alone, even if a detached program's id was reported before its
      // exec failed.
      EXPECT_EQ(result.pid, -1);
    }
  }
  // Nothing failed was left to reap.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
}

TEST_F(SpawnTest, DetachedChildRunsOnItsOwnAndLeavesNothingToReap) {
  const std::string fifo = dir_.file("report");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Opening without blocking succeeds while there is no writer yet; having a reader in place also
  // lets the script's own open go through.
  int fd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  // Field 6 of /proc/<pid>/stat is the session id; cutting at spaces works because the command
  // name "child" contains none.
  WriteScript(dir_.file("child"), "echo \"$$ $(cut -d' ' -f6 /proc/$$/stat)\" > '" + fifo + "'\n");
  platform::SpawnRequest request;
  request.arguments = {dir_.file("child")};
  request.detach = true;
  platform::SpawnResult result;
  ASSERT_TRUE(platform::Spawn(request, result));
  EXPECT_GT(result.pid, 0);
  int status = 0, error = 0;
  // The program is a grandchild and Spawn has already reaped the process in between, so the caller
  // has no child with this id.
  EXPECT_FALSE(platform::WaitForChild(result.pid, status, error));
  EXPECT_EQ(error, ECHILD);

  std::string report;
  for (;;) {
    // poll waits up to 10 seconds for the script to write; a plain read would return 0 at once
    // while no writer has opened the fifo.
    pollfd p = {fd, POLLIN, 0};
    if (poll(&p, 1, 10000) <= 0) break;
    char buffer[128];
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) report.append(buffer, static_cast<std::size_t>(got));
    if (got == 0 || (p.revents & POLLHUP) != 0) break;
  }
  close(fd);
  // Its own session: the session id is its own process id.
  std::istringstream fields(report);
  int32_t pid = 0, session = 0;
  fields >> pid >> session;
  EXPECT_EQ(pid, result.pid);
  EXPECT_EQ(session, result.pid);
}

TEST_F(SpawnTest, ConsoleUserIdentityIsTakenInTheChildOnly) {
  if (geteuid() != 0) GTEST_SKIP() << "switching to another user needs root";
  const passwd* account = getpwnam("nobody");
  ASSERT_NE(account, nullptr);
  const uid_t nobody = account->pw_uid;
  // The script runs as the other user, who must be able to enter this folder and create the output
  // file in it.
  chmod(dir_.path().c_str(), 0777);
  const std::string out = dir_.file("out");
  WriteScript(dir_.file("child"), "echo \"$(id -u) $(id -g) $USER\" > '" + out + "'\n");
  // Overrides the fixture's setting until the end of this test.
  ScopedEnv env("TESSALY_CONSOLE_USER", std::to_string(nobody).c_str());
  platform::SpawnRequest request;
  request.arguments = {dir_.file("child")};
  request.identity = platform::SpawnIdentity::kConsoleUser;
  ASSERT_EQ(RunToEnd(request), 0);
  std::istringstream fields(ReadAll(out));
  uid_t uid = 0, gid = 0;
  std::string user;
  fields >> uid >> gid >> user;
  EXPECT_EQ(uid, nobody);
  EXPECT_EQ(gid, account->pw_gid);
  // USER comes from the environment prepared for the switched child, where the caller's own value
  // was left out.
  EXPECT_EQ(user, "nobody");
  // The ids are changed after the fork, so the caller keeps its own.
  EXPECT_EQ(geteuid(), 0u);
  EXPECT_EQ(getegid(), 0u);
}

TEST_F(SpawnTest, RootDoesNotStartAConsoleUserChildWhenThereIsNone) {
  if (geteuid() != 0) GTEST_SKIP() << "the refusal applies to root callers";
  ScopedEnv env("TESSALY_CONSOLE_USER", "");
  WriteScript(dir_.file("child"), "touch '" + dir_.file("ran") + "'\n");
  platform::SpawnRequest request;
  request.arguments = {dir_.file("child")};
  request.identity = platform::SpawnIdentity::kConsoleUser;
  platform::SpawnResult result;
  EXPECT_FALSE(platform::Spawn(request, result));
  // The refusal comes while the start is still being planned, before any fork, so the script
  // cannot have run.
  EXPECT_EQ(result.failure, platform::SpawnFailure::kIdentity);
  EXPECT_FALSE(std::ifstream(dir_.file("ran")).good());
}

TEST_F(SpawnTest, DesktopOpenerStartsDetachedAsTheConsoleUserAndRefusesOptions) {
  // While the recorder lives, Spawn hands each request to its hook and starts no process.
  spawn_test::SpawnRecorder recorder;
  auto& requests = spawn_test::SpawnRecorder::Requests();
  ScopedEnv env("TESSALY_OPENER", "my-opener");
  EXPECT_TRUE(platform::OpenWithDesktop("https://example.test/a b"));
  EXPECT_FALSE(platform::OpenWithDesktop("--help"));
  EXPECT_FALSE(platform::OpenWithDesktop(""));
  // An empty setting counts as unset, so the next request names xdg-open.
  env.set("TESSALY_OPENER", "");
  EXPECT_TRUE(platform::OpenInFileBrowser("/tmp/a folder"));

  // The two refused targets returned before reaching Spawn and left no record.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].arguments, (std::vector<std::string>{"my-opener", "https://example.test/a b"}));
  EXPECT_TRUE(requests[0].detach);
  EXPECT_EQ(requests[0].identity, platform::SpawnIdentity::kConsoleUser);
  EXPECT_EQ(requests[1].arguments, (std::vector<std::string>{"xdg-open", "file:///tmp/a%20folder"}));
}

TEST_F(SpawnTest, FileUrlsEncodeEverythingButPlainPathCharacters) {
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  // Encoding works byte by byte: a space (0x20) becomes %20, the two UTF-8 bytes of an accented
  // letter become two escapes, and 0xFF, which is not valid UTF-8, is still encoded.
  static const struct {
    const char* path;
    const char* url;
  } cases[] = {
      {"/a/b-c_d.e~f", "file:///a/b-c_d.e~f"},
      {"/x y/%#?;$`\"'", "file:///x%20y/%25%23%3F%3B%24%60%22%27"},
      {"/caf\xC3\xA9", "file:///caf%C3%A9"},
      {"/\xFF", "file:///%FF"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::FileUrlForPath(c.path), c.url) << c.path;
  // A relative name gives the same URL as its absolute form, so a leading '-' never starts the
  // result.
  EXPECT_EQ(platform::FileUrlForPath("-rf"), platform::FileUrlForPath(std::string(cwd) + "/-rf"));
}

}  // namespace
