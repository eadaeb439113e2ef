// The log components of the panel controller.
#pragma once

#include "applet/runtime/AppletLog.h"

namespace PanelLog {

// The controller's own lines.
inline constexpr AppletLog::Component kProcessor{"OstrelBLMessageProcessor"};
// Lines about what the container delivers.
inline constexpr AppletLog::Component kContainer{"OstrelUIContainerMessageProcessor"};

}  // namespace PanelLog
