// Test tooling for sync folders: small files written and read back.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace store_testing {

// Writes `text` as the whole file at `path`, creating its folders.
inline void WriteText(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path) << text;
}

// The whole file at `path`; empty when it cannot be read.
inline std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace store_testing
