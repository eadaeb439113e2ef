/*
 * Runs RenameWithoutReplacing on real files in a temporary folder, checking its result and error
 * code, and what is left on disk after refused and successful moves.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/platform.h"
#include "testsupport/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(RenameWithoutReplacingTest, MovesOnlyOntoAFreeName) {
  tessaly::testing::TempDir dir;
  std::ofstream(dir.file("a")) << "a";
  std::ofstream(dir.file("b")) << "b";
  fs::create_directory(dir.file("empty"));
  // The link's target does not exist, so an existence check that follows links would wrongly call
  // this name free.
  ASSERT_EQ(symlink("nowhere", dir.file("dangling").c_str()), 0);

  int error = 0;
  for (const char* taken : {"b", "empty", "dangling"}) {
    EXPECT_FALSE(platform::RenameWithoutReplacing(dir.file("a"), dir.file(taken), error)) << taken;
    EXPECT_EQ(error, EEXIST) << taken;
  }
  EXPECT_TRUE(fs::is_regular_file(dir.file("a")));
  EXPECT_TRUE(fs::is_symlink(dir.file("dangling")));

  EXPECT_TRUE(platform::RenameWithoutReplacing(dir.file("a"), dir.file("c"), error));
  EXPECT_FALSE(fs::exists(dir.file("a")));
  // "a" was moved to "c" above, so the missing source gives ENOENT although "d" is free.
  EXPECT_FALSE(platform::RenameWithoutReplacing(dir.file("a"), dir.file("d"), error));
  EXPECT_EQ(error, ENOENT);
}

}  // namespace
