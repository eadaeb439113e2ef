// Building a small XML payload: a root element, then children with text and
// attributes added in order, then the serialised text. Every message payload
// that the applet assembles goes through it.
//
// A payload whose root is a bare element such as "<q7prefs/>" and that is
// only given text children and root attributes is written straight as text,
// escaped as the document would escape it, without building a document. Any
// step that needs the document (a node handle, document(), root(), a root
// literal with content) builds it from what was written so far and goes on
// there; the text is the same either way.
#pragma once

#include <memory>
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
  void* root();
  XMLParser2& document();

  // The whole document with its declaration; "" when any step failed.
  std::string text();

  // The escaped forms the document writes: of an element's text, and of an
  // attribute's value between double quotes. Both end at a NUL character.
  static void AppendEscapedText(std::string& out, const std::string& value);
  static void AppendEscapedAttribute(std::string& out, const std::string& value);

 private:
  // Builds the document from the text written so far; from then on every
  // step works on it.
  void toDocument();

  // Text form: `open_` is the declaration and the root's start tag without
  // its end, `body_` the children written. Used while `document_` is null.
  std::string rootName_;
  std::string open_;
  std::string body_;
  std::unique_ptr<XMLParser2> document_;
  void* root_ = nullptr;
  bool ok_ = false;
};

}  // namespace YarrowUtils
