// The well-known folders of the machine and of the console user.
#include <sys/stat.h>

#include <cerrno>

#include "platform/platform.h"
#include "utils/files/FileUtils.h"
#include "utils/files/SwitchToLoginUser.h"

namespace YarrowUtils {
namespace {

using platform::FolderDomain;
using platform::StandardFolder;

// A standard folder, created when missing. Folders of the user domain are
// looked up and created as the console user.
bool GetSearchPathDirectory(FolderDomain domain, StandardFolder folder, std::string& out) {
  if (domain == FolderDomain::kUser) {
    SwitchToLoginUser asConsoleUser;
    return platform::StandardFolderPath(domain, folder, true, out);
  }
  return platform::StandardFolderPath(domain, folder, true, out);
}

bool GetLoginUserHomeDirectory(std::string& out) {
  SwitchToLoginUser asConsoleUser;
  return platform::HomeFolderOfUser(platform::EffectiveUserId(), out);
}

// The running program stands in for the main bundle.
bool GetMainBundlePath(std::string& out) { return platform::ExecutablePath(out); }

// "/A/B" gives "/A", "/A" gives "/".
std::string DeleteLastPathComponent(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  std::string::size_type slash = path.find_last_of('/');
  if (slash == std::string::npos) return std::string();
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// A folder that already exists counts as made.
bool MakeFolder(const std::string& path, mode_t mode) {
  if (mkdir(path.c_str(), mode) == 0) return true;
  struct stat st {};
  return errno == EEXIST && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Library/Logs in the console user's home, both made as that user.
bool GetUserLogsDirectory(std::string& out) {
  SwitchToLoginUser asConsoleUser;
  std::string home;
  if (!GetLoginUserHomeDirectory(home)) return false;
  if (!MakeFolder(home + "/Library", 0700) || !MakeFolder(home + "/Library/Logs", 0700)) return false;
  out = home + "/Library/Logs";
  return true;
}

enum class Source { kNone, kLocal, kUser };

struct Row {
  Source source;
  StandardFolder folder;
  const char* suffix;
};

constexpr StandardFolder kApps = StandardFolder::kApplications;
constexpr StandardFolder kLib = StandardFolder::kLibrary;
constexpr StandardFolder kUsers = StandardFolder::kUsers;
constexpr StandardFolder kSupport = StandardFolder::kApplicationSupport;
constexpr Row kUnassigned = {Source::kNone, kApps, nullptr};

// Rows 9, 10, 18, 19, 20 and 41 are special and handled before the table.
const Row kRows[] = {
    /* 0 */ {Source::kLocal, kApps, ""},
    /* 1 */ kUnassigned,
    /* 2 */ {Source::kLocal, kSupport, ""},
    /* 3 */ {Source::kLocal, kSupport, ""},
    /* 4 */ kUnassigned,
    /* 5 */ kUnassigned,
    /* 6 */ kUnassigned,
    /* 7 */ kUnassigned,
    /* 8 */ kUnassigned,
    /* 9 */ kUnassigned,
    /* 10 */ kUnassigned,
    /* 11 */ {Source::kUser, StandardFolder::kDocuments, ""},
    /* 12 */ kUnassigned,
    /* 13 */ {Source::kUser, kSupport, ""},
    /* 14 */ {Source::kLocal, kUsers, "/Shared"},
    /* 15 */ kUnassigned,
    /* 16 */ {Source::kLocal, kApps, "/Utilities"},
    /* 17 */ {Source::kLocal, kSupport, "/../LaunchAgents/"},
    /* 18 */ kUnassigned,
    /* 19 */ kUnassigned,
    /* 20 */ kUnassigned,
    /* 21 */ {Source::kLocal, kSupport, "/Vantrel"},
    /* 22 */ {Source::kLocal, kSupport, "/Vantrel"},
    /* 23 */ {Source::kLocal, kSupport, "/Vantrel"},
    /* 24 */ {Source::kUser, kSupport, "/Vantrel"},
    /* 25 */ {Source::kLocal, kUsers, "/Shared/Vantrel"},
    /* 26 */ {Source::kLocal, kSupport, "/Vantrel/Yarrow"},
    /* 27 */ {Source::kUser, kSupport, "/Vantrel/Yarrow"},
    /* 28 */ {Source::kLocal, kUsers, "/Shared/Vantrel/Yarrow"},
    /* 29 */ {Source::kLocal, kApps, "/Utilities/Pellworth/"},
    /* 30 */ {Source::kLocal, kSupport, "/Vantrel/Yarrow/Morvik"},
    /* 31 */ {Source::kUser, kSupport, "/Vantrel/Yarrow/Morvik"},
    /* 32 */ {Source::kLocal, kSupport, "/Vantrel/Pellworth/PLWRefs"},
    /* 33 */ {Source::kLocal, kSupport, "/Vantrel/HRGRefs"},
    /* 34 */ {Source::kLocal, kSupport, "/Vantrel/HRGRefs"},
    /* 35 */ {Source::kLocal, kSupport, "/Vantrel/Harrowgate"},
    /* 36 */ {Source::kLocal, kSupport, "/Vantrel/Harrowgate"},
    /* 37 */ {Source::kLocal, kApps, "/Utilities/Vantrel Orvane/"},
    /* 38 */ {Source::kLocal, kApps, "/Utilities/Vantrel Orvane/"},
    /* 39 */ {Source::kLocal, kLib, "/Preferences"},
    /* 40 */ {Source::kUser, kLib, "/Preferences"},
    /* 41 */ kUnassigned,
    /* 42 */ {Source::kLocal, kLib, ""},
    /* 43 */ {Source::kUser, kLib, ""},
    /* 44 */ {Source::kUser, StandardFolder::kDesktop, ""},
    /* 45 */ {Source::kUser, StandardFolder::kDownloads, ""},
    /* 46 */ {Source::kLocal, kSupport, "/Vantrel/ZNR"},
    /* 47 */ {Source::kLocal, kSupport, "/Vantrel/ZNR"},
};
static_assert(sizeof kRows / sizeof kRows[0] == 48, "one row for each value 0 to 47");

bool Resolve(int type, std::string& out) {
  switch (type) {
    case FileUtils::kPathUserHome:
      return GetLoginUserHomeDirectory(out);
    case FileUtils::kPathConsoleUserHome: {
      platform::ConsoleUser user;
      if (platform::GetConsoleUser(user) && platform::HomeFolderOfUserName(user.name, out) && !out.empty()) {
        return true;
      }
      return GetLoginUserHomeDirectory(out);
    }
    case FileUtils::kPathTemp:
      out = "/tmp";
      return true;
    case FileUtils::kPathMainBundle:
      return GetMainBundlePath(out);
    case FileUtils::kPathMainBundleParent:
      if (!GetMainBundlePath(out)) return false;
      out = DeleteLastPathComponent(out);
      return true;
    case FileUtils::kPathUserLogs:
      return GetUserLogsDirectory(out);
    default:
      break;
  }
  if (type < 0 || type > FileUtils::kPathLocalZNRAlt) return false;
  const Row& row = kRows[type];
  if (row.source == Source::kNone) return false;
  FolderDomain domain = row.source == Source::kUser ? FolderDomain::kUser : FolderDomain::kLocal;
  if (!GetSearchPathDirectory(domain, row.folder, out)) return false;
  out += row.suffix;
  return true;
}

}  // namespace

bool FileUtils::GetDirectoryPath(PathType type, std::string& path, void* /*logger*/) {
  // A failed lookup leaves `path` as it was, so that no path is ever built
  // on an empty or stale base.
  std::string resolved;
  if (!Resolve(static_cast<int>(type), resolved)) return false;
  path = resolved;
  return true;
}

}  // namespace YarrowUtils
