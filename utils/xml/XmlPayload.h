// Building a small XML payload: a root element parsed from a literal, then
// children with text and attributes added in order, then the serialised text.
// Every message payload that the applet assembles goes through it.
#pragma once

#include <string>

#include "utils/xml/XMLParser2.h"

namespace YarrowUtils {

class XmlPayload {
 public:
  // Starts from `rootXml`, a document such as "<q7prefs/>" (or a template
  // with content of its own). A text that does not parse, or has no root
  // element, makes a failed payload.
  explicit XmlPayload(const std::string& rootXml);
  XmlPayload(const XmlPayload&) = delete;
  XmlPayload& operator=(const XmlPayload&) = delete;

  // Appends to the root an element `name` holding the text `value` (written
  // "<name></name>" when empty).
  XmlPayload& child(const std::string& name, const std::string& value);
  // The same; node := the new element (null when the payload has failed).
  XmlPayload& child(const std::string& name, const std::string& value, void*& node);
  // Appends an attribute to the root, or to `node` (an element of this
  // payload) when given.
  XmlPayload& attribute(const std::string& name, const std::string& value, void* node = nullptr);

  // False once any step has failed.
  bool ok() const { return ok_; }
  // The root element (null for a failed payload) and the document, for
  // structure beyond children and attributes.
  void* root() const { return root_; }
  XMLParser2& document() { return document_; }

  // The whole document with its declaration; "" when any step failed.
  std::string text();

 private:
  XMLParser2 document_;
  void* root_ = nullptr;
  bool ok_ = false;
};

}  // namespace YarrowUtils
