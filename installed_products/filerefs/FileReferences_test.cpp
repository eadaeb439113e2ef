#include "installed_products/filerefs/FileReferences.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "testsupport/TempDir.h"
#include "utils/files/FileUtils.h"
#include "utils/strings/StringUtils.h"

namespace {

using KELWrapper::createBookmarkData;
using KELWrapper::resolveAliasData;
using KELWrapper::resolveBookmarkData;

std::string Base64(const std::string& bytes) {
  std::string text;
  StringUtils::EncodeDataInBase64(bytes.data(), static_cast<int>(bytes.size()), text);
  return text;
}

TEST(FileReferencesTest, BookmarkOfAnExistingFolderResolvesToItsAbsolutePath) {
  tessaly::testing::TempDir dir("bookmarks");
  // Long enough for several Base64 lines.
  std::string folder = dir.path() + "/" + std::string(80, 'f');
  ASSERT_TRUE(YarrowUtils::FileUtils::CreateDirectoryAtPath(folder, false));

  std::string text;
  createBookmarkData(folder + "/", text);
  ASSERT_FALSE(text.empty());
  // Lines of 64 characters joined by CR LF.
  EXPECT_EQ(text.substr(64, 2), "\r\n");
  EXPECT_EQ(text.find('\n', 67) - 1, 64u + 2 + 64);
  std::string path = "unchanged";
  ASSERT_TRUE(resolveBookmarkData(text, path));
  EXPECT_EQ(path, folder);

  // A relative path is recorded against the working folder.
  char* cwd = getcwd(nullptr, 0);
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  createBookmarkData(std::string(80, 'f'), text);
  ASSERT_EQ(chdir(cwd), 0);
  free(cwd);
  ASSERT_TRUE(resolveBookmarkData(text, path));
  EXPECT_EQ(path, folder);

  // The folder is not followed: its bookmark still names where it was.
  ASSERT_EQ(rename(folder.c_str(), (dir.path() + "/moved").c_str()), 0);
  ASSERT_TRUE(resolveBookmarkData(text, path));
  EXPECT_EQ(path, folder);
}

TEST(FileReferencesTest, NothingAtThePathGivesNoBookmark) {
  tessaly::testing::TempDir dir("bookmarks");
  std::string text = "stale";
  createBookmarkData(dir.path() + "/missing", text);
  EXPECT_EQ(text, "");
  createBookmarkData("", text);
  EXPECT_EQ(text, "");
}

TEST(FileReferencesTest, DataThisSystemDidNotWriteDoesNotResolve) {
  const std::string header = std::string("TSLYBKMK\x01", 9);
  const std::string bad[] = {
      "",
      "not base64 at all!",
      Base64("some other program's bookmark data"),
      Base64(header + std::string("\0\0\0\x05", 4) + "/abc"),                        // length disagrees
      Base64(header + std::string("\0\0\0\x03", 4) + "abc"),                         // relative path
      Base64(header + std::string("\0\0\0\x03", 4) + std::string("/\0c", 3)),        // NUL inside
      Base64(header + std::string("\0\0\0\0", 4)),                                   // empty path
      Base64(std::string("TSLYBKMK\x02", 9) + std::string("\0\0\0\x02", 4) + "/a"),  // other format
  };
  for (const std::string& text : bad) {
    std::string path = "unchanged";
    EXPECT_FALSE(resolveBookmarkData(text, path)) << text;
    EXPECT_EQ(path, "unchanged");
  }
  std::string good = Base64(header + std::string("\0\0\0\x02", 4) + "/a");
  std::string path;
  EXPECT_TRUE(resolveBookmarkData(good, path));
  EXPECT_EQ(path, "/a");
}

TEST(FileReferencesTest, AliasRecordsNeverResolve) {
  std::string path = "unchanged";
  EXPECT_FALSE(resolveAliasData(Base64("alias bytes"), path));
  EXPECT_FALSE(resolveAliasData("", path));
  EXPECT_EQ(path, "unchanged");
}

}  // namespace
