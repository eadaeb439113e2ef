// Creating folder chains, copying and removing trees on Linux.
//
// Every walk works on file descriptors opened with O_NOFOLLOW and on
// *at() calls relative to them, so a symbolic link met anywhere (also one
// swapped in while the walk runs) is copied or removed as a link and never
// followed into.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/fs/fs_internal.h"
#include "platform/platform.h"

namespace platform {
namespace {

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }

 private:
  int fd_;
};

bool Fail(int& error, int value) {
  error = value != 0 ? value : EIO;
  return false;
}

// Names in the folder open at `dirFd`, without "." and "..".
bool ListNames(int dirFd, std::vector<std::string>& names, int& error) {
  int copy = dup(dirFd);
  if (copy < 0) return Fail(error, errno);
  DIR* dir = fdopendir(copy);
  if (dir == nullptr) {
    int saved = errno;
    close(copy);
    return Fail(error, saved);
  }
  rewinddir(dir);
  errno = 0;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
    errno = 0;
  }
  int saved = errno;
  closedir(dir);
  return saved == 0 ? true : Fail(error, saved);
}

// ---- removal --------------------------------------------------------------

bool RemoveEntryAt(int parentFd, const std::string& name, int& error);

bool RemoveContents(int dirFd, int& error) {
  std::vector<std::string> names;
  if (!ListNames(dirFd, names, error)) return false;
  for (const std::string& name : names) {
    if (!RemoveEntryAt(dirFd, name, error)) return false;
  }
  return true;
}

