// Text facilities of the platform layer: GUIDs, Base64, percent-encoding and
// UTF-8 conversions. Included through platform/platform.h.
#pragma once

namespace platform {
}  // namespace platform
