/*
 * Checks the process table, open-file lookup, signals and memory reading against live processes:
 * the test itself and children started through Spawn. A SleepingChild supplies a process with a
 * known program, and its destructor kills and reaps it even when an assertion ends the test early.
 * A test that reaps the child itself has to call forget() afterwards, so that the destructor
 * leaves the id alone.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/platform.h"
#include "testsupport/TempDir.h"

namespace {

using tessaly::testing::TempDir;

std::string OwnExecutable() {
  char buffer[4096];
  ssize_t got = readlink("/proc/self/exe", buffer, sizeof buffer);
  return got > 0 ? std::string(buffer, static_cast<std::size_t>(got)) : std::string();
}

// A child that waits until it is killed; killed and reaped at the end.
class SleepingChild {
 public:
  // "60" makes sleep run for a minute, longer than a test needs; if the start fails, pid_ stays -1
  // and the destructor does nothing.
  explicit SleepingChild(const std::string& program) {
    platform::SpawnRequest request;
    request.arguments = {program, "60"};
    platform::SpawnResult result;
    if (platform::Spawn(request, result)) pid_ = result.pid;
  }
  // The signal comes first, since WaitForChild blocks until the child has ended.
  ~SleepingChild() {
    if (pid_ <= 0) return;
    int error = 0, status = 0;
    (void)platform::SendSignal(pid_, SIGKILL, error);
    (void)platform::WaitForChild(pid_, status, error);
  }
  int32_t pid() const { return pid_; }
  // The test has reaped the child itself.
  void forget() { pid_ = -1; }

 private:
  int32_t pid_ = -1;
};

TEST(ProcessTable, ListsTheCallerAndAChildWithOwnersAndNames) {
  TempDir dir("tessaly-proc");
  const std::string program = dir.file("tessaly-long-child-name");
  std::filesystem::copy_file("/bin/sleep", program);
  // Spawn returns after the report pipe has closed, which happens when the child executes its
  // program, so the table read below already shows the new name.
  SleepingChild child(program);
  ASSERT_GT(child.pid(), 0);

  std::vector<platform::ProcessEntry> table;
  ASSERT_TRUE(platform::ReadProcessTable(table));
  auto find = [&](int32_t pid) {
    return std::find_if(table.begin(), table.end(),
                        [&](const platform::ProcessEntry& e) { return e.pid == pid; });
  };
  auto self = find(static_cast<int32_t>(getpid()));
  ASSERT_NE(self, table.end());
  EXPECT_EQ(self->effectiveUserId, geteuid());
  auto entry = find(child.pid());
  ASSERT_NE(entry, table.end());
  // Linux keeps 15 bytes of a command name, so this 23-character name comes back as
  // "tessaly-long-ch".
  EXPECT_EQ(entry->commandName,
            std::string("tessaly-long-child-name").substr(0, platform::kCommandNameLimit));

  std::string path;
  EXPECT_TRUE(platform::ProcessExecutablePath(static_cast<int32_t>(getpid()), path));
  EXPECT_EQ(path, OwnExecutable());
  EXPECT_TRUE(platform::ProcessExecutablePath(child.pid(), path));
  EXPECT_EQ(path, program);
  // A removed executable is still reported under the path it ran from.
  ASSERT_EQ(unlink(program.c_str()), 0);
  // The link now ends in " (deleted)", and as no file has that full name, the suffix is cut off.
  EXPECT_TRUE(platform::ProcessExecutablePath(child.pid(), path));
  EXPECT_EQ(path, program);
  for (int32_t pid : {0, -1, 0x7FFFFFFF}) {
    EXPECT_FALSE(platform::ProcessExecutablePath(pid, path)) << pid;
    // `path` still held the program's path before this loop, so this shows that a failed call
    // clears it.
    EXPECT_EQ(path, "");
  }
}

TEST(ProcessTable, FindsTheHoldersOfAnOpenFileByDeviceAndInode) {
  TempDir dir("tessaly-proc");
  const std::string file = dir.file("open file");
  // The temporary stream closes at the end of this statement, so the first lookup finds no
  // descriptor of this process.
  std::ofstream(file) << "x";
  ASSERT_EQ(symlink(file.c_str(), dir.file("link").c_str()), 0);
  std::vector<int32_t> pids;
  ASSERT_TRUE(platform::ProcessesWithFileOpen(file, pids));
  EXPECT_EQ(std::count(pids.begin(), pids.end(), getpid()), 0);

  int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  for (const std::string& path : {file, dir.file("link")}) {
    // stat follows the symbolic link, so both names lead to the same device and inode.
    ASSERT_TRUE(platform::ProcessesWithFileOpen(path, pids)) << path;
    // A process is listed once however many of its descriptors match, because the scan stops at
    // the first.
    EXPECT_EQ(std::count(pids.begin(), pids.end(), getpid()), 1) << path;
  }
  close(fd);
  ASSERT_TRUE(platform::ProcessesWithFileOpen(file, pids));
  EXPECT_EQ(std::count(pids.begin(), pids.end(), getpid()), 0);
  EXPECT_FALSE(platform::ProcessesWithFileOpen(dir.file("missing"), pids));
  EXPECT_FALSE(platform::ProcessesWithFileOpen("", pids));
}

TEST(ProcessTable, SignalsGoToOneProcessOnly) {
  int error = 0;
  // 0 and -1 would address a process group or every process.
  for (int32_t pid : {0, -1, -static_cast<int32_t>(getpid())}) {
    // Signal 0 delivers nothing, so even a call that got through to kill would do no harm here.
    EXPECT_FALSE(platform::SendSignal(pid, 0, error)) << pid;
    EXPECT_EQ(error, ESRCH);
  }
  SleepingChild child("/bin/sleep");
  ASSERT_GT(child.pid(), 0);
  EXPECT_TRUE(platform::SendSignal(child.pid(), SIGKILL, error));
  int status = 0;
  ASSERT_TRUE(platform::WaitForChild(child.pid(), status, error));
  // For a child ended by a signal, WaitForChild gives the signal's number as the status.
  EXPECT_EQ(status, SIGKILL);
  // Once reaped, the id may be given to another process, which the destructor would otherwise
  // kill.
  child.forget();
}

TEST(ProcessTable, ReadsTheCallersMemoryUse) {
  platform::MemoryUsage usage;
  ASSERT_TRUE(platform::ReadOwnMemoryUsage(usage));
  EXPECT_GT(usage.privateResidentBytes, 0u);
  // The footprint is the private resident size plus shared memory and swap, so it cannot be
  // smaller.
  EXPECT_GE(usage.footprintBytes, usage.privateResidentBytes);
}

}  // namespace
