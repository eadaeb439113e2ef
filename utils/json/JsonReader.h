// The system's JSON reader: jsoncpp values under the rule that object member
// names are matched, merged and ordered without regard to ASCII case.
//
// jsoncpp as packaged keys its objects by a byte-wise ordered map, so this
// layer sits in front of it instead of changing it:
// - Parse reads a text with jsoncpp and then merges, in every object, the
//   members whose names differ only in ASCII case into one member that keeps
//   the name as first written and the value written last. Afterwards no two
//   names of one object are equal under MemberNameEqual, so a name returned
//   by MemberNames is also the exact jsoncpp key of its member.
// - FindMember looks a member up whatever the case of its letters.
// - MemberNames lists an object's names in the case-folded order.
// Readers of a parsed value look members up only through FindMember (or by a
// name MemberNames returned) and list them only through MemberNames; jsoncpp's
// own operator[] and getMemberNames stay byte-wise.
//
// Nothing here raises: jsoncpp's exceptions end in a failed parse.
#pragma once

#include <json/value.h>

#include <string>
#include <vector>

namespace YarrowUtils {
namespace JsonReader {

// Deepest nesting that Parse accepts, the root value counting as level 1 and
// each value inside an array or object one level below it; deeper texts fail.
inline constexpr unsigned kMaxNesting = 256;

// Member-name comparison of the rule: the names are compared byte by byte up
// to their first NUL, after the letters A to Z have been folded to a to z.
bool MemberNameLess(const char* a, const char* b);
bool MemberNameEqual(const char* a, const char* b);

// Parses `text` (comments allowed, any value at the root, text after the
// first value ignored) and merges member names as described above. On success
// `root` holds the value and the result is true; on failure (malformed or
// empty text, nesting beyond kMaxNesting, any error inside jsoncpp) the result
// is false, `root` is unchanged and `errors`, when given, holds the reader's
// message. Safe to call from several threads at once.
bool Parse(const std::string& text, Json::Value& root, std::string* errors = nullptr);

// The member of `object` whose name equals `name` under MemberNameEqual, or
// null when there is none or `object` is not an object. The pointer is valid
// while `object` is not changed.
const Json::Value* FindMember(const Json::Value& object, const std::string& name);

// The member names of `object` in the order of MemberNameLess (empty for a
// value that is not an object). For example "_x" comes before "A", while
// jsoncpp's byte order would list it after.
std::vector<std::string> MemberNames(const Json::Value& object);

}  // namespace JsonReader
}  // namespace YarrowUtils
