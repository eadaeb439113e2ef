/*
 * Splits a target pattern at its first colon: "A:b:c" gives type "A" and id "b:c".
 */
#include "Target.h"

namespace simhost {

bool Target::Parse(const std::string& text, Target& out) {
  const std::size_t colon = text.find(':');
  out = Target{};
  out.type = text.substr(0, colon);
  if (colon != std::string::npos) {
    out.anyID = false;
    out.id = text.substr(colon + 1);
  }
  return !out.type.empty();
}

}  // namespace simhost
