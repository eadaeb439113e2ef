#include "platform/platform.h"

#include <gtest/gtest.h>

namespace {

TEST(MountsTest, ParsesMountInfoLinesWithEscapesAndOptionalFields) {
  const std::string text =
      "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
      "40 22 0:35 / /mnt/my\\040share rw shared:2 master:3 - cifs //server/share\\040x rw,vers=3.0\n"
      "41 22 0:36 / /srv/tools ro - tmpfs tools_unavailable ro\n"
      "broken line\n"
      "42 22 0:37 / /no/type rw -\n"
      "43 22 0:38 / /home/u/remote rw - fuse.sshfs u@host:/data rw\n";
  std::vector<platform::MountEntry> entries = platform::ParseMountInfo(text);
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].mountPoint, "/");
  EXPECT_EQ(entries[0].type, "ext4");
  EXPECT_EQ(entries[0].source, "/dev/sda1");
  EXPECT_EQ(entries[1].mountPoint, "/mnt/my share");
  EXPECT_EQ(entries[1].type, "cifs");
  EXPECT_EQ(entries[1].source, "//server/share x");
  EXPECT_EQ(entries[2].source, "tools_unavailable");
  EXPECT_EQ(entries[3].type, "fuse.sshfs");
}

TEST(MountsTest, NetworkDrivesAreKnownByTheirFileSystemType) {
  for (const char* type : {"nfs", "nfs4", "cifs", "smb3", "smbfs", "afpfs", "sshfs", "fuse.sshfs", "afs", "9p"}) {
    EXPECT_TRUE(platform::IsNetworkFileSystemType(type)) << type;
  }
  // Local types, whatever their mount source looks like.
  for (const char* type : {"ext4", "tmpfs", "overlay", "btrfs", "xfs", "proc", "fuse", "vfat", ""}) {
    EXPECT_FALSE(platform::IsNetworkFileSystemType(type)) << type;
  }
}

TEST(MountsTest, TheRootFolderLiesOnTheRootMount) {
  platform::MountEntry mount;
  int error = 0;
  ASSERT_TRUE(platform::MountOfPath("/", mount, error));
  EXPECT_EQ(mount.mountPoint, "/");
  EXPECT_FALSE(platform::MountOfPath("/no/such/path/anywhere", mount, error));
  EXPECT_EQ(error, ENOENT);
}

}  // namespace
