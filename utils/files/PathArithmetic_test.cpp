#include "utils/files/FileUtils.h"
#include "utils/files/FilesTestSupport_test.h"

namespace {

using files_test::FilesTest;
using YarrowUtils::FileUtils;

TEST(PathArithmeticTest, AppendPath) {
  const struct {
    std::string path, component;
    bool ok;
    std::string expected;
  } cases[] = {
      {"/a/", "/b", true, "/a/b"}, {"/a", "b", true, "/a/b"},  {"/a//", "b", true, "/a//b"},
      {"/a", "//", true, "/a/"},   {"/a/", "//", true, "/a/"}, {"a", "b/c/", true, "a/b/c/"},
      {"", "b", false, ""},        {"/a", "", false, "/a"},
  };
  for (const auto& c : cases) {
    std::string path = c.path;
    EXPECT_EQ(FileUtils::AppendPath(path, c.component), c.ok) << c.path << " + " << c.component;
    EXPECT_EQ(path, c.expected) << c.path << " + " << c.component;
  }
}

TEST(PathArithmeticTest, ParentDirectoryFollowsPosixDirname) {
  const struct {
    std::string path, expected;
  } cases[] = {
      {"/a/b", "/a"}, {"/a/b/", "/a"}, {"/a", "/"},  {"/", "/"},      {"//", "/"},
      {"a", "."},     {"a/", "."},     {"a/b", "a"}, {"/a//b", "/a"}, {"/a/b//", "/a"},
  };
  for (const auto& c : cases) {
    std::string path = c.path;
    EXPECT_TRUE(FileUtils::GetParentDirectory(path)) << c.path;
    EXPECT_EQ(path, c.expected) << c.path;
  }
  std::string empty;
  EXPECT_FALSE(FileUtils::GetParentDirectory(empty));
}

TEST(PathArithmeticTest, FileNameAndSeparators) {
  std::string out = "kept";
  EXPECT_TRUE(FileUtils::GetFileNameFromPath("/a/b/", out));
  EXPECT_EQ(out, "");
  EXPECT_TRUE(FileUtils::GetFileNameFromPath("/a/b.txt", out));
  EXPECT_EQ(out, "b.txt");
  out = "kept";
  EXPECT_TRUE(FileUtils::GetFileNameFromPath("bare", out));
  EXPECT_EQ(out, "kept");

  std::string path = "/a/b///";
  EXPECT_TRUE(FileUtils::RemoveSeparatorAtEnd(path));
  EXPECT_EQ(path, "/a/b");
  path = "///";
  EXPECT_TRUE(FileUtils::RemoveSeparatorAtEnd(path));
  EXPECT_EQ(path, "");
  EXPECT_FALSE(FileUtils::RemoveSeparatorAtEnd(path));
}

TEST(PathArithmeticTest, RelativePathMatchesLooselyByCharacters) {
  const struct {
    std::string base, path, expected;
  } cases[] = {
      {"/Users/A", "/users/a/Docs", "Docs"},
      {"/a", "/a", ""},
      {"/a", "/b/c", ""},
      {"C:\\x", "c:/x/y", "y"},
      {"/a/b", "/a/bc/d", "c/d"},
      {"/ab/cd", "ab//////", ""},  // the path is used up before the base
      {"/a", "/a///", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileUtils::GetRelativePath(c.base, c.path), c.expected) << c.base << " | " << c.path;
  }
}

TEST(PathArithmeticTest, RenameExtension) {
  EXPECT_EQ(FileUtils::RenameExtension("/x/report.txt", ".xml"), "/x/report.xml");
  EXPECT_EQ(FileUtils::RenameExtension("/x.d/report", ".xml"), "/x.xml");
  EXPECT_EQ(FileUtils::RenameExtension("/x/report", ".xml"), "/x/report.xml");
}

TEST_F(FilesTest, ConvertPathToOSPathStandardises) {
  const struct {
    std::string path, expected;
  } cases[] = {
      {"\\a\\b\\", "/a/b"}, {"/a//./b/../c/", "/a/c"},  {"/..", "/"},
      {"a/../b", "a/../b"},  // ".." stays in a relative path
      {"~", home_},         {"~/x//y", home_ + "/x/y"}, {"", ""},
  };
  for (const auto& c : cases) {
    std::string path = c.path;
    EXPECT_TRUE(FileUtils::ConvertPathToOSPath(path)) << c.path;
    EXPECT_EQ(path, c.expected) << c.path;
  }
}

TEST_F(FilesTest, AbsolutePathAndExistingParent) {
  MakeDir(Path("real/sub"));
  ASSERT_EQ(symlink(Path("real").c_str(), Path("link").c_str()), 0);
  std::string out;
  EXPECT_TRUE(FileUtils::getAbsoluteFilePath(Path("link/./sub/.."), out));
  EXPECT_EQ(out, Path("real"));
  EXPECT_FALSE(FileUtils::getAbsoluteFilePath(Path("missing"), out));
  EXPECT_EQ(out, Path("missing"));

  EXPECT_EQ(FileUtils::GetExistentParentDirectory(Path("real/sub/x/y/z")), Path("real/sub"));
  EXPECT_EQ(FileUtils::GetExistentParentDirectory(Path("real")), Path("real"));
  EXPECT_EQ(FileUtils::GetExistentParentDirectory(""), "");
}

TEST_F(FilesTest, UniquifiedNamesSkipEverythingThatIsThere) {
  WriteFile(Path("a.txt"), "");
  WriteFile(Path("a(1).txt"), "");
  EXPECT_EQ(FileUtils::GetUniquifiedFileInDirectory(root_, "a.txt"), Path("a(2).txt"));
  EXPECT_EQ(FileUtils::GetUniquifiedFileInDirectory(root_, "free.txt"), Path("free.txt"));

  WriteFile(Path("a"), "");
  EXPECT_EQ(FileUtils::GetUniquifiedFileInDirectory(root_, "a"), Path("a(1)"));
  WriteFile(Path(".profile"), "");
  EXPECT_EQ(FileUtils::GetUniquifiedFileInDirectory(root_ + "/", "/.profile"), Path("(1).profile"));

  // A dangling link takes its name too: writing there would follow it.
  ASSERT_EQ(symlink(Path("nowhere").c_str(), Path("b.log").c_str()), 0);
  EXPECT_EQ(FileUtils::GetUniquifiedFileInDirectory(root_, "b.log"), Path("b(1).log"));
}

}  // namespace
