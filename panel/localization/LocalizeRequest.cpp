#include "panel/localization/LocalizeRequest.h"

#include "applet/runtime/PeerApplets.h"
#include "utils/xml/XMLParser2.h"

namespace LocalizeRequest {

namespace {
constexpr char kRoot[] = "<localize/>";
constexpr char kAnswers[] = "//localizedData/data";
}  // namespace

bool Build(const std::string& dictionaryFolder, const std::vector<std::string>& keys, std::string& out) {
  YarrowUtils::XMLParser2 document;
  void* root = nullptr;
  void* list = nullptr;
  if (!document.initWithXMLString(kRoot) || !document.getRootNode(root) ||
      !document.addChildToNode("appletID", PeerApplets::kUI, root) ||
      !document.addChildToNode("appletVersion", PeerApplets::kUIVersion, root) ||
      !document.addChildToNode("path", dictionaryFolder, root) ||
      !document.addChildToNode("localizeData", "", root, list) || list == nullptr) {
    return false;
  }
  for (const std::string& key : keys) {
    void* data = nullptr;
    if (!document.addChildToNode("data", key, list, data) || data == nullptr) {
      return false;
    }
  }
  return document.getXMLString(out);
}

std::vector<std::pair<std::string, std::string>> ReadAll(const std::string& reply) {
  std::vector<std::pair<std::string, std::string>> answers;
  YarrowUtils::XMLParser2 document;
  if (!document.initWithXMLString(reply)) {
    return answers;
  }
  int count = 0;
  const YarrowUtils::XMLParser2::NodeList nodes = document.getNodeListForXQuery(kAnswers, &count);
  for (void* node : nodes) {
    if (node == nullptr) {
      continue;
    }
    const YarrowUtils::XMLParser2::StringMap attributes = document.getAttrsMapOfNode(node);
    auto key = attributes.find("toLocalize");
    std::string text;
    document.stringValueForXQuery(".", text, node);
    answers.emplace_back(key != attributes.end() ? key->second : std::string(), text);
  }
  return answers;
}

std::string ReadFirst(const std::string& reply) {
  YarrowUtils::XMLParser2 document;
  std::string text;
  if (document.initWithXMLString(reply)) {
    document.stringValueForXQuery(kAnswers, text);
  }
  return text;
}

}  // namespace LocalizeRequest
