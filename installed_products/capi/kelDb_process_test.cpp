// Callers of the installed-products library in separate processes
// (kel_process_helper) sharing one database file with each other and with
// this process.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "installed_products/session/KELTestRoot.h"
#include "installed_products/sql/KELTestSupport.h"
#include "kelwrapper/kelDb.h"
#include "utils/files/FileUtils.h"

extern char** environ;

namespace {

using kel_testing::RawDb;
using kel_testing::TestRoot;
using YarrowUtils::FileUtils;

// One kel_process_helper process writing `transactions` named transactions
// of `rows` products tagged `tag` under the machine root. Its standard input
// is a pipe of its own, or `sharedInput` (the read end of a pipe that several
// writers share, so that closing its write end starts them all at once).
class Writer {
 public:
  Writer(const std::string& root, const std::string& tag, int transactions, int rows, int sharedInput = -1) {
    int in[2];
    int out[2];
    if (sharedInput >= 0) {
      in[0] = fcntl(sharedInput, F_DUPFD_CLOEXEC, 0);
      in[1] = -1;
    } else if (pipe2(in, O_CLOEXEC) != 0) {
      return;
    }
    if (pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    if (in[1] >= 0) posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string counts[] = {std::to_string(transactions), std::to_string(rows)};
    std::vector<char*> argv = {const_cast<char*>(KEL_PROCESS_HELPER),
                               const_cast<char*>(root.c_str()),
                               const_cast<char*>(tag.c_str()),
                               &counts[0][0],
                               &counts[1][0],
                               nullptr};
    if (posix_spawn(&pid, KEL_PROCESS_HELPER, &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    toChild = in[1];
    fromChild = out[0];
  }
  ~Writer() {
    letWrite();
    if (fromChild >= 0) close(fromChild);
    if (pid > 0) wait();
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  // Lets the process open its session; true once it reports it open.
  bool open() {
    char go = 'o';
    if (write(toChild, &go, 1) != 1) return false;
    std::string line;
    char c;
    while (read(fromChild, &c, 1) == 1 && c != '\n') line += c;
    return line == "ready";
  }
  // Lets the process open (when it has not yet) and write.
  void letWrite() {
    if (toChild >= 0) close(toChild);
    toChild = -1;
  }
  // The process's exit status (-1 when it did not exit normally).
  int wait() {
    int status = 0;
    pid_t waited = waitpid(pid, &status, 0);
    pid = -1;
    return waited > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  bool started() const { return pid > 0; }

 private:
  pid_t pid = -1;
  int toChild = -1;
  int fromChild = -1;
};

std::string RowsTagged(const std::string& database, const std::string& tag) {
  std::vector<std::string> rows =
      RawDb(database, SQLITE_OPEN_READONLY)
          .rows("SELECT count(*) FROM product_installation_info WHERE VEXCode LIKE '" + tag + "-%'");
  return rows.empty() ? "" : rows[0];
}

// Two installers on a fresh machine: both open the missing database at once
// and write in named transactions that read before they write.
TEST(KelDbProcessTest, TwoProcessesOpeningAFreshMachineAtOnceKeepEveryRowOfBoth) {
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    TestRoot root;
    std::string machine = root.machine();
    int start[2];
    ASSERT_EQ(pipe2(start, O_CLOEXEC), 0);
    Writer first(machine, "A", 3, 5, start[0]);
    Writer second(machine, "B", 3, 5, start[0]);
    close(start[0]);
    ASSERT_TRUE(first.started() && second.started());
    close(start[1]);
    EXPECT_EQ(first.wait(), 0);
    EXPECT_EQ(second.wait(), 0);
    ASSERT_TRUE(FileUtils::PathExists(root.database()));
    EXPECT_EQ(RowsTagged(root.database(), "A"), "15");
    EXPECT_EQ(RowsTagged(root.database(), "B"), "15");
  }
}

// A session of this process that created the file and wrote nothing closes
// while another process has the file open and then writes; and sessions that
// open and close here while the other process writes.
TEST(KelDbProcessTest, SessionClosingWhileAnotherProcessWritesLeavesItsRows) {
  TestRoot root;
  std::string machine = root.machine();
  const char* id = nullptr;
  ASSERT_EQ(kelDbCreateSession(&id, kDBOpenModeReadWrite), 0);
  {
    Writer writer(machine, "W", 3, 5);
    ASSERT_TRUE(writer.open());
    ASSERT_EQ(kelDbCloseSession(id), 0);
    writer.letWrite();
    EXPECT_EQ(writer.wait(), 0);
  }
  EXPECT_EQ(RowsTagged(root.database(), "W"), "15");

  // Fresh again: sessions here open and close (writing nothing) while the
  // other process writes.
  ASSERT_EQ(unlink(root.database().c_str()), 0);
  Writer writer(machine, "X", 40, 5);
  ASSERT_TRUE(writer.open());
  writer.letWrite();
  for (int i = 0; i < 40; ++i) {
    ASSERT_EQ(kelDbCreateSession(&id, kDBOpenModeReadWrite), 0);
    ASSERT_EQ(kelDbCloseSession(id), 0);
  }
  EXPECT_EQ(writer.wait(), 0);
  EXPECT_EQ(RowsTagged(root.database(), "X"), "200");
}

}  // namespace
