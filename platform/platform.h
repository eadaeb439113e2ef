// The platform layer: what the desktop platform provides to the applet, and
// what this build supplies in its place on Linux. Everything above this layer
// reaches the operating system only through these declarations.
#pragma once

#include <cstddef>

namespace platform {

// Fills `size` bytes at `out` from the kernel's random source.
// Returns false (and leaves `out` unspecified) only if the source fails.
bool RandomBytes(void* out, std::size_t size);

}  // namespace platform

#include "platform/platform_fs.h"
#include "platform/platform_os.h"
#include "platform/platform_proc.h"
#include "platform/platform_text.h"
#include "platform/platform_volumes.h"
