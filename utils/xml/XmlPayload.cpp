#include "utils/xml/XmlPayload.h"

#include <cstring>

namespace YarrowUtils {

namespace {

constexpr char kDeclaration[] = "<?xml version=\"1.0\"?>";

bool IsNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':'; }

// Names written as text: a letter, "_" or ":" and then letters, digits,
// "_", ":", "." and "-". Anything else goes through the document.
bool IsPlainName(const std::string& name) {
  if (name.empty() || !IsNameStart(name[0])) return false;
  for (char c : name) {
    if (!IsNameStart(c) && !(c >= '0' && c <= '9') && c != '.' && c != '-') return false;
  }
  return true;
}

// "<name/>" with a plain name: the root of a payload written as text.
bool PlainRoot(const std::string& rootXml, std::string& name) {
  // Four characters is the shortest form, "<a/>". Text such as "<a b='1'/>" passes this test, but
  // its name part has a space and is then refused.
  if (rootXml.size() < 4 || rootXml.front() != '<' || rootXml.compare(rootXml.size() - 2, 2, "/>") != 0) {
    return false;
  }
  name.assign(rootXml, 1, rootXml.size() - 3);
  return IsPlainName(name);
}

// Control characters are written as two-digit character references.
void AppendReference(std::string& out, unsigned char c) {
  // Two digits suffice because callers pass values below 32: 9 becomes "&#09;" and 31 becomes
  // "&#31;".
  const char reference[] = {'&', '#', static_cast<char>('0' + c / 10), static_cast<char>('0' + c % 10), ';'};
  out.append(reference, sizeof reference);
}

// Reads back what AppendEscaped* wrote, from `at` up to `end`.
std::string Unescape(const std::string& text, size_t at, size_t end) {
  std::string out;
  while (at < end) {
    const char c = text[at];
    if (c != '&') {
      out.push_back(c);
      ++at;
    } else if (text.compare(at, 5, "&amp;") == 0) {
      out.push_back('&');
      at += 5;
    } else if (text.compare(at, 4, "&lt;") == 0) {
      out.push_back('<');
      at += 4;
    } else if (text.compare(at, 4, "&gt;") == 0) {
      out.push_back('>');
      at += 4;
    } else if (text.compare(at, 6, "&quot;") == 0) {
      out.push_back('"');
      at += 6;
    } else {  // "&#NN;"
      // Relies on the fixed width written by AppendReference: "&#09;" gives 0 * 10 + 9. Other
      // references, such as ones with three digits, would be misread.
      out.push_back(static_cast<char>((text[at + 2] - '0') * 10 + (text[at + 3] - '0')));
      at += 5;
    }
  }
  return out;
}

}  // namespace

void XmlPayload::AppendEscapedText(std::string& out, const std::string& value) {
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    // The value ends at its first zero byte; the rest is dropped.
    if (byte == 0) break;
    if (byte < 32 && c != '\t' && c != '\n' && c != '\r') {
      AppendReference(out, byte);
    } else if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else {
      out.push_back(c);
    }
  }
}

void XmlPayload::AppendEscapedAttribute(std::string& out, const std::string& value) {
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0) break;
    if (byte < 32) {
      AppendReference(out, byte);
    } else if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '"') {
      out += "&quot;";
    } else {
      out.push_back(c);
    }
  }
}

XmlPayload::XmlPayload(const std::string& rootXml) {
  if (PlainRoot(rootXml, rootName_)) {
    // The start tag is left open so that attributes can still be added after children.
    open_.reserve(64);
    open_.append(kDeclaration).append("<").append(rootName_);
    ok_ = true;
    return;
  }
  document_ = std::make_unique<XMLParser2>();
  ok_ = document_->initWithXMLString(rootXml) && document_->getRootNode(root_) && root_ != nullptr;
}

void XmlPayload::toDocument() {
  // Makes repeated calls harmless: the strings are replayed once.
  if (document_ != nullptr) return;
  document_ = std::make_unique<XMLParser2>();
  if (!document_->initWithXMLString("<" + rootName_ + "/>") || !document_->getRootNode(root_)) {
    ok_ = false;
    return;
  }
  // The root's attributes: ` name="value"` each, after the root's name.
  size_t at = std::strlen(kDeclaration) + 1 + rootName_.size();
  // For a root "r" with a="1", at starts at 23, the space; "=" is at 25, the value at 27 and the
  // closing quote at 28, so the next round starts at 29.
  while (at < open_.size()) {
    const size_t equals = open_.find('=', at);
    const size_t close = open_.find('"', equals + 2);
    document_->addAttributeToNode(root_, open_.substr(at + 1, equals - at - 1),
                                  Unescape(open_, equals + 2, close));
    at = close + 1;
  }
  // The children: `<name>text</name>` each.
  at = 0;
  while (at < body_.size()) {
    const size_t nameEnd = body_.find('>', at);
    const std::string name = body_.substr(at + 1, nameEnd - at - 1);
    // The first closing tag found is the right one, since "<" within the text was escaped. For
    // "<k>v</k>" the end is 4, and 4 + 1 + 3 leads to 8, the next child.
    const size_t end = body_.find("</" + name + ">", nameEnd);
    document_->addChildToNode(name, Unescape(body_, nameEnd + 1, end), root_);
    at = end + name.size() + 3;
  }
  open_.clear();
  body_.clear();
}

XmlPayload& XmlPayload::child(const std::string& name, const std::string& value) {
  if (ok_ && document_ == nullptr && IsPlainName(name)) {
    body_.append("<").append(name).append(">");
    AppendEscapedText(body_, value);
    body_.append("</").append(name).append(">");
    return *this;
  }
  void* ignored = nullptr;
  return child(name, value, ignored);
}

XmlPayload& XmlPayload::child(const std::string& name, const std::string& value, void*& node) {
  node = nullptr;
  if (ok_) {
    toDocument();
    // The handle is tested too, because addChildToNode can return true and still give a null node.
    ok_ = ok_ && document_->addChildToNode(name, value, root_, node) && node != nullptr;
  }
  return *this;
}

XmlPayload& XmlPayload::attribute(const std::string& name, const std::string& value, void* node) {
  if (!ok_) return *this;
  if (document_ == nullptr && node == nullptr && IsPlainName(name)) {
    open_.append(" ").append(name).append("=\"");
    AppendEscapedAttribute(open_, value);
    open_.append("\"");
    return *this;
  }
  toDocument();
  // A null node stands for the root.
  void* target = node != nullptr ? node : root_;
  ok_ = ok_ && document_->addAttributeToNode(target, name, value);
  return *this;
}

void* XmlPayload::root() {
  if (!ok_) return nullptr;
  toDocument();
  return root_;
}

XMLParser2& XmlPayload::document() {
  // Leaves document_ set even if its parse fails, so the reference below is valid also when ok_ is
  // false.
  toDocument();
  return *document_;
}

std::string XmlPayload::text() {
  if (!ok_) return std::string();
  if (document_ == nullptr) {
    std::string out;
    // Without children the root closes itself, "<r/>", as the parser writes an empty root.
    if (body_.empty()) {
      out.reserve(open_.size() + 2);
      out.append(open_).append("/>");
    } else {
      out.reserve(open_.size() + body_.size() + rootName_.size() + 4);
      out.append(open_).append(">").append(body_).append("</").append(rootName_).append(">");
    }
    return out;
  }
  std::string out;
  if (!document_->getXMLString(out)) return std::string();
  return out;
}

}  // namespace YarrowUtils
