// Starting child programs from an argument vector: everything the child
// needs is prepared before the fork; after it the child makes only
// async-signal-safe calls, sets itself up and executes the program.
#include <fcntl.h>
#include <grp.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

#include "platform/platform.h"

extern char** environ;

namespace platform {
namespace {

std::atomic<SpawnHook> g_spawnHook{nullptr};

// What a child tells its parent over the close-on-exec report pipe. The pipe
// reaches end-of-file once every child has executed its program or exited.
enum ReportKind : int32_t {
  kReportPid = 1,           // value: the detached program's process id
  kReportIdentityKept = 2,  // value: errno of the refused identity switch
  kReportFailure = 3,       // step: the SpawnFailure, value: errno
};

struct Report {
  int32_t kind;
  int32_t step;
  int32_t value;
};

// Everything the child uses, made before the fork.
struct ChildPlan {
  std::string program;
  std::vector<std::string> argumentTexts;
  std::vector<char*> argv;
  bool switchIdentity = false;
  bool keepIdentityOnFailure = false;  // only for a caller that is not root
  uid_t uid = 0;
  gid_t gid = 0;
  std::vector<gid_t> groups;
  std::vector<std::string> environmentTexts;
  std::vector<char*> environment;  // used when the identity is switched
  int descriptorLimit = 1024;
};

// The program's full path: a name with "/" as given, else the first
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

// The caller's environment with HOME, USER and LOGNAME of `user`.
void PlanEnvironment(const ConsoleUser& user, ChildPlan& plan) {
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string text = *entry;
    if (text.rfind("HOME=", 0) == 0 || text.rfind("USER=", 0) == 0 || text.rfind("LOGNAME=", 0) == 0)
      continue;
    plan.environmentTexts.push_back(text);
  }
  std::string home;
  if (HomeFolderOfUser(user.uid, home)) plan.environmentTexts.push_back("HOME=" + home);
  plan.environmentTexts.push_back("USER=" + user.name);
  plan.environmentTexts.push_back("LOGNAME=" + user.name);
  for (std::string& text : plan.environmentTexts) plan.environment.push_back(&text[0]);
  plan.environment.push_back(nullptr);
}

bool PlanIdentity(const SpawnRequest& request, ChildPlan& plan, SpawnResult& result) {
  if (request.identity != SpawnIdentity::kConsoleUser) return true;
  const uid_t self = geteuid();
  ConsoleUser user;
  if (!GetConsoleUser(user)) {
    // Nobody to act for: a root caller does not start the program as root.
    if (self != 0) return true;
    result.failure = SpawnFailure::kIdentity;
    result.error = ESRCH;
    return false;
  }
  if (user.uid == self) return true;
  plan.switchIdentity = true;
  plan.keepIdentityOnFailure = self != 0;
  plan.uid = static_cast<uid_t>(user.uid);
  plan.gid = static_cast<gid_t>(user.gid);
  int count = 64;
  plan.groups.resize(static_cast<std::size_t>(count));
  if (getgrouplist(user.name.c_str(), plan.gid, plan.groups.data(), &count) < 0) {
    plan.groups.resize(static_cast<std::size_t>(count));
    if (getgrouplist(user.name.c_str(), plan.gid, plan.groups.data(), &count) < 0) count = 0;
  }
  plan.groups.resize(static_cast<std::size_t>(count));
  if (plan.groups.empty()) plan.groups.push_back(plan.gid);
  PlanEnvironment(user, plan);
  return true;
}

bool Plan(const SpawnRequest& request, ChildPlan& plan, SpawnResult& result) {
  if (request.arguments.empty() || request.arguments[0].empty() ||
      !ResolveProgram(request.arguments[0], plan.program)) {
    result.failure = SpawnFailure::kNoProgram;
    result.error = ENOENT;
    return false;
  }
  plan.argumentTexts = request.arguments;
  for (std::string& text : plan.argumentTexts) plan.argv.push_back(&text[0]);
  plan.argv.push_back(nullptr);
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      limit.rlim_cur < (1u << 20)) {
    plan.descriptorLimit = static_cast<int>(limit.rlim_cur);
  } else {
    plan.descriptorLimit = 1 << 20;
  }
  return PlanIdentity(request, plan, result);
}

// ---- In the child: async-signal-safe calls only ----------------------------

void WriteReport(int fd, ReportKind kind, SpawnFailure step, int value) {
  const Report report{kind, static_cast<int32_t>(step), value};
  ssize_t written;
  do {
    written = write(fd, &report, sizeof report);
  } while (written < 0 && errno == EINTR);
}

[[noreturn]] void FailChild(int report, SpawnFailure step, int error) {
  WriteReport(report, kReportFailure, step, error);
  _exit(127);
}

void ResetSignals() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (int signal = 1; signal < NSIG; ++signal) {
    if (signal == SIGKILL || signal == SIGSTOP) continue;
    (void)sigaction(signal, &action, nullptr);  // the C library refuses its own signals; that is fine
  }
  sigset_t none;
  sigemptyset(&none);
  (void)sigprocmask(SIG_SETMASK, &none, nullptr);
}

