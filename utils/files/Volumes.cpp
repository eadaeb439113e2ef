// Volumes: mount points, network file systems and volume properties.
#include <cerrno>

#include "platform/platform.h"
#include "utils/files/FileUtils.h"

namespace YarrowUtils {

bool FileUtils::GetVolumePath(const std::string& path, std::string& out) {
  if (path.empty() || path[0] != '/') return false;
  std::string current = path;
  for (;;) {
    platform::MountEntry mount;
    int error = 0;
    if (platform::MountOfPath(current, mount, error)) {
      out = mount.mountPoint;
      return true;
    }
    if (error != ENOENT && error != ENAMETOOLONG) return false;
    // Not there (or too long): ask again for the folder above.
    std::string previous = current;
    GetParentDirectory(current);
    if (current == previous) return false;
  }
}

bool FileUtils::IsVolumeRoot(const std::string& path, void* /*logger*/) {
  std::string mountPoint;
  return GetVolumePath(path, mountPoint) && mountPoint == path;
}

bool FileUtils::isPathANetworkDrive(const std::string& path) {
  if (path.empty()) return false;
  platform::MountEntry mount;
  int error = 0;
  if (!platform::MountOfPath(path, mount, error)) return false;
  // Decided by the file-system type: the mount source's form says nothing
  // reliable (local devices, "tmpfs", "overlay" and fuse sources alike).
  return platform::IsNetworkFileSystemType(mount.type);
}

bool FileUtils::isDriveCaseSensitive(const std::string& path, bool& caseSensitive) {
  if (path.empty()) return false;
  bool value = true;
  if (!platform::VolumeIsCaseSensitive(path, value)) return false;
  caseSensitive = value;
  return true;
}

bool FileUtils::GetVolumeNameOfPath(const std::string& path, std::string& name, void* /*logger*/) {
  std::string volume;
  if (path.empty() || !GetVolumePath(path, volume)) return false;
  std::string value;
  if (!platform::VolumeName(path, value)) return false;
  name = value;
  return true;
}

bool FileUtils::IsDriveSSD(std::string& volume, bool& solidState) {
  if (volume.empty()) return false;
  bool value = false;
  if (!platform::VolumeIsSolidState(volume, value)) return false;
  solidState = value;
  return true;
}

}  // namespace YarrowUtils
