// The common XML form of the UI data records, shared by their writers and
// readers (internal to applet/records).
//
// A writer parses a literal root, appends one child element per field, each
// holding its text (an empty text is written "<name></name>"), and serialises
// compactly after the version-1.0 declaration; booleans are "true" or
// "false". A reader parses the given text; when that fails every field keeps
// its default. Each field is read with an XPath query at the document, and a
// query that finds nothing leaves its field as it was.
#pragma once

#include <cstdint>
#include <string>

#include "applet/records/ActionReceiverClientInfo.h"
#include "utils/xml/XMLParser2.h"

namespace RecordXml {

inline const char* BoolText(bool value) { return value ? "true" : "false"; }

class Writer {
 public:
  // Parses `rootLiteral` (for instance "<AlertData/>").
  explicit Writer(const char* rootLiteral);

  // Appends `name` holding `value` to `parent` (the root when null); the new
  // element, null when nothing was appended.
  void* add(const char* name, const std::string& value, void* parent = nullptr);
  void* add(const char* name, const char* value, void* parent = nullptr);
  void addBool(const char* name, bool value, void* parent = nullptr);
  void addInt(const char* name, int32_t value, void* parent = nullptr);
  // The element "ActionReceiverClientInfo" with "id", "version" and
  // "instanceId", appended to the root.
  void addReceiver(const ActionReceiverClientInfo& receiver);

  void* root() { return root_; }
  YarrowUtils::XMLParser2& document() { return document_; }

  // The serialised document; "" when the root literal did not parse.
  std::string text();

 private:
  YarrowUtils::XMLParser2 document_;
  void* root_ = nullptr;
};

// The same text as a Writer gives, written straight as escaped text for a
// record of fields and nested groups of fields, without a document.
class TextWriter {
 public:
  // `rootName` names the root element (for instance "AlertData").
  explicit TextWriter(const char* rootName);

  void add(const char* name, const std::string& value);
  void addBool(const char* name, bool value) { add(name, BoolText(value)); }
  void addInt(const char* name, int32_t value) { add(name, std::to_string(value)); }
  // An element holding the fields added until the matching close.
  void open(const char* name);
  void close(const char* name);
  // The element "ActionReceiverClientInfo" with "id", "version" and
  // "instanceId".
  void addReceiver(const ActionReceiverClientInfo& receiver);

  // The whole text: the declaration, the root and what was added.
  std::string text();

 private:
  const char* rootName_;
  std::string out_;
  bool empty_ = true;
};

class Reader {
 public:
  explicit Reader(const std::string& xml);

  // Whether the text parsed; when false every read below leaves its field.
  bool parsed() const { return parsed_; }

  // field := the text of the first match.
  void text(const char* query, std::string& field);
  // field := whether the first match's text is exactly "true".
  void boolean(const char* query, bool& field);
  // field := the first match's text read as a decimal integer (leading
  // digits, 0 when there are none).
  void integer(const char* query, int32_t& field);
  // field := map(text of the first match).
  template <typename Field, typename Map>
  void mapped(const char* query, Field& field, Map map) {
    std::string value;
    if (find(query, value)) field = map(value);
  }
  // The receiver's three texts from "//ActionReceiverClientInfo/...",
  // anywhere in the document.
  void receiver(ActionReceiverClientInfo& receiver);

  // The first match's text; false, `value` unchanged, without a match.
  bool find(const char* query, std::string& value);
  YarrowUtils::XMLParser2& document() { return document_; }

 private:
  YarrowUtils::XMLParser2 document_;
  bool parsed_ = false;
};

}  // namespace RecordXml
