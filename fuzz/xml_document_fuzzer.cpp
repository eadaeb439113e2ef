// Feeds arbitrary text to the parser and arbitrary expressions to the
// queries: the first line of the input is the XPath expression, the rest the
// document.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "utils/xml/XMLParser2.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\n');
  const std::string query = split == std::string::npos ? "//a" : input.substr(0, split);
  const std::string xml = split == std::string::npos ? input : input.substr(split + 1);

  YarrowUtils::XMLParser2 doc;
  doc.initWithXMLString(xml);
  std::string text;
  doc.getXMLString(text);
  int count = 0;
  YarrowUtils::XMLParser2::NodeList nodes = doc.getNodeListForXQuery(query, &count);
  for (void* node : nodes) {
    doc.getAttrsMapOfNode(node);
    doc.getMapFromNode(node);
    doc.getXMLStringOfNode(node, text);
  }
  std::vector<std::string> values;
  doc.stringValueListForXQuery(query, values, &count);
  doc.stringValueForXQuery(query, text);
  void* root = nullptr;
  if (doc.getRootNode(root)) {
    void* copy = root;
    doc.addChildToNode(copy, root);
    doc.getXMLString(text);
  }
  doc.setValueForXQuery(query, "v");
  return 0;
}
