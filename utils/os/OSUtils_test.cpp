#include "utils/os/OSUtils.h"

#include "utils/files/FilesTestSupport_test.h"

namespace {

using files_test::FilesTest;
using YarrowUtils::OSUtils;

// True when some routed line of OSUtils has this level and text.
bool Logged(int level, const std::string& text) {
  for (const logging_test::LoggedLine& line : files_test::RoutedLines()) {
    if (line.level == level && line.formatted == text && line.component == "OSUtils") return true;
  }
  return false;
}

TEST(OSUtilsTest, VersionTextsAreReadFieldByField) {
  const struct {
    const char* text;
    int64_t major, minor, patch;
  } cases[] = {
      {"10.15.7", 10, 15, 7}, {"11", 11, 0, 0}, {"10..15", 10, 15, 0}, {"", 0, 0, 0},
      {"12.a.3", 12, 0, 3},   {".5.", 5, 0, 0}, {"1.2.3.4", 1, 2, 3},  {"22.04", 22, 4, 0},
      {"7rc.2", 7, 2, 0},     {"...", 0, 0, 0},
  };
  for (const auto& c : cases) {
    OSUtils::OSVersion version;
    version.major = version.minor = version.patch = 99;
    EXPECT_TRUE(OSUtils::GetOSVersionFromOSVersionString(c.text, version));
    EXPECT_EQ(version.major, c.major) << c.text;
    EXPECT_EQ(version.minor, c.minor) << c.text;
    EXPECT_EQ(version.patch, c.patch) << c.text;
  }
}

TEST(OSUtilsTest, KernelAndArchitectureOfThisMachine) {
  OSUtils::OSBitness bitness = OSUtils::kOSBitness32;
  EXPECT_TRUE(OSUtils::GetCurrentOSBitness(bitness));
  EXPECT_EQ(bitness, sizeof(void*) == 8 ? OSUtils::kOSBitness64 : OSUtils::kOSBitness32);
  std::string release;
  EXPECT_TRUE(OSUtils::GetOSKernelVersion(release));
  EXPECT_FALSE(release.empty());
  OSUtils::OSArchitecture architecture = OSUtils::kOSArchitectureI386;
  EXPECT_TRUE(OSUtils::GetCurrentOSArchitecture(architecture));
#if defined(__x86_64__)
  EXPECT_EQ(architecture, OSUtils::kOSArchitectureX86_64);
#endif
  EXPECT_TRUE(OSUtils::IsIntelArchitectureLoadable());
}

class OSUtilsFilesTest : public FilesTest {
 protected:
  void WriteMachineFile(const std::string& relative, const std::string& text) {
    const std::string path = prefix_ + "/" + relative;
    MakeDir(path.substr(0, path.find_last_of('/')));
    WriteFile(path, text);
  }
};

TEST_F(OSUtilsFilesTest, DistributionVersionAndName) {
  OSUtils::OSVersion version;
  version.major = 99;
  EXPECT_FALSE(OSUtils::GetCurrentOSVersion(version));  // no release record
  WriteMachineFile("etc/os-release", "NAME=\"Debian GNU/Linux\"\n");
  EXPECT_FALSE(OSUtils::GetCurrentOSVersion(version));  // no version in it
  EXPECT_EQ(version.major, 99);

  WriteMachineFile("etc/os-release", "NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12.4\"\n");
  ASSERT_TRUE(OSUtils::GetCurrentOSVersion(version));
  EXPECT_EQ(version.major, 12);
  EXPECT_EQ(version.minor, 4);
  EXPECT_EQ(version.patch, 0);
  std::string name;
  EXPECT_TRUE(OSUtils::GetCurrentOSName(version, name));
  EXPECT_EQ(name, "Debian GNU/Linux 12.4.0");

  WriteMachineFile("etc/os-release", "VERSION_ID=1\n");
  EXPECT_TRUE(OSUtils::GetCurrentOSName(OSUtils::OSVersion{11, 0, 0}, name));
  EXPECT_EQ(name, "Linux 11.0.0");
}

TEST_F(OSUtilsFilesTest, SearchDomainsAreAppended) {
  std::vector<std::string> domains = {"kept"};
  EXPECT_TRUE(OSUtils::GetMachineDnsList(domains));  // no resolv.conf
  EXPECT_EQ(domains, std::vector<std::string>{"kept"});
  WriteMachineFile("etc/resolv.conf", "nameserver 10.0.0.1\nsearch corp.example lab.example\n");
  EXPECT_TRUE(OSUtils::GetMachineDnsList(domains));
  EXPECT_EQ(domains, (std::vector<std::string>{"kept", "corp.example", "lab.example"}));
}

TEST_F(OSUtilsFilesTest, LoginItemStatusWithoutTheServiceHere) {
  // The machine-wide Library lies at <prefix>/etc (made when missing).
  const std::string library = prefix_ + "/etc";
  EXPECT_EQ(OSUtils::GetLoginItemStatus(), OSUtils::kLoginItemFileMissing);
  EXPECT_TRUE(Logged(50, "Inside GetLoginItemStatus, infoPlistPath: " + library +
                             "/LaunchAgents/com.vantrel.VantrelOrvane.plist not found"));
  WriteMachineFile("etc/LaunchAgents/com.vantrel.VantrelOrvane.plist", "<plist/>");
  EXPECT_EQ(OSUtils::GetLoginItemStatus(), OSUtils::kLoginItemServiceMissing);
  EXPECT_TRUE(Logged(30, "Inside GetLoginItemStatus, SMAppService|statusForLegacyURL Framework not found"));
}

TEST_F(OSUtilsFilesTest, ArchitecturesOfABundlesExecutable) {
  const std::string app = Path("My.app");
  MakeDir(app + "/Contents/MacOS");
  WriteFile(app + "/Contents/Info.plist",
            "<plist><dict><key>CFBundleExecutable</key><string>My</string></dict></plist>");
  // A universal file with x86_64, an unknown type and arm64.
  std::string fat("\xca\xfe\xba\xbe\0\0\0\x03", 8);
  for (uint32_t type : {0x01000007u, 0x12u, 0x0100000Cu}) {
    std::string record(20, '\0');
    for (int i = 0; i < 4; ++i)
      record[static_cast<std::size_t>(i)] = static_cast<char>((type >> (8 * (3 - i))) & 0xFF);
    fat += record;
  }
  const struct {
    std::string header;
    std::vector<OSUtils::OSArchitecture> expected;
  } cases[] = {
      {fat, {OSUtils::kOSArchitectureX86_64, OSUtils::kOSArchitectureArm64}},
      {std::string("\xcf\xfa\xed\xfe\x07\0\0\x01", 8), {OSUtils::kOSArchitectureX86_64}},
      {std::string("\xce\xfa\xed\xfe\x07\0\0\0", 8), {OSUtils::kOSArchitectureI386}},
      {std::string("\x7f"
                   "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0\xb7\0",
                   20),
       {OSUtils::kOSArchitectureArm64}},
      {std::string("\xca\xfe\xba\xbe\xff\xff\xff\xff", 8), {}},  // absurd slice count
      {"#!/bin/sh\n", {}},
  };
  for (const auto& c : cases) {
    WriteFile(app + "/Contents/MacOS/My", c.header);
    std::vector<OSUtils::OSArchitecture> architectures;
    EXPECT_EQ(OSUtils::getApplicationArchitectures(app, architectures), !c.expected.empty());
    EXPECT_EQ(architectures, c.expected);
  }
  std::vector<OSUtils::OSArchitecture> architectures;
  EXPECT_FALSE(OSUtils::getApplicationArchitectures(Path("none.app"), architectures));
  EXPECT_TRUE(architectures.empty());
  architectures = {OSUtils::kOSArchitectureI386};
  EXPECT_TRUE(OSUtils::getApplicationArchitectures(Path("none.app"), architectures));
}

TEST_F(OSUtilsFilesTest, FileBrowserAndTranslationPrompt) {
  WriteFile(Path("f"), "x");
  EXPECT_TRUE(OSUtils::OpenFileInFinder(Path("f")));
  EXPECT_FALSE(OSUtils::OpenFileInFinder(""));
  EXPECT_FALSE(OSUtils::ShowRosettaInstallPrompt(Path("f")));
  EXPECT_TRUE(Logged(50, "Inside ShowRosettaInstallPrompt, Intel platform, Rosetta not required"));
}

}  // namespace
