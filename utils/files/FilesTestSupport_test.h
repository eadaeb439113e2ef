// Test support for the files area: a fixture that runs every test in a fresh
// temporary folder, with the home, the XDG folders, the machine-wide root
// prefix and the console user pointed into it, and small file helpers.
#pragma once

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/LogRecorder.h"
#include "testsupport/ScopedEnv.h"
#include "testsupport/TempDir.h"
#include "utils/logging/Logging.h"

namespace files_test {

// Lines that reached the library-wide log function.
inline std::vector<logging_test::LoggedLine>& RoutedLines() { return logging_test::RecordedLines(); }

// True when some routed line of FileUtils has this level and text.
inline bool Logged(int level, const std::string& text) {
  for (const logging_test::LoggedLine& line : RoutedLines()) {
    if (line.level == level && line.formatted == text && line.component == "FileUtils") return true;
  }
  return false;
}

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::make_unique<tessaly::testing::TempDir>("tessaly-files");
    root_ = folder_->path();
    home_ = root_ + "/home";
    prefix_ = root_ + "/machine";
    MakeDir(home_);
    MakeDir(prefix_);
    SetEnv("HOME", home_.c_str());
    SetEnv("XDG_DATA_HOME", nullptr);
    SetEnv("XDG_CONFIG_HOME", nullptr);
    SetEnv("TESSALY_ROOT_PREFIX", prefix_.c_str());
    // The console user is the test's own user: nothing is switched.
    SetEnv("TESSALY_CONSOLE_USER", std::to_string(geteuid()).c_str());
    SetEnv("TESSALY_OPENER", "true");
    logging_test::RecordThroughLogFunction();
  }

  void TearDown() override {
    YarrowUtils::SetLogger(nullptr, nullptr);
    environment_.reset();
    folder_.reset();
  }

  // Sets (or, for null, removes) an environment variable until the test ends.
  void SetEnv(const char* name, const char* value) { environment_->set(name, value); }

  std::string Path(const std::string& relative) const { return root_ + "/" + relative; }

  static void MakeDir(const std::string& path) {
    std::error_code ignored;
    std::filesystem::create_directories(path, ignored);
  }

  static void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
  }

  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  static bool Exists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
  }

  static bool IsLink(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
  }

  static unsigned ModeOf(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
  }

  static bool RunningAsRoot() { return geteuid() == 0; }

  // Runs `body` so that permissions hold: as it is for a user other than
  // root; as root, with the effective identity of "nobody", which is first
  // given `owned` (paths below the test folder, which becomes traversable).
  // The identity is back to root afterwards.
  void WithPermissionsInForce(const std::vector<std::string>& owned, const std::function<void()>& body) {
    if (!RunningAsRoot()) {
      body();
      return;
    }
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr) << "no user \"nobody\" to drop root's privileges to";
    ASSERT_EQ(chmod(root_.c_str(), 0755), 0);
    for (const std::string& path : owned)
      ASSERT_EQ(lchown(path.c_str(), nobody->pw_uid, nobody->pw_gid), 0) << path;
    ASSERT_EQ(setegid(nobody->pw_gid), 0);
    ASSERT_EQ(seteuid(nobody->pw_uid), 0);
    body();
    ASSERT_EQ(seteuid(0), 0);
    ASSERT_EQ(setegid(0), 0);
  }

  std::string root_, home_, prefix_;

 private:
  std::unique_ptr<tessaly::testing::TempDir> folder_;
  std::unique_ptr<tessaly::testing::ScopedEnv> environment_ = std::make_unique<tessaly::testing::ScopedEnv>();
};

}  // namespace files_test
