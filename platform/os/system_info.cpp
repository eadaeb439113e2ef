// The kernel's identification and the distribution's release record.
#include <sys/utsname.h>

#include <sstream>

#include "platform/fs/fs_internal.h"
#include "platform/platform.h"

namespace platform {
namespace {

// The value of one os-release line after "=": unquoted, with the escapes of
// a double-quoted value decoded. False for an unterminated quote.
bool UnquoteValue(const std::string& raw, std::string& out) {
  out.clear();
  // Unquoted text is taken as it stands, backslashes included.
  if (raw.empty() || (raw[0] != '"' && raw[0] != '\'')) {
    out = raw;
    return true;
  }
  const char quote = raw[0];
  for (std::string::size_type i = 1; i < raw.size(); ++i) {
    char c = raw[i];
    // The closing quote must end the value: "a"b is refused, though `out` already holds a by then,
    // so callers must ignore it on false.
    if (c == quote) return i + 1 == raw.size();
    // Taking the escaped character here keeps \" from closing the value. Inside single quotes a
    // backslash is ordinary text.
    if (quote == '"' && c == '\\' && i + 1 < raw.size()) c = raw[++i];
    out += c;
  }
  return false;
}

}  // namespace

bool GetSystemIdentity(SystemIdentity& out) {
  struct utsname names {};
  if (uname(&names) != 0) return false;
  out.systemName = names.sysname;
  out.release = names.release;
  out.machine = names.machine;
  return true;
}

OSRelease ParseOSRelease(const std::string& text) {
  OSRelease release;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string::size_type equals = line.find('=');
    if (line.empty() || line[0] == '#' || equals == std::string::npos) continue;
    // Only the first "=" separates, so A=b=c has the value b=c. Spaces are not trimmed from the
    // key.
    const std::string key = line.substr(0, equals);
    std::string value;
    // A refused line leaves any value from an earlier line in place.
    if (!UnquoteValue(line.substr(equals + 1), value)) continue;
    if (key == "NAME") {
      release.name = value;
    } else if (key == "VERSION_ID") {
      release.versionId = value;
    }
  }
  return release;
}

bool ReadOSRelease(OSRelease& out) {
  const std::string prefix = fs_internal::RootPrefix();
  std::string text;
  // The second path is tried only when the first cannot be read, not when the first lacks a field.
  if (!fs_internal::ReadSmallFile(prefix + "/etc/os-release", text) &&
      !fs_internal::ReadSmallFile(prefix + "/usr/lib/os-release", text)) {
    return false;
  }
  out = ParseOSRelease(text);
  return true;
}

}  // namespace platform
