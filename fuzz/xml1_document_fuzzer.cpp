// Feeds arbitrary text to the legacy XML document and to the signature
// reader: the first line of the input is an XPath expression, the rest the
// document. The matches are read, moved to another parser's document,
// detached and given new values; then one parser is destroyed and the other
// written out, so that a reference into the freed document shows up.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "utils/validation/SHA256Validator.h"
#include "utils/xml/XMLParser1.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\n');
  const std::string query = split == std::string::npos ? "//*" : input.substr(0, split);
  const std::string xml = split == std::string::npos ? input : input.substr(split + 1);

  YarrowUtils::SHA256Validator validator;
  validator.initializeWithSignatureString(xml);

  auto source = std::make_unique<YarrowUtils::XMLParser1>();
  auto target = std::make_unique<YarrowUtils::XMLParser1>();
  if (!source->initWithXMLString(xml) || !target->initWithXMLString("<t/>")) {
    return 0;
  }
  std::string text;
  source->getXMLString(text);
  std::vector<std::string> values;
  int count = 0;
  source->stringValueListForXQuery(query, values, &count);
  void* list = source->getNodeListForXQuery(query, &count);
  void* targetRoot = nullptr;
  target->getRootNode(targetRoot);
  for (int i = 0; i < count; ++i) {
    void* node = source->getNodeAtIndexFromNodeList(list, i);
    source->getNodeTag(node, text);
    source->getMapFromNode(node);
    source->getAttrsMapOfNode(node);
    source->getXMLStringOfNode(node, text);
    int children = 0;
    source->getChildrenNodeList(node, &children);
    switch (i % 3) {
      case 0:
        target->addChildToNode(node, targetRoot);
        break;
      case 1:
        source->deleteNode(node);
        break;
      default:
        source->addAttributeToNode(node, "n", "v");
        break;
    }
  }
  source->setValueForXQuery(query, "value");
  target->getXMLString(text);
  if (size % 2 == 0) {
    source.reset();
  } else {
    target.reset();
  }
  // What remains must not refer to the other parser's nodes.
  (source ? source : target)->getXMLString(text);
  return 0;
}
