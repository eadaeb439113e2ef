#include "peers/Peer.h"

namespace simhost {

bool ParseSwitch(const std::string& value, bool& out) {
  if (value == "true" || value == "1" || value == "on") {
    out = true;
    return true;
  }
  if (value == "false" || value == "0" || value == "off") {
    out = false;
    return true;
  }
  return false;
}

}  // namespace simhost
