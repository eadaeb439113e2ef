#include <sys/stat.h>
#include <unistd.h>

#include "testsupport/ScopedUser.h"
#include "utils/files/FileUtils.h"
#include "utils/files/FilesTestSupport_test.h"

namespace {

using files_test::FilesTest;
using YarrowUtils::FileUtils;

class SpecialFoldersTest : public FilesTest {
 protected:
  // Resolves `type` starting from a marker text, so that an untouched
  // output is visible.
  bool Get(int type, std::string& path) {
    path = "untouched";
    return FileUtils::GetDirectoryPath(static_cast<FileUtils::PathType>(type), path);
  }
};

TEST_F(SpecialFoldersTest, UnassignedValuesFailAndLeaveThePath) {
  for (int type : {1, 4, 5, 6, 7, 8, 12, 15, 48, 100, -1}) {
    std::string path;
    EXPECT_FALSE(Get(type, path)) << type;
    EXPECT_EQ(path, "untouched") << type;
  }
}

TEST_F(SpecialFoldersTest, MachineWideFoldersLieUnderTheRootPrefix) {
  const std::string support = prefix_ + "/var/lib";
  const std::string apps = prefix_ + "/opt";
  const struct {
    int type;
    std::string expected;
  } cases[] = {
      {0, apps},
      {2, support},
      {3, support},
      {14, prefix_ + "/home/Shared"},
      {16, apps + "/Utilities"},
      {17, support + "/../LaunchAgents/"},
      {21, support + "/Vantrel"},
      {22, support + "/Vantrel"},
      {23, support + "/Vantrel"},
      {25, prefix_ + "/home/Shared/Vantrel"},
      {26, support + "/Vantrel/Yarrow"},
      {28, prefix_ + "/home/Shared/Vantrel/Yarrow"},
      {29, apps + "/Utilities/Pellworth/"},
      {30, support + "/Vantrel/Yarrow/Morvik"},
      {32, support + "/Vantrel/Pellworth/PLWRefs"},
      {33, support + "/Vantrel/HRGRefs"},
      {34, support + "/Vantrel/HRGRefs"},
      {35, support + "/Vantrel/Harrowgate"},
      {36, support + "/Vantrel/Harrowgate"},
      {37, apps + "/Utilities/Vantrel Orvane/"},
      {38, apps + "/Utilities/Vantrel Orvane/"},
      {39, prefix_ + "/etc/Preferences"},
      {42, prefix_ + "/etc"},
      {46, support + "/Vantrel/ZNR"},
      {47, support + "/Vantrel/ZNR"},
  };
  for (const auto& c : cases) {
    std::string path;
    EXPECT_TRUE(Get(c.type, path)) << c.type;
    EXPECT_EQ(path, c.expected) << c.type;
  }
  // The standard folders themselves were made; the appended names were not.
  EXPECT_TRUE(Exists(support));
  EXPECT_TRUE(Exists(prefix_ + "/home"));
  EXPECT_FALSE(Exists(support + "/Vantrel"));
  EXPECT_FALSE(Exists(apps + "/Utilities"));
}

TEST_F(SpecialFoldersTest, UserFoldersFollowTheHomeAndXdgSettings) {
  const std::string share = home_ + "/.local/share";
  const struct {
    int type;
    std::string expected;
  } defaults[] = {
      {9, home_},
      {10, home_},
      {11, home_ + "/Documents"},
      {13, share},
      {24, share + "/Vantrel"},
      {27, share + "/Vantrel/Yarrow"},
      {31, share + "/Vantrel/Yarrow/Morvik"},
      {40, home_ + "/Library/Preferences"},
      {43, home_ + "/Library"},
      {44, home_ + "/Desktop"},
      {45, home_ + "/Downloads"},
  };
  for (const auto& c : defaults) {
    std::string path;
    EXPECT_TRUE(Get(c.type, path)) << c.type;
    EXPECT_EQ(path, c.expected) << c.type;
  }
  EXPECT_EQ(ModeOf(share), 0700u);

  // XDG_DATA_HOME moves Application Support; user-dirs.dirs moves the
  // user directories ("$HOME/..." and absolute forms; the last entry wins).
  SetEnv("XDG_DATA_HOME", Path("data").c_str());
  SetEnv("XDG_CONFIG_HOME", Path("config").c_str());
  MakeDir(Path("config"));
  WriteFile(Path("config/user-dirs.dirs"),
            "# written by the desktop\n"
            "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
            "XDG_DOWNLOAD_DIR=\"/elsewhere/first\"\n"
            "XDG_DOWNLOAD_DIR=\"" +
                Path("dl") +
                "\"\n"
                "XDG_DOCUMENTS_DIR=relative/ignored\n");
  const struct {
    int type;
    std::string expected;
  } moved[] = {
      {13, Path("data")},
      {27, Path("data") + "/Vantrel/Yarrow"},
      {44, home_ + "/Schreibtisch"},
      {45, Path("dl")},
      {11, home_ + "/Documents"},
  };
  for (const auto& c : moved) {
    std::string path;
    EXPECT_TRUE(Get(c.type, path)) << c.type;
    EXPECT_EQ(path, c.expected) << c.type;
  }
}

TEST_F(SpecialFoldersTest, FailedLookupsLeaveThePathAndBuildNothingOnAnEmptyBase) {
  // The machine-wide and user standard folders cannot be created below a file.
  WriteFile(Path("blocker"), "");
  SetEnv("TESSALY_ROOT_PREFIX", Path("blocker").c_str());
  SetEnv("XDG_DATA_HOME", Path("blocker/data").c_str());
  for (int type : {0, 3, 14, 16, 17, 21, 25, 26, 39, 42, 13, 24, 27, 31}) {
    std::string path;
    EXPECT_FALSE(Get(type, path)) << type;
    EXPECT_EQ(path, "untouched") << type;
  }
}

TEST_F(SpecialFoldersTest, FixedAndProgramFolders) {
  std::string path;
  EXPECT_TRUE(Get(18, path));
  EXPECT_EQ(path, "/tmp");

  std::vector<char> exe(4096);
  ssize_t length = readlink("/proc/self/exe", exe.data(), exe.size());
  ASSERT_GT(length, 0);
  std::string executable(exe.data(), static_cast<std::size_t>(length));
  EXPECT_TRUE(Get(19, path));
  EXPECT_EQ(path, executable);
  EXPECT_TRUE(Get(20, path));
  EXPECT_EQ(path, executable.substr(0, executable.find_last_of('/')));
}

TEST_F(SpecialFoldersTest, UserLogsFolderIsMadePrivateOrReused) {
  std::string path;
  ASSERT_TRUE(Get(41, path));
  EXPECT_EQ(path, home_ + "/Library/Logs");
  EXPECT_EQ(ModeOf(home_ + "/Library"), 0700u);
  EXPECT_EQ(ModeOf(home_ + "/Library/Logs"), 0700u);
  EXPECT_TRUE(Get(41, path));  // both exist now
  EXPECT_EQ(path, home_ + "/Library/Logs");
}

TEST_F(SpecialFoldersTest, UserLogsFolderFailsWhenLibraryIsAFile) {
  WriteFile(home_ + "/Library", "not a folder");
  std::string path;
  EXPECT_FALSE(Get(41, path));
  EXPECT_EQ(path, "untouched");
}

TEST_F(SpecialFoldersTest, WithoutAConsoleUserTheProcessUserAnswers) {
  SetEnv("TESSALY_CONSOLE_USER", "");
  std::string home, consoleHome, support;
  EXPECT_TRUE(Get(9, home));
  EXPECT_TRUE(Get(10, consoleHome));
  EXPECT_TRUE(Get(13, support));
  EXPECT_EQ(home, home_);
  EXPECT_EQ(consoleHome, home_);
  EXPECT_EQ(support, home_ + "/.local/share");
}

// With a console user other than the process's user (a throwaway user of
// the machine), the console user's folders are that user's and are made as
// that user, and the process is itself again afterwards; nothing is logged.
TEST_F(SpecialFoldersTest, ConsoleUserFoldersAreASecondUsersOwn) {
  if (!RunningAsRoot()) {
    GTEST_SKIP() << "SKIPPED LOUDLY: a second console user needs root to be made (CI runs as root); "
                    "the console-user folders are untested in this run";
  }
  ASSERT_EQ(chmod(root_.c_str(), 0755), 0);
  const std::string otherHome = Path("other");
  tessaly::testing::ScopedUser user(otherHome);
  ASSERT_TRUE(user.made()) << "useradd could not make a throwaway user";
  SetEnv("TESSALY_CONSOLE_USER", user.name().c_str());

  std::string path;
  ASSERT_TRUE(Get(10, path));
  EXPECT_EQ(path, otherHome);
  ASSERT_TRUE(Get(41, path));
  EXPECT_EQ(path, otherHome + "/Library/Logs");
  ASSERT_TRUE(Get(13, path));
  EXPECT_EQ(path, otherHome + "/.local/share");
  for (const std::string& made :
       {otherHome + "/Library", otherHome + "/Library/Logs", otherHome + "/.local/share"}) {
    SCOPED_TRACE(made);
    struct stat st {};
    ASSERT_EQ(stat(made.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, user.uid());
  }
  EXPECT_EQ(ModeOf(otherHome + "/Library/Logs"), 0700u);
  ASSERT_TRUE(Get(9, path));
  EXPECT_EQ(path, otherHome);
  EXPECT_EQ(geteuid(), 0u);
  EXPECT_TRUE(files_test::RoutedLines().empty());
}

}  // namespace
