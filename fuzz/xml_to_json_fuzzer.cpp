// Converts any text from XML to JSON and reads any text as JSON. Neither may
// crash, whatever the converter produces must be JSON that jsoncpp reads, and
// the reader's member names must follow the case rule.
#include <json/reader.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "utils/json/JsonReader.h"
#include "utils/json/XmlToJson.h"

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

  // After a parse no two names of an object are equal under the rule: the
  // names come strictly ordered, each is the member's exact key, and the name
  // in capitals finds the same member.
  Json::Value root;
  if (YarrowUtils::JsonReader::Parse(text, root)) {
    const std::vector<std::string> names = YarrowUtils::JsonReader::MemberNames(root);
    for (std::size_t i = 0; i < names.size(); ++i) {
      const std::string& name = names[i];
      if (i > 0 && !YarrowUtils::JsonReader::MemberNameLess(names[i - 1].c_str(), name.c_str())) std::abort();
      const Json::Value* exact = root.find(name.data(), name.data() + name.size());
      std::string upper = name;
      std::transform(upper.begin(), upper.end(), upper.begin(),
                     [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; });
      if (exact == nullptr || YarrowUtils::JsonReader::FindMember(root, upper) != exact) std::abort();
    }
  }
  return 0;
}
