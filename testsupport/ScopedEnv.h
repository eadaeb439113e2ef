// Test tooling: sets (or unsets) environment variables for the life of the
// object and restores their earlier values afterwards.
#pragma once

#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

namespace tessaly::testing {

class ScopedEnv {
 public:
  ScopedEnv() = default;
  // Sets one variable; a null value unsets it.
  ScopedEnv(const std::string& name, const char* value) { set(name, value); }
  ~ScopedEnv() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        unsetenv(it->first.c_str());
      }
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

  // Sets a further variable (null unsets it); the first value seen is the one
  // restored.
  ScopedEnv& set(const std::string& name, const char* value) {
    const char* old = getenv(name.c_str());
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value) {
      setenv(name.c_str(), value, 1);
    } else {
      unsetenv(name.c_str());
    }
    return *this;
  }
  ScopedEnv& set(const std::string& name, const std::string& value) { return set(name, value.c_str()); }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace tessaly::testing
