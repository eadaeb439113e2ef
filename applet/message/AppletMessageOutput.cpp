#include "applet/message/AppletMessageOutput.h"

#include <cstdlib>
#include <cstring>

namespace {
constexpr const char kEmptyReply[] = "";
}  // namespace

bool freeOutputString(const void* text) {
  std::free(const_cast<void*>(text));
  return true;
}

const char* AppletMessageOutput::GetOutput(TessalyReleaseFunction* releaseSlot) const {
  if (releaseSlot != nullptr) {
    *releaseSlot = nullptr;
  }
  if (staticText != nullptr) {
    return staticText;
  }
  if (text.empty() || releaseSlot == nullptr) {
    return kEmptyReply;
  }
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy == nullptr) {
    return kEmptyReply;
  }
  std::memcpy(copy, text.c_str(), text.size() + 1);
  *releaseSlot = &freeOutputString;
  return copy;
}

bool AppletMessageOutput::HasOutputData() const {
  return (staticText != nullptr && staticText[0] != '\0') || !text.empty();
}

std::string AppletMessageOutput::GetOutputStr() const {
  if (staticText != nullptr && staticText[0] != '\0') {
    return staticText;
  }
  return text;
}
