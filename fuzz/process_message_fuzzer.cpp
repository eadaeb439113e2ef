// Feeds records of any version, any texts (some of them missing) and any
// message names through processMessage to the panel's applet object, with a
// host whose replies come from the input too.
//
// Input: 4 bytes record version, 1 byte of missing-text bits (targetType ..
// sourceInstanceID), 1 byte of further bits (bit 0 message missing, 1 xmlData
// missing, 2 requestID missing, 3 no release slot, 4..7 flags), then up to
// eleven fields separated by 0xFF: the nine texts, requestID and the reply
// the host gives to whatever the applet sends.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tessaly/applet.h"

namespace {

std::string gHostReply;

bool ReleaseHostReply(const void* text) {
  std::free(const_cast<void*>(text));
  return true;
}

const char* HostSend(const MessageStruct*, TessalyReleaseFunction* releaseSlot) {
  char* reply = static_cast<char*>(std::malloc(gHostReply.size() + 1));
  std::memcpy(reply, gHostReply.c_str(), gHostReply.size() + 1);
  *releaseSlot = &ReleaseHostReply;
  return reply;
}

void HostLog(int32_t, const char*, const char*, const char*, const char*, const char*, ...) {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  InitializationStructure init{};
  init.sendMessage = &HostSend;
  init.logMessage = &HostLog;
  initialize(
      "<CommandLineArguments><appletID>Tessaly_BL</appletID><appletVersion>1.0</appletVersion>"
      "<appletInstanceID>fuzz</appletInstanceID></CommandLineArguments>",
      &init);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 6) {
    return 0;
  }
  int32_t version;
  std::memcpy(&version, data, sizeof version);
  const uint8_t missing = data[4];
  const uint8_t bits = data[5];

  std::vector<std::string> fields(11);
  size_t field = 0;
  for (size_t i = 6; i < size && field < fields.size(); ++i) {
    if (data[i] == 0xFF) {
      ++field;
    } else {
      fields[field].push_back(static_cast<char>(data[i]));
    }
  }
  gHostReply = fields[10];

  const char* texts[10];
  for (size_t i = 0; i < 10; ++i) {
    texts[i] = fields[i].c_str();
  }
  for (size_t i = 0; i < 7; ++i) {
    if (missing & (1u << i)) texts[i] = nullptr;
  }
  if (bits & 1u) texts[7] = nullptr;
  if (bits & 2u) texts[8] = nullptr;
  if (bits & 4u) texts[9] = nullptr;

  MessageStruct record{};
  record.version = version;
  record.targetType = texts[0];
  record.targetID = texts[1];
  record.targetVersion = texts[2];
  record.targetInstanceID = texts[3];
  record.sourceID = texts[4];
  record.sourceVersion = texts[5];
  record.sourceInstanceID = texts[6];
  record.message = texts[7];
  record.xmlData = texts[8];
  record.requestID = texts[9];
  record.isAsync = (bits >> 4) & 1u;
  record.enableLog = (bits >> 5) & 1u;
  record.mainThread = (bits >> 6) & 1u;
  record.isMsgExternal = static_cast<uint8_t>(bits >> 7);
  record.isInterProcessMsg = missing;
  record.isInterCoreMsg = bits;
  record.flagV4 = data[0];

  TessalyReleaseFunction slot = nullptr;
  TessalyReleaseFunction* slotAddress = (bits & 8u) ? nullptr : &slot;
  const char* reply = processMessage(&record, slotAddress);
  if (reply == nullptr) {
    std::abort();  // the reply is never null
  }
  volatile size_t length = std::strlen(reply);
  (void)length;
  if (slot != nullptr) {
    slot(reply);
  }
  return 0;
}
