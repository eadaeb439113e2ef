// The test settings TESSALY_ROOT_PREFIX and TESSALY_CONSOLE_USER count in an
// ordinary process and are ignored in a privileged (set-user-id) one.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "testsupport/TempDir.h"

#ifndef TESSALY_SECURE_ENV_PROBE
#error "TESSALY_SECURE_ENV_PROBE names the probe program"
#endif

namespace {

// Returns stdout and stderr together, so a loader or sanitizer message shows up in the result; the
// exit status is dropped, and a failed popen gives an empty string. The single quotes allow spaces
// in the path but not a single quote.
std::string RunProbe(const std::string& program) {
  const std::string command =
      "env TESSALY_ROOT_PREFIX=/moved TESSALY_CONSOLE_USER=nobody '" + program + "' 2>&1";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) out += buffer.data();
    pclose(pipe);
  }
  return out;
}

TEST(SecureEnvTest, TestSettingsAreIgnoredInASetUserIdProgram) {
  EXPECT_EQ(RunProbe(TESSALY_SECURE_ENV_PROBE), "secure=0\nprefix=/moved\nconsole=nobody\n");
  if (geteuid() != 0) {
    GTEST_SKIP() << "SKIPPED LOUDLY: making a set-user-id copy of the probe needs root (CI runs as root)";
  }
  tessaly::testing::TempDir dir("tessaly-secure-env");
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  const std::string probe = dir.file("probe");
  std::filesystem::copy_file(TESSALY_SECURE_ENV_PROBE, probe);
  // The owner must differ from the root user running the test: with equal real and effective ids
  // the kernel would not set AT_SECURE.
  ASSERT_EQ(chown(probe.c_str(), 65534, 65534), 0);
  // Must follow the chown, which clears the set-user-id bit of an executable file.
  ASSERT_EQ(chmod(probe.c_str(), 04755), 0);
  const std::string out = RunProbe(probe);
  if (out.rfind("secure=0", 0) == 0) {
    GTEST_SKIP() << "SKIPPED LOUDLY: set-user-id has no effect on this file system";
  }
  if (out.rfind("secure=", 0) != 0) {
    // The sanitizers' runtimes may refuse to run a set-user-id program.
    GTEST_SKIP() << "SKIPPED LOUDLY: the set-user-id probe did not run here (sanitizer build?): " << out;
  }
  EXPECT_EQ(out.find("prefix=/moved"), std::string::npos) << out;
  EXPECT_EQ(out.find("console=nobody"), std::string::npos) << out;
  // Requires the empty prefix line itself, so output cut short after "secure=1" cannot pass.
  EXPECT_NE(out.find("prefix=\n"), std::string::npos) << out;
}

}  // namespace
