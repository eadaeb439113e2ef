// Well-known folders on Linux.
//
// User folders follow the XDG conventions for the process's real user (whose
// environment this is) and the same conventions with their defaults for any
// other effective user. Machine-wide folders sit under the root prefix.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <set>
#include <sstream>
#include <vector>

#include "platform/fs/fs_internal.h"
#include "platform/platform.h"

namespace platform {
namespace {

using fs_internal::RootPrefix;
using fs_internal::WithoutTrailingSeparators;

// getpwuid_r and getpwnam_r report an unknown user as success with a null result, so null is a
// normal input here. The text is copied into `out` because pw_dir points into a buffer the caller
// is about to release.
bool PasswdHome(const passwd* entry, std::string& out) {
  if (entry == nullptr || entry->pw_dir == nullptr || entry->pw_dir[0] == '\0') return false;
  out = WithoutTrailingSeparators(entry->pw_dir);
  return true;
}

// True when `uid` is the user whose environment the process carries.
bool IsRealUser(uint32_t uid) { return uid == static_cast<uint32_t>(getuid()); }

const char* NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return (value != nullptr && value[0] != '\0') ? value : nullptr;
}

// XDG_DATA_HOME and XDG_CONFIG_HOME count only when absolute.
bool AbsoluteEnv(const char* name, std::string& out) {
  const char* value = NonEmptyEnv(name);
  // A relative value is treated as unset; `out` stays untouched and the caller takes its default.
  if (value == nullptr || value[0] != '/') return false;
  out = WithoutTrailingSeparators(value);
  return true;
}

// Reads one entry (e.g. "XDG_DESKTOP_DIR") of user-dirs.dirs. Its values are
// "$HOME/..." or an absolute path in double quotes.
bool UserDirFromFile(const std::string& configHome, const std::string& home, const std::string& key,
                     std::string& out) {
  std::string text;
  if (!fs_internal::ReadSmallFile(configHome + "/user-dirs.dirs", text)) return false;
  std::istringstream lines(text);
  std::string line;
  bool found = false;
  while (std::getline(lines, line)) {
    std::string::size_type start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    // Comparing the "=" along with the key keeps XDG_DESKTOP_DIR from matching a longer name such
    // as XDG_DESKTOP_DIR_OLD.
    if (line.compare(start, key.size() + 1, key + "=") != 0) continue;
    std::string value = line.substr(start + key.size() + 1);
    if (value.size() < 2 || value.front() != '"') continue;
    std::string unquoted;
    for (std::string::size_type i = 1; i < value.size() && value[i] != '"'; ++i) {
      // A backslash makes the next character literal, and stepping over it here keeps an escaped
      // quote from ending the value: "/a\"b" yields /a"b.
      if (value[i] == '\\' && i + 1 < value.size()) ++i;
      unquoted += value[i];
    }
    std::string resolved;
    // With home /home/u, "$HOME/Desktop" becomes /home/u/Desktop. The character after $HOME must
    // be "/" or the end, so "$HOMEX/Desktop" is refused, and a refused line leaves an earlier
    // match in place.
    if (unquoted.compare(0, 5, "$HOME") == 0 && (unquoted.size() == 5 || unquoted[5] == '/')) {
      resolved = home + unquoted.substr(5);
    } else if (!unquoted.empty() && unquoted[0] == '/') {
      resolved = unquoted;
    } else {
      continue;
    }
    out = WithoutTrailingSeparators(resolved);
    found = true;  // the last assignment in the file wins
  }
  return found;
}

// Works for the effective user. When that differs from the real user, the XDG variables belong to
// someone else, so they are skipped and the defaults under the effective user's home apply.
bool UserFolder(StandardFolder folder, std::string& out) {
  uint32_t uid = static_cast<uint32_t>(geteuid());
  std::string home;
  if (!HomeFolderOfUser(uid, home)) return false;
  bool realUser = IsRealUser(uid);

  std::string configHome;
  if (!realUser || !AbsoluteEnv("XDG_CONFIG_HOME", configHome)) configHome = home + "/.config";

  auto xdgUserDir = [&](const char* key, const char* fallback) {
    // UserDirFromFile writes `out` only on a match, so the fallback under the home folder covers a
    // missing file as well as a missing entry.
    if (!UserDirFromFile(configHome, home, key, out)) out = home + fallback;
    return true;
  };
  switch (folder) {
    case StandardFolder::kLibrary:
      out = home + "/Library";
      return true;
    case StandardFolder::kApplicationSupport:
      if (!realUser || !AbsoluteEnv("XDG_DATA_HOME", out)) out = home + "/.local/share";
      return true;
    case StandardFolder::kDocuments:
      return xdgUserDir("XDG_DOCUMENTS_DIR", "/Documents");
    case StandardFolder::kDesktop:
      return xdgUserDir("XDG_DESKTOP_DIR", "/Desktop");
    case StandardFolder::kDownloads:
      return xdgUserDir("XDG_DOWNLOAD_DIR", "/Downloads");
    // These two exist only machine-wide and are answered by LocalFolder.
    case StandardFolder::kApplications:
    case StandardFolder::kUsers:
      break;
  }
  return false;
}

bool LocalFolder(StandardFolder folder, std::string& out) {
  const char* relative = nullptr;
  switch (folder) {
    case StandardFolder::kApplications:
      relative = "/opt";
      break;
    case StandardFolder::kLibrary:
      relative = "/etc";
      break;
    case StandardFolder::kUsers:
      relative = "/home";
      break;
    case StandardFolder::kApplicationSupport:
      relative = "/var/lib";
      break;
    case StandardFolder::kDocuments:
    case StandardFolder::kDesktop:
    case StandardFolder::kDownloads:
      return false;
  }
  out = RootPrefix() + relative;
  return true;
}

}  // namespace

