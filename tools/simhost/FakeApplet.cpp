/*
 * Plays an applet with three entry functions that share one state and one copy of the host's
 * callbacks. Initialize stores the callbacks, and processMessage records each record that passes
 * its checks and picks its behaviour from the message name. Names that send build a new record
 * from the payload and call back into the host on the same thread. The mutex is held only for
 * short accesses and released before a host callback runs, because the host may deliver another
 * message to the fake before that callback returns.
 */
#include "FakeApplet.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sstream>

namespace simhost::testing {
namespace {

std::mutex gMutex;  // guards gState and gInit
FakeState gState;
InitializationStructure gInit{};

// Counts under the lock but frees outside it. Processing and sending release the lock before
// handing this function out or calling a slot, since the mutex is not recursive.
bool CountingRelease(const void* text) {
  {
    std::lock_guard<std::mutex> lock(gMutex);
    ++gState.releases;
  }
  std::free(const_cast<void*>(text));
  return true;
}

// Frees the text like the counting one, so answering false leaks nothing; the call is not added to
// `releases`.
bool RefusingRelease(const void* text) {
  std::free(const_cast<void*>(text));
  return false;
}

// Allocates with malloc because both release functions use free; the extra byte holds the
// terminator.
const char* Copy(const std::string& text) {
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

// Sends the message described by "Type|ID|Name|xml" and returns the answer
// as copied; `releases` is how often the answer's release function is called.
std::string Send(const std::string& spec, int releases, bool dirtySlot, bool badRecord, int32_t version) {
  std::string part[4];
  std::istringstream in(spec);
  // Missing parts stay empty, and a fourth part ends at a further bar: "Applet|X|Go|a|b" gives the
  // payload "a". The record points into these strings, so they must outlive the send.
  for (std::string& p : part) std::getline(in, p, '|');
  MessageStruct record{};
  record.version = version;
  record.targetType = part[0].c_str();
  record.targetID = part[1].c_str();
  record.targetVersion = "1.0";
  record.targetInstanceID = "";
  record.sourceID = "Fake";
  record.sourceVersion = "1.0";
  record.sourceInstanceID = "";
  record.message = badRecord ? nullptr : part[2].c_str();
  record.xmlData = part[3].c_str();
  record.requestID = "";
  TessalyReleaseFunction slot = dirtySlot ? &CountingRelease : nullptr;
  InitializationStructure init;
  {
    std::lock_guard<std::mutex> lock(gMutex);
    init = gInit;
  }
  const char* answer = init.sendMessage(&record, &slot);
  std::string copy = answer != nullptr ? answer : "(null)";
  // The answer is copied before this loop, as the first release may free it. A constant answer
  // leaves the slot NULL, so nothing is called whatever `releases` says.
  for (int i = 0; i < releases && slot != nullptr; ++i) slot(answer);
  std::lock_guard<std::mutex> lock(gMutex);
  gState.answers.push_back(copy);
  // Counts messages from the whole run, including any delivered while the send was in progress.
  gState.receivedWhenSendReturned.push_back(gState.received.size());
  return copy;
}

int32_t FakeInitialize(const char* arguments, const InitializationStructure* init) {
  if (arguments == nullptr || init == nullptr) return 0;
  std::lock_guard<std::mutex> lock(gMutex);
  gState.arguments = arguments;
  gInit = *init;
  return 1;
}

const char* FakeProcessMessage(const MessageStruct* m, TessalyReleaseFunction* slot) {
  // Returns before the slot is written and before the record is stored, so this name never shows
  // up in `received`.
  if (m != nullptr && m->message != nullptr && std::strcmp(m->message, "leave-slot") == 0) return "Success";
  *slot = nullptr;
  // requestID is not among the checked fields, so a record with a NULL requestID is processed.
  if (m == nullptr || m->targetType == nullptr || m->targetID == nullptr || m->targetVersion == nullptr ||
      m->targetInstanceID == nullptr || m->sourceID == nullptr || m->sourceVersion == nullptr ||
      m->sourceInstanceID == nullptr || m->message == nullptr || m->xmlData == nullptr) {
    return "InvalidArguments";
  }
  const std::string name = m->message;
  const std::string payload = m->xmlData;
  InitializationStructure init;
  {
    std::lock_guard<std::mutex> lock(gMutex);
    gState.received.push_back({name, payload, m->sourceID, std::this_thread::get_id()});
    init = gInit;
  }
  if (name == "built" || name == "bad-release") {
    *slot = name == "built" ? &CountingRelease : &RefusingRelease;
    return Copy("built:" + payload);
  }
  if (name == "constant") return "Success";
  if (name == "log") {
    init.logMessage(40, "FakeModule", "FakeComponent", "", "FakeTag", "said %s %d", payload.c_str(), 7);
    return "";
  }
  if (name == "null-reply") return nullptr;
  std::string answer;
  constexpr int32_t kVersion = TESSALY_MESSAGE_STRUCT_VERSION;
  if (name == "send") answer = Send(payload, 1, false, false, kVersion);
  if (name == "send-keep") answer = Send(payload, 0, false, false, kVersion);
  if (name == "send-twice") answer = Send(payload, 2, false, false, kVersion);
  if (name == "send-dirty") answer = Send(payload, 1, true, false, kVersion);
  if (name == "send-bad") answer = Send(payload, 1, false, true, kVersion);
  if (name == "send-old") answer = Send(payload, 1, false, false, 2);
  // An empty answer goes back as a constant with the slot NULL, just like an unknown name. A NULL
  // answer arrives here as "(null)" and is therefore copied.
  if (answer.empty()) return "";
  *slot = &CountingRelease;
  return Copy(answer);
}

int32_t FakeFinalize(const char* text) {
  std::lock_guard<std::mutex> lock(gMutex);
  if (text != nullptr) gState.finalizeText = text;
  return 0;
}

}  // namespace

AppletEntries FakeEntries() {
  AppletEntries entries;
  entries.initialize = &FakeInitialize;
  entries.processMessage = &FakeProcessMessage;
  entries.finalize = &FakeFinalize;
  return entries;
}

FakeState Fake() {
  std::lock_guard<std::mutex> lock(gMutex);
  return gState;
}

HostOptions FakeHostOptions(const std::string& stateDir) {
  HostOptions options;
  options.stateDir = stateDir;
  options.appletInstanceID = "INST-1";
  options.appletDIR = "/applets/panel";
  return options;
}

void ResetFake() {
  std::lock_guard<std::mutex> lock(gMutex);
  gState = FakeState{};
  gInit = InitializationStructure{};
}

}  // namespace simhost::testing