// True when the open folder `dirFd` is the root of a mount: a volume, or a
// bind mount of some other tree, also one of the same file system.
bool IsMountRoot(int dirFd, int parentFd) {
  struct stat parent {
  }, opened{};
  if (fstat(parentFd, &parent) != 0 || fstat(dirFd, &opened) != 0) return true;  // unknown: do not enter
  if (opened.st_dev != parent.st_dev) return true;
  struct statx extended {};
  if (statx(dirFd, "", AT_EMPTY_PATH, STATX_BASIC_STATS, &extended) == 0 &&
      (extended.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0) {
    return (extended.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
  }
  return false;
}

// A folder that is the root of a mount is not part of the tree being
// removed (its contents belong to another volume or another tree): removal
// stops there with EXDEV.
bool RemoveEntryAt(int parentFd, const std::string& name, int& error) {
  struct stat st {};
  if (fstatat(parentFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT ? true : Fail(error, errno);
  }
  if (S_ISDIR(st.st_mode)) {
    Fd child(openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!child.valid()) return Fail(error, errno);
    if (IsMountRoot(child.get(), parentFd)) return Fail(error, EXDEV);
    if (!RemoveContents(child.get(), error)) return false;
    if (unlinkat(parentFd, name.c_str(), AT_REMOVEDIR) != 0) return Fail(error, errno);
    return true;
  }
  if (unlinkat(parentFd, name.c_str(), 0) != 0) return Fail(error, errno);
  return true;
}

// ---- copying --------------------------------------------------------------

// A free name in the folder open at `dirFd` for building an entry before it
// is renamed into place.
std::string TemporaryName() {
  unsigned char bytes[8] = {};
  RandomBytes(bytes, sizeof bytes);
  static const char kHex[] = "0123456789abcdef";
  std::string name = ".tessaly-copy-";
  for (unsigned char b : bytes) {
    name += kHex[b >> 4];
    name += kHex[b & 15];
  }
  return name;
}

// Owner, mode and times of `st` onto the open item; the owner only where the
// process may give it, and the set-id bits only along with the owner.
void ApplyMetadata(int fd, const struct stat& st) {
  bool ownerKept = fchown(fd, st.st_uid, st.st_gid) == 0;
  mode_t mode = st.st_mode & (ownerKept ? 07777 : 0777);
  (void)fchmod(fd, mode);
  struct timespec times[2] = {st.st_atim, st.st_mtim};
  (void)futimens(fd, times);
}

bool CopyFileData(int from, int to, int& error) {
  std::vector<char> buffer(1 << 16);
  for (;;) {
    ssize_t got = read(from, buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      return Fail(error, errno);
    }
    if (got == 0) return true;
    ssize_t done = 0;
    while (done < got) {
      ssize_t put = write(to, buffer.data() + done, static_cast<std::size_t>(got - done));
      if (put < 0) {
        if (errno == EINTR) continue;
        return Fail(error, errno);
      }
      done += put;
    }
  }
}

// How an entry meets what is already at its place in the destination.
enum class Placement {
  kReplace,    // inside a tree: files and links in the way are replaced, folders merged into
  kExclusive,  // the top of CopyItem: nothing may be there
  kMergeTop,   // the top of MergeFolderInto: only a folder (merged into) may be there
};

// Gives the entry built at `temp` the name `name` in the destination folder.
// A folder in the way is never replaced; with kExclusive nothing is.
bool RenameIntoPlace(int dstDirFd, const std::string& temp, const std::string& name, Placement placement,
                     int& error) {
  if (placement == Placement::kExclusive) {
    if (renameat2(dstDirFd, temp.c_str(), dstDirFd, name.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) {
      int saved = errno;
      unlinkat(dstDirFd, temp.c_str(), 0);
      return Fail(error, saved);
    }
    // A file system without the no-replace rename: look before renaming.
  }
  struct stat existing {};
  if (fstatat(dstDirFd, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0 &&
      (placement == Placement::kExclusive || S_ISDIR(existing.st_mode))) {
    unlinkat(dstDirFd, temp.c_str(), 0);
    return Fail(error, placement == Placement::kExclusive ? EEXIST : EISDIR);
  }
  if (renameat(dstDirFd, temp.c_str(), dstDirFd, name.c_str()) != 0) {
    int saved = errno;
    unlinkat(dstDirFd, temp.c_str(), 0);
    return Fail(error, saved);
  }
  return true;
}

// One item to copy: `srcName` in the open folder `srcDirFd` (with its status
// `st`) to `dstName` in the open folder `dstDirFd`.
struct CopyStep {
  int srcDirFd;
  const std::string& srcName;
  const struct stat& st;
  int dstDirFd;
  const std::string& dstName;
  Placement placement;
  bool* createdFolder;  // when not null, set once this step has made the destination folder
};

bool CopyRegularFile(const CopyStep& step, int& error) {
  // Without blocking, so that a pipe swapped in after the status was read
  // cannot stall the copy; it is refused below.
  Fd in(openat(step.srcDirFd, step.srcName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!in.valid()) return Fail(error, errno);
  struct stat opened {};
  if (fstat(in.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) return Fail(error, EINVAL);
  std::string temp;
  int outFd = -1;
  for (int attempt = 0; attempt < 16 && outFd < 0; ++attempt) {
    temp = TemporaryName();
    outFd = openat(step.dstDirFd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (outFd < 0 && errno != EEXIST) return Fail(error, errno);
  }
  if (outFd < 0) return Fail(error, EEXIST);
  {
    Fd out(outFd);
    if (!CopyFileData(in.get(), out.get(), error)) {
      unlinkat(step.dstDirFd, temp.c_str(), 0);
      return false;
    }
    ApplyMetadata(out.get(), step.st);
  }
  return RenameIntoPlace(step.dstDirFd, temp, step.dstName, step.placement, error);
}

bool CopySymbolicLink(const CopyStep& step, int& error) {
  std::vector<char> target(PATH_MAX + 1);
  ssize_t length = readlinkat(step.srcDirFd, step.srcName.c_str(), target.data(), target.size() - 1);
  if (length < 0) return Fail(error, errno);
  target[static_cast<std::size_t>(length)] = '\0';
  std::string temp;
  bool made = false;
  for (int attempt = 0; attempt < 16 && !made; ++attempt) {
    temp = TemporaryName();
    if (symlinkat(target.data(), step.dstDirFd, temp.c_str()) == 0) {
      made = true;
    } else if (errno != EEXIST) {
      return Fail(error, errno);
    }
  }
  if (!made) return Fail(error, EEXIST);
  (void)fchownat(step.dstDirFd, temp.c_str(), step.st.st_uid, step.st.st_gid, AT_SYMLINK_NOFOLLOW);
  struct timespec times[2] = {step.st.st_atim, step.st.st_mtim};
  (void)utimensat(step.dstDirFd, temp.c_str(), times, AT_SYMLINK_NOFOLLOW);
  return RenameIntoPlace(step.dstDirFd, temp, step.dstName, step.placement, error);
}

bool CopyEntry(int srcDirFd, const std::string& srcName, int dstDirFd, const std::string& dstName,
               Placement placement, bool* createdFolder, int& error);

// Copies a folder into the destination entry, merging into a folder that is
// already there (which keeps its own owner and mode). Inside the tree a file
// or link in the way is replaced; at the top it makes the copy fail.
bool CopyFolder(const CopyStep& step, int& error) {
  Fd src(openat(step.srcDirFd, step.srcName.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!src.valid()) return Fail(error, errno);
  struct stat existing {};
  bool created = true;
  if (fstatat(step.dstDirFd, step.dstName.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
    if (step.placement == Placement::kExclusive) return Fail(error, EEXIST);
    created = !S_ISDIR(existing.st_mode);
    if (created && step.placement == Placement::kMergeTop) return Fail(error, ENOTDIR);
    if (created && unlinkat(step.dstDirFd, step.dstName.c_str(), 0) != 0) return Fail(error, errno);
  } else if (errno != ENOENT) {
    return Fail(error, errno);
  }
  if (created) {
    if (mkdirat(step.dstDirFd, step.dstName.c_str(), 0700) != 0) return Fail(error, errno);
    if (step.createdFolder != nullptr) *step.createdFolder = true;
  }
  Fd dst(openat(step.dstDirFd, step.dstName.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!dst.valid()) return Fail(error, errno);
  std::vector<std::string> names;
  if (!ListNames(src.get(), names, error)) return false;
  for (const std::string& name : names) {
    if (!CopyEntry(src.get(), name, dst.get(), name, Placement::kReplace, nullptr, error)) return false;
  }
  if (created) ApplyMetadata(dst.get(), step.st);
  return true;
}

bool CopyEntry(int srcDirFd, const std::string& srcName, int dstDirFd, const std::string& dstName,
               Placement placement, bool* createdFolder, int& error) {
  struct stat st {};
  if (fstatat(srcDirFd, srcName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return Fail(error, errno);
  CopyStep step{srcDirFd, srcName, st, dstDirFd, dstName, placement, createdFolder};
  if (S_ISDIR(st.st_mode)) return CopyFolder(step, error);
  if (S_ISREG(st.st_mode)) return CopyRegularFile(step, error);
  if (S_ISLNK(st.st_mode)) return CopySymbolicLink(step, error);
  return Fail(error, ENOTSUP);  // devices, pipes and sockets are not copied
}

// Splits `path` into its folder and last name, so that the last name is
// never followed. False for a path with no name ("/", "", "x/..").
bool SplitLast(const std::string& path, std::string& folder, std::string& name) {
  std::string trimmed = fs_internal::WithoutTrailingSeparators(path);
  if (trimmed.empty() || trimmed == "/") return false;
  std::string::size_type slash = trimmed.find_last_of('/');
  name = slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
  folder = fs_internal::FolderOf(trimmed);
  return name != "." && name != "..";
}

// The absolute form of `path` as a copy reaches it: its folder with links
// resolved as far as it exists (the missing rest appended as written), then
// its last name as written, since the last name is never followed.
std::string ResolvedForComparison(const std::string& path) {
  std::string existing, rest;
  if (!SplitLast(path, existing, rest)) return path;
  for (;;) {
    char resolved[PATH_MAX];
    if (realpath(existing.c_str(), resolved) != nullptr) {
      std::string base = resolved;
      return base == "/" ? "/" + rest : base + "/" + rest;
    }
    std::string folder, name;
    if (!SplitLast(existing, folder, name)) return path;
    rest = name + "/" + rest;
    existing = folder;
  }
}

bool IsInside(const std::string& inner, const std::string& outer) {
  return inner == outer || outer == "/" ||
         (inner.size() > outer.size() && inner.compare(0, outer.size(), outer) == 0 &&
          inner[outer.size()] == '/');
}

bool CopyTopLevel(const std::string& source, const std::string& destination, Placement placement,
                  int& error) {
  std::string srcFolder, srcName, dstFolder, dstName;
  if (!SplitLast(source, srcFolder, srcName) || !SplitLast(destination, dstFolder, dstName)) {
    return Fail(error, EINVAL);
  }
  // A copy into itself would never end.
  if (IsInside(ResolvedForComparison(destination), ResolvedForComparison(source))) return Fail(error, EINVAL);
  Fd srcDir(open(srcFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!srcDir.valid()) return Fail(error, errno);
  Fd dstDir(open(dstFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dstDir.valid()) return Fail(error, errno);
  struct stat existing {};
  if (placement == Placement::kExclusive &&
      fstatat(dstDir.get(), dstName.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
    return Fail(error, EEXIST);
  }
  bool createdFolder = false;
  if (CopyEntry(srcDir.get(), srcName, dstDir.get(), dstName, placement, &createdFolder, error)) return true;
  // A failed exclusive copy leaves its place free again. Only a folder it
  // made itself can be there (files and links take their place last, in one
  // rename), so nothing that was there before, or that another writer put
  // there meanwhile, is removed.
  if (placement == Placement::kExclusive && createdFolder) {
    int ignored = 0;
    RemoveEntryAt(dstDir.get(), dstName, ignored);
  }
  return false;
}

}  // namespace

bool CreateFolderChain(const std::string& path, const FolderAttributes* attributes, int& error) {
  if (path.empty()) return Fail(error, ENOENT);
  std::string::size_type position = 0;
  while (position != std::string::npos) {
    std::string::size_type next = path.find('/', position == 0 && path[0] == '/' ? 1 : position);
    std::string prefix = next == std::string::npos ? path : path.substr(0, next);
    position = next == std::string::npos ? next : next + 1;
    if (prefix.empty() || prefix.back() == '/' || prefix == "/") continue;  // "//" or the root
    struct stat st {};
    if (stat(prefix.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) return Fail(error, ENOTDIR);
      continue;
    }
    if (errno != ENOENT) return Fail(error, errno);
    bool withMode = attributes != nullptr && attributes->setMode;
    if (mkdir(prefix.c_str(), withMode ? 0700 : 0777) != 0) {
      int saved = errno;
      if (saved == EEXIST && stat(prefix.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
      return Fail(error, saved);
    }
    if (attributes == nullptr) continue;
    Fd created(open(prefix.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!created.valid()) continue;
    if (attributes->setOwner) (void)fchown(created.get(), attributes->uid, attributes->gid);
    if (withMode) (void)fchmod(created.get(), static_cast<mode_t>(attributes->mode));
  }
  return true;
}

bool CopyItem(const std::string& source, const std::string& destination, int& error) {
  return CopyTopLevel(source, destination, Placement::kExclusive, error);
}

bool MergeFolderInto(const std::string& source, const std::string& destination, int& error) {
  struct stat st {};
  if (lstat(source.c_str(), &st) != 0) return Fail(error, errno);
  if (!S_ISDIR(st.st_mode)) return Fail(error, ENOTDIR);
  std::string folder, name;
  if (SplitLast(destination, folder, name) && !CreateFolderChain(folder, nullptr, error)) return false;
  return CopyTopLevel(source, destination, Placement::kMergeTop, error);
}

bool RemoveTree(const std::string& path, int& error) {
  std::string folder, name;
  if (!SplitLast(path, folder, name)) return Fail(error, EINVAL);
  Fd parent(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!parent.valid()) return Fail(error, errno);
  struct stat st {};
  if (fstatat(parent.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return Fail(error, errno);
  return RemoveEntryAt(parent.get(), name, error);
}

}  // namespace platform
