#include "utils/files/FileUtils.h"
#include "utils/files/FilesTestSupport_test.h"

namespace {

using files_test::FilesTest;
using YarrowUtils::FileUtils;

TEST_F(FilesTest, VolumePathOfMissingPathsComesFromTheirExistingAncestor) {
  std::string volume;
  ASSERT_TRUE(FileUtils::GetVolumePath(root_, volume));
  EXPECT_EQ(volume.front(), '/');
  std::string ofMissing;
  EXPECT_TRUE(FileUtils::GetVolumePath(Path("missing/deeper"), ofMissing));
  EXPECT_EQ(ofMissing, volume);

  std::string untouched = "kept";
  EXPECT_FALSE(FileUtils::GetVolumePath("", untouched));
  EXPECT_FALSE(FileUtils::GetVolumePath("relative/path", untouched));
  WriteFile(Path("file"), "");
  EXPECT_FALSE(FileUtils::GetVolumePath(Path("file/below"), untouched));  // not a folder: no retry
  EXPECT_EQ(untouched, "kept");
}

TEST_F(FilesTest, VolumeRootIsComparedByteForByte) {
  EXPECT_TRUE(FileUtils::IsVolumeRoot("/"));
  EXPECT_FALSE(FileUtils::IsVolumeRoot("//"));
  EXPECT_FALSE(FileUtils::IsVolumeRoot(Path("sub")));
  std::string volume;
  ASSERT_TRUE(FileUtils::GetVolumePath(root_, volume));
  EXPECT_TRUE(FileUtils::IsVolumeRoot(volume));
}

TEST_F(FilesTest, LocalFoldersAreNotNetworkDrives) {
  EXPECT_FALSE(FileUtils::isPathANetworkDrive(root_));
  EXPECT_FALSE(FileUtils::isPathANetworkDrive("/"));
  EXPECT_FALSE(FileUtils::isPathANetworkDrive(Path("missing")));
  EXPECT_FALSE(FileUtils::isPathANetworkDrive(""));
}

}  // namespace
