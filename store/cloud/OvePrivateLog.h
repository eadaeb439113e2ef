// Log lines of the cloud model: the host's log callback, component
// "OvePrivate", empty error tag.
#pragma once

#include <cstdint>

#include "applet/runtime/AppletLog.h"

namespace OvePrivateLog {

template <typename... Args>
void Write(int32_t level, const char* format, Args... args) {
  AppletLog::Write(level, "OvePrivate", "", format, args...);
}

}  // namespace OvePrivateLog
