/*
 * Holds the shared steps by which records become XML text and are read back. Writer builds a
 * document and serialises it, while TextWriter appends escaped text directly and relies on its
 * caller to pair each open with its close. Reader parses once in its constructor, and its typed
 * reads go through find, which leaves the field alone when there is no match.
 */
#include "applet/records/RecordXml.h"

#include "utils/strings/StringUtils.h"
#include "utils/xml/XmlPayload.h"

namespace RecordXml {

Writer::Writer(const char* rootLiteral) {
  // A null root_ marks the failure, and text() then returns an empty string.
  if (!document_.initWithXMLString(rootLiteral) || !document_.getRootNode(root_)) root_ = nullptr;
}

void* Writer::add(const char* name, const std::string& value, void* parent) {
  void* element = nullptr;
  document_.addChildToNode(name, value, parent != nullptr ? parent : root_, element);
  return element;
}

void* Writer::add(const char* name, const char* value, void* parent) {
  return add(name, std::string(value), parent);
}

void Writer::addBool(const char* name, bool value, void* parent) { add(name, BoolText(value), parent); }

void Writer::addInt(const char* name, int32_t value, void* parent) {
  add(name, std::to_string(value), parent);
}

void Writer::addReceiver(const ActionReceiverClientInfo& receiver) {
  void* element = add("ActionReceiverClientInfo", "");
  // Without this test the three fields would land in the root, because add takes a null parent to
  // mean the root.
  if (element == nullptr) return;
  add("id", receiver.id, element);
  add("version", receiver.version, element);
  add("instanceId", receiver.instanceId, element);
}

std::string Writer::text() {
  std::string out;
  if (root_ != nullptr) document_.getXMLString(out);
  return out;
}

// rootName is kept as a pointer, so it must outlive the writer.
TextWriter::TextWriter(const char* rootName) : rootName_(rootName) {
  out_.reserve(512);
  // The root's start tag is left unfinished: the first open() adds its ">", and text() ends it
  // with "/>" when nothing was added.
  out_.append("<?xml version=\"1.0\"?><").append(rootName_);
}

void TextWriter::open(const char* name) {
  if (empty_) out_ += '>';
  empty_ = false;
  out_.append("<").append(name).append(">");
}

void TextWriter::close(const char* name) { out_.append("</").append(name).append(">"); }

void TextWriter::add(const char* name, const std::string& value) {
  open(name);
  YarrowUtils::XmlPayload::AppendEscapedText(out_, value);
  close(name);
}

void TextWriter::addReceiver(const ActionReceiverClientInfo& receiver) {
  open("ActionReceiverClientInfo");
  add("id", receiver.id);
  add("version", receiver.version);
  add("instanceId", receiver.instanceId);
  close("ActionReceiverClientInfo");
}

std::string TextWriter::text() {
  if (empty_) return out_ + "/>";
  return out_ + "</" + rootName_ + ">";
}

// document_ is declared before parsed_, so it is already constructed when it parses here.
Reader::Reader(const std::string& xml) : parsed_(document_.initWithXMLString(xml)) {}

bool Reader::find(const char* query, std::string& value) {
  return parsed_ && document_.stringValueForXQuery(query, value);
}

void Reader::text(const char* query, std::string& field) { find(query, field); }

void Reader::boolean(const char* query, bool& field) {
  std::string value;
  // A text that is found but is not "true" gives false, even where the default is true.
  if (find(query, value)) field = value == "true";
}

void Reader::integer(const char* query, int32_t& field) {
  std::string value;
  if (find(query, value)) field = StringUtils::NativeStringToInt(value);
}

void Reader::receiver(ActionReceiverClientInfo& receiver) {
  text("//ActionReceiverClientInfo/id", receiver.id);
  text("//ActionReceiverClientInfo/version", receiver.version);
  text("//ActionReceiverClientInfo/instanceId", receiver.instanceId);
}

}  // namespace RecordXml
