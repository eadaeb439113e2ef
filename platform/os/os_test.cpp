/*
 * Tests the parsers for os-release and resolv.conf on literal text, the os-release reader on files
 * below a temporary TESSALY_ROOT_PREFIX, and the uname wrapper against the running kernel. The
 * parser cases concentrate on malformed lines, quoting and which of several lines wins.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/platform.h"
#include "testsupport/ScopedEnv.h"
#include "testsupport/TempDir.h"

namespace {

// The NAME line ends in "\r\n": the "\r" has to go before unquoting, since a closing quote counts
// only as the last character. PRETTY_NAME must not be taken for NAME.
TEST(OSFactsTest, OSReleaseValuesAreUnquoted) {
  const std::string text =
      "# a comment\n"
      "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"
      "NAME=\"Debian \\\"GNU\\\"/Linux\"\r\n"
      "VERSION_ID='12.4'\n"
      "broken line\n"
      "ID=debian\n";
  platform::OSRelease release = platform::ParseOSRelease(text);
  EXPECT_EQ(release.name, "Debian \"GNU\"/Linux");
  EXPECT_EQ(release.versionId, "12.4");

  // An unterminated quote drops the line; a later line wins.
  release = platform::ParseOSRelease("VERSION_ID=\"13\nNAME=Arch\nNAME=Other\n");
  // Lines are split before quotes are examined, so the open quote cannot swallow the NAME lines
  // after it.
  EXPECT_EQ(release.versionId, "");
  EXPECT_EQ(release.name, "Other");
}

TEST(OSFactsTest, OSReleaseIsReadBelowTheRootPrefix) {
  tessaly::testing::TempDir root;
  tessaly::testing::ScopedEnv env("TESSALY_ROOT_PREFIX", root.path().c_str());
  platform::OSRelease release;
  release.name = "untouched";
  EXPECT_FALSE(platform::ReadOSRelease(release));
  EXPECT_EQ(release.name, "untouched");

  std::filesystem::create_directories(root.file("usr/lib"));
  std::ofstream(root.file("usr/lib/os-release")) << "NAME=Fallback\nVERSION_ID=3\n";
  ASSERT_TRUE(platform::ReadOSRelease(release));
  EXPECT_EQ(release.name, "Fallback");
  std::filesystem::create_directories(root.file("etc"));
  std::ofstream(root.file("etc/os-release")) << "NAME=Main\n";
  ASSERT_TRUE(platform::ReadOSRelease(release));
  EXPECT_EQ(release.name, "Main");
  // The record is replaced as a whole: the "3" read from the fallback file does not survive, nor
  // are the two files merged.
  EXPECT_EQ(release.versionId, "");
}

// Keywords match as whole words, so "searchx" is ignored, and in the third case "# old" is cut off
// before the words are split.
TEST(OSFactsTest, SearchDomainsComeFromTheLastSearchOrDomainLine) {
  const struct {
    const char* text;
    std::vector<std::string> domains;
  } cases[] = {
      {"nameserver 10.0.0.1\nsearch corp.example lab.example\n", {"corp.example", "lab.example"}},
      {"search a.example\ndomain b.example\n", {"b.example"}},
      {"domain b.example\nsearch  a.example\tc.example # old\n", {"a.example", "c.example"}},
      {"# search hidden.example\n; search other.example\nsearchx no.example\n", {}},
      {"", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::ParseResolverSearchDomains(c.text), c.domains) << c.text;
  }
}

TEST(OSFactsTest, TheKernelIdentifiesItself) {
  platform::SystemIdentity identity;
  ASSERT_TRUE(platform::GetSystemIdentity(identity));
  EXPECT_EQ(identity.systemName, "Linux");
  EXPECT_FALSE(identity.release.empty());
  EXPECT_FALSE(identity.machine.empty());
}

}  // namespace
