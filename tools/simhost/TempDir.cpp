/*
 * Makes a uniquely named temporary folder and deletes it with its contents.
 */
#include "TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace simhost::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "simhost-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  path_ = pattern;
}

TempDir::~TempDir() {
  // Passing ec keeps a failed removal from throwing in the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace simhost::testing