// `out` is assigned only at the end, so an unknown folder or a failed creation leaves the caller's
// value alone.
bool StandardFolderPath(FolderDomain domain, StandardFolder folder, bool create, std::string& out) {
  std::string path;
  bool known = domain == FolderDomain::kUser ? UserFolder(folder, path) : LocalFolder(folder, path);
  if (!known) return false;
  if (create) {
    FolderAttributes attributes;
    attributes.setMode = true;
    // Folders made for a user are requested with access for the owner alone; machine-wide ones
    // stay readable to everybody.
    attributes.mode = domain == FolderDomain::kUser ? 0700 : 0755;
    int error = 0;
    if (!CreateFolderChain(path, &attributes, error)) return false;
  }
  out = path;
  return true;
}

// For the real user a non-empty HOME wins over the passwd entry; any other uid goes straight to
// the passwd database, since HOME says nothing about that user.
bool HomeFolderOfUser(uint32_t uid, std::string& out) {
  if (IsRealUser(uid)) {
    if (const char* home = NonEmptyEnv("HOME")) {
      out = WithoutTrailingSeparators(home);
      return true;
    }
  }
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* result = nullptr;
  // The strings in `entry` live in `buffer`, so PasswdHome has to copy the home folder before this
  // returns. An entry too large for the 16384 bytes gives ERANGE and therefore false.
  if (getpwuid_r(static_cast<uid_t>(uid), &entry, buffer.data(), buffer.size(), &result) != 0) return false;
  return PasswdHome(result, out);
}

bool HomeFolderOfUserName(const std::string& name, std::string& out) {
  if (name.empty()) return false;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* result = nullptr;
  if (getpwnam_r(name.c_str(), &entry, buffer.data(), buffer.size(), &result) != 0 || result == nullptr) {
    return false;
  }
  // The real user's own name takes the same route as the uid, so HOME is honoured and both lookups
  // give one answer.
  if (IsRealUser(static_cast<uint32_t>(result->pw_uid))) return HomeFolderOfUser(result->pw_uid, out);
  return PasswdHome(result, out);
}

bool ExecutablePath(std::string& out) {
  std::vector<char> buffer(PATH_MAX + 1);
  ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (length <= 0) return false;
  // readlink adds no terminator, so the length it returned marks the end of the text.
  out.assign(buffer.data(), static_cast<std::size_t>(length));
  return true;
}

bool IsSystemRootPath(const std::string& path) {
  static const std::set<std::string> kRoots = {
      "/",          "/bin",        "/boot",        "/dev",         "/etc",       "/home",
      "/media",     "/mnt",        "/opt",         "/proc",        "/root",      "/run",
      "/sbin",      "/snap",       "/srv",         "/sys",         "/tmp",       "/usr",
      "/usr/bin",   "/usr/sbin",   "/usr/include", "/usr/libexec", "/usr/local", "/usr/share",
      "/usr/src",   "/var",        "/var/lib",     "/var/log",     "/var/cache", "/var/tmp",
      "/var/spool", "/lost+found",
  };
  if (kRoots.count(path) != 0) return true;
  // /lib, /lib32, /lib64, /libx32 and their /usr counterparts.
  for (const char* parent : {"/", "/usr/"}) {
    std::string prefix = std::string(parent) + "lib";
    // Takes a name that starts with lib directly under the parent: /usr/lib64 passes, while
    // /usr/lib/ssl fails because a slash follows the prefix.
    if (path.compare(0, prefix.size(), prefix) == 0 && path.find('/', prefix.size()) == std::string::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace platform
