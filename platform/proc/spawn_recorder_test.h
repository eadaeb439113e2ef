// Test support: a spawn hook that starts nothing and records every request,
// installed for the life of a SpawnRecorder.
#pragma once

#include <vector>

#include "platform/platform.h"

namespace spawn_test {

class SpawnRecorder {
 public:
  // With `succeed` false, every request fails as if the program were missing.
  explicit SpawnRecorder(bool succeed = true) {
    Requests().clear();
    Succeed() = succeed;
    platform::SetSpawnHookForTesting(&Record);
  }
  ~SpawnRecorder() { platform::SetSpawnHookForTesting(nullptr); }
  SpawnRecorder(const SpawnRecorder&) = delete;
  SpawnRecorder& operator=(const SpawnRecorder&) = delete;

  void setSucceed(bool succeed) { Succeed() = succeed; }
  static std::vector<platform::SpawnRequest>& Requests() {
    static std::vector<platform::SpawnRequest> requests;
    return requests;
  }

 private:
  static bool& Succeed() {
    static bool succeed = true;
    return succeed;
  }
  static bool Record(const platform::SpawnRequest& request, platform::SpawnResult& result) {
    Requests().push_back(request);
    if (!Succeed()) {
      result.failure = platform::SpawnFailure::kNoProgram;
      return false;
    }
    result.pid = 4242;
    return true;
  }
};

}  // namespace spawn_test
