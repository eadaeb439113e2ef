// Mounted file systems on Linux, from /proc/self/mountinfo.
#include "platform/fs/fs_internal.h"
#include "platform/platform.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <set>
#include <sstream>

namespace platform {
namespace {

// Decodes the octal escapes (\040 for a blank, \011, \012, \134) that the
// kernel writes for special characters.
std::string Unescape(const std::string& text) {
  std::string out;
  for (std::string::size_type i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '3' &&
        text[i + 2] >= '0' && text[i + 2] <= '7' && text[i + 3] >= '0' && text[i + 3] <= '7') {
      out += static_cast<char>((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0'));
      i += 3;
    } else {
      out += text[i];
    }
  }
  return out;
}

bool ContainsPath(const std::string& mountPoint, const std::string& path) {
  if (mountPoint == "/") return true;
  return path.compare(0, mountPoint.size(), mountPoint) == 0 &&
         (path.size() == mountPoint.size() || path[mountPoint.size()] == '/');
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
    std::size_t separator = 6;
    while (separator < words.size() && words[separator] != "-") ++separator;
    if (separator + 1 >= words.size()) continue;  // no "-" or no type after it
    MountEntry entry;
    entry.id = std::strtoll(words[0].c_str(), nullptr, 10);
    entry.mountPoint = Unescape(words[4]);
    entry.type = Unescape(words[separator + 1]);
    entry.source = separator + 2 < words.size() ? Unescape(words[separator + 2]) : std::string();
    entries.push_back(entry);
  }
  return entries;
}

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
      "nfs",   "nfs4",   "cifs",     "smb3",      "smbfs",     "smb",           "afpfs",
      "afs",   "9p",     "ceph",     "glusterfs", "fuse.glusterfs", "sshfs",  "fuse.sshfs",
      "davfs", "ncpfs",  "coda",     "lustre",    "fuse.rclone", "fuse.s3fs",
  };
  return kNetworkTypes.count(type) != 0;
}

}  // namespace platform
