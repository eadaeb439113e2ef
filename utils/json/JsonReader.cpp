#include "utils/json/JsonReader.h"

#include <json/reader.h>

#include <algorithm>
#include <cstddef>
#include <exception>
#include <map>
#include <memory>

namespace YarrowUtils {
namespace JsonReader {

namespace {

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Negative, zero or positive as a is below, equal to or above b; the same
// result as strcasecmp in the C locale, without depending on the locale.
int CompareFolded(const char* a, const char* b) {
  for (;; ++a, ++b) {
    const unsigned char ca = static_cast<unsigned char>(FoldAscii(*a));
    const unsigned char cb = static_cast<unsigned char>(FoldAscii(*b));
    if (ca != cb || ca == 0) return static_cast<int>(ca) - static_cast<int>(cb);
  }
}

// The key under which names equal by MemberNameEqual meet: the name up to its
// first NUL with A to Z folded.
std::string FoldedKey(const std::string& name) {
  std::string key(name.c_str());
  std::transform(key.begin(), key.end(), key.begin(), FoldAscii);
  return key;
}

// The settings of jsoncpp's classic reader with all features: comments
// allowed and collected, any value at the root, no trailing commas, no byte
// order mark, text after the value ignored. Keys that repeat exactly are kept
// by jsoncpp itself with the value written last.
void ConfigureReader(Json::CharReaderBuilder& builder) {
  builder["collectComments"] = true;
  builder["allowComments"] = true;
  builder["allowTrailingCommas"] = false;
  builder["strictRoot"] = false;
  builder["allowDroppedNullPlaceholders"] = false;
  builder["allowNumericKeys"] = false;
  builder["allowSingleQuotes"] = false;
  builder["stackLimit"] = kMaxNesting;
  builder["failIfExtra"] = false;
  builder["rejectDupKeys"] = false;
  builder["allowSpecialFloats"] = false;
  builder["skipBom"] = false;
}

// One group of member names that are equal under the rule. The reader records
// where each value starts in the text, which gives the order of writing: the
// first spelling is the one whose value starts first, the value kept is the
// one that starts last. A spelling written twice exactly is already one
// member in jsoncpp, at its last place, so in a text such as
// {"a":1,"A":2,"a":3} the spelling "A" is kept (with the value 3).
struct NameGroup {
  std::string firstName;
  std::ptrdiff_t firstOffset;
  std::string lastName;
  std::ptrdiff_t lastOffset;
};

// Merges the members of every object in `value`, depth first. The depth is
// bounded by the reader's stack limit.
void MergeMembers(Json::Value& value) {
  if (value.isArray()) {
    for (Json::Value& element : value) MergeMembers(element);
    return;
  }
  if (!value.isObject()) return;

  std::map<std::string, NameGroup> groups;
  bool merged = false;
  for (const std::string& name : value.getMemberNames()) {
    const std::ptrdiff_t offset = value[name].getOffsetStart();
    auto inserted = groups.emplace(FoldedKey(name), NameGroup{name, offset, name, offset});
    if (inserted.second) continue;
    merged = true;
    NameGroup& group = inserted.first->second;
    if (offset < group.firstOffset) {
      group.firstName = name;
      group.firstOffset = offset;
    }
    if (offset > group.lastOffset) {
      group.lastName = name;
      group.lastOffset = offset;
    }
  }
  if (merged) {
    Json::Value rebuilt(Json::objectValue);
    for (auto& entry : groups) {
      rebuilt[entry.second.firstName].swap(value[entry.second.lastName]);
    }
    // Keeps the object's own comments and offsets.
    value.swapPayload(rebuilt);
  }
  for (Json::Value& member : value) MergeMembers(member);
}

}  // namespace

bool MemberNameLess(const char* a, const char* b) { return CompareFolded(a, b) < 0; }

bool MemberNameEqual(const char* a, const char* b) { return CompareFolded(a, b) == 0; }

bool Parse(const std::string& text, Json::Value& root, std::string* errors) {
  try {
    Json::CharReaderBuilder builder;
    ConfigureReader(builder);
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value parsed;
    std::string messages;
    const char* begin = text.data();
    if (!reader->parse(begin, begin + text.size(), &parsed, &messages)) {
      if (errors != nullptr) *errors = messages;
      return false;
    }
    MergeMembers(parsed);
    root.swap(parsed);
    return true;
  } catch (const std::exception& error) {
    if (errors != nullptr) *errors = error.what();
  } catch (...) {
    if (errors != nullptr) *errors = "unknown error while reading JSON";
  }
  return false;
}

const Json::Value* FindMember(const Json::Value& object, const std::string& name) {
  if (!object.isObject()) return nullptr;
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (MemberNameEqual(it.name().c_str(), name.c_str())) return &*it;
  }
  return nullptr;
}

std::vector<std::string> MemberNames(const Json::Value& object) {
  if (!object.isObject()) return {};
  std::vector<std::string> names = object.getMemberNames();
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return MemberNameLess(a.c_str(), b.c_str());
  });
  return names;
}

}  // namespace JsonReader
}  // namespace YarrowUtils