// Marks every descriptor above 2 close-on-exec (the report pipe already is).
void CloseInheritedOnExec(int limit) {
  if (close_range(3, ~0u, CLOSE_RANGE_CLOEXEC) == 0) return;
  for (int fd = 3; fd < limit; ++fd) (void)fcntl(fd, F_SETFD, FD_CLOEXEC);
}

// Takes the planned identity. False with `error` set; `changed` tells
// whether some id had already been changed when it failed.
bool TakeIdentity(const ChildPlan& plan, bool& changed, int& error) {
  changed = false;
  if (setgroups(plan.groups.size(), plan.groups.data()) != 0) {
    error = errno;
    return false;
  }
  changed = true;
  if (setresgid(plan.gid, plan.gid, plan.gid) != 0 || setresuid(plan.uid, plan.uid, plan.uid) != 0) {
    error = errno;
    return false;
  }
  if (geteuid() != plan.uid || getegid() != plan.gid) {
    error = EPERM;
    return false;
  }
  return true;
}

[[noreturn]] void RunChild(const ChildPlan& plan, int report) {
  ResetSignals();
  if (report <= 2) {
    // Standard descriptors were closed in the caller; keep the report pipe
    // clear of the ones set up below.
    int moved = fcntl(report, F_DUPFD_CLOEXEC, 3);
    if (moved < 0) _exit(127);
    report = moved;
  }
  int null = open("/dev/null", O_RDWR);
  if (null < 0) FailChild(report, SpawnFailure::kSetup, errno);
  if (dup2(null, 0) < 0 || dup2(null, 1) < 0) FailChild(report, SpawnFailure::kSetup, errno);
  if (null > 2) close(null);
  CloseInheritedOnExec(plan.descriptorLimit);

  char** environment = environ;
  if (plan.switchIdentity) {
    bool changed = false;
    int error = 0;
    if (TakeIdentity(plan, changed, error)) {
      environment = const_cast<char**>(plan.environment.data());
    } else if (plan.keepIdentityOnFailure && !changed) {
      WriteReport(report, kReportIdentityKept, SpawnFailure::kNone, error);
    } else {
      FailChild(report, SpawnFailure::kIdentity, error);
    }
  }
  execve(plan.program.c_str(), plan.argv.data(), environment);
  FailChild(report, SpawnFailure::kExec, errno);
}

// ---- In the parent ---------------------------------------------------------

void Reap(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

bool RealSpawn(const SpawnRequest& request, SpawnResult& result) {
  ChildPlan plan;
  if (!Plan(request, plan, result)) return false;
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
    result.failure = SpawnFailure::kSystem;
    result.error = errno;
    return false;
  }
  // Signals stay blocked across the fork so that no handler of the caller
  // runs in the child before it has reset them.
  sigset_t all, previous;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &previous);
  pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    if (!request.detach) RunChild(plan, pipeEnds[1]);
    pid_t program = fork();
    if (program < 0) FailChild(pipeEnds[1], SpawnFailure::kSystem, errno);
    if (program == 0) {
      setsid();
      RunChild(plan, pipeEnds[1]);
    }
    WriteReport(pipeEnds[1], kReportPid, SpawnFailure::kNone, static_cast<int>(program));
    _exit(0);
  }
  const int forkError = errno;
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  close(pipeEnds[1]);
  if (child < 0) {
    close(pipeEnds[0]);
    result.failure = SpawnFailure::kSystem;
    result.error = forkError;
    return false;
  }

  int32_t detachedPid = -1;
  Report report{};
  for (;;) {
    ssize_t got = read(pipeEnds[0], &report, sizeof report);
    if (got < 0 && errno == EINTR) continue;
    if (got != static_cast<ssize_t>(sizeof report)) break;
    if (report.kind == kReportPid) {
      detachedPid = report.value;
    } else if (report.kind == kReportIdentityKept) {
      result.identityKept = true;
    } else if (report.kind == kReportFailure && result.failure == SpawnFailure::kNone) {
      result.failure = static_cast<SpawnFailure>(report.step);
      result.error = report.value;
    }
  }
  close(pipeEnds[0]);

  if (request.detach || result.failure != SpawnFailure::kNone) Reap(child);
  if (result.failure == SpawnFailure::kNone && request.detach && detachedPid <= 0) {
    result.failure = SpawnFailure::kSystem;
    result.error = ECHILD;
  }
  if (result.failure != SpawnFailure::kNone) return false;
  result.pid = request.detach ? detachedPid : static_cast<int32_t>(child);
  return true;
}

}  // namespace

bool Spawn(const SpawnRequest& request, SpawnResult& result) {
  result = SpawnResult{};
  if (SpawnHook hook = g_spawnHook.load()) return hook(request, result);
  return RealSpawn(request, result);
}

bool WaitForChild(int32_t pid, int& status, int& error) {
  status = 0;
  error = 0;
  if (pid <= 0) {
    error = ECHILD;
    return false;
  }
  int raw = 0;
  pid_t got;
  do {
    got = waitpid(static_cast<pid_t>(pid), &raw, 0);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    error = errno;
    return false;
  }
  if (WIFEXITED(raw)) {
    status = WEXITSTATUS(raw);
  } else if (WIFSIGNALED(raw)) {
    status = WTERMSIG(raw);
  }
  return true;
}

void SetSpawnHookForTesting(SpawnHook hook) { g_spawnHook.store(hook); }

}  // namespace platform
