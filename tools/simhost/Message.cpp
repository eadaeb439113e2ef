/*
 * Converts between MessageStruct, a record of plain text pointers and integer flags, and Message,
 * which owns its text. One table pairs the text members of both, and reading, building and
 * clearing by name all walk it. ReadRecord copies an incoming record after checking it, while
 * HostRecord builds an outgoing one that points into its own copy of the message.
 */
#include "Message.h"

#include <iterator>

namespace simhost {
namespace {

// The ten text members of the record and of Message, side by side.
struct TextField {
  const char* name;
  const char* MessageStruct::*record;
  std::string Message::*message;
};

// Order matters: requestID must stay last, at index 9, because the code tells required from
// optional fields by position.
constexpr TextField kTextFields[] = {
    {"targetType", &MessageStruct::targetType, &Message::targetType},
    {"targetID", &MessageStruct::targetID, &Message::targetID},
    {"targetVersion", &MessageStruct::targetVersion, &Message::targetVersion},
    {"targetInstanceID", &MessageStruct::targetInstanceID, &Message::targetInstanceID},
    {"sourceID", &MessageStruct::sourceID, &Message::sourceID},
    {"sourceVersion", &MessageStruct::sourceVersion, &Message::sourceVersion},
    {"sourceInstanceID", &MessageStruct::sourceInstanceID, &Message::sourceInstanceID},
    {"message", &MessageStruct::message, &Message::message},
    {"xmlData", &MessageStruct::xmlData, &Message::xmlData},
    {"requestID", &MessageStruct::requestID, &Message::requestID},
};
// The first nine must be set in every record; requestID may be NULL.
constexpr std::size_t kRequiredTextFields = 9;

}  // namespace

bool IsTextField(const std::string& field) {
  for (const TextField& f : kTextFields) {
    if (field == f.name) return true;
  }
  return false;
}

bool ReadRecord(const MessageStruct* record, Message& out, std::string& problem) {
  if (record == nullptr) {
    problem = "NULL record";
    return false;
  }
  // Starts from defaults, so members that an older record lacks do not keep values from an earlier
  // read.
  out = Message{};
  for (std::size_t i = 0; i < std::size(kTextFields); ++i) {
    const TextField& f = kTextFields[i];
    // A version 1 record ends before requestID, so the loop must stop before touching that
    // pointer.
    if (i == kRequiredTextFields && record->version < 2) break;
    const char* text = record->*f.record;
    if (text == nullptr) {
      if (i < kRequiredTextFields) {
        problem = std::string("NULL ") + f.name;
        return false;
      }
      continue;
    }
    out.*f.message = text;
  }
  out.isAsync = record->isAsync != 0;
  out.enableLog = record->enableLog != 0;
  out.mainThread = record->mainThread != 0;
  if (record->version >= 2) out.isMsgExternal = record->isMsgExternal != 0;
  if (record->version >= 3) {
    out.isInterProcessMsg = record->isInterProcessMsg != 0;
    out.isInterCoreMsg = record->isInterCoreMsg != 0;
  }
  if (record->version >= 4) out.flagV4 = record->flagV4 != 0;
  return true;
}

HostRecord::HostRecord(const Message& message) : message_(message) {
  record_.version = TESSALY_MESSAGE_STRUCT_VERSION;
  // The pointers lead into message_, so they hold only while this object lives and its strings
  // stay unchanged. Empty text becomes a pointer to "", not NULL.
  for (const TextField& f : kTextFields) record_.*f.record = (message_.*f.message).c_str();
  record_.isAsync = message_.isAsync ? 1 : 0;
  record_.enableLog = message_.enableLog ? 1 : 0;
  record_.mainThread = message_.mainThread ? 1 : 0;
  record_.isMsgExternal = message_.isMsgExternal ? 1 : 0;
  record_.isInterProcessMsg = message_.isInterProcessMsg ? 1 : 0;
  record_.isInterCoreMsg = message_.isInterCoreMsg ? 1 : 0;
  record_.flagV4 = message_.flagV4 ? 1 : 0;
}

// Nulls just the pointer in the record; message_ keeps its text. An unknown name changes nothing
// and gives false.
bool HostRecord::clearField(const std::string& field) {
  for (const TextField& f : kTextFields) {
    if (field == f.name) {
      record_.*f.record = nullptr;
      return true;
    }
  }
  return false;
}

}  // namespace simhost
