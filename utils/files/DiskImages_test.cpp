/*
 * Checks the reading of a property list embedded in an image file, using small images built in
 * memory, and the fixed failure answers of the mount and translocation calls. ImageFile appends a
 * trailer whose two big-endian fields, written by PutU64BE, tell GetEmbeddedDataFromDMG where to
 * read. The cases concentrate on the limits of those fields, and on which output arguments a
 * failure clears or leaves.
 */
#include "utils/files/FileUtils.h"
#include "utils/files/FilesTestSupport_test.h"

namespace {

using files_test::FilesTest;
using YarrowUtils::FileUtils;

// Overwrites eight bytes in place, highest first, so the string must already reach at + 8. A value
// of 543 (0x21F) ends in the bytes 02 1F.
void PutU64BE(std::string& bytes, std::size_t at, uint64_t value) {
  for (int i = 7; i >= 0; --i) {
    bytes[at + static_cast<std::size_t>(7 - i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
  }
}

// `body` followed by a 512-byte trailer pointing at `offset` and `length`.
std::string ImageFile(const std::string& body, uint64_t offset, uint64_t length) {
  std::string trailer(512, '\0');
  // The reader does not check these four bytes; they serve as known text for the case that reads
  // from the trailer.
  trailer.replace(0, 4, "koly");
  PutU64BE(trailer, 216, offset);
  PutU64BE(trailer, 224, length);
  return body + trailer;
}

TEST_F(FilesTest, EmbeddedPropertyListIsReadOnlyInsideTheImageFile) {
  const std::string plist = "<plist><dict/></plist>";
  const std::string body = "data" + plist + std::string("\0tail", 5);
  // The body is 4 + 22 + 5 = 31 bytes, so the file has 543. Offset 531 with length 13 ends at 544,
  // one byte too far. For length ~0 at offset 4 a plain sum would wrap to 3 and seem to fit; the
  // reader compares the length with fileSize - offset instead.
  const struct {
    std::string file;
    bool ok;
    std::string xml;
  } cases[] = {
      {ImageFile(body, 4, plist.size()), true, plist},
      {ImageFile(body, 4, plist.size() + 3), true, plist},  // up to the NUL
      {ImageFile(body, 0, 0), true, ""},
      // Reaching into the trailer itself is still inside the file.
      {ImageFile(body, body.size(), 4), true, "koly"},
      {ImageFile(body, body.size() + 500, 13), false, ""},  // past the end
      {ImageFile(body, 4, ~0ull), false, ""},               // length overflows
      {ImageFile(body, ~0ull - 2, 8), false, ""},           // offset overflows
      {std::string(511, 'x'), false, ""},                   // shorter than a trailer
  };
  for (std::size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    WriteFile(Path("image.dmg"), cases[i].file);
    // The marker shows that xml is assigned only once the whole read has succeeded.
    std::string xml = "unchanged";
    EXPECT_EQ(FileUtils::GetEmbeddedDataFromDMG(Path("image.dmg"), xml), cases[i].ok) << i;
    EXPECT_EQ(xml, cases[i].ok ? cases[i].xml : "unchanged") << i;
  }
  std::string xml;
  EXPECT_FALSE(FileUtils::GetEmbeddedDataFromDMG(Path("missing.dmg"), xml));
  EXPECT_TRUE(files_test::Logged(50, "Unable to read DMG file from path: " + Path("missing.dmg")));
  // This line is logged before the file is opened, so it appears for a missing file too.
  EXPECT_TRUE(files_test::Logged(30, "Mounted DMG path : " + Path("missing.dmg")));
}

TEST_F(FilesTest, DiskImageToolAndTranslocationAnswerTheirFailures) {
  std::string mountPoint = Path("mnt");
  std::string mountedAt = "old";
  bool mountedNow = true;
  EXPECT_FALSE(FileUtils::MountDmgAtPath(Path("image.dmg"), mountPoint, mountedAt, false, mountedNow));
  // Failure still clears mountedAt, so an old location cannot be taken for a current mount.
  EXPECT_EQ(mountedAt, "");
  EXPECT_TRUE(files_test::Logged(50, "Error Failed to find the already mounted location ...."));
  EXPECT_FALSE(FileUtils::UnmountDmgAtPath(mountPoint));
  EXPECT_TRUE(files_test::Logged(50, "Error Failed to unmount"));

  std::string imagePath = "old";
  std::string mountPath = "old";
  EXPECT_FALSE(FileUtils::GetDmgPathFromMountPath("", imagePath));
  EXPECT_FALSE(FileUtils::GetDmgPathFromMountPath("/dev/disk4s1", imagePath));
  // GetDmgPathFromMountPath leaves its output alone, whereas GetSelfDmgPath below empties
  // imagePath.
  EXPECT_EQ(imagePath, "old");
  EXPECT_FALSE(FileUtils::GetSelfDmgPath("", imagePath, mountPath));
  EXPECT_EQ(imagePath, "");
  std::string original = "old";
  EXPECT_FALSE(FileUtils::GetMountPathForTranslocatedApp("file:///tmp/My.app", original));
  EXPECT_EQ(original, "old");
}

}  // namespace
