// Reading values from XML property lists (the Info.plist of a bundle, the
// property list embedded in a library). Internal to the utility library.
#pragma once

#include <string>

namespace YarrowUtils {
namespace files_internal {

// The outcome of looking up a key in a property list whose top object should
// be a dictionary.
enum class PlistLookup {
  kNotADictionary,  // not XML, or its top object is not a dictionary
  kMissing,         // a dictionary without the key
  kNotAString,      // the key's value is of another kind
  kFound,
};

// Looks up `key` in the top dictionary of the XML property list `xml`; on
// kFound, `value` holds the key's string value. Binary property lists are
// not read (kNotADictionary).
PlistLookup LookUpPlistString(const std::string& xml, const std::string& key, std::string& value);

// The same for the property-list file at `path`; an unreadable file gives
// kNotADictionary.
PlistLookup LookUpPlistFileString(const std::string& path, const std::string& key, std::string& value);

}  // namespace files_internal
}  // namespace YarrowUtils
