// XML property lists, read through the XML document.
#include "utils/files/PropertyList.h"

#include "utils/files/FileUtils.h"
#include "utils/xml/XMLParser2.h"

namespace YarrowUtils {
namespace files_internal {
namespace {

PlistLookup LookUp(XMLParser2& document, const std::string& key, std::string& value) {
  void* dictionary = document.getNodeForXQuery("/plist/dict");
  if (dictionary == nullptr) return PlistLookup::kNotADictionary;
  int count = 0;
  for (void* keyNode : document.getNodeListForXQuery("key", &count, dictionary)) {
    std::string text;
    if (keyNode == nullptr || !document.stringValueForXQuery(".", text, keyNode) || text != key) continue;
    // The key's value is the element right after its <key> element.
    void* valueNode = document.getNodeForXQuery("following-sibling::*[1]", keyNode);
    std::string tag;
    if (valueNode == nullptr || !document.getNodeTag(valueNode, tag) || tag != "string") {
      return PlistLookup::kNotAString;
    }
    std::string found;
    document.stringValueForXQuery(".", found, valueNode);
    value = found;
    return PlistLookup::kFound;
  }
  return PlistLookup::kMissing;
}

}  // namespace

PlistLookup LookUpPlistString(const std::string& xml, const std::string& key, std::string& value) {
  XMLParser2 document;
  if (!document.initWithXMLString(xml)) return PlistLookup::kNotADictionary;
  return LookUp(document, key, value);
}

PlistLookup LookUpPlistFileString(const std::string& path, const std::string& key, std::string& value) {
  // Read through FileUtils, which refuses pipes and devices that could block.
  std::vector<uint8_t> bytes;
  if (!FileUtils::LoadContentOfFileAtPath(path, bytes)) return PlistLookup::kNotADictionary;
  return LookUpPlistString(std::string(bytes.begin(), bytes.end()), key, value);
}

}  // namespace files_internal
}  // namespace YarrowUtils
