// Test support: a temporary machine root (TESSALY_ROOT_PREFIX) for the
// installed-products database, with the paths the library uses below it.
#pragma once

#include <string>

#include "testsupport/ScopedEnv.h"
#include "testsupport/TempDir.h"

namespace kel_testing {

class TestRoot {
 public:
  TestRoot() : env("TESSALY_ROOT_PREFIX", root.path().c_str()) {}

  // The machine root itself (TESSALY_ROOT_PREFIX).
  std::string machine() const { return root.path(); }
  std::string folder() const { return root.path() + "/var/lib/Vantrel/tolv"; }
  std::string database() const { return folder() + "/zqkel.db"; }
  std::string vantrel() const { return root.path() + "/var/lib/Vantrel"; }

 private:
  tessaly::testing::TempDir root{"kel-root"};
  tessaly::testing::ScopedEnv env;
};

}  // namespace kel_testing
