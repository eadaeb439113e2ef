// Converts any text from XML to JSON and reads any text as JSON. Neither may
// crash, and whatever the converter produces must be JSON that jsoncpp reads.
#include <json/reader.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "json/JsonReader.h"
#include "json/XmlToJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  std::string error;
  const std::string json = YarrowUtils::xml2json(text.c_str(), &error);
  if (!json.empty()) {
    // The converter nests at most two JSON levels per element level.
    Json::CharReaderBuilder builder;
    builder["stackLimit"] = 2 * YarrowUtils::kMaxXmlToJsonNesting + 8;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value value;
    std::string errors;
    if (!reader->parse(json.data(), json.data() + json.size(), &value, &errors) || !value.isObject()) {
      std::abort();
    }
  } else if (error.empty()) {
    std::abort();
  }

  Json::Value root;
  if (YarrowUtils::JsonReader::Parse(text, root)) {
    for (const std::string& name : YarrowUtils::JsonReader::MemberNames(root)) {
      const Json::Value* member = YarrowUtils::JsonReader::FindMember(root, name);
      if (member == nullptr) std::abort();
    }
  }
  return 0;
}
