// Log lines of the job manager: the host's log callback, component
// "JobManager", empty error tag.
#pragma once

#include <cstdint>

#include "applet/runtime/AppletLog.h"

namespace JobManagerLog {

template <typename... Args>
void Write(int32_t level, const char* format, Args... args) {
  AppletLog::Write(level, "JobManager", "", format, args...);
}

}  // namespace JobManagerLog
