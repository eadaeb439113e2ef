// Static operations on processes: opening URLs and documents with the
// desktop's handlers, launching programs (also as the user at the console),
// finding the processes that hold files open, listing, counting, killing and
// quitting processes selected by name, path prefix and user, and small
// queries about the calling process.
//
// The class keeps no state; every operation may be called from any thread.
// Programs are started from argument vectors, never through a shell; a
// launch "as the console user" takes that identity in the child only, so the
// calling process never changes its own. Lines are logged with the component
// "ProcessUtils" to the trailing `logger` when it is not null, else through
// the library-wide routes (logging/Logging.h).
//
// A user filter is a pointer to a user id; null means every user.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace YarrowUtils {

class ProcessUtils {
 public:
  // One entry of GetRunningProcesses.
  struct ProcessInfo {
    int32_t processId = 0;
    std::string processName;
    std::string displayName;
    std::string executable;
  };

  // ---- Opening and launching ---------------------------------------------

  // Hands the url (with addParams first given the parameters "mv=product"
  // and "mv2=vovc", see URLUtils::addQueryParamsToUrl) to the desktop's
  // default handler, as the console user. False only for an empty url; a
  // text that is not an absolute URL ("scheme:" and URL characters only) is
  // opened nowhere, and the handler's own outcome does not count.
  static bool OpenURL(const std::string& url, bool addParams);

  // Hands the file at `path` (as its file URL) to the desktop's default
  // application, as the console user. False only for an empty path.
  static bool OpenDocument(const std::string& path);

  // Starts the program at `path` (a relative path is taken from the current
  // folder, never looked up on PATH) with `arguments`. Failures set
  // errorCode: 1 empty path, 2 nothing at the path, 3 no child could be
  // made, 4 the program could not be started, 5 waiting for it failed;
  // errorCode is written only on failure. exitStatus becomes 0 on a start,
  // and with waitForExit the program's exit status (or the number of the
  // signal that ended it) once it has ended; without waitForExit the program
  // runs on its own and nothing is left to reap. The desktop offers no way
  // to bring another program's window to the front here: bringToFront only
  // logs that no application was found. The int argument is not used.
  static bool LaunchProcess(const std::string& path, const std::vector<std::string>& arguments,
                            uint64_t& errorCode, bool waitForExit, uint64_t& exitStatus, bool bringToFront,
                            const int& unused, void* logger = nullptr);

  // LaunchProcess as the console user. False, nothing started, when nobody
  // is logged in. The child takes the console user's identity before it
  // executes the program; a root caller whose child cannot take it starts
  // nothing and fails, any other caller's child runs as the caller.
  static bool LaunchProcessDeElevated(const std::string& path, const std::vector<std::string>& arguments,
                                      uint64_t& errorCode, bool waitForExit, uint64_t& exitStatus,
                                      bool bringToFront, void* logger = nullptr);

  // Starts `application` (a path, or a program name looked up on PATH) with
  // `arguments`, on its own and with its standard output on /dev/null, and
  // returns without waiting. False when the application is empty, begins
  // with "-", or cannot be started.
  static bool LaunchAppViaOpen(const std::string& application, const std::vector<std::string>& arguments,
                               void* logger = nullptr);

  // LaunchAppViaOpen as the console user, with the identity rules of
  // LaunchProcessDeElevated.
  static bool LaunchAppViaOpenDeElevated(const std::string& application,
                                         const std::vector<std::string>& arguments, void* logger = nullptr);

  // Does nothing and returns false.
  static bool LaunchUniversalAppInPlatform(const std::string& path, const std::vector<std::string>& arguments,
                                           const std::string& platform, void* logger = nullptr);

  // ---- Processes holding files open ---------------------------------------

  // Appends (without clearing) the executable paths of the processes that
  // hold the file at `path` open; processes whose path cannot be read are
  // left out. False when the query fails or finds no process.
  static bool GetPathsOfProcessesUsingFileAtPath(const std::string& path,
                                                 std::vector<std::string>& processPaths);

  // For a file, adds (file, process path) to `users` for each process that
  // holds it open; for a folder, does so for every regular file below it at
  // any depth (links are not followed), returning at the first file in use
  // when stopAtFirst. True when some process was found; false when nothing
  // exists at `path`.
  static bool GetPathOfProcessesUsingFilesAtPath(const std::string& path,
                                                 std::multimap<std::string, std::string>& users,
                                                 bool stopAtFirst);

