#include <algorithm>

#include "utils/files/FileUtils.h"
#include "utils/files/FilesTestSupport_test.h"

namespace {

using files_test::FilesTest;
using YarrowUtils::FileUtils;

std::vector<std::string> Sorted(std::vector<std::string> paths) {
  std::sort(paths.begin(), paths.end());
  return paths;
}

class FolderListingsTest : public FilesTest {
 protected:
  // d/a.txt, d/.txt, d/A.TXT, d/s/b.txt, d/s/c.log, d/.hidden.txt, a folder
  // d/f.txt, a link d/l.txt to the file a.txt, and a link d/out to a folder
  // outside holding x.txt.
  void SetUp() override {
    FilesTest::SetUp();
    d_ = Path("d");
    MakeDir(d_ + "/s");
    MakeDir(d_ + "/f.txt");
    MakeDir(Path("outside"));
    for (const char* name : {"a.txt", ".txt", "A.TXT", "s/b.txt", "s/c.log", ".hidden.txt"}) {
      WriteFile(d_ + "/" + name, "x");
    }
    WriteFile(Path("outside/x.txt"), "keep");
    ASSERT_EQ(symlink((d_ + "/a.txt").c_str(), (d_ + "/l.txt").c_str()), 0);
    ASSERT_EQ(symlink(Path("outside").c_str(), (d_ + "/out").c_str()), 0);
  }
  std::vector<std::string> In(std::initializer_list<const char*> names) const {
    std::vector<std::string> paths;
    for (const char* name : names) paths.push_back(d_ + "/" + name);
    return Sorted(paths);
  }
  std::string d_;
};

TEST_F(FolderListingsTest, ListsFilesOrFoldersAndNeverEntersLinks) {
  std::vector<std::string> out = {"kept"};
  EXPECT_TRUE(FileUtils::GetFilePathsAtPath(d_, out, false));
  EXPECT_EQ(out.front(), "kept");  // appended to, not cleared
  out.erase(out.begin());
  EXPECT_EQ(Sorted(out), In({".hidden.txt", ".txt", "A.TXT", "a.txt", "l.txt"}));

  out.clear();
  EXPECT_TRUE(FileUtils::GetFilePathsAtPath(d_, out, true));
  EXPECT_EQ(Sorted(out), In({".hidden.txt", ".txt", "A.TXT", "a.txt", "f.txt", "l.txt", "out", "s", "s/b.txt",
                             "s/c.log"}));

  out.clear();
  EXPECT_TRUE(FileUtils::GetDirectoryPathsAtPath(d_ + "/", out));
  EXPECT_EQ(Sorted(out), In({"f.txt", "out", "s"}));

  out.clear();
  EXPECT_TRUE(FileUtils::GetFilePathsAtPath(Path("missing"), out, true));
  EXPECT_TRUE(FileUtils::GetDirectoryPathsAtPath(Path("missing"), out));
  EXPECT_TRUE(out.empty());
}

TEST_F(FolderListingsTest, ExtensionMatchesTheRelativePathByteForByte) {
  for (const char* extension : {"txt", ".txt"}) {
    std::vector<std::string> out;
    EXPECT_TRUE(FileUtils::GetFilePathsWithExtensionAtPath(d_, extension, out, false));
    EXPECT_EQ(Sorted(out), In({".hidden.txt", "a.txt", "l.txt"})) << extension;
    out.clear();
    EXPECT_TRUE(FileUtils::GetFilePathsWithExtensionAtPath(d_, extension, out, true));
    EXPECT_EQ(Sorted(out), In({".hidden.txt", "a.txt", "f.txt", "l.txt", "s/b.txt"})) << extension;
  }
  std::vector<std::string> out;
  EXPECT_TRUE(FileUtils::GetFilePathsWithExtensionAtPath(d_, "", out, true));
  EXPECT_TRUE(out.empty());
}

TEST_F(FolderListingsTest, DeletingByExtensionSparesFoldersLinkedFoldersAndExclusions) {
  FileUtils::DeleteFilesWithExtension(d_, "txt", "kept: " + d_ + "/s/b.txt;", nullptr);
  EXPECT_FALSE(Exists(d_ + "/a.txt"));
  EXPECT_FALSE(Exists(d_ + "/.hidden.txt"));
  EXPECT_FALSE(Exists(d_ + "/l.txt"));  // the link itself
  EXPECT_TRUE(Exists(d_ + "/s/b.txt"));
  EXPECT_TRUE(Exists(d_ + "/.txt"));
  EXPECT_TRUE(Exists(d_ + "/A.TXT"));
  EXPECT_TRUE(Exists(d_ + "/f.txt"));                  // a folder, even an empty one
  EXPECT_EQ(ReadFile(Path("outside/x.txt")), "keep");  // behind a folder link
  EXPECT_TRUE(files_test::Logged(30, "Deleted File : " + d_ + "/a.txt"));
  EXPECT_TRUE(files_test::Logged(30, "Excluding File from delete : " + d_ + "/s/b.txt"));
  EXPECT_EQ(files_test::RoutedLines().size(), 4u);
}

TEST_F(FolderListingsTest, AFailedDeleteIsLogged) {
  if (RunningAsRoot()) GTEST_SKIP() << "root may delete in a read-only folder";
  ASSERT_EQ(chmod((d_ + "/s").c_str(), 0500), 0);
  FileUtils::DeleteFilesWithExtension(d_ + "/s", "txt", "", nullptr);
  chmod((d_ + "/s").c_str(), 0700);
  EXPECT_TRUE(Exists(d_ + "/s/b.txt"));
  EXPECT_TRUE(files_test::Logged(30, "Failed to delete File : " + d_ + "/s/b.txt"));
}

}  // namespace
