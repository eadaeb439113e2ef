// File-system and user facilities of the platform layer: well-known folders,
// the console user, folder copies, the file browser, mounts and the hidden
// flag. Included through platform/platform.h.
#pragma once

namespace platform {
}  // namespace platform
