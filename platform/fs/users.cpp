// The console user and the effective identity on Linux.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <vector>

#include "platform/fs/fs_internal.h"
#include "platform/platform.h"

namespace platform {
namespace {

bool FromPasswd(const passwd* entry, ConsoleUser& out) {
  if (entry == nullptr || entry->pw_name == nullptr) return false;
  out.name = entry->pw_name;
  out.uid = static_cast<uint32_t>(entry->pw_uid);
  out.gid = static_cast<uint32_t>(entry->pw_gid);
  return true;
}

bool UserById(uint32_t uid, ConsoleUser& out) {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* result = nullptr;
  if (getpwuid_r(static_cast<uid_t>(uid), &entry, buffer.data(), buffer.size(), &result) != 0) return false;
  return FromPasswd(result, out);
}

bool UserByName(const std::string& name, ConsoleUser& out) {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* result = nullptr;
  if (getpwnam_r(name.c_str(), &entry, buffer.data(), buffer.size(), &result) != 0) return false;
  return FromPasswd(result, out);
}

bool ParseId(const std::string& text, uint32_t& out) {
  if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
  if (value >= 0xFFFFFFFFull) return false;
  out = static_cast<uint32_t>(value);
  return true;
}

// The value of "KEY=" in a logind record ("KEY=value" lines).
bool RecordValue(const std::string& record, const std::string& key, std::string& out) {
  std::istringstream lines(record);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.compare(0, key.size() + 1, key + "=") == 0) {
      out = line.substr(key.size() + 1);
      return true;
    }
  }
  return false;
}

// The user of seat0's active session when that session is graphical.
bool ActiveGraphicalSessionUser(uint32_t& uid) {
  const std::string run = fs_internal::RootPrefix() + "/run/systemd";
  std::string seat, session, sessionRecord, type, uidText;
  if (!fs_internal::ReadSmallFile(run + "/seats/seat0", seat) || !RecordValue(seat, "ACTIVE", session)) {
    return false;
  }
  // Session ids are short names such as "2" or "c1"; anything else is not
  // used as part of a path.
  if (session.empty() ||
      session.find_first_not_of("abcdefghijklmnopqrstuvwxyz"
                                "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-") != std::string::npos) {
    return false;
  }
  if (!fs_internal::ReadSmallFile(run + "/sessions/" + session, sessionRecord)) return false;
  if (!RecordValue(sessionRecord, "TYPE", type) || (type != "x11" && type != "wayland" && type != "mir")) {
    return false;
  }
  return RecordValue(sessionRecord, "UID", uidText) && ParseId(uidText, uid);
}

}  // namespace

bool GetConsoleUser(ConsoleUser& out) {
  // A test setting: ignored in a set-user-id or otherwise privileged process.
  if (const char* setting = secure_getenv("TESSALY_CONSOLE_USER")) {
    std::string text = setting;
    if (text.empty()) return false;
    uint32_t uid = 0;
    return ParseId(text, uid) ? UserById(uid, out) : UserByName(text, out);
  }
  uint32_t sessionUid = 0;
  if (ActiveGraphicalSessionUser(sessionUid) && UserById(sessionUid, out)) return true;
  uint32_t realUid = static_cast<uint32_t>(getuid());
  if (UserById(realUid, out)) return true;
  // A real user without a user-database entry (containers): still the user.
  out.name = std::to_string(realUid);
  out.uid = realUid;
  out.gid = static_cast<uint32_t>(getgid());
  return true;
}

uint32_t EffectiveUserId() { return static_cast<uint32_t>(geteuid()); }
uint32_t EffectiveGroupId() { return static_cast<uint32_t>(getegid()); }

bool SetEffectiveIdentity(uint32_t uid, uint32_t gid) {
  const uid_t currentUser = geteuid();
  const gid_t currentGroup = getegid();
  if (currentUser == uid && currentGroup == gid) return true;
  if (currentUser == 0) {
    // Leaving root: the group can only be changed while still root.
    if (setegid(static_cast<gid_t>(gid)) != 0) return false;
    if (seteuid(static_cast<uid_t>(uid)) != 0) {
      (void)setegid(currentGroup);
      return false;
    }
    return true;
  }
  // Returning to (or moving between) users: regain the user first, whose
  // privilege then allows the group change.
  if (seteuid(static_cast<uid_t>(uid)) != 0) return false;
  if (setegid(static_cast<gid_t>(gid)) != 0) {
    (void)seteuid(currentUser);
    return false;
  }
  return true;
}

}  // namespace platform
