// Facts about the volume (mounted file system) that holds a path: whether
// names on it are case-sensitive, its name, and whether it sits on a
// solid-state device. Decided from the file-system type and the mount table,
// the folder's case-folding flag, the udev label links under
// /dev/disk/by-label and the block devices' queue records in sysfs.
// Included through platform/platform.h.
#pragma once

#include <string>

namespace platform {

// True for the types of file systems whose names ignore case (vfat, exfat,
// cifs, hfsplus, ...).
bool IsCaseInsensitiveFileSystemType(const std::string& type);

// Whether names in the existing folder `folder` are case-sensitive: false on
// a case-insensitive file-system type or in a folder with the case-folding
// flag (ext4, f2fs), else true. False result when the folder's mount cannot
// be found.
bool VolumeIsCaseSensitive(const std::string& folder, bool& caseSensitive);

// The name of the volume holding the existing path: the label of its block
// device, else the last name of its mount point ("/" for the root). False
// when the mount cannot be found.
bool VolumeName(const std::string& path, std::string& name);

// Whether the volume holding the existing path lies on a non-rotational
// block device (the device's, or for a partition its disk's,
// queue/rotational is 0). A volume without a block device (tmpfs, overlay,
// network) is not solid-state. False result when the mount cannot be found.
bool VolumeIsSolidState(const std::string& path, bool& solidState);

}  // namespace platform
