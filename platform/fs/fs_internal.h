// Helpers shared by the file-system and user sources of the platform layer.
#pragma once

#include <string>

namespace platform {
namespace fs_internal {

// TESSALY_ROOT_PREFIX without trailing "/", or "" when unset.
std::string RootPrefix();

// `path` without its trailing "/" (a lone "/" stays).
std::string WithoutTrailingSeparators(std::string path);

// Reads a small text file whole. False when it cannot be read.
bool ReadSmallFile(const std::string& path, std::string& out);

// The folder part of `path` ("." when it has none, "/" for a top entry).
std::string FolderOf(const std::string& path);

}  // namespace fs_internal
}  // namespace platform
