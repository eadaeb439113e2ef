// Launching programs, as the caller or as the console user.
#include <system_error>

#include "utils/files/FileUtils.h"
#include "utils/logging/Logging.h"
#include "utils/process/ProcessUtils.h"
#include "utils/process/ProcessUtilsInternal.h"

namespace YarrowUtils {
namespace process_internal {
namespace {

std::string Describe(const platform::SpawnResult& result) {
  const std::string reason = std::error_code(result.error, std::generic_category()).message();
  switch (result.failure) {
    case platform::SpawnFailure::kIdentity:
      return "the console user's identity could not be taken: " + reason;
    case platform::SpawnFailure::kSetup:
      return "the child's descriptors could not be set up: " + reason;
    default:
      return "the program could not be executed: " + reason;
  }
}

void LogIdentityOutcome(const LaunchOutcome& outcome, void* logger) {
  if (outcome.identityKept || outcome.failure == platform::SpawnFailure::kIdentity) {
    Log(logger, kLogWarning, kComponent, "", "Can not change the effective user ID of process.");
  }
}

}  // namespace

bool HasConsoleUser() {
  platform::ConsoleUser user;
  return platform::GetConsoleUser(user) && user.name != "loginwindow";
}

LaunchOutcome Launch(const std::string& path, const std::vector<std::string>& arguments, uint64_t& errorCode,
                     bool waitForExit, uint64_t& exitStatus, bool bringToFront,
                     platform::SpawnIdentity identity, void* logger) {
  LaunchOutcome outcome;
  if (path.empty()) {
    Log(logger, kLogError, kComponent, "", "Inside LaunchProcess. Empty process path");
    errorCode = 1;
    return outcome;
  }
  if (!FileUtils::PathExists(path)) {
    Log(logger, kLogError, kComponent, "", "Inside LaunchProcess. Process does not exists at: %s",
        path.c_str());
    errorCode = 2;
    return outcome;
  }
  Log(logger, kLogTrace, kComponent, "", "Launch Process at path %s", path.c_str());
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    Log(logger, kLogTrace, kComponent, "", "Launch Process With Arg %d : %s", static_cast<int>(i),
        arguments[i].c_str());
  }
  Log(logger, kLogInfo, kComponent, "", "Launch Process With Task ");

  platform::SpawnRequest request;
  // A path, never a name to look up on PATH.
  request.arguments.push_back(path.find('/') == std::string::npos ? "./" + path : path);
  request.arguments.insert(request.arguments.end(), arguments.begin(), arguments.end());
  request.identity = identity;
  request.detach = !waitForExit;
  platform::SpawnResult result;
  const bool spawned = platform::Spawn(request, result);
  outcome.failure = result.failure;
  outcome.identityKept = result.identityKept;
  if (!spawned) {
    exitStatus = 0;
    if (result.failure == platform::SpawnFailure::kSystem) {
      errorCode = 3;
    } else {
      Log(logger, kLogError, kComponent, "", "launchedTaskWithLaunchPath failed with exception : %s",
          Describe(result).c_str());
      errorCode = 4;
    }
    return outcome;
  }

  if (bringToFront) {
    Log(logger, kLogInfo, kComponent, "", "Searching for application with PID %d",
        static_cast<int>(result.pid));
    // No running-application lookup exists on this desktop.
    Log(logger, kLogError, kComponent, "",
        "Could not find any application running with PID %d. Cannot do bringToFront",
        static_cast<int>(result.pid));
  }

  exitStatus = 0;
  if (waitForExit) {
    int status = 0, error = 0;
    if (!platform::WaitForChild(result.pid, status, error)) {
      Log(logger, kLogError, kComponent, "",
          "launchedTaskWithLaunchPath. Exception while fetching terminationStatus");
      errorCode = 5;
      return outcome;
    }
    exitStatus = static_cast<uint64_t>(static_cast<int64_t>(status));
  }
  outcome.started = true;
  return outcome;
}

namespace {

bool StartApplication(const std::string& application, const std::vector<std::string>& arguments,
                      platform::SpawnIdentity identity, LaunchOutcome& outcome, void* logger) {
  if (application.empty() || application[0] == '-') {
    Log(logger, kLogError, kComponent, "", "Launching App refused: no application, or one read as an option");
    return false;
  }
  Log(logger, kLogTrace, kComponent, "", "Launching App using command -  %s ", application.c_str());
  for (const std::string& argument : arguments)
    Log(logger, kLogTrace, kComponent, "", " %s", argument.c_str());
  platform::SpawnRequest request;
  request.arguments.push_back(application);
  request.arguments.insert(request.arguments.end(), arguments.begin(), arguments.end());
  request.identity = identity;
  request.detach = true;
  platform::SpawnResult result;
  const bool started = platform::Spawn(request, result);
  outcome.failure = result.failure;
  outcome.identityKept = result.identityKept;
  if (!started) {
    Log(logger, kLogError, kComponent, "", "Launching App failed : %s", Describe(result).c_str());
  }
  outcome.started = started;
  return started;
}

}  // namespace
}  // namespace process_internal

using process_internal::kComponent;

bool ProcessUtils::LaunchProcess(const std::string& path, const std::vector<std::string>& arguments,
                                 uint64_t& errorCode, bool waitForExit, uint64_t& exitStatus,
                                 bool bringToFront, const int& /*unused*/, void* logger) {
  return process_internal::Launch(path, arguments, errorCode, waitForExit, exitStatus, bringToFront,
                                  platform::SpawnIdentity::kOwn, logger)
      .started;
}

bool ProcessUtils::LaunchProcessDeElevated(const std::string& path, const std::vector<std::string>& arguments,
                                           uint64_t& errorCode, bool waitForExit, uint64_t& exitStatus,
                                           bool bringToFront, void* logger) {
  Log(logger, kLogInfo, kComponent, "", "Launching process in de elevated mode %s", path.c_str());
  if (!process_internal::HasConsoleUser()) return false;
  const process_internal::LaunchOutcome outcome =
      process_internal::Launch(path, arguments, errorCode, waitForExit, exitStatus, bringToFront,
                               platform::SpawnIdentity::kConsoleUser, logger);
  process_internal::LogIdentityOutcome(outcome, logger);
  if (!outcome.started) {
    Log(logger, kLogError, kComponent, "", "Launching the Process failed.");
    return false;
  }
  return true;
}

bool ProcessUtils::LaunchAppViaOpen(const std::string& application, const std::vector<std::string>& arguments,
                                    void* logger) {
  process_internal::LaunchOutcome outcome;
  return process_internal::StartApplication(application, arguments, platform::SpawnIdentity::kOwn, outcome,
                                            logger);
}

bool ProcessUtils::LaunchAppViaOpenDeElevated(const std::string& application,
                                              const std::vector<std::string>& arguments, void* logger) {
  Log(logger, kLogInfo, kComponent, "", "Launching App in de elevated mode %s", application.c_str());
  if (!process_internal::HasConsoleUser()) return false;
  process_internal::LaunchOutcome outcome;
  const bool started = process_internal::StartApplication(
      application, arguments, platform::SpawnIdentity::kConsoleUser, outcome, logger);
  process_internal::LogIdentityOutcome(outcome, logger);
  return started;
}

bool ProcessUtils::LaunchUniversalAppInPlatform(const std::string& /*path*/,
                                                const std::vector<std::string>& /*arguments*/,
                                                const std::string& /*platform*/, void* /*logger*/) {
  return false;
}

}  // namespace YarrowUtils
