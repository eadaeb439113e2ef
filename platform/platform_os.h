// Operating-system facts of the platform layer: the kernel's identification,
// the distribution's name and version, and the resolver's search domains.
// Included through platform/platform.h.
//
// The machine-wide files read here (/etc/os-release, /etc/resolv.conf) lie
// under TESSALY_ROOT_PREFIX when it is set, so tests can supply their own.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The kernel's identification (uname).
struct SystemIdentity {
  std::string systemName;  // "Linux"
  std::string release;     // the kernel release, such as "6.1.0-18-amd64"
  std::string machine;     // the hardware name, such as "x86_64" or "aarch64"
};

// False, `out` untouched, when the kernel does not answer.
bool GetSystemIdentity(SystemIdentity& out);

// The distribution's release record (os-release): its NAME and VERSION_ID
// values, unquoted; a field it lacks stays empty.
struct OSRelease {
  std::string name;
  std::string versionId;
};

// Parses the text of an os-release file: KEY=value lines, values optionally
// in single or double quotes with backslash escapes inside double quotes;
// comments, blank and malformed lines are skipped.
OSRelease ParseOSRelease(const std::string& text);

// Reads /etc/os-release, else /usr/lib/os-release. False, `out` untouched,
// when neither can be read.
bool ReadOSRelease(OSRelease& out);

// The search domains of a resolv.conf text: the words of its last "search"
// or "domain" line (the later line replaces the earlier, as the resolver
// does), in order. Comments (from "#" or ";") are ignored.
std::vector<std::string> ParseResolverSearchDomains(const std::string& text);

// The search domains of /etc/resolv.conf; empty when it cannot be read.
std::vector<std::string> ReadResolverSearchDomains();

}  // namespace platform
