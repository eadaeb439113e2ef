// The log components of the sign-in, the user context and the sign-out.
#pragma once

#include "applet/runtime/AppletLog.h"

namespace SignInLog {

// The panel's own lines about the sign-in and the user's data.
inline constexpr AppletLog::Component kTessaly{"TESSALY"};
// Lines about the clouds and the wait for "SignInComplete".
inline constexpr AppletLog::Component kOvePrivate{"OvePrivate"};
// Errors about the sync engine's answers.
inline constexpr AppletLog::Component kEngineError{"OstrelUIContainerMessageProcessor", "KestrunError"};

}  // namespace SignInLog
