// Process facilities of the platform layer: the process table (from /proc),
// signals, starting child programs, the desktop's opener for URLs and files,
// and the calling process's memory use. Included through platform/platform.h.
//
// Every child is started by Spawn from an argument vector, never through a
// shell, with its standard input and output on /dev/null, every inherited
// descriptor above 2 closed on exec, default signal dispositions and an empty
// signal mask. A child that is to run as the console user takes that
// identity itself, after the fork and before the exec; the calling process
// never changes its own identity here.
//
// Environment settings read here (all optional):
//   TESSALY_OPENER  program started instead of xdg-open (read with
//                   secure_getenv, so it is ignored in a privileged program).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// ---- Process table ---------------------------------------------------------

// One process of the table.
struct ProcessEntry {
  int32_t pid = 0;
  uint32_t effectiveUserId = 0;
  // The kernel's short command name, cut to kCommandNameLimit bytes.
  std::string commandName;
};

// The longest short command name the kernel keeps.
inline constexpr std::size_t kCommandNameLimit = 15;

// Replaces `out` with every process of the system (thread-group leaders; a
// process that ends while the table is read is left out). False, `out`
// empty, when /proc cannot be read.
bool ReadProcessTable(std::vector<ProcessEntry>& out);

// The path of the executable that process `pid` runs, as the kernel links
// it (" (deleted)" dropped when the file has been removed since). False,
// `out` empty, for a process that has ended, a kernel thread, or one whose
// link this process may not read.
bool ProcessExecutablePath(int32_t pid, std::string& out);

// Replaces `pids` with the processes holding an open descriptor on the file
// at `path` (matched by device and inode, links at `path` followed). False
// when `path` cannot be examined or /proc cannot be read; true otherwise,
// also with no process found.
bool ProcessesWithFileOpen(const std::string& path, std::vector<int32_t>& pids);

// Sends `signal` to process `pid` with kill(2). On failure `error` holds the
// errno value.
bool SendSignal(int32_t pid, int signal, int& error);

// ---- Starting children -----------------------------------------------------

enum class SpawnIdentity {
  kOwn,          // the caller's own identity
  kConsoleUser,  // the console user (see GetConsoleUser); see Spawn
};

struct SpawnRequest {
  // arguments[0] names the program: a path when it holds "/", else the first
  // executable of that name on PATH. It is also the child's argv[0].
  std::vector<std::string> arguments;
  SpawnIdentity identity = SpawnIdentity::kOwn;
  // True: the child runs on its own (in a new session, reparented away from
  // this process) and leaves nothing to reap. False: the caller must reap it
  // with WaitForChild.
  bool detach = false;
};

// The step of Spawn that failed.
enum class SpawnFailure {
  kNone,
  kNoProgram,  // arguments empty, or the program was not found
  kSystem,     // no child could be made (pipe, fork)
  kIdentity,   // the child could not take the console user's identity
  kSetup,      // the child could not set up its descriptors
  kExec,       // the program could not be executed
};

struct SpawnResult {
  int32_t pid = -1;  // the program's process id, once it runs
  SpawnFailure failure = SpawnFailure::kNone;
  int error = 0;  // errno of the failed step
  // The console user's identity was asked for, could not be taken by a
  // caller that is not root, and the child runs as the caller instead.
  bool identityKept = false;
};

// Starts a program and returns once it runs (its exec has succeeded) or has
// failed to start; `result` tells which. With SpawnIdentity::kConsoleUser the
// child takes the console user's ids, supplementary groups, HOME, USER and
// LOGNAME when that user is not the caller's effective user. A caller that
// is root never starts the child as root instead: when there is no console
// user, or the switch fails, nothing is started (kIdentity). Any thread may
// call it. Goes through the hook set by SetSpawnHookForTesting when one is
// set.
bool Spawn(const SpawnRequest& request, SpawnResult& result);

// Blocks until the child `pid` (started without detach) has ended and reaps
// it. `status` becomes its exit status, or the number of the signal that
// ended it. On failure `error` holds the errno value.
bool WaitForChild(int32_t pid, int& status, int& error);

// Replaces Spawn for tests (null restores the real one). The hook receives
// every request and fills the result as Spawn would.
using SpawnHook = bool (*)(const SpawnRequest& request, SpawnResult& result);
void SetSpawnHookForTesting(SpawnHook hook);

// ---- Desktop opener ----------------------------------------------------------

// Hands `target` (a URL) to the desktop's default handler: xdg-open, or
// TESSALY_OPENER, started detached as the console user with `target` as its
// one argument. False for an empty target or one beginning with "-" (it
// would be read as an option), or when the opener cannot be started.
bool OpenWithDesktop(const std::string& target);

// The "file://" URL of `path`; a relative path is taken from the current
// folder. Bytes other than letters, digits and "-._~/" are percent-encoded.
// "" for an empty path or when the current folder cannot be read.
std::string FileUrlForPath(const std::string& path);

// ---- The calling process -----------------------------------------------------

struct MemoryUsage {
  // Memory the process alone holds: anonymous and shared-memory pages in
  // RAM plus its swapped-out pages.
  uint64_t footprintBytes = 0;
  // Its anonymous pages in RAM.
  uint64_t privateResidentBytes = 0;
};

// The calling process's memory use. False when it cannot be read.
bool ReadOwnMemoryUsage(MemoryUsage& out);

}  // namespace platform
