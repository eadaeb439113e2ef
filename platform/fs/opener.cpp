// Showing a folder or file in the desktop's file browser on Linux.
#include "platform/platform.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace platform {
namespace {

// The opener's full path: a name with "/" as given, else the first
// executable match on PATH.
bool ResolveProgram(const std::string& program, std::string& out) {
  if (program.find('/') != std::string::npos) {
    out = program;
    return access(out.c_str(), X_OK) == 0;
  }
  const char* path = std::getenv("PATH");
  std::string search = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  std::string::size_type start = 0;
  while (start <= search.size()) {
    std::string::size_type end = search.find(':', start);
    if (end == std::string::npos) end = search.size();
    std::string folder = search.substr(start, end - start);
    std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) {
      out = candidate;
      return true;
    }
    start = end + 1;
  }
  return false;
}

}  // namespace

bool OpenInFileBrowser(const std::string& path) {
  if (path.empty()) return false;
  const char* setting = std::getenv("TESSALY_OPENER");
  std::string program;
  if (!ResolveProgram(setting != nullptr && setting[0] != '\0' ? setting : "xdg-open", program)) return false;
  // A relative path that starts with "-" would read as an option.
  std::string argument = path[0] == '-' ? "./" + path : path;
  std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()), nullptr};

  // The opener runs in a grandchild, so nothing is left for this process to
  // reap. A close-on-exec pipe tells whether the exec itself worked: it
  // closes empty on success and carries errno on failure.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return false;
  pid_t child = fork();
  if (child < 0) {
    close(report[0]);
    close(report[1]);
    return false;
  }
  if (child == 0) {
    // Only async-signal-safe calls from here on.
    close(report[0]);
    pid_t grandchild = fork();
    if (grandchild == 0) {
      setsid();
      execve(argv[0], argv.data(), environ);
      int error = errno;
      (void)!write(report[1], &error, sizeof error);
      _exit(127);
    }
    _exit(grandchild < 0 ? 1 : 0);
  }
  close(report[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int execError = 0;
  ssize_t got;
  do {
    got = read(report[0], &execError, sizeof execError);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
}

}  // namespace platform
