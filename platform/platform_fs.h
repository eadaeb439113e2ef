// File-system and user facilities of the platform layer: well-known folders,
// the console user, the effective user, folder creation, copies and removal,
// the file browser, mounts and the hidden flag. Included through
// platform/platform.h.
//
// Environment settings read here (all optional):
//   TESSALY_ROOT_PREFIX   prefix put before every machine-wide folder and
//                         before the session records under /run, so tests
//                         can run in a temporary folder.
//   TESSALY_CONSOLE_USER  the console user by name or numeric id; set but
//                         empty means nobody is logged in.
//   TESSALY_OPENER        program started instead of xdg-open (see
//                         platform_proc.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// ---- Well-known folders ----------------------------------------------------

enum class FolderDomain {
  kUser,   // the effective user's folders
  kLocal,  // the machine-wide folders
};

enum class StandardFolder {
  kApplications,
  kLibrary,
  kUsers,
  kDocuments,
  kDesktop,
  kApplicationSupport,
  kDownloads,
};

// The path of a standard folder. User folders belong to the effective user:
// home-based, following XDG_DATA_HOME and the XDG user directories for the
// process's real user, and the plain home-relative defaults for another
// effective user. Machine-wide folders lie under the root prefix. With
// `create`, a missing folder is made with its parents (0700 in the user
// domain, 0755 machine-wide). False, `out` untouched, for a combination that
// has no folder here, when the home is unknown, or when creation fails.
bool StandardFolderPath(FolderDomain domain, StandardFolder folder, bool create, std::string& out);

// The home folder of the user with id `uid`: $HOME (when set and not empty)
// for the process's real user, else the user database's entry. False,
// `out` untouched, when neither gives one.
bool HomeFolderOfUser(uint32_t uid, std::string& out);
// The same for a user name.
bool HomeFolderOfUserName(const std::string& name, std::string& out);

// The running program's executable (the host when this code is a plug-in).
bool ExecutablePath(std::string& out);

// The platform's own top-level folders whose removal would damage the system
// ("/", "/usr", "/etc", "/lib*", "/home", ...). `path` must be absolute and
// normalised (no "//", "." or "..", no trailing "/").
bool IsSystemRootPath(const std::string& path);

// ---- Users -----------------------------------------------------------------

struct ConsoleUser {
  std::string name;
  uint32_t uid = 0;
  uint32_t gid = 0;
};

// The user at the console: TESSALY_CONSOLE_USER when set, else the owner of
// the active graphical session of seat0 (from logind's records under /run),
// else the process's real user. False when there is none.
bool GetConsoleUser(ConsoleUser& out);

uint32_t EffectiveUserId();
uint32_t EffectiveGroupId();

// Makes `uid`/`gid` the effective user and group of the whole process, in
// the order the privilege rules need (group first while root). On any
// failure it puts back what it had changed and returns false.
bool SetEffectiveIdentity(uint32_t uid, uint32_t gid);

// ---- Creating, copying, removing ---------------------------------------------

// Attributes for CreateFolderChain; the unset ones stay as the system makes
// them.
struct FolderAttributes {
  bool setOwner = false;
  uint32_t uid = 0;
  uint32_t gid = 0;
  bool setMode = false;
  uint32_t mode = 0;
};

// Creates the folder and every missing folder above it, applying `attributes`
// (when not null) to each folder it creates. An existing folder counts as
// success. On failure `error` holds the errno value.
bool CreateFolderChain(const std::string& path, const FolderAttributes* attributes, int& error);

// Copies the item at `source` (file, link or folder tree) to `destination`,
// which must not exist (EEXIST otherwise; a trailing "/" changes nothing).
// Links are copied as links, the last name of either path included; modes,
// times and, where permitted, owners are kept. A failed copy leaves nothing
// at `destination`, and never removes anything it did not make.
bool CopyItem(const std::string& source, const std::string& destination, int& error);

// Copies the folder tree `source` into `destination`, creating it when
// missing and merging into an existing folder: inside it, files and links
// already there are replaced, other entries kept. Something other than a
// folder at `destination` itself (a file, a link) makes the copy fail
// (ENOTDIR) and stays. Links are copied as links and never followed on
// either side. False unless `source` is a folder.
bool MergeFolderInto(const std::string& source, const std::string& destination, int& error);

// Renames `from` to `to` when nothing (not even a dangling link) stands at
// `to`; otherwise fails with EEXIST and changes nothing. Links are renamed,
// never followed. On failure `error` holds the errno value.
bool RenameWithoutReplacing(const std::string& from, const std::string& to, int& error);

// Removes the item at `path`; a folder with its whole tree. Links are removed,
// never followed. A folder that is the root of a mount (a volume, or a bind
// mount of another tree) is not entered: removal stops there with EXDEV.
// On failure `error` holds the errno value.
bool RemoveTree(const std::string& path, int& error);

// ---- File browser, hidden flag, mounts -------------------------------------

// Starts the file browser on the file URL of `path` through OpenWithDesktop
// (platform_proc.h): as the console user, detached, with no shell. False
// when it cannot be started.
bool OpenInFileBrowser(const std::string& path);

// Sets or clears the user "hidden" flag. Linux file systems have no such
// flag: succeeds without effect when the path exists, false otherwise.
bool SetHiddenFlag(const std::string& path, bool hidden);

struct MountEntry {
  long long id = -1;  // the mount's id (first field of mountinfo)
  std::string mountPoint;
  std::string source;
  std::string type;
};

// Parses the text of /proc/<pid>/mountinfo. Lines that do not parse are
// skipped; escapes (\040 and the like) are decoded.
std::vector<MountEntry> ParseMountInfo(const std::string& text);

// Of `entries` (in mountinfo order), the mount that is visible at the
// resolved path: the one with id `mountId` when that is not negative (the
// id the kernel reports for the path), else the last mounted one whose mount
// point holds the path (a later mount over a parent hides earlier ones below
// it). Null when none holds it.
const MountEntry* VisibleMount(const std::vector<MountEntry>& entries, const std::string& resolvedPath,
                               long long mountId);

// The mount that is visible at the existing path `path` (links followed). False with
// `error` set when the path cannot be resolved (ENOENT, ENAMETOOLONG, ...)
// or the mount table cannot be read.
bool MountOfPath(const std::string& path, MountEntry& out, int& error);

// True for the types of network file systems (nfs, cifs, smb, sshfs, afs,
// 9p, ...).
bool IsNetworkFileSystemType(const std::string& type);

}  // namespace platform
