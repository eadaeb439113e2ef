#include "applet/analytics/AnalyticsEvents.h"

#include "utils/xml/XMLParser2.h"

namespace Analytics {

namespace {

using YarrowUtils::XMLParser2;

// Appends (name, value) unless either is null.
bool AppendAttribute(AttributeList& list, const char* name, const char* value) {
  if (name == nullptr || value == nullptr) {
    return false;
  }
  list.emplace_back(name, value);
  return true;
}

// Parses the literal root into the document and gives its element.
bool StartDocument(XMLParser2& document, const char* literal, void*& root) {
  return document.initWithXMLString(literal) && document.getRootNode(root);
}

// Appends an element holding the text; false when it could not be made.
bool AppendText(XMLParser2& document, void* parent, const char* name, const std::string& value) {
  void* element = nullptr;
  return document.addChildToNode(name, value, parent, element) && element != nullptr;
}

// Appends the element only when its text is not empty.
bool AppendTextIfAny(XMLParser2& document, void* parent, const char* name, const std::string& value) {
  return value.empty() || AppendText(document, parent, name, value);
}

// Appends one `eventParam` per attribute to `paramData`, its `name` being the
// prefix followed by the attribute's name.
bool AppendParams(XMLParser2& document, void* paramData, const AttributeList& attributes,
                  const char* prefix) {
  for (const Attribute& attribute : attributes) {
    void* param = nullptr;
    if (!document.addChildToNode("eventParam", attribute.second, paramData, param) || param == nullptr ||
        !document.addAttributeToNode(param, "name", prefix + attribute.first)) {
      return false;
    }
  }
  return true;
}

// Appends the (empty) `eventParamData` element.
bool AppendParamData(XMLParser2& document, void* root, void*& paramData) {
  return document.addChildToNode("eventParamData", "", root, paramData) && paramData != nullptr;
}

// Serialises the document into `out`, which is written only on success.
bool Finish(XMLParser2& document, std::string& out) {
  std::string text;
  if (!document.getXMLString(text)) {
    return false;
  }
  out.swap(text);
  return true;
}

}  // namespace

bool RQXEvent::addEventAttribute(const char* name, const char* value) {
  return AppendAttribute(eventAttributes, name, value);
}

bool RQXEvent::addIngestAttribute(const char* name, const char* value) {
  return AppendAttribute(ingestAttributes, name, value);
}

bool RQXEvent::toXMLString(std::string& out) const {
  XMLParser2 document;
  void* root = nullptr;
  void* paramData = nullptr;
  if (!StartDocument(document, "<event/>", root) || !AppendText(document, root, "eventCode", eventCode) ||
      !AppendTextIfAny(document, root, "eventSubCode", eventSubCode) ||
      !AppendTextIfAny(document, root, "userGuid", userGuid) ||
      !AppendTextIfAny(document, root, "eventReqActionCode", eventReqActionCode) ||
      !AppendTextIfAny(document, root, "userTID", userTID) ||
      !AppendTextIfAny(document, root, "blob", blob) || !AppendParamData(document, root, paramData) ||
      !AppendParams(document, paramData, eventAttributes, "")) {
    return false;
  }
  return Finish(document, out);
}

bool RQXEvent::toIngestXMLString(std::string& out) {
  eventAttributes.emplace_back("event_code", eventCode);
  const Attribute optionalHeaders[] = {
      {"event_subcode", eventSubCode},
      {"userGuid", userGuid},
      {"eventReqActionCode", eventReqActionCode},
      {"userTID", userTID},
      {"blob", blob},
  };
  for (const Attribute& header : optionalHeaders) {
    if (!header.second.empty()) {
      eventAttributes.push_back(header);
    }
  }
  if (ingestAttributes.size() < 4) {
    ingestAttributes.emplace_back("event.workflow", "Debug");
    ingestAttributes.emplace_back("event.subtype", "log");
    ingestAttributes.emplace_back("event.subcategory", "OVD");
    ingestAttributes.emplace_back("event.type", "debug");
  }

  XMLParser2 document;
  void* root = nullptr;
  void* paramData = nullptr;
  if (!StartDocument(document, "<event/>", root) || !AppendParamData(document, root, paramData) ||
      !AppendParams(document, paramData, eventAttributes, "ovd.") ||
      !AppendParams(document, paramData, ingestAttributes, "")) {
    return false;
  }
  return Finish(document, out);
}

bool IngestEvent::addEventAttribute(const char* name, const char* value) {
  return AppendAttribute(attributes, name, value);
}

bool IngestEvent::replaceEventAttribute(const char* name, const char* value) {
  if (name == nullptr || value == nullptr) {
    return false;
  }
  for (Attribute& attribute : attributes) {
    if (attribute.first == name) {
      attribute.second = value;
      return true;
    }
  }
  attributes.emplace_back(name, value);
  return true;
}

bool IngestEvent::toXMLString(std::string& out) const {
  XMLParser2 document;
  void* root = nullptr;
  void* paramData = nullptr;
  if (!StartDocument(document, "<event/>", root) ||
      !AppendTextIfAny(document, root, "projectName", projectName) ||
      !AppendParamData(document, root, paramData) || !AppendParams(document, paramData, attributes, "")) {
    return false;
  }
  return Finish(document, out);
}

bool ClientAppDescriptor::toXMLString(std::string& out) const {
  XMLParser2 document;
  void* root = nullptr;
  if (!StartDocument(document, "<ClientAppDescriptor/>", root) ||
      !AppendText(document, root, "clientAppName", clientAppName) ||
      !AppendText(document, root, "clientAppVersion", clientAppVersion) ||
      !AppendText(document, root, "rqxPrefix", rqxPrefix)) {
    return false;
  }
  return Finish(document, out);
}

}  // namespace Analytics
