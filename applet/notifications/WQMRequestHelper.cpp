#include "applet/notifications/WQMRequestHelper.h"

#include <utility>

#include "utils/xml/XMLParser2.h"

namespace {

// A "<data/>" document under construction. Every append is checked; a
// document in which one failed is never written.
class RequestDocument {
 public:
  RequestDocument() { built = document.initWithXMLString("<data/>") && document.getRootNode(root); }

  void* rootNode() const { return root; }
  // Appends an element holding `text` to `parent`; its handle (null after a
  // failure).
  void* add(void* parent, const char* name, const std::string& text) {
    void* child = nullptr;
    built = built && document.addChildToNode(name, text, parent, child) && child != nullptr;
    return built ? child : nullptr;
  }
  void addUnlessEmpty(void* parent, const char* name, const std::string& text) {
    if (!text.empty()) add(parent, name, text);
  }
  // out := the document; false, `out` unchanged, when an append failed.
  bool write(std::string& out) {
    std::string text;
    if (!built || !document.getXMLString(text)) {
      return false;
    }
    out = std::move(text);
    return true;
  }

 private:
  YarrowUtils::XMLParser2 document;
  void* root = nullptr;
  bool built = false;
};

}  // namespace

bool WQMRequestHelper::createRegisterUnregisterObserversRequest(std::string& out,
                                                                const ObserverList& observers,
                                                                const std::string& nameSpace) const {
  if (nameSpace.empty()) {
    return false;
  }
  RequestDocument document;
  for (const auto& [type, subtype] : observers) {
    void* observer = document.add(document.rootNode(), "observersList", "");
    document.add(observer, "type", type);
    document.add(observer, "subtype", subtype);
  }
  document.add(document.rootNode(), "namespace", nameSpace);
  return document.write(out);
}

bool WQMRequestHelper::createGetNotificationsRequest(std::string& out, const std::string& nameSpace,
                                                     const std::string& timestamp,
                                                     const std::string& requestContext,
                                                     const std::string& type, const std::string& subtype,
                                                     const std::string& state,
                                                     const std::string& pinned) const {
  if (nameSpace.empty()) {
    return false;
  }
  RequestDocument document;
  void* root = document.rootNode();
  document.addUnlessEmpty(root, "timestamp", timestamp);
  document.addUnlessEmpty(root, "type", type);
  document.addUnlessEmpty(root, "subtype", subtype);
  document.addUnlessEmpty(root, "state", state);
  document.addUnlessEmpty(root, "pinned", pinned);
  document.addUnlessEmpty(root, "requestContext", requestContext);
  document.add(root, "namespace", nameSpace);
  return document.write(out);
}

bool WQMRequestHelper::createPostUpdateNotificationsRequest(std::string& out, const std::string& content,
                                                            const std::string& target,
                                                            const std::string& nameSpace,
                                                            const std::string& requestContext) const {
  if (content.empty()) {
    return false;
  }
  RequestDocument document;
  void* root = document.rootNode();
  document.add(root, "target", target);
  document.add(root, "content", content);
  if (!nameSpace.empty()) {
    void* additionalInfo = document.add(root, "additionalInfo", "");
    document.addUnlessEmpty(additionalInfo, "requestContext", requestContext);
    document.add(additionalInfo, "namespace", nameSpace);
  }
  return document.write(out);
}
