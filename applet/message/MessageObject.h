// A message as an object with owned texts: the form in which the applet reads
// every message it receives and builds every message it sends.
//
// A MessageObject converts to and from the boundary record MessageStruct and
// to and from the "<command/>" XML document. It is a value: each operation
// that handles or sends a message keeps its own on the stack; it is never
// shared between threads.
#pragma once

#include <memory>
#include <string>

#include "tessaly/applet.h"

class MessageObject {
 public:
  // All members at their defaults: targetType "Invalid", every other text
  // empty, enableLog true, every other flag false.
  MessageObject();
  // From a received record, which must have passed IsValidMessageStruct.
  // The nine texts and the first three flags are always read; the fields of
  // later record versions only when `version` carries them (2: requestID,
  // which may be null, and isMsgExternal; 3: isInterProcessMsg and
  // isInterCoreMsg; 4 and above: flagV4); the others keep their defaults.
  explicit MessageObject(const MessageStruct& record);
  // From the text of a "<command/>" document. An empty or malformed text
  // leaves every member at its default. The routing flags are not read.
  explicit MessageObject(const std::string& commandXml);

  // Copies the ten texts and seven flags; the record buffer is not shared.
  MessageObject(const MessageObject& other);
  MessageObject& operator=(const MessageObject& other);
  MessageObject(MessageObject&& other) noexcept = default;
  MessageObject& operator=(MessageObject&& other) noexcept = default;
  ~MessageObject();

  // Fills this object's record buffer and returns it: version 4, every text
  // pointer at this object's own text (an empty text gives "", never null),
  // the flags as 0 or 1. The record is valid while the object lives and its
  // texts are not changed; the caller neither frees nor keeps it.
  MessageStruct* convertToMessageStruct() const;

  // The "<command/>" document as compact text: the declaration, then one
  // element per member (requestID, targetType .. message, the six flags up to
  // isInterCoreMsg as "true"/"false") and an xmlData element. With
  // `withXmlData` and a non-empty payload, a payload that parses is copied
  // into xmlData as a subtree; one that does not becomes its text. Any
  // failure gives "<undefined/>". Never throws.
  std::string ConvertToXMLString(bool withXmlData) const;

  // A record is valid when it is non-null and its nine texts targetType ..
  // xmlData are all non-null. The version, requestID and flags are not tested.
  static bool IsValidMessageStruct(const MessageStruct* record);

  std::string targetType;
  std::string targetID;
  std::string targetVersion;
  std::string targetInstanceID;
  std::string sourceID;
  std::string sourceVersion;
  std::string sourceInstanceID;
  std::string requestID;
  std::string message;
  std::string xmlData;
  bool isAsync = false;
  bool enableLog = true;
  bool mainThread = false;
  bool isMsgExternal = false;
  bool isInterProcessMsg = false;
  bool isInterCoreMsg = false;
  bool flagV4 = false;

 private:
  void copyMembersFrom(const MessageObject& other);

  // Storage that convertToMessageStruct fills and hands out; made zero-filled
  // on the first conversion and owned by this object.
  mutable std::unique_ptr<MessageStruct> structBuffer;
};

// The target type of a message that nobody addressed.
inline constexpr const char* kTargetTypeInvalid = "Invalid";
