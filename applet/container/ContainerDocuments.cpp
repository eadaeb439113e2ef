/*
 * Builds two request payloads and reads one reply, each with a parser local to the call, so calls
 * share no state. The builders parse a bare root element, add children below its node and write
 * the tree out as text.
 */
#include "applet/container/ContainerDocuments.h"

#include "utils/xml/XMLParser2.h"

namespace ContainerDocuments {

std::string JumpUrlDocument(const QAUJumpUrlData& data) {
  YarrowUtils::XMLParser2 document;
  void* root = nullptr;
  std::string out;
  // Both steps must succeed before root can be used. On failure out is still empty, and that is
  // the caller's sign.
  if (!document.initWithXMLString("<JumpUrlData/>") || !document.getRootNode(root)) return out;
  // The order of these calls is the order of the elements in the document.
  document.addChildToNode("clientId", data.clientId, root);
  document.addChildToNode("redirectURI", data.redirectURI, root);
  document.addChildToNode("scope", data.scope, root);
  document.addChildToNode("responseType", data.responseType, root);
  document.addChildToNode("proxyUserName", data.proxyUserName, root);
  document.addChildToNode("proxyPassword", data.proxyPassword, root);
  document.addChildToNode("errorHandlingEnabled", data.errorHandlingEnabled, root);
  document.getXMLString(out);
  return out;
}

std::string SelfUpdateDocument(const SelfUpdateData& data) {
  YarrowUtils::XMLParser2 document;
  void* root = nullptr;
  std::string out;
  if (!document.initWithXMLString("<SelfUpdateData/>") || !document.getRootNode(root)) return out;
  void* arguments = nullptr;
  // The last argument receives the new node, the parent for the loop's entries.
  document.addChildToNode("arguments", "", root, arguments);
  for (const auto& [key, value] : data.arguments) {
    void* argument = nullptr;
    document.addChildToNode("argument", "", arguments, argument);
    document.addChildToNode("key", key, argument);
    document.addChildToNode("value", value, argument);
  }
  document.getXMLString(out);
  return out;
}

bool ReadProxyCredentials(const std::string& reply, ProxyCredentials& credentials) {
  YarrowUtils::XMLParser2 document;
  if (!document.initWithXMLString(reply)) return false;
  // Reached only after a successful parse, so a bad reply changes neither field.
  document.stringValueForXQuery("/proxy-preferences/proxy-user", credentials.user);
  document.stringValueForXQuery("/proxy-preferences/proxy-password", credentials.password);
  return true;
}

}  // namespace ContainerDocuments
