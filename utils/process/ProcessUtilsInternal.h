// Helpers shared by the sources of ProcessUtils.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace YarrowUtils {
namespace process_internal {

inline constexpr const char* kComponent = "ProcessUtils";

// The text after the last "/" of `path` (the whole path when it has none).
std::string LastComponent(const std::string& path);

// True when `text` begins with `prefix` (bytes).
bool StartsWith(const std::string& text, const std::string& prefix);

// The outcome of Launch.
struct LaunchOutcome {
  bool started = false;
  platform::SpawnFailure failure = platform::SpawnFailure::kNone;
  bool identityKept = false;  // console user asked for; the child runs as the caller
};

// The steps of LaunchProcess, with the identity the child takes.
LaunchOutcome Launch(const std::string& path, const std::vector<std::string>& arguments, uint64_t& errorCode,
                     bool waitForExit, uint64_t& exitStatus, bool bringToFront,
                     platform::SpawnIdentity identity, void* logger);

// True when someone is logged in at the console.
bool HasConsoleUser();

}  // namespace process_internal
}  // namespace YarrowUtils
