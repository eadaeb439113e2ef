#include "installed_products/adapter/KELDBInterface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "applet/runtime/AppletLog.h"
#include "installed_products/session/KELTestRoot.h"
#include "testsupport/LogRecorder.h"
#include "utils/files/FileUtils.h"

namespace {

using vantrel::Tessaly::KELDBInterface;
using Texts = std::vector<std::string>;

TEST(KELDBInterfaceTest, PlatformsNameProcessorFamilies) {
  const struct {
    const char* platform;
    ZQProcessorFamily family;
  } cases[] = {
      {"osx10", 0},    {"OSX10", 0},    {"oSx", 0}, {"Win32", 0},  {"MacArm64", 2},
      {"winarm64", 2}, {"osx10-64", 1}, {"", 1},    {"OSX 10", 1}, {"linux", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KELDBInterface::platformToProcessorFamilyEnum(c.platform), c.family) << c.platform;
  }
}

TEST(KELDBInterfaceTest, SplittingKeepsEmptyPieces) {
  const struct {
    const char* text;
    Texts pieces;
  } cases[] = {
      {"1.0", {"1.0"}}, {"1.0,2.0", {"1.0", "2.0"}}, {"", {""}}, {"a,,b", {"a", "", "b"}}, {",", {"", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(KELDBInterface::splitString(c.text, ','), c.pieces) << c.text;
}

// The host's log hook records; a writer session fills a kept database that
// the adapters open read-only, as the panel does.
class KELDBInterfaceDbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    logging_test::RecordedLines().clear();
    AppletLog::SetLogFunction(&logging_test::RecordingLogFunction);
  }
  void TearDown() override {
    if (writer != nullptr) {
      EXPECT_EQ(kelDbCloseSession(writer), 0);
    }
    AppletLog::SetLogFunction(nullptr);
  }

  // Product "KEST" of the platform "osx10" (32-bit) at `version`, with an
  // install folder when `folder` is given.
  void record(const char* version, ZQInstallStatus status, const char* folder,
              std::vector<std::pair<ProductMetaInfoKey, std::string>> meta = {}) {
    if (writer == nullptr) {
      ASSERT_EQ(kelDbCreateSession(&writer, kDBOpenModeReadWrite), 0);
    }
    ASSERT_EQ(kelDbBeginTransaction(writer, "Install"), 0);
    ASSERT_EQ(kelDbAddProduct(writer, "KEST", version, 0, status), 0);
    if (folder != nullptr) {
      std::string path = dirs.path() + "/" + folder;
      ASSERT_TRUE(YarrowUtils::FileUtils::CreateDirectoryAtPath(path, false));
      ASSERT_EQ(kelDbSetProductInstallDir(writer, "KEST", version, 0, path.c_str(), nullptr), 0);
    }
    for (const auto& pair : meta) {
      ASSERT_EQ(kelDbAddProductMetaInfo(writer, "KEST", version, 0, pair.first, pair.second.c_str(), false),
                0);
    }
    ASSERT_EQ(kelDbEndTransaction(writer, "Install"), 0);
  }
  static Texts logged() { return logging_test::Texts(logging_test::RecordedLines()); }

  kel_testing::TestRoot root;
  tessaly::testing::TempDir dirs{"kel-adapter"};
  const char* writer = nullptr;
};

TEST_F(KELDBInterfaceDbTest, WithoutADatabaseEveryAnswerIsEmptyAfterOneLogLine) {
  {
    KELDBInterface adapter(kDBOpenModeReadOnly);
    EXPECT_FALSE(adapter.isProductInstalledInLanguage("KEST", "1.0", "", "osx10"));
    EXPECT_TRUE(adapter.versionsInstalledInLanguage("KEST", "", "osx10").empty());
    EXPECT_EQ(adapter.getInstalledDirectory("KEST", "1.0", "osx10"), "");
    EXPECT_EQ(adapter.getAppLaunchPath("KEST", "1.0", "osx10"), "");
    EXPECT_EQ(adapter.getInstalledBuildVersion("KEST", "1.0", "osx10"), "");
  }
  EXPECT_EQ(logged(), Texts{"kelDbCreateSession returned error = 22"});
  const logging_test::LoggedLine& line = logging_test::RecordedLines().at(0);
  EXPECT_EQ(line.level, 50);
  EXPECT_EQ(line.module, kModuleName);
  EXPECT_EQ(line.component, "KELDBInterface");
  EXPECT_EQ(line.text, "");
  EXPECT_EQ(line.tag, "");
}

TEST_F(KELDBInterfaceDbTest, InstalledInALanguageMatchesWholeItems) {
  record("1.0", kZQInstallStatusInstalled, "one", {{kProductMetaInfoInstallLang, "en_US,fr_FR"}});
  record("2.0", 2, "two", {{kProductMetaInfoInstallLang, "fr_FR"}});
  record("3.0", kZQInstallStatusInstalled, nullptr);
  KELDBInterface adapter(kDBOpenModeReadOnly);
  const struct {
    const char* version;
    const char* language;
    bool installed;
  } cases[] = {
      {"1.0", "fr_FR", true}, {"1.0", "fr_fr", false}, {"1.0", " fr_FR", false}, {"1.0", "fr", false},
      {"1.0", "", true},      {"2.0", "fr_FR", false}, {"3.0", "", false},       {"4.0", "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(adapter.isProductInstalledInLanguage("KEST", c.version, c.language, "OSX10"), c.installed)
        << c.version << " " << c.language;
  }
  // Another family is another product.
  EXPECT_FALSE(adapter.isProductInstalledInLanguage("KEST", "1.0", "", "osx10-64"));
  EXPECT_EQ(logged(), Texts{});
}

TEST_F(KELDBInterfaceDbTest, VersionsAndBuildVersion) {
  {
    record("2.9.1", kZQInstallStatusInstalled, "a", {{kProductMetaInfoBuildVersion, "2.9.1.77"}});
    KELDBInterface adapter(kDBOpenModeReadOnly);
    EXPECT_EQ(adapter.versionsInstalledInLanguage("KEST", "", "osx10"), Texts{"2.9.1"});
    EXPECT_EQ(adapter.getInstalledBuildVersion("KEST", "2.9.1", "osx10"), "2.9.1.77");
  }
  record("10.0", kZQInstallStatusInstalled, "b", {{kProductMetaInfoInstallLang, "de_DE"}});
  record("2.10", kZQInstallStatusInstalled, nullptr);
  KELDBInterface adapter(kDBOpenModeReadOnly);
  EXPECT_EQ(adapter.versionsInstalledInLanguage("KEST", "", "osx10"), (Texts{"10.0", "2.9.1"}));
  EXPECT_EQ(adapter.versionsInstalledInLanguage("KEST", "de", "osx10"), Texts{"10.0"});
  EXPECT_EQ(adapter.versionsInstalledInLanguage("KEST", "it", "osx10"), Texts{});
  EXPECT_EQ(adapter.versionsInstalledInLanguage("NONE", "", "osx10"), Texts{});
  EXPECT_EQ(logged(), Texts{});
  // A missing build version is logged.
  EXPECT_EQ(adapter.getInstalledBuildVersion("KEST", "10.0", "osx10"), "");
  EXPECT_EQ(logged(), Texts{"kelDbGetProductMetaInfo returned error = 10"});
}

TEST_F(KELDBInterfaceDbTest, LaunchPathTakesTheInstallFolderForItsToken) {
  const struct {
    const char* launch;
    const char* platform;  // the product's "Platform" value
    const char* expected;  // "@" stands for the install folder
  } cases[] = {
      {"[INSTALLDIR]/Tool.app", "osx10", "@/Tool.app"},
      {"[InstallDir]/Tool.app", "OSX10-64", "@/Tool.app"},
      {"x/[installdir]/y/[InstallDir]", "osx10", "x/@/y/[InstallDir]"},
  };
  int n = 0;
  for (const auto& c : cases) {
    std::string version = std::to_string(++n);
    std::string folder = "v" + version + "/Tool";
    record(version.c_str(), kZQInstallStatusInstalled, folder.c_str(),
           {{kProductMetaInfoAppLaunch, c.launch}, {kProductMetaInfoPlatform, c.platform}});
    folder = dirs.path() + "/" + folder;
    std::string expected = c.expected;
    expected.replace(expected.find('@'), 1, folder);
    KELDBInterface adapter(kDBOpenModeReadOnly);
    EXPECT_EQ(adapter.getAppLaunchPath("KEST", version, "osx10"), expected) << c.launch;
    EXPECT_EQ(adapter.getInstalledDirectory("KEST", version, "osx10"), folder);
  }
  EXPECT_EQ(logged(), Texts{});

  // Without the product's "Platform" value there is no launch path.
  record("9", kZQInstallStatusInstalled, "v9", {{kProductMetaInfoAppLaunch, "/bin/tool"}});
  KELDBInterface adapter(kDBOpenModeReadOnly);
  EXPECT_EQ(adapter.getAppLaunchPath("KEST", "9", "osx10"), "");
  EXPECT_EQ(adapter.getAppLaunchPath("KEST", "10", "osx10"), "");
  EXPECT_EQ(adapter.getInstalledDirectory("KEST", "10", "osx10"), "");
  EXPECT_EQ(logged(), (Texts{"kelDbGetProductMetaInfo returned error = 10",
                             "kelDbGetProductLaunchPath returned error = 10",
                             "kelDbGetProductInstallDir returned error = 10"}));
}

}  // namespace
