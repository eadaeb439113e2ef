// The XML-to-JSON converter.
//
// Fixed mapping: elements become members named after them, attributes become
// members named "@" and the attribute name, text becomes a string or a member
// "#text", and repeated child elements become arrays; every value is a
// string, null, an array or an object. The result is compact JSON.
#pragma once

#include <string>

namespace YarrowUtils {

// Deepest element nesting that xml2json converts; deeper documents fail.
inline constexpr unsigned kMaxXmlToJsonNesting = 256;

// Converts the NUL-terminated UTF-8 text `xml`; the caller's text is not
// changed. An empty text, or one of whitespace only, gives "{}". On failure
// (null or malformed text, nesting beyond kMaxXmlToJsonNesting) the result is
// the empty text and `error`, when given, holds the parser's message, such as
// "expected <" or "unexpected end of data". Raises nothing; safe to call from
// several threads at once.
std::string xml2json(const char* xml, std::string* error = nullptr);

}  // namespace YarrowUtils
