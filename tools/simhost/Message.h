// A message as the simulated host sees it, and its conversions from and to
// the C record that crosses the boundary with the applet.
#pragma once

#include <cstdint>
#include <string>

#include "tessaly/applet.h"

namespace simhost {

// One message with owned texts. The defaults are those of a message the
// host builds itself: every text empty, logging enabled, no flag set.
struct Message {
  std::string targetType;
  std::string targetID;
  std::string targetVersion;
  std::string targetInstanceID;
  std::string sourceID;
  std::string sourceVersion;
  std::string sourceInstanceID;
  std::string message;
  std::string xmlData;
  std::string requestID;
  bool isAsync = false;
  bool enableLog = true;
  bool mainThread = false;
  bool isMsgExternal = false;
  bool isInterProcessMsg = false;
  bool isInterCoreMsg = false;
  bool flagV4 = false;
};

// Reads a record the applet handed to the host. Fields beyond the record's
// version keep their defaults; a null requestID reads as empty. Returns false
// with a reason in `problem` (and leaves `out` unspecified) for a null record
// or a null among the nine texts targetType .. xmlData.
bool ReadRecord(const MessageStruct* record, Message& out, std::string& problem);

// A record built by the host for one call of processMessage. It points into
// its own copy of the message, so it stays valid while the object lives; the
// object is neither copied nor moved.
class HostRecord {
 public:
  explicit HostRecord(const Message& message);
  HostRecord(const HostRecord&) = delete;
  HostRecord& operator=(const HostRecord&) = delete;

  // Sets one text field to NULL, to build an invalid record on purpose.
  // `field` is a member name of MessageStruct (targetType .. xmlData or
  // requestID). Returns false, changing nothing, for any other name.
  bool clearField(const std::string& field);

  const MessageStruct* get() const { return &record_; }

 private:
  Message message_;
  MessageStruct record_{};
};

// True when `field` names one of the ten text members of MessageStruct.
bool IsTextField(const std::string& field);

}  // namespace simhost
