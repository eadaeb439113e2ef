// Text operations of StringUtils: replacing, splitting, joining, trimming,
// case, quoting and URL query parameters. They work on bytes, never log and
// never fail except as stated. Include "strings/StringUtils.h" for all of
// StringUtils.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace StringUtils {

// Replaces every occurrence of `from` in value, left to right; text just
// inserted is not searched again ("a" by "aa" in "aa" gives "aaaa"). An empty
// `from` leaves value unchanged.
void Replace(std::string& value, const std::string& from, const std::string& to);

// Clears parts and fills it with the pieces of value between occurrences of
// separator, empty pieces included ("a..b" gives "a", "", "b"); an empty value
// gives no piece. Returns the number of pieces. An empty separator gives the
// whole value as one piece.
uint32_t SplitStrings(std::vector<std::string>& parts, const std::string& value,
                      const std::string& separator);

// Appends the pieces of value to parts and returns how many it added. Only the
// part after a cut is cut again, trying the separators in list order at the
// first occurrence in the remaining text: with ";" and "," the value "a,b;c"
// gives "a,b" and "c". A trailing separator adds no empty piece, a leading one
// gives an empty first piece, an empty value gives one empty piece. Empty
// separators are ignored.
uint32_t SplitStrings(std::vector<std::string>& parts, const std::string& value,
                      const std::vector<std::string>& separators);

// The parts joined with separator between neighbours; "" for no parts.
std::string CombineStrings(const std::vector<std::string>& parts, const std::string& separator);

// value without the leading and trailing bytes that occur in characters.
std::string Trim(const std::string& value, const std::string& characters);

// Copies with the ASCII letters changed; all other bytes stay.
std::string ToLower(const std::string& value);
std::string ToUpper(const std::string& value);

// Appends value as an item of a comma-separated list of quoted texts: "," when
// list is not empty, then "'", value with every "'" doubled, and "'".
void AppendQuotedString(std::string& list, const std::string& value);

// Sets an entry for every "name=value" piece of the query (everything after
// the first "?", split at "&"): a later name overwrites an earlier one, text
// after a second "=" is dropped, pieces without "=" are skipped, nothing is
// percent-decoded and other entries stay. False, parameters unchanged, for an
// empty url; true otherwise.
bool GetURLQueryParamsList(const std::string& url, std::map<std::string, std::string>& parameters);

}  // namespace StringUtils
