#include "utils/files/FileUtils.h"
#include "utils/files/FilesTestSupport_test.h"

namespace {

using files_test::FilesTest;
using StringUtils::PackageVersion;
using YarrowUtils::FileUtils;

void PutLE(std::string& bytes, std::size_t at, uint64_t value, int width) {
  if (bytes.size() < at + static_cast<std::size_t>(width))
    bytes.resize(at + static_cast<std::size_t>(width), '\0');
  for (int i = 0; i < width; ++i)
    bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutBE32(std::string& bytes, std::size_t at, uint32_t value) {
  if (bytes.size() < at + 4) bytes.resize(at + 4, '\0');
  for (int i = 0; i < 4; ++i)
    bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * (3 - i))) & 0xFF);
}

void PutName(std::string& bytes, std::size_t at, const std::string& name) {
  if (bytes.size() < at + 16) bytes.resize(at + 16, '\0');
  bytes.replace(at, name.size(), name);
}

constexpr std::size_t kSymtabAt = 32;
constexpr std::size_t kSegmentAt = 32 + 24;
constexpr std::size_t kPlistSectionAt = kSegmentAt + 72 + 80;
constexpr std::size_t kPlistAt = kSegmentAt + 72 + 2 * 80;

// A 64-bit Mach-O library: a symbol-table command, then a __TEXT segment
// with the sections __text and __info_plist, the property list after them.
// Section offsets count from the library's start, also inside a universal
// file.
std::string Library(const std::string& plist) {
  std::string bytes;
  PutLE(bytes, 0, 0xfeedfacf, 4);
  PutLE(bytes, 4, 0x01000007, 4);
  PutLE(bytes, 16, 2, 4);
  PutLE(bytes, kSymtabAt, 0x2, 4);
  PutLE(bytes, kSymtabAt + 4, 24, 4);
  PutLE(bytes, kSegmentAt, 0x19, 4);
  PutLE(bytes, kSegmentAt + 4, 72 + 2 * 80, 4);
  PutName(bytes, kSegmentAt + 8, "__TEXT");
  PutLE(bytes, kSegmentAt + 64, 2, 4);
  PutName(bytes, kSegmentAt + 72, "__text");
  PutName(bytes, kPlistSectionAt, "__info_plist");
  PutName(bytes, kPlistSectionAt + 16, "__TEXT");
  PutLE(bytes, kPlistSectionAt + 40, plist.size(), 8);
  PutLE(bytes, kPlistSectionAt + 48, kPlistAt, 4);
  bytes.resize(kPlistAt);
  return bytes + plist;
}

// A universal file whose first slice, at byte 64, is `slice`.
std::string Universal(const std::string& slice) {
  std::string bytes;
  PutBE32(bytes, 0, 0xcafebabe);
  PutBE32(bytes, 4, 1);
  PutBE32(bytes, 8, 0x01000007);
  PutBE32(bytes, 16, 64);
  PutBE32(bytes, 20, static_cast<uint32_t>(slice.size()));
  bytes.resize(64, '\0');
  return bytes + slice;
}

const std::string kPlist =
    "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>CFBundleVersion</key>"
    "<string>4.2.17</string></dict></plist>";

PackageVersion Version(int64_t a, int64_t b, int64_t c) {
  PackageVersion version;
  version.components = {a, b, c, 0, 0};
  return version;
}

class LibraryVersionsTest : public FilesTest {
 protected:
  // The version read from a file holding `bytes`, or nothing.
  bool Read(const std::string& bytes, PackageVersion& version, bool universal = false) {
    WriteFile(Path("lib.dylib"), bytes);
    version = Version(9, 9, 9);
    return universal ? FileUtils::GetUniversalDynamicLibraryVersion(Path("lib.dylib"), version)
                     : FileUtils::GetDynamicLibraryVersion(Path("lib.dylib"), version);
  }
};

