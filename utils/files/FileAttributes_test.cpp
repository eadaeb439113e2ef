/*
 * Checks writing file content, permission text, volume properties, showing a file, reading a
 * bundle's Info.plist, the working folder and path tokens. Each test sets up its items under the
 * fixture's root and compares the answers of FileUtils with the state on disk. Many cases fill an
 * output with a marker such as "unchanged" first, to show whether a failing call touches it. The
 * working folder belongs to the whole process, so the test that changes it must put it back.
 */
#include <climits>

#include "platform/platform.h"
#include "utils/files/FileUtils.h"
#include "utils/files/FilesTestSupport_test.h"

namespace {

using files_test::FilesTest;
using YarrowUtils::FileUtils;

TEST_F(FilesTest, ContentIsWrittenWholeAndNeverThroughALink) {
  // The explicit length keeps the NUL and the "b"; built from the literal alone, the string would
  // end after "a".
  const std::string content("a\0b", 3);
  EXPECT_TRUE(FileUtils::CreateFileWithContentAtPath(Path("f"), content));
  EXPECT_EQ(ReadFile(Path("f")), content);
  EXPECT_TRUE(FileUtils::CreateFileWithContentAtPath(Path("f"), "second"));
  EXPECT_EQ(ReadFile(Path("f")), "second");

  // A link at the path is replaced by a regular file; its target stays.
  WriteFile(Path("target"), "target");
  ASSERT_EQ(symlink(Path("target").c_str(), Path("link").c_str()), 0);
  EXPECT_TRUE(FileUtils::CreateFileWithContentAtPath(Path("link"), "new"));
  EXPECT_FALSE(IsLink(Path("link")));
  EXPECT_EQ(ReadFile(Path("link")), "new");
  EXPECT_EQ(ReadFile(Path("target")), "target");

  // Below a linked folder nothing is written, unless the check is skipped.
  MakeDir(Path("real"));
  ASSERT_EQ(symlink(Path("real").c_str(), Path("via").c_str()), 0);
  EXPECT_FALSE(FileUtils::CreateFileWithContentAtPath(Path("via/g"), "x"));
  EXPECT_FALSE(Exists(Path("real/g")));
  // The last argument skips the check for linked parent folders, so the same write now lands in
  // real/g.
  EXPECT_TRUE(FileUtils::CreateFileWithContentAtPath(Path("via/g"), "x", nullptr, true));
  EXPECT_EQ(ReadFile(Path("real/g")), "x");

  EXPECT_FALSE(FileUtils::CreateFileWithContentAtPath("", "x"));
  // A missing parent folder is not created on the way; the write just fails.
  EXPECT_FALSE(FileUtils::CreateFileWithContentAtPath(Path("missing/f"), "x"));
  // A folder in the way stays, and no temporary file is left behind.
  MakeDir(Path("dir"));
  EXPECT_FALSE(FileUtils::CreateFileWithContentAtPath(Path("dir"), "x"));
  std::vector<std::string> left;
  FileUtils::GetFilePathsAtPath(root_, left, false);
  // Looks at what the earlier calls left under the root, the failed ones included, for names
  // containing ".tmp-".
  for (const std::string& path : left) EXPECT_EQ(path.find(".tmp-"), std::string::npos) << path;
}

TEST_F(FilesTest, PermissionsAreTheModeInDecimal) {
  WriteFile(Path("f"), "x");
  const struct {
    mode_t mode;
    const char* text;
  } cases[] = {{0644, "420"}, {0755, "493"}, {0600, "384"}, {04755, "493"}};
  // The octal mode is printed as a decimal number: 0644 is 6*64 + 4*8 + 4 = 420. For 04755 the
  // mask 0777 drops the set-user-ID bit, so it reads 493, the same as 0755. Modes are set with
  // chmod because the umask does not alter them there.
  for (const auto& c : cases) {
    ASSERT_EQ(chmod(Path("f").c_str(), c.mode), 0);
    std::string out;
    EXPECT_TRUE(FileUtils::GetPermissionsOfFileAtPath(Path("f"), out));
    EXPECT_EQ(out, c.text);
  }
  std::string out = "unchanged";
  EXPECT_FALSE(FileUtils::GetPermissionsOfFileAtPath(Path("missing"), out));
  EXPECT_FALSE(FileUtils::GetPermissionsOfFileAtPath("", out));
  EXPECT_EQ(out, "unchanged");
}

TEST_F(FilesTest, VolumePropertiesOfExistingPaths) {
  bool caseSensitive = false;
  std::string name;
  bool solidState = true;
  std::string volume = root_;
  // Only success is checked for case sensitivity and drive kind, since the values depend on the
  // machine that runs the test.
  EXPECT_TRUE(FileUtils::isDriveCaseSensitive(root_, caseSensitive));
  EXPECT_TRUE(FileUtils::GetVolumeNameOfPath(root_, name));
  EXPECT_FALSE(name.empty());
  EXPECT_TRUE(FileUtils::IsDriveSSD(volume, solidState));

  for (const char* type : {"vfat", "exfat", "cifs", "hfsplus"}) {
    EXPECT_TRUE(platform::IsCaseInsensitiveFileSystemType(type)) << type;
  }
  // An empty type, one that is not known, counts as case-sensitive.
  for (const char* type : {"ext4", "xfs", "btrfs", "tmpfs", "overlay", ""}) {
    EXPECT_FALSE(platform::IsCaseInsensitiveFileSystemType(type)) << type;
  }

  // Reset after the successful calls, so the checks at the end show that failure leaves both
  // outputs as they were.
  caseSensitive = false;
  name = "unchanged";
  volume = Path("missing");
  EXPECT_FALSE(FileUtils::isDriveCaseSensitive(Path("missing"), caseSensitive));
  EXPECT_FALSE(FileUtils::GetVolumeNameOfPath("", name));
  EXPECT_FALSE(FileUtils::IsDriveSSD(volume, solidState));
  EXPECT_FALSE(caseSensitive);
  EXPECT_EQ(name, "unchanged");
}

TEST_F(FilesTest, LocateFileShowsTheFolderOfAnExistingItem) {
  WriteFile(Path("f"), "x");
  // LocateFile ignores the result of opening the file browser, so this holds on a machine without
  // one; only the item's existence decides.
  EXPECT_TRUE(FileUtils::LocateFile(Path("f")));
  EXPECT_FALSE(FileUtils::LocateFile(Path("missing")));
  EXPECT_TRUE(files_test::Logged(
      40, "LocateFile : File to locate not present at location '" + Path("missing") + "'"));
}

TEST_F(FilesTest, BundleVersionAndExecutableComeFromItsInfoPlist) {
  const std::string app = Path("My.app");
  MakeDir(app + "/Contents/MacOS");
  WriteFile(app + "/Contents/MacOS/My", "binary");
  WriteFile(app + "/Contents/Info.plist",
            "<?xml version=\"1.0\"?>\n<!DOCTYPE plist SYSTEM \"PropertyList-1.0.dtd\">\n"
            "<plist version=\"1.0\"><dict>"
            "<key>CFBundleExecutable</key><string>My</string>"
            "<key>CFBundleShortVersionString</key><string>2.1 &amp; more</string>"
            "</dict></plist>");
  std::string version;
  EXPECT_TRUE(FileUtils::getApplicationVersion(app, version));
  // The entity &amp; in the list has to come back decoded as a plain ampersand.
  EXPECT_EQ(version, "2.1 & more");
  std::string executable;
  EXPECT_TRUE(FileUtils::GetBundleExecutablePath(app, executable));
  // The list gives only the name "My"; the folder Contents/MacOS is put in front of it.
  EXPECT_EQ(executable, app + "/Contents/MacOS/My");

  // A version of another kind, a list that is not a dictionary, no list.
  const struct {
    const char* plist;
    const char* executableName;
  } bad[] = {
      {"<plist><dict><key>CFBundleShortVersionString</key><integer>2</integer>"
       "<key>CFBundleExecutable</key><string>../../f</string></dict></plist>",
       "../../f"},
      {"<plist><array><string>CFBundleShortVersionString</string></array></plist>", ""},
      {"not xml", ""},
  };
  WriteFile(Path("f"), "outside");
  for (const auto& c : bad) {
    WriteFile(app + "/Contents/Info.plist", c.plist);
    version = "unchanged";
    // A version of the wrong kind, such as the integer 2, is a failure and leaves the output
    // alone; it is not turned into text.
    EXPECT_FALSE(FileUtils::getApplicationVersion(app, version)) << c.plist;
    EXPECT_EQ(version, "unchanged");
    executable = "unchanged";
    // The two calls differ here: a bundle without a usable executable name still answers true,
    // with the output emptied. Callers must therefore test the path as well as the result.
    EXPECT_TRUE(FileUtils::GetBundleExecutablePath(app, executable)) << c.plist;
    EXPECT_EQ(executable, "") << c.plist;  // never a file outside the bundle
  }
  EXPECT_FALSE(FileUtils::getApplicationVersion(Path("none.app"), version));
  // A plain file is not a bundle, and this time the answer is false, as for a bundle that does not
  // exist.
  EXPECT_FALSE(FileUtils::GetBundleExecutablePath(Path("f"), executable));
  EXPECT_FALSE(FileUtils::GetBundleExecutablePath(Path("none.app"), executable));
}

TEST_F(FilesTest, WorkingFolderAndTokens) {
  // Saved so that it can be restored below; otherwise later tests would run with the fixture's
  // root as their working folder.
  char saved[PATH_MAX];
  ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
  EXPECT_TRUE(FileUtils::SetWorkingDirectory(root_));
  char now[PATH_MAX];
  ASSERT_NE(getcwd(now, sizeof now), nullptr);
  // getcwd reports the folder with links resolved, so this equality needs a root_ that has no link
  // in it.
  EXPECT_EQ(std::string(now), root_);
  EXPECT_FALSE(FileUtils::SetWorkingDirectory(Path("missing")));
  ASSERT_TRUE(FileUtils::SetWorkingDirectory(saved));

  std::string out;
  // Tokens stand between square brackets; only "[Temp]" is replaced and the rest of the path is
  // kept.
  EXPECT_TRUE(FileUtils::ResolveToken("[Temp]/a", out));
  EXPECT_EQ(out, "/tmp/a");
  EXPECT_TRUE(FileUtils::ResolveToken("plain", out));
  EXPECT_EQ(out, "plain");
  // Success means a non-empty result, so empty input answers false, and the output is overwritten
  // even then.
  EXPECT_FALSE(FileUtils::ResolveToken("", out));
  EXPECT_EQ(out, "");
}

}  // namespace
