// Reads any text as a "<command/>" document, writes the object back in both
// forms and reads the written document again. The writer must always give a
// document, and what it wrote must read back to the same texts as the object
// it came from whenever those texts survive XML unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "applet/message/MessageObject.h"

namespace {

// Texts that an XML text node carries unchanged through a write and a read:
// no carriage returns (line ends are normalised), not only whitespace (such
// nodes are dropped), and no bytes that are not valid UTF-8 characters for XML.
bool SurvivesXml(const std::string& text) {
  if (text.find_first_not_of(" \t\n") == std::string::npos) {
    return text.empty();
  }
  for (unsigned char c : text) {
    if (c == '\r' || (c < 0x20 && c != '\t' && c != '\n') || c >= 0x80) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  MessageObject read(text);
  const std::string written = read.ConvertToXMLString(true);
  const std::string bare = read.ConvertToXMLString(false);
  if (written.empty() || bare.empty()) {
    std::abort();
  }
  MessageObject again(bare);
  const std::string MessageObject::*texts[] = {
      &MessageObject::requestID,     &MessageObject::targetType,       &MessageObject::targetID,
      &MessageObject::targetVersion, &MessageObject::targetInstanceID, &MessageObject::sourceID,
      &MessageObject::sourceVersion, &MessageObject::sourceInstanceID, &MessageObject::message,
  };
  for (auto member : texts) {
    if (SurvivesXml(read.*member) && again.*member != read.*member) {
      std::abort();
    }
  }
  if (again.isAsync != read.isAsync || again.enableLog != read.enableLog ||
      again.mainThread != read.mainThread) {
    std::abort();
  }
  MessageObject(written).ConvertToXMLString(true);
  return 0;
}
