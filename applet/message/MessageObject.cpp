#include "applet/message/MessageObject.h"

namespace {
// The runtime converts only records that passed IsValidMessageStruct; other
// callers still get an empty text rather than a null dereference.
const char* TextOf(const char* text) { return text != nullptr ? text : ""; }
}  // namespace

MessageObject::MessageObject() : targetType(kTargetTypeInvalid) {}

MessageObject::MessageObject(const MessageStruct& record)
    : targetType(TextOf(record.targetType)),
      targetID(TextOf(record.targetID)),
      targetVersion(TextOf(record.targetVersion)),
      targetInstanceID(TextOf(record.targetInstanceID)),
      sourceID(TextOf(record.sourceID)),
      sourceVersion(TextOf(record.sourceVersion)),
      sourceInstanceID(TextOf(record.sourceInstanceID)),
      message(TextOf(record.message)),
      xmlData(TextOf(record.xmlData)),
      isAsync(record.isAsync != 0),
      enableLog(record.enableLog != 0),
      mainThread(record.mainThread != 0) {
  // Fields past mainThread exist only in records of later versions; a record
  // of an earlier version may end before them, so they are not touched.
  if (record.version >= 2) {
    if (record.requestID != nullptr) {
      requestID = record.requestID;
    }
    isMsgExternal = record.isMsgExternal != 0;
  }
  if (record.version >= 3) {
    isInterProcessMsg = record.isInterProcessMsg != 0;
    isInterCoreMsg = record.isInterCoreMsg != 0;
  }
  if (record.version >= 4) {
    flagV4 = record.flagV4 != 0;
  }
}

MessageObject::MessageObject(const MessageObject& other) { copyMembersFrom(other); }

MessageObject& MessageObject::operator=(const MessageObject& other) {
  if (this != &other) {
    copyMembersFrom(other);
  }
  return *this;
}

MessageObject::~MessageObject() = default;

void MessageObject::copyMembersFrom(const MessageObject& other) {
  targetType = other.targetType;
  targetID = other.targetID;
  targetVersion = other.targetVersion;
  targetInstanceID = other.targetInstanceID;
  sourceID = other.sourceID;
  sourceVersion = other.sourceVersion;
  sourceInstanceID = other.sourceInstanceID;
  requestID = other.requestID;
  message = other.message;
  xmlData = other.xmlData;
  isAsync = other.isAsync;
  enableLog = other.enableLog;
  mainThread = other.mainThread;
  isMsgExternal = other.isMsgExternal;
  isInterProcessMsg = other.isInterProcessMsg;
  isInterCoreMsg = other.isInterCoreMsg;
  flagV4 = other.flagV4;
}

MessageStruct* MessageObject::convertToMessageStruct() const {
  if (!structBuffer) {
    structBuffer = std::make_unique<MessageStruct>();  // value-initialised: zero-filled
  }
  MessageStruct& record = *structBuffer;
  record.version = TESSALY_MESSAGE_STRUCT_VERSION;
  record.targetType = targetType.c_str();
  record.targetID = targetID.c_str();
  record.targetVersion = targetVersion.c_str();
  record.targetInstanceID = targetInstanceID.c_str();
  record.sourceID = sourceID.c_str();
  record.sourceVersion = sourceVersion.c_str();
  record.sourceInstanceID = sourceInstanceID.c_str();
  record.message = message.c_str();
  record.xmlData = xmlData.c_str();
  record.isAsync = isAsync ? 1 : 0;
  record.enableLog = enableLog ? 1 : 0;
  record.mainThread = mainThread ? 1 : 0;
  record.requestID = requestID.c_str();
  record.isMsgExternal = isMsgExternal ? 1 : 0;
  record.isInterProcessMsg = isInterProcessMsg ? 1 : 0;
  record.isInterCoreMsg = isInterCoreMsg ? 1 : 0;
  record.flagV4 = flagV4 ? 1 : 0;
  return &record;
}

bool MessageObject::IsValidMessageStruct(const MessageStruct* record) {
  return record != nullptr && record->targetType != nullptr && record->targetID != nullptr &&
         record->targetVersion != nullptr && record->targetInstanceID != nullptr &&
         record->sourceID != nullptr && record->sourceVersion != nullptr &&
         record->sourceInstanceID != nullptr && record->message != nullptr && record->xmlData != nullptr;
}
