// Log lines of the local store: the host's log callback with the applet's
// module name, the component "FileSyncDataManager" and an empty tag.
#pragma once

#include <cstdint>

#include "applet/runtime/AppletLog.h"

namespace store_log {

inline constexpr const char* kComponent = "FileSyncDataManager";

// `format` must be a constant of the program; outside text goes in only as a
// "%s" value.
template <typename... Args>
void Write(int32_t level, const char* format, Args... args) {
  AppletLog::Write(level, kComponent, "", format, args...);
}

}  // namespace store_log
