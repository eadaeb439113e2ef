#include "utils/json/XmlToJson.h"

#include <rapidjson/document.h>

#include <cstring>
#include <exception>
#include <map>
#include <memory>
#include <rapidxml/rapidxml.hpp>
#include <string>
#include <vector>

namespace YarrowUtils {

namespace {

using JsonValue = rapidjson::Value;
using JsonAllocator = rapidjson::Document::AllocatorType;
using XmlNode = rapidxml::xml_node<char>;

// Parse flags 0: entities expanded in place, no comment, declaration, PI or
// DOCTYPE nodes, whitespace kept, closing tags not compared.
constexpr int kParseFlags = 0;

// --- Nesting check ---------------------------------------------------------
//
// RapidXML parses nested elements by recursion without a bound, so a deeply
// nested text would exhaust the stack. Before parsing, the text is scanned by
// RapidXML's own rules for flags 0 (the same character classes, the same
// skipping of comments, CDATA, declarations, processing instructions and
// DOCTYPE) and rejected when elements nest deeper than the limit. The scan
// tracks the parser exactly up to the point where the parser would report an
// error; from there the parser goes no deeper, so the scan stops.

bool IsWhitespace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool IsNameChar(char c) { return c != '\0' && !IsWhitespace(c) && c != '/' && c != '>' && c != '?'; }

bool IsAttributeNameChar(char c) { return IsNameChar(c) && c != '!' && c != '<' && c != '='; }

void SkipWhitespace(const char*& p) {
  while (IsWhitespace(*p)) ++p;
}

// Moves p past the first occurrence of `end` at or after p; false when the
// text ends first.
bool SkipPast(const char*& p, const char* end) {
  const char* found = std::strstr(p, end);
  if (found == nullptr) return false;
  p = found + std::strlen(end);
  return true;
}

// p is just past "<!DOCTYPE" and its whitespace; skips to past the closing
// '>', bracketed sections counted by depth as the parser does.
bool SkipDoctype(const char*& p) {
  while (*p != '>') {
    if (*p == '\0') return false;
    if (*p == '[') {
      ++p;
      int depth = 1;
      while (depth > 0) {
        if (*p == '\0') return false;
        if (*p == '[') ++depth;
        if (*p == ']') --depth;
        ++p;
      }
      continue;
    }
    ++p;
  }
  ++p;
  return true;
}

// p is just past "<" and a name character; skips the start tag. `selfClosed`
// tells whether it ended with "/>". False where the parser reports an error.
bool SkipStartTag(const char*& p, bool& selfClosed) {
  while (IsNameChar(*p)) ++p;
  SkipWhitespace(p);
  while (IsAttributeNameChar(*p)) {
    while (IsAttributeNameChar(*p)) ++p;
    SkipWhitespace(p);
    if (*p != '=') return false;
    ++p;
    SkipWhitespace(p);
    const char quote = *p;
    if (quote != '\'' && quote != '"') return false;
    ++p;
    while (*p != '\0' && *p != quote) ++p;
    if (*p != quote) return false;
    ++p;
    SkipWhitespace(p);
  }
  if (*p == '>') {
    ++p;
    selfClosed = false;
    return true;
  }
  if (p[0] == '/' && p[1] == '>') {
    p += 2;
    selfClosed = true;
    return true;
  }
  return false;
}

bool NestsDeeperThan(const char* text, unsigned limit) {
  const char* p = text;
  if (static_cast<unsigned char>(p[0]) == 0xEF && static_cast<unsigned char>(p[1]) == 0xBB &&
      static_cast<unsigned char>(p[2]) == 0xBF) {
    p += 3;
  }
  unsigned depth = 0;
  while (*p != '\0') {
    if (*p != '<') {
      // Text at the top level is an error of the parser.
      if (depth == 0 && !IsWhitespace(*p)) return false;
      ++p;
      continue;
    }
    if (p[1] == '/') {
      if (depth == 0) return false;
      p += 2;
      while (IsNameChar(*p)) ++p;
      SkipWhitespace(p);
      if (*p != '>') return false;
      ++p;
      --depth;
      continue;
    }
    ++p;
    if (*p == '?') {
      if (!SkipPast(++p, "?>")) return false;
    } else if (*p == '!') {
      if (p[1] == '-' && p[2] == '-') {
        p += 3;
        if (!SkipPast(p, "-->")) return false;
      } else if (std::strncmp(p + 1, "[CDATA[", 7) == 0) {
        p += 8;
        if (!SkipPast(p, "]]>")) return false;
      } else if (std::strncmp(p + 1, "DOCTYPE", 7) == 0 && IsWhitespace(p[8])) {
        p += 9;
        if (!SkipDoctype(p)) return false;
      } else {
        ++p;
        if (!SkipPast(p, ">")) return false;
      }
    } else {
      if (!IsNameChar(*p)) return false;
      if (++depth > limit) return true;
      bool selfClosed = false;
      if (!SkipStartTag(p, selfClosed)) return false;
      if (selfClosed) --depth;
    }
  }
  return false;
}

// --- Conversion ------------------------------------------------------------

JsonValue StringOf(const char* data, std::size_t size) {
  return JsonValue(rapidjson::StringRef(data, static_cast<rapidjson::SizeType>(size)));
}

bool IsText(const XmlNode* node) { return node->type() == rapidxml::node_data; }

bool IsTextOrCdata(const XmlNode* node) {
  return node->type() == rapidxml::node_data || node->type() == rapidxml::node_cdata;
}

// Appends one member per attribute of `node`, in document order: "@" and the
// attribute name, the attribute's value as a string.
void add_attributes(const XmlNode* node, JsonValue& object, JsonAllocator& allocator) {
  for (const rapidxml::xml_attribute<char>* attribute = node->first_attribute(); attribute != nullptr;
       attribute = attribute->next_attribute()) {
    std::string name = "@";
    name.append(attribute->name(), attribute->name_size());
    JsonValue key(name.data(), static_cast<rapidjson::SizeType>(name.size()), allocator);
    object.AddMember(key, StringOf(attribute->value(), attribute->value_size()), allocator);
  }
}

// The second and later child of one name: the first member of that name
// (compared byte for byte) is taken out, combined with `value` into an array,
// and appended again at the end; the object's last member moves into the
// place it left.
void to_array_form(const char* name, std::size_t nameSize, JsonValue& object, JsonValue& value,
                   JsonAllocator& allocator) {
  for (auto member = object.MemberBegin(); member != object.MemberEnd(); ++member) {
    if (member->name.GetStringLength() != nameSize ||
        std::memcmp(member->name.GetString(), name, nameSize) != 0) {
      continue;
    }
    JsonValue array;
    array.Swap(member->value);
    if (!array.IsArray()) {
      JsonValue first;
      first.Swap(array);
      array.SetArray();
      array.PushBack(first, allocator);
    }
    array.PushBack(value, allocator);
    object.RemoveMember(member);
    object.AddMember(StringOf(name, nameSize), array, allocator);
    return;
  }
}

void traverse_node(const XmlNode* node, JsonValue& out, JsonAllocator& allocator);

// The members of the children of `node`, in document order; repeated names
// become arrays.
void AddChildMembers(const XmlNode* node, JsonValue& object, JsonAllocator& allocator) {
  static const char kTextName[] = "#text";
  std::map<std::string, unsigned> seen;
  for (const XmlNode* child = node->first_node(); child != nullptr; child = child->next_sibling()) {
    const bool text = IsTextOrCdata(child);
    const char* name = text ? kTextName : child->name();
    const std::size_t nameSize = text ? sizeof(kTextName) - 1 : child->name_size();
    JsonValue value;
    traverse_node(child, value, allocator);
    if (seen[std::string(name, nameSize)]++ == 0) {
      object.AddMember(StringOf(name, nameSize), value, allocator);
    } else {
      to_array_form(name, nameSize, object, value, allocator);
    }
  }
}

// out := the JSON form of `node`. The recursion is bounded by the nesting
// check made before parsing.
void traverse_node(const XmlNode* node, JsonValue& out, JsonAllocator& allocator) {
  if (IsTextOrCdata(node)) {
    out = StringOf(node->value(), node->value_size());
    return;
  }
  const XmlNode* first = node->first_node();
  const bool onlyText = first != nullptr && first->next_sibling() == nullptr && IsText(first);
  if (node->first_attribute() != nullptr) {
    out.SetObject();
    if (onlyText) {
      out.AddMember("#text", StringOf(first->value(), first->value_size()), allocator);
      add_attributes(node, out, allocator);
    } else {
      add_attributes(node, out, allocator);
      AddChildMembers(node, out, allocator);
    }
    return;
  }
  if (first == nullptr) {
    out.SetNull();
  } else if (onlyText) {
    out = StringOf(first->value(), first->value_size());
  } else {
    out.SetObject();
    AddChildMembers(node, out, allocator);
  }
}

// --- Output ----------------------------------------------------------------
//
// The compact form of RapidJSON's writer, written here because the packaged
// writer cannot be used cleanly: its internal stack (of the writer's levels
// and of the string buffer alike) adds to a null pointer on its first push,
// before it has allocated, which is undefined behaviour, and no constructor
// argument makes it allocate first. The form: no whitespace; in strings the
// double quote and the backslash get a backslash, the bytes 8, 9, 10, 12 and
// 13 become \b, \t, \n, \f and \r, every other byte below 32 becomes \u00 and
// two upper-case hexadecimal digits, and all other bytes are written
// unchanged.

void WriteString(const char* data, std::size_t size, std::string& out) {
  static const char kHex[] = "0123456789ABCDEF";
  out += '"';
  for (std::size_t i = 0; i < size; ++i) {
    const unsigned char c = static_cast<unsigned char>(data[i]);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0x0F];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

// Values are only null, strings, arrays and objects; the depth is bounded by
// the nesting check.
void WriteValue(const JsonValue& value, std::string& out) {
  if (value.IsString()) {
    WriteString(value.GetString(), value.GetStringLength(), out);
  } else if (value.IsArray()) {
    out += '[';
    for (auto element = value.Begin(); element != value.End(); ++element) {
      if (element != value.Begin()) out += ',';
      WriteValue(*element, out);
    }
    out += ']';
  } else if (value.IsObject()) {
    out += '{';
    for (auto member = value.MemberBegin(); member != value.MemberEnd(); ++member) {
      if (member != value.MemberBegin()) out += ',';
      WriteString(member->name.GetString(), member->name.GetStringLength(), out);
      out += ':';
      WriteValue(member->value, out);
    }
    out += '}';
  } else {
    out += "null";
  }
}

void SetError(std::string* error, const char* message) {
  if (error != nullptr) *error = message;
}

}  // namespace

std::string xml2json(const char* xml, std::string* error) {
  if (xml == nullptr) {
    SetError(error, "no text");
    return std::string();
  }
  try {
    if (NestsDeeperThan(xml, kMaxXmlToJsonNesting)) {
      SetError(error, "elements nested too deeply");
      return std::string();
    }
    // RapidXML parses in place: a private, zero-terminated copy.
    std::vector<char> buffer(xml, xml + std::strlen(xml) + 1);
    // The document holds a large static pool; keep it off the stack.
    auto document = std::make_unique<rapidxml::xml_document<char>>();
    document->parse<kParseFlags>(buffer.data());

    rapidjson::Document json;
    JsonAllocator& allocator = json.GetAllocator();
    json.SetObject();
    for (const XmlNode* node = document->first_node(); node != nullptr; node = node->next_sibling()) {
      if (node->type() != rapidxml::node_element) continue;
      JsonValue value;
      traverse_node(node, value, allocator);
      json.AddMember(StringOf(node->name(), node->name_size()), value, allocator);
    }

    std::string text;
    WriteValue(json, text);
    return text;
  } catch (const rapidxml::parse_error& parseError) {
    SetError(error, parseError.what());
  } catch (const std::exception& otherError) {
    SetError(error, otherError.what());
  } catch (...) {
    SetError(error, "unknown error while converting XML");
  }
  return std::string();
}

}  // namespace YarrowUtils
