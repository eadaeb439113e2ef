// The log components of the folder manager and of the engine-side operations
// that live beside it.
#pragma once

#include "applet/runtime/AppletLog.h"

namespace FolderManagerLog {

// The folder manager's own lines.
inline constexpr AppletLog::Component kFolders{"FolderManager"};
// Lines of the processor's engine side (the move-failure dialog, the
// transfer-rate answers).
inline constexpr AppletLog::Component kEngine{"OstrelUIKestrunMessageProcessor"};
// Errors of the sync engine.
inline constexpr AppletLog::Component kEngineError{"OstrelUIKestrunMessageProcessor", "KestrunError"};

}  // namespace FolderManagerLog
