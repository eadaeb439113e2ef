// Test support for the process area: a fixture with a temporary folder, the
// console user set to the test's own user, the library log recorded, and
// helpers that start uniquely named copies of a sleeping program (killed and
// reaped when the test ends) and write small scripts.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/ScopedEnv.h"
#include "testsupport/TempDir.h"
#include "utils/logging/Logging.h"

namespace process_test {

// True when a routed line of ProcessUtils has this level and text.
inline bool Logged(int level, const std::string& text) {
  for (const logging_test::LoggedLine& line : logging_test::RecordedLines()) {
    if (line.level == level && line.formatted == text && line.component == "ProcessUtils") return true;
  }
  return false;
}

// True when a routed line of ProcessUtils has this level and begins with
// `prefix`.
inline bool LoggedPrefix(int level, const std::string& prefix) {
  for (const logging_test::LoggedLine& line : logging_test::RecordedLines()) {
    if (line.level == level && line.formatted.rfind(prefix, 0) == 0 && line.component == "ProcessUtils")
      return true;
  }
  return false;
}

class ProcessTest : public ::testing::Test {
 protected:
  void SetUp() override { logging_test::RecordThroughLogFunction(); }

  void TearDown() override {
    YarrowUtils::SetLogger(nullptr, nullptr);
    for (int32_t pid : children_) {
      int error = 0, status = 0;
      (void)platform::SendSignal(pid, SIGKILL, error);
      (void)platform::WaitForChild(pid, status, error);
    }
  }

  // A copy of /bin/sleep at `relative` inside the temporary folder.
  std::string SleepProgram(const std::string& relative) {
    const std::string path = dir_.file(relative);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::filesystem::copy_file("/bin/sleep", path, std::filesystem::copy_options::overwrite_existing);
    return path;
  }

  // Starts `program` as a child that sleeps until killed; returns its id.
  int32_t Start(const std::string& program) {
    platform::SpawnRequest request;
    request.arguments = {program, "60"};
    platform::SpawnResult result;
    EXPECT_TRUE(platform::Spawn(request, result));
    if (result.pid > 0) children_.push_back(result.pid);
    return result.pid;
  }

  // Reaps a started child that should have ended; its signal number, or -1.
  int Reap(int32_t pid) {
    int status = -1, error = 0;
    if (!platform::WaitForChild(pid, status, error)) return -1;
    children_.erase(std::remove(children_.begin(), children_.end(), pid), children_.end());
    return status;
  }

  // True while the child runs (it has not ended, reaped or not).
  static bool Running(int32_t pid) {
    std::string state;
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::getline(in, state);
    const std::size_t close = state.rfind(')');
    return close != std::string::npos && close + 2 < state.size() && state[close + 2] != 'Z';
  }

  void WriteScript(const std::string& path, const std::string& body) {
    std::ofstream(path) << "#!/bin/sh\n" << body;
    chmod(path.c_str(), 0755);
  }

  static std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Reads what a detached child writes to a FIFO (`fd`, opened for reading
  // before the child starts) until it closes it; bounded by 10 s.
  static std::string ReadFifo(int fd) {
    std::string text;
    for (;;) {
      pollfd p = {fd, POLLIN, 0};
      if (poll(&p, 1, 10000) <= 0) break;
      char buffer[512];
      ssize_t got = read(fd, buffer, sizeof buffer);
      if (got > 0) text.append(buffer, static_cast<std::size_t>(got));
      if (got == 0 || (p.revents & POLLHUP) != 0) break;
    }
    return text;
  }

  tessaly::testing::TempDir dir_{"tessaly-process"};
  // The console user is the test's own user: nothing is switched.
  tessaly::testing::ScopedEnv env_{"TESSALY_CONSOLE_USER", std::to_string(geteuid()).c_str()};
  // A name no other process on the machine has.
  const std::string unique_ = "tslyv" + std::to_string(getpid());

 private:
  std::vector<int32_t> children_;
};

}  // namespace process_test
