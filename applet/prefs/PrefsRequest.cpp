#include "applet/prefs/PrefsRequest.h"

#include "utils/xml/XMLParser2.h"

namespace {

const char* BoolText(bool value) { return value ? "true" : "false"; }

}  // namespace

bool BuildPrefsRequest(const PrefsRequest& request, std::string& out) {
  YarrowUtils::XMLParser2 document;
  void* root = nullptr;
  if (!document.initWithXMLString("<q7prefs/>") || !document.getRootNode(root)) {
    return false;
  }
  bool built = true;
  auto add = [&](const char* name, const std::string& text) {
    void* child = nullptr;
    built = built && document.addChildToNode(name, text, root, child) && child != nullptr;
  };
  add("appID", request.appID);
  if (request.key) add("key", *request.key);
  if (request.defaultValue) add("default", *request.defaultValue);
  if (request.value) add("value", *request.value);
  if (request.encrypted) add("encrypted", BoolText(*request.encrypted));
  if (request.persist) add("persist", BoolText(*request.persist));
  if (request.global) add("global", "true");
  std::string text;
  if (!built || !document.getXMLString(text)) {
    return false;
  }
  out = std::move(text);
  return true;
}
