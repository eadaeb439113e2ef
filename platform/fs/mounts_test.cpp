#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "testsupport/TempDir.h"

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

// A mount over a parent hides the mounts below it that came earlier: the
// visible mount is the kernel's one (by id), else the last mounted holder,
// never simply the longest mount point.
TEST(MountsTest, TheVisibleMountIsTheOneMountedLastOverThePath) {
  const std::vector<platform::MountEntry> entries = {
      {1, "/", "/dev/sda1", "ext4"},
      {40, "/data/share", "//server/share", "cifs"},
      {41, "/data", "tmpfs", "tmpfs"},  // mounted over /data after the share
      {42, "/data/share/deep", "other", "nfs"},
      {43, "/elsewhere", "x", "xfs"},
  };
  struct {
    const char* path;
    long long mountId;
    long long expected;  // -1: none
  } cases[] = {
      {"/data/share/file", -1, 41}, {"/data/share/deep/f", -1, 42}, {"/data", -1, 41}, {"/dataX", -1, 1},
      {"/data/share/file", 40, 40}, {"/data/share/file", 99, 41},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " id " + std::to_string(c.mountId));
    const platform::MountEntry* mount = platform::VisibleMount(entries, c.path, c.mountId);
    ASSERT_NE(mount, nullptr);
    EXPECT_EQ(mount->id, c.expected);
  }
  EXPECT_EQ(platform::VisibleMount({entries[1]}, "/other", -1), nullptr);
}

// The same on real mounts, in a mount namespace of a child process (as root,
// or in a user namespace of its own): a tmpfs at <dir>/a/b, then one at
// <dir>/a over it.
TEST(MountsTest, AMountOverAParentHidesTheOneBelowOnRealMounts) {
  tessaly::testing::TempDir dir("tessaly-mounts");
  const std::string a = dir.file("a");
  const std::string b = a + "/b";
  ASSERT_EQ(mkdir(a.c_str(), 0700), 0);
  ASSERT_EQ(mkdir(b.c_str(), 0700), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int flags = getuid() == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS;
    if (unshare(flags) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(77);
    if (mount("tmpfs", b.c_str(), "tmpfs", 0, nullptr) != 0) _exit(77);
    if (mount("tmpfs", a.c_str(), "tmpfs", 0, nullptr) != 0) _exit(77);
    if (mkdir(b.c_str(), 0700) != 0) _exit(3);
    platform::MountEntry mount;
    int error = 0;
    if (!platform::MountOfPath(b, mount, error)) _exit(4);
    _exit(mount.mountPoint == a ? 0 : 5);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) {
    GTEST_SKIP() << "SKIPPED LOUDLY: no mount namespace here (not root and no user namespaces); "
                    "the visible-mount rule is then covered by the table test only";
  }
  EXPECT_EQ(WEXITSTATUS(status), 0) << "3: mkdir, 4: lookup failed, 5: the hidden mount was taken";
}

TEST(MountsTest, NetworkDrivesAreKnownByTheirFileSystemType) {
  for (const char* type :
       {"nfs", "nfs4", "cifs", "smb3", "smbfs", "afpfs", "sshfs", "fuse.sshfs", "afs", "9p"}) {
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
