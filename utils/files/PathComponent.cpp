#include "utils/files/PathComponent.h"

namespace YarrowUtils {
namespace {

bool IsForbiddenByte(char c) {
  unsigned char byte = static_cast<unsigned char>(c);
  return c == '/' || byte < 0x20 || byte == 0x7F;
}

}  // namespace

bool IsSafePathComponent(const std::string& name) {
  if (name.empty() || name == "." || name == "..") {
    return false;
  }
  for (char c : name) {
    if (IsForbiddenByte(c)) {
      return false;
    }
  }
  return true;
}

std::string SanitizedPathComponent(const std::string& name) {
  if (name.empty() || name == ".") {
    return "_";
  }
  if (name == "..") {
    return "__";
  }
  std::string safe = name;
  for (char& c : safe) {
    if (IsForbiddenByte(c)) {
      c = '_';
    }
  }
  return safe;
}

}  // namespace YarrowUtils