TEST_F(LibraryVersionsTest, VersionComesFromTheEmbeddedPropertyList) {
  PackageVersion version;
  ASSERT_TRUE(Read(Library(kPlist), version));
  EXPECT_EQ(version.components, Version(4, 2, 17).components);
  EXPECT_TRUE(
      files_test::Logged(30, "Version for the dylib " + Path("lib.dylib") + " successfully obtained"));

  // A universal file is read through its first slice.
  ASSERT_TRUE(Read(Universal(Library(kPlist)), version));
  EXPECT_EQ(version.components, Version(4, 2, 17).components);
  EXPECT_TRUE(
      files_test::Logged(30,
                         "Dynamic library is universal so calling the GetUniversalDynamicLibraryVersion "
                         "method"));
  EXPECT_TRUE(files_test::Logged(30, "Type of load command 0x2"));
  EXPECT_TRUE(files_test::Logged(30, "Segment loaded: __TEXT and it contains sections: 2"));

  // A dictionary without the key gives the empty version.
  ASSERT_TRUE(Read(Library("<plist><dict/></plist>"), version));
  EXPECT_EQ(version.components, Version(0, 0, 0).components);
}

TEST_F(LibraryVersionsTest, MalformedFilesFailWithoutReadingOutsideThem) {
  std::string truncated = Library(kPlist);
  truncated.resize(kPlistAt + 10);
  std::string hugeSection = Library(kPlist);
  PutLE(hugeSection, kPlistSectionAt + 40, ~0ull - 4, 8);
  std::string manyCommands = Library(kPlist);
  PutLE(manyCommands, 16, 0xFFFFFFFF, 4);
  PutLE(manyCommands, kSegmentAt, 0x2, 4);  // no segment to stop at
  std::string zeroSize = Library(kPlist);
  PutLE(zeroSize, kSymtabAt + 4, 0, 4);
  std::string manySections = Library(kPlist);
  PutLE(manySections, kSegmentAt + 64, 0x7FFFFFFF, 4);
  PutName(manySections, kPlistSectionAt, "__other");
  std::string commandPastEnd = Library(kPlist);
  PutLE(commandPastEnd, kSegmentAt + 4, 0x10000000, 4);
  std::string thirtyTwoBit = Library(kPlist);
  PutLE(thirtyTwoBit, 0, 0xfeedface, 4);
  std::string notDictionary = Library("<plist><array/></plist>");
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"truncated list", truncated},
      {"section past the end", hugeSection},
      {"more commands than the file holds", manyCommands},
      {"command of size 0", zeroSize},
      {"more sections than the segment holds", manySections},
      {"command past the end", commandPastEnd},
      {"32-bit", thirtyTwoBit},
      {"not a dictionary", notDictionary},
      {"header only", std::string("\xcf\xfa\xed\xfe", 4)},
  };
  for (const auto& c : cases) {
    for (bool universal : {false, true}) {
      PackageVersion version;
      const std::string bytes = universal ? Universal(c.bytes) : c.bytes;
      EXPECT_FALSE(Read(bytes, version, universal)) << c.what << (universal ? " (universal)" : "");
      EXPECT_EQ(version.components, Version(9, 9, 9).components) << c.what;
    }
  }
  EXPECT_TRUE(files_test::Logged(50, "Error Failed to get the dylib " + Path("lib.dylib") + "  version"));

  // A universal header pointing its slice outside the file, or at no Mach-O.
  PackageVersion version;
  std::string outside = Universal(Library(kPlist));
  PutBE32(outside, 16, 0xFFFFFF00);
  EXPECT_FALSE(Read(outside, version, true));
  EXPECT_FALSE(Read(Universal("not a slice"), version, true));
  EXPECT_TRUE(files_test::Logged(50, "magic value of dylib not matched 20746f6e"));

  EXPECT_FALSE(FileUtils::GetDynamicLibraryVersion(Path("missing"), version));
  EXPECT_TRUE(files_test::Logged(
      50, "Error Failed open the dylib " + Path("missing") + " while getting its version"));
  WriteFile(Path("empty"), "");
  EXPECT_FALSE(FileUtils::GetDynamicLibraryVersion(Path("empty"), version));
  EXPECT_TRUE(
      files_test::Logged(50, "Error Failed map the dylib " + Path("empty") + " while getting its version"));
}

}  // namespace
