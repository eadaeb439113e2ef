// The desktop's opener for URLs, files and folders: xdg-open (or
// TESSALY_OPENER), started as the console user.
#include <unistd.h>

#include <cstdlib>

#include "platform/platform.h"

namespace platform {

bool OpenWithDesktop(const std::string& target) {
  // An opener would read a target that begins with '-' as an option, so it is refused here, as is
  // an empty one, before Spawn is called.
  if (target.empty() || target[0] == '-') return false;
  // secure_getenv gives null in a process with raised privileges such as a setuid one, so its
  // environment cannot choose the program there.
  const char* setting = secure_getenv("TESSALY_OPENER");
  SpawnRequest request;
  request.arguments = {setting != nullptr && setting[0] != '\0' ? setting : "xdg-open", target};
  request.identity = SpawnIdentity::kConsoleUser;
  request.detach = true;
  SpawnResult result;
  return Spawn(request, result);
}

std::string FileUrlForPath(const std::string& path) {
  if (path.empty()) return std::string();
  std::string absolute = path;
  if (path[0] != '/') {
    std::vector<char> buffer(4096);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
      if (errno != ERANGE || buffer.size() > (1u << 20)) return std::string();
      buffer.resize(buffer.size() * 2);
    }
    absolute = std::string(buffer.data()) + "/" + path;
  }
  static const char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (char ch : absolute) {
    // Unsigned, so that a byte such as 0xC3 indexes kHex with 12 and 3 ("%C3") instead of a
    // negative number.
    const auto c = static_cast<unsigned char>(ch);
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      url.push_back(ch);
    } else {
      url.push_back('%');
      url.push_back(kHex[c >> 4]);
      url.push_back(kHex[c & 0x0F]);
    }
  }
  return url;
}

}  // namespace platform
