// Helpers shared by the sources of FileUtils; not part of its public face.
#pragma once

#include <string>

namespace YarrowUtils {
namespace files_internal {

// Component name of every FileUtils log line.
inline constexpr const char* kComponent = "FileUtils";

// The system's message for an errno value.
std::string ErrorText(int error);

// True when something, a dangling link included, is at `path`.
bool ItemExists(const std::string& path);

// True when the path's own status (links not followed) says symbolic link.
bool IsSymbolicLinkAtPath(const std::string& path);

// The text-only normal form of `path`: empty and "." components dropped, no
// trailing "/"; in an absolute path ".." removes the component before it (at
// the root it is dropped), in a relative path it stays. An empty path stays
// empty; a relative path with nothing left is ".".
std::string NormalizeLexically(const std::string& path);

}  // namespace files_internal
}  // namespace YarrowUtils