  // Does nothing and returns true.
  static bool GetListOfProcessesUsingFilesAtPath(const std::string& path,
                                                 std::multimap<std::string, std::string>& users,
                                                 const bool& unused);

  // ---- Killing, quitting, counting, listing -------------------------------

  // Kills (SIGKILL, through kill(2)) the processes selected by name or path:
  // with byPath false, those whose executable's name equals `name`; with
  // byPath true, the name is not compared and an empty pathPrefix selects
  // nothing (result 0). A non-empty pathPrefix must begin the executable's
  // path, and the user filter must match the effective user. Result: -1
  // when the process table cannot be read, or when a kill failed (failedName
  // then names that process); else the number of processes killed.
  static int KillAllProcessInstancesEx(const std::string& name, std::string& failedName,
                                       const std::string& pathPrefix, bool byPath,
                                       const uint32_t* const& userFilter, void* logger = nullptr);

  // Kills every process whose executable's name is one of `names` and that
  // passes the user filter; the names of those whose kill failed are
  // appended to failedNames. Result: -1 when the process table cannot be
  // read, else the number of kills tried.
  static int KillAllProcessInstancesEx(const std::vector<std::string>& names,
                                       std::vector<std::string>& failedNames,
                                       const uint32_t* const& userFilter, void* logger = nullptr);

  // The two above without the failed names.
  static int KillAllProcessInstances(const std::string& name, const std::string& pathPrefix, bool byPath,
                                     const uint32_t* const& userFilter, void* logger = nullptr);
  static int KillAllProcessInstances(const std::vector<std::string>& names, const uint32_t* const& userFilter,
                                     void* logger = nullptr);

  // KillAllProcessInstances filtered to the calling process's real user.
  static int KillAllUserProcessInstances(const std::string& name, const std::string& pathPrefix, bool byPath,
                                         void* logger = nullptr);

  // Sends SIGTERM to the processes KillAllProcessInstancesEx would select;
  // outcomes are not reported.
  static void QuitAllProcessInstances(const std::string& name, const std::string& pathPrefix, bool byPath,
                                      const uint32_t* const& userFilter, void* logger = nullptr);

  // The number of processes of the filter's user whose executable's name
  // matches `name`: with useRegex as a pattern found anywhere in the name,
  // ignoring case; without it equal ignoring ASCII case, or, for a name
  // ending in ".app", contained anywhere in the executable's path. 0 when
  // the process table cannot be read.
  static uint32_t GetProcessInstancesCount(const std::string& name, bool useRegex,
                                           const uint32_t* const& userFilter, void* logger = nullptr);
  // The same, counting only executables whose path begins with a non-empty
  // pathPrefix.
  static uint32_t GetProcessInstancesCountForGivenPath(const std::string& name, const std::string& pathPrefix,
                                                       bool useRegex, const uint32_t* const& userFilter,
                                                       void* logger = nullptr);
  // GetProcessInstancesCount filtered to the calling process's real user.
  static uint32_t GetUserProcessInstancesCount(const std::string& name, bool useRegex,
                                               void* logger = nullptr);

  // Replaces `processes` with every process: its id, its short command name
  // (or, when that name has the kernel's length limit, the file name of its
  // executable) as processName and displayName, and its executable's path
  // ("" when unreadable). True, also with an empty list when the table
  // cannot be read.
  static bool GetRunningProcesses(std::vector<ProcessInfo>& processes);

  // ---- The calling process ------------------------------------------------

  // id = the real user id of the process; true.
  static bool GetProcessUserId(uint32_t& id);
  // The account name of the real user id; "" and false without an account.
  static bool GetProcessUserName(std::string& name);
  // Always true.
  static bool isCurrentProcess64bit();
  // The memory the process alone holds, in whole megabytes (0 and false
  // when it cannot be read).
  static bool GetProcessPhysicalMemoryFootprint(uint64_t& megabytes);
  // The process's anonymous memory in RAM, in bytes; false when that is 0
  // or cannot be read.
  static bool GetProcessRunningMemory(uint64_t& bytes);
};

// The executable path of process `pid`; "" and false when it cannot be read.
bool getProcessNameFromPID(int pid, std::string& path);

// The executable name declared by the application bundle of process `pid`.
// Linux programs have no application bundle: always false, `name` unchanged.
bool getBundleExecutableFromPID(int pid, std::string& name);

// True when `name` ends with ".app" (case counts).
bool ifProcessNameOfTypeApp(const std::string& name);

// True when `name` equals one of `names` byte for byte.
bool checkProcessInList(const std::string& name, const std::vector<std::string>& names);

}  // namespace YarrowUtils
