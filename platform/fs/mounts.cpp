// Mounted file systems on Linux, from /proc/self/mountinfo, and the facts
// of the volume that holds a path.
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <set>
#include <sstream>

#include "platform/fs/fs_internal.h"
#include "platform/platform.h"

namespace platform {
namespace {

// Decodes the octal escapes (\040 for a blank, \011, \012, \134) that the
// kernel writes for special characters.
std::string Unescape(const std::string& text) {
  std::string out;
  for (std::string::size_type i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '3' &&
        text[i + 2] >= '0' && text[i + 2] <= '7' && text[i + 3] >= '0' && text[i + 3] <= '7') {
      // "\040" gives 0*64 + 4*8 + 0 = 32, a blank. Limiting the first digit to 3 keeps the result
      // within one byte (\377 is 255); any other backslash is copied as it stands.
      out += static_cast<char>((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0'));
      i += 3;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The character after the match must be "/" or the end: mount point /mnt/data holds /mnt/data/x
// but not /mnt/data2. The root is handled first because it ends in the separator itself, so that
// check would fail for /etc.
bool ContainsPath(const std::string& mountPoint, const std::string& path) {
  if (mountPoint == "/") return true;
  return path.compare(0, mountPoint.size(), mountPoint) == 0 &&
         (path.size() == mountPoint.size() || path[mountPoint.size()] == '/');
}

// The resolved form of `path`, or "" when it cannot be resolved.
std::string Resolved(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : std::string();
}

// Decodes udev's "\xNN" escapes in the names under /dev/disk/by-label.
std::string UnescapeUdevName(const std::string& name) {
  std::string out;
  for (std::string::size_type i = 0; i < name.size(); ++i) {
    if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' &&
        isxdigit(static_cast<unsigned char>(name[i + 2])) &&
        isxdigit(static_cast<unsigned char>(name[i + 3]))) {
      // "My\x20Disk" becomes "My Disk". Both digits were checked above, so std::stoi has a number
      // to parse and does not throw.
      out += static_cast<char>(std::stoi(name.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      out += name[i];
    }
  }
  return out;
}

// The label of the block device behind `mount` (its device number `device`,
// or its source path). False when it has none.
bool DeviceLabel(const MountEntry& mount, dev_t device, std::string& label) {
  const std::string folder = "/dev/disk/by-label";
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return false;
  const std::string source =
      mount.source.empty() || mount.source[0] != '/' ? std::string() : Resolved(mount.source);
  bool found = false;
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const std::string link = folder + "/" + name;
    struct stat st {};
    bool same = stat(link.c_str(), &st) == 0 && S_ISBLK(st.st_mode) && st.st_rdev == device;
    // Some file systems, btrfs among them, report a device number that belongs to no block device;
    // for these the link and the mount source are compared by resolved path.
    if (!same && !source.empty()) same = Resolved(link) == source;
    if (same) {
      label = UnescapeUdevName(name);
      found = true;
      break;
    }
  }
  closedir(dir);
  return found;
}

// The sysfs folder of the block device with number `device`, or of the
// device file `source`; "" when there is none.
std::string BlockDeviceFolder(dev_t device, const std::string& source) {
  std::string folder =
      Resolved("/sys/dev/block/" + std::to_string(major(device)) + ":" + std::to_string(minor(device)));
  // The number from stat may have no sysfs entry, as on btrfs; the device file named as source
  // then supplies its own number. A source without a leading "/", such as tmpfs, names no device
  // file.
  if (!folder.empty() || source.empty() || source[0] != '/') return folder;
  struct stat st {};
  if (stat(source.c_str(), &st) != 0 || !S_ISBLK(st.st_mode)) return std::string();
  return Resolved("/sys/dev/block/" + std::to_string(major(st.st_rdev)) + ":" +
                  std::to_string(minor(st.st_rdev)));
}

}  // namespace

std::vector<MountEntry> ParseMountInfo(const std::string& text) {
  // Each line: id parent major:minor root mount-point options [optional
  // fields] - type source super-options
  std::vector<MountEntry> entries;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::vector<std::string> words;
    std::string word;
    while (fields >> word) words.push_back(word);
    // Six words are fixed, so the optional fields start at index 6 and run up to "-". In "41 28
    // 8:2 / /data rw shared:5 - ext4 /dev/sdb1 rw" the separator is word 7, the type word 8 and
    // the source word 9.
    std::size_t separator = 6;
    while (separator < words.size() && words[separator] != "-") ++separator;
    if (separator + 1 >= words.size()) continue;  // no "-" or no type after it
    MountEntry entry;
    entry.id = std::strtoll(words[0].c_str(), nullptr, 10);
    // Decoding waits until the line is split, since a decoded blank in a mount point would break
    // it into two words.
    entry.mountPoint = Unescape(words[4]);
    entry.type = Unescape(words[separator + 1]);
    entry.source = separator + 2 < words.size() ? Unescape(words[separator + 2]) : std::string();
    entries.push_back(entry);
  }
  return entries;
}

// An entry with the given mount id settles the search at once. With a negative id, or when no
// entry has it, the last entry that contains the path wins: with "/" and then "/home" listed,
// /home/u gets "/home". The pointer refers into `entries`, so it is valid no longer than that
// vector's contents.
const MountEntry* VisibleMount(const std::vector<MountEntry>& entries, const std::string& resolvedPath,
                               long long mountId) {
  const MountEntry* visible = nullptr;
  for (const MountEntry& entry : entries) {
    if (mountId >= 0 && entry.id == mountId) return &entry;
    if (ContainsPath(entry.mountPoint, resolvedPath)) visible = &entry;
  }
  return visible;
}

bool MountOfPath(const std::string& path, MountEntry& out, int& error) {
  char resolved[PATH_MAX];
  // Mount points are matched as text, so symbolic links and ".." must be resolved first.
  if (realpath(path.c_str(), resolved) == nullptr) {
    error = errno;
    return false;
  }
  std::string text;
  if (!fs_internal::ReadSmallFile("/proc/self/mountinfo", text)) {
    error = EIO;
    return false;
  }
  long long mountId = -1;
  struct statx status {};
  // A kernel that does not know STATX_MNT_ID can succeed without filling the field, so the mask is
  // checked before the id is used; otherwise the search goes by path.
  if (statx(AT_FDCWD, resolved, 0, STATX_MNT_ID, &status) == 0 && (status.stx_mask & STATX_MNT_ID) != 0) {
    mountId = static_cast<long long>(status.stx_mnt_id);
  }
  std::vector<MountEntry> entries = ParseMountInfo(text);
  const MountEntry* best = VisibleMount(entries, resolved, mountId);
  if (best == nullptr) {
    error = ENOENT;
    return false;
  }
  out = *best;
  return true;
}

bool IsNetworkFileSystemType(const std::string& type) {
  static const std::set<std::string> kNetworkTypes = {
      "nfs",   "nfs4",  "cifs", "smb3",      "smbfs",          "smb",       "afpfs",
      "afs",   "9p",    "ceph", "glusterfs", "fuse.glusterfs", "sshfs",     "fuse.sshfs",
      "davfs", "ncpfs", "coda", "lustre",    "fuse.rclone",    "fuse.s3fs",
  };
  return kNetworkTypes.count(type) != 0;
}

bool IsCaseInsensitiveFileSystemType(const std::string& type) {
  static const std::set<std::string> kCaseInsensitiveTypes = {
      "vfat", "msdos", "fat", "exfat", "cifs", "smb3", "smbfs", "hfs", "hfsplus", "apfs", "iso9660", "udf",
  };
  return kCaseInsensitiveTypes.count(type) != 0;
}

bool VolumeIsCaseSensitive(const std::string& folder, bool& caseSensitive) {
  MountEntry mount;
  int error = 0;
  if (!MountOfPath(folder, mount, error)) return false;
  if (IsCaseInsensitiveFileSystemType(mount.type)) {
    caseSensitive = false;
    return true;
  }
  // ext4 and f2fs can fold case per folder.
  bool folded = false;
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
  if (fd >= 0) {
    int flags = 0;
    // If the folder cannot be opened or the file system does not support the flags query, `folded`
    // stays false and the folder counts as case-sensitive.
    folded = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_CASEFOLD_FL) != 0;
    close(fd);
  }
  caseSensitive = !folded;
  return true;
}

bool VolumeName(const std::string& path, std::string& name) {
  MountEntry mount;
  int error = 0;
  struct stat st {};
  if (!MountOfPath(path, mount, error) || stat(path.c_str(), &st) != 0) return false;
  if (DeviceLabel(mount, st.st_dev, name)) return true;
  std::string::size_type slash = mount.mountPoint.find_last_of('/');
  // Without a label the last part of the mount point serves: /media/usb gives "usb", and the root
  // gives "/".
  name = mount.mountPoint == "/" || slash == std::string::npos ? mount.mountPoint
                                                               : mount.mountPoint.substr(slash + 1);
  return true;
}

// False means only that the volume could not be determined. With no block device or no readable
// rotational file, the call succeeds and reports not solid state.
bool VolumeIsSolidState(const std::string& path, bool& solidState) {
  MountEntry mount;
  int error = 0;
  struct stat st {};
  if (!MountOfPath(path, mount, error) || stat(path.c_str(), &st) != 0) return false;
  solidState = false;
  std::string folder = BlockDeviceFolder(st.st_dev, mount.source);
  if (folder.empty()) return true;
  // A partition has no queue of its own; its disk is the folder above.
  struct stat partition {};
  // sysfs nests a partition in its disk, as in block/sda/sda1, so FolderOf turns that into
  // block/sda, where queue/rotational is found.
  if (stat((folder + "/partition").c_str(), &partition) == 0) folder = fs_internal::FolderOf(folder);
  std::string rotational;
  if (fs_internal::ReadSmallFile(folder + "/queue/rotational", rotational)) {
    solidState = rotational.compare(0, 1, "0") == 0;
  }
  return true;
}

}  // namespace platform
