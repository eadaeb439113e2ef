/*
 * Checks the content, size and mode operations of FileUtils against real files in the fixture's
 * fresh folder. Outputs are preloaded with marker values, so the tests also pin down what a failed
 * call leaves behind: text stays untouched, while bytes are emptied and a size becomes 0.
 */
#include "utils/files/FileUtils.h"
#include "utils/files/FilesTestSupport_test.h"

namespace {

using files_test::FilesTest;
using YarrowUtils::FileUtils;

TEST_F(FilesTest, TextIsReadAsUtf8OrMarkedUtf16) {
  // Explicit lengths keep the NUL bytes, and the split literal stops "A" from being read as a hex
  // digit of \xFE. The surrogates 0xD83D and 0xDE00 combine to 0x10000 + (0x3D << 10) + 0x200 =
  // 0x1F600, which is F0 9F 98 80 in UTF-8.
  const struct {
    std::string bytes;
    bool ok;
    std::string text;
  } cases[] = {
      {"plain \xC3\xA9t\xC3\xA9\n", true, "plain \xC3\xA9t\xC3\xA9\n"},
      {"", true, ""},
      {"\xEF\xBB\xBFmarked", true, "marked"},
      {std::string("\xFF\xFE"
                   "A\0\xE9\0=\xD8\x00\xDE",
                   10),
       true, "A\xC3\xA9\xF0\x9F\x98\x80"},
      {std::string("\xFE\xFF\0A", 4), true, "A"},
      {"\xC3(", false, ""},                             // broken UTF-8 without a mark
      {std::string("\xFF\xFE\x00\xD8", 4), false, ""},  // lone surrogate
  };
  for (const auto& c : cases) {
    WriteFile(Path("text"), c.bytes);
    std::string out = "unchanged";
    EXPECT_EQ(FileUtils::LoadContentOfFileAtPath(Path("text"), out), c.ok);
    EXPECT_EQ(out, c.ok ? c.text : "unchanged");
  }
  std::string out = "unchanged";
  EXPECT_FALSE(FileUtils::LoadContentOfFileAtPath(Path("missing"), out));
  // A folder passes the existence check, so the refusal comes from the regular-file test after
  // opening.
  MakeDir(Path("dir"));
  EXPECT_FALSE(FileUtils::LoadContentOfFileAtPath(Path("dir"), out));
  EXPECT_EQ(out, "unchanged");
}

TEST_F(FilesTest, BytesAreReadWholeOrUpToALimit) {
  WriteFile(Path("bytes"), std::string("a\0b\xFF", 4));
  std::vector<uint8_t> out = {9};
  EXPECT_TRUE(FileUtils::LoadContentOfFileAtPath(Path("bytes"), out));
  EXPECT_EQ(out, (std::vector<uint8_t>{'a', 0, 'b', 0xFF}));
  EXPECT_TRUE(FileUtils::LoadContentOfFileAtPath(Path("bytes"), 2, out));
  EXPECT_EQ(out, (std::vector<uint8_t>{'a', 0}));
  // A limit above the file size is cut to that size, giving 4 bytes without padding.
  EXPECT_TRUE(FileUtils::LoadContentOfFileAtPath(Path("bytes"), 100, out));
  EXPECT_EQ(out.size(), 4u);

  WriteFile(Path("empty"), "");
  EXPECT_TRUE(FileUtils::LoadContentOfFileAtPath(Path("empty"), out));
  EXPECT_TRUE(out.empty());

  // Neither a missing file, a folder nor a pipe (which must not block).
  ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
  MakeDir(Path("dir"));
  for (const char* name : {"missing", "dir", "pipe"}) {
    // Refilled each round, since the previous call emptied it.
    out = {9};
    EXPECT_FALSE(FileUtils::LoadContentOfFileAtPath(Path(name), out)) << name;
    EXPECT_TRUE(out.empty()) << name;
  }
}

TEST_F(FilesTest, SizesAndModes) {
  WriteFile(Path("five"), "12345");
  ASSERT_EQ(symlink(Path("five").c_str(), Path("link").c_str()), 0);
  uint64_t size = 99;
  EXPECT_TRUE(FileUtils::GetFileSize(Path("five"), size));
  EXPECT_EQ(size, 5u);
  EXPECT_TRUE(FileUtils::GetFileSize(Path("link"), size));
  EXPECT_EQ(size, Path("five").size());  // the link's own size
  // The size is zeroed before the lookup, so the earlier value cannot survive a failure.
  EXPECT_FALSE(FileUtils::GetFileSize(Path("missing"), size));
  EXPECT_EQ(size, 0u);

  EXPECT_TRUE(FileUtils::SetMode(Path("five"), 0604));
  EXPECT_EQ(ModeOf(Path("five")), 0604u);
  EXPECT_FALSE(FileUtils::SetMode(Path("missing"), 0644));
  EXPECT_TRUE(FileUtils::FlushFileBuffers(Path("five")));
}

}  // namespace
