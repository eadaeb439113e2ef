// The one rule by which an outside name (a cloud's name from the server's
// list, an e-mail from the user's profile) becomes a single component of a
// local path.
#pragma once

#include <string>

namespace YarrowUtils {

// True when `name` can stand as one path component as it is: not "", "."
// or "..", and free of "/", NUL and control characters (0x01 to 0x1F and
// 0x7F).
bool IsSafePathComponent(const std::string& name);

// `name` made safe as one path component: each "/", NUL and control
// character becomes "_", and "", "." and ".." become "_", "_" and "__".
// Every other byte is kept, so a safe name comes back unchanged. Only the
// path is made from the result; the name itself is stored as given.
std::string SanitizedPathComponent(const std::string& name);

}  // namespace YarrowUtils
