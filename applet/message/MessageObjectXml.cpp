// The "<command/>" document form of a message.
#include <exception>

#include "applet/message/MessageObject.h"
#include "utils/xml/XMLParser2.h"
#include "utils/xml/XmlPayload.h"

namespace {

constexpr const char kUndefinedDocument[] = "<undefined/>";

const char* BoolText(bool value) { return value ? "true" : "false"; }

// Builds the document; any failure of the XML layer gives false.
bool WriteCommandDocument(const MessageObject& object, bool withXmlData, std::string& out) {
  YarrowUtils::XmlPayload command("<command/>");
  const std::pair<const char*, const std::string*> texts[] = {
      {"requestID", &object.requestID},
      {"targetType", &object.targetType},
      {"targetID", &object.targetID},
      {"targetVersion", &object.targetVersion},
      {"targetInstanceID", &object.targetInstanceID},
      {"sourceID", &object.sourceID},
      {"sourceVersion", &object.sourceVersion},
      {"sourceInstanceID", &object.sourceInstanceID},
      {"message", &object.message},
  };
  for (const auto& [name, value] : texts) {
    command.child(name, *value);
  }
  const std::pair<const char*, bool> flags[] = {
      {"isAsync", object.isAsync},
      {"enableLog", object.enableLog},
      {"mainThread", object.mainThread},
      {"isMsgExternal", object.isMsgExternal},
      {"isInterProcessMsg", object.isInterProcessMsg},
      {"isInterCoreMsg", object.isInterCoreMsg},
  };
  for (const auto& [name, value] : flags) {
    command.child(name, BoolText(value));
  }

  // The payload goes in as a subtree when it parses, else as escaped text.
  // The subtree is the payload's root element: "/*" rather than the first
  // child, which may be a CDATA section standing before the root.
  YarrowUtils::XMLParser2 payload;
  const bool includePayload = withXmlData && !object.xmlData.empty();
  void* payloadRoot =
      includePayload && payload.initWithXMLString(object.xmlData) ? payload.getNodeForXQuery("/*") : nullptr;
  const bool payloadIsXml = payloadRoot != nullptr;
  void* xmlDataNode = nullptr;
  command.child("xmlData", includePayload && !payloadIsXml ? object.xmlData : std::string(), xmlDataNode);
  if (payloadIsXml && xmlDataNode != nullptr &&
      !command.document().addChildToNode(payloadRoot, xmlDataNode)) {
    return false;
  }
  out = command.text();
  return command.ok();
}

}  // namespace

std::string MessageObject::ConvertToXMLString(bool withXmlData) const {
  try {
    std::string out;
    if (WriteCommandDocument(*this, withXmlData, out)) {
      return out;
    }
  } catch (const std::exception&) {
    // Out of memory while building: reported by the result below.
  }
  return kUndefinedDocument;
}

MessageObject::MessageObject(const std::string& commandXml) : MessageObject() {
  YarrowUtils::XMLParser2 document;
  if (commandXml.empty() || !document.initWithXMLString(commandXml)) {
    return;
  }
  const std::pair<const char*, std::string*> texts[] = {
      {"//command/requestID", &requestID},
      {"//command/targetType", &targetType},
      {"//command/targetID", &targetID},
      {"//command/targetVersion", &targetVersion},
      {"//command/targetInstanceID", &targetInstanceID},
      {"//command/sourceID", &sourceID},
      {"//command/sourceVersion", &sourceVersion},
      {"//command/sourceInstanceID", &sourceInstanceID},
      {"//command/message", &message},
  };
  for (const auto& [query, member] : texts) {
    document.stringValueForXQuery(query, *member);  // no match keeps the default
  }
  if (void* node = document.getNodeForXQuery("//command/xmlData")) {
    document.getNodeXMLString(node, xmlData);  // first child only; none leaves it empty
  }
  std::string flag;
  isAsync = document.stringValueForXQuery("//command/isAsync", flag) && flag == "true";
  flag.clear();
  enableLog = !(document.stringValueForXQuery("//command/enableLog", flag) && flag == "false");
  flag.clear();
  mainThread = document.stringValueForXQuery("//command/mainThread", flag) && flag == "true";
}
