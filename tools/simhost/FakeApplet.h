// A stand-in applet for the host's own tests: three entry functions whose
// processMessage behaves by the message name, so that a test can make it keep
// or break the release contract on purpose.
#pragma once

#include <cstddef>
#include <string>
#include <thread>
#include <vector>

#include "Bundle.h"
#include "Host.h"

namespace simhost::testing {

// processMessage by message name; "send..." names send one message whose
// target, name and payload are the delivered payload "Type|ID|Name|xml":
//   "built"        reply "built:" + payload, with a counting release function
//   "bad-release"  a built reply whose release function answers false
//   "constant"     the constant "Success"
//   "null-reply"   NULL
//   "leave-slot"   the constant "Success", the release slot left as it was
//   "log"          logs "said <payload> 7" at level 40 (FakeModule/FakeComponent, tag FakeTag)
//   "send"         sends, copies the answer ("(null)" for NULL), releases it
//                  once, replies with it
//   "send-keep"    sends and never releases the answer
//   "send-twice"   sends and releases the answer twice
//   "send-dirty"   sends with a release slot not cleared first
//   "send-bad"     sends a record whose message field is NULL
//   "send-old"     sends a record of version 2
//   anything else  the constant ""
// An invalid record gets "InvalidArguments". Every valid record is recorded
// (FakeState::received) with the thread that delivered it.
AppletEntries FakeEntries();

// One message processMessage received.
struct FakeReceived {
  std::string message;
  std::string xmlData;
  std::string sourceID;
  std::thread::id thread;
};

struct FakeState {
  std::string arguments;             // given to initialize
  std::string finalizeText;          // given to finalize
  int releases = 0;                  // calls of the fake's release function
  std::vector<std::string> answers;  // host answers the fake received
  std::vector<FakeReceived> received;
  // For each send: how many messages the fake had received when it returned.
  std::vector<std::size_t> receivedWhenSendReturned;
};

// A copy of the fake's state, taken under its lock (host threads may be
// calling the fake). ResetFake clears it (and forgets the host's callbacks).
FakeState Fake();
void ResetFake();

// Host options for a test: state in `stateDir`, instance id "INST-1",
// appletDIR "/applets/panel".
HostOptions FakeHostOptions(const std::string& stateDir);

}  // namespace simhost::testing
