// Fresh GUID texts for the ids the host hands out.
#pragma once

#include <string>

namespace simhost {

// A random GUID: 36 upper-case characters with hyphens, no braces.
std::string NewGuid();

}  // namespace simhost
