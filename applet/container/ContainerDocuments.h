// The payload documents that the container client builds or reads itself:
// the jump-URL request, the self-update request and the proxy-credentials
// reply. The UI data records carry their own XML forms (applet/records).
#pragma once

#include <map>
#include <string>

// A request to open a page of the identity service through the container;
// each text is sent as the element of the same name. proxyPassword is a
// secret: it is never logged.
struct QAUJumpUrlData {
  std::string clientId;
  std::string redirectURI;
  std::string scope;
  std::string responseType;
  std::string proxyUserName;
  std::string proxyPassword;
  std::string errorHandlingEnabled;
};

// The arguments of a self-update, by key in byte-wise order.
struct SelfUpdateData {
  std::map<std::string, std::string> arguments;
};

// The proxy credentials as the container reports them. password is a
// secret: it is never logged.
struct ProxyCredentials {
  std::string user;
  std::string password;
};

namespace ContainerDocuments {

// "<JumpUrlData>" with the seven texts in their order, an empty one written
// "<name></name>"; "" when the document cannot be built.
std::string JumpUrlDocument(const QAUJumpUrlData& data);
// "<SelfUpdateData><arguments>" with one "argument" ("key", "value") per
// entry in key order; "" when the document cannot be built.
std::string SelfUpdateDocument(const SelfUpdateData& data);
// Reads "/proxy-preferences/proxy-user" and "/proxy-preferences/
// proxy-password" of the reply into `credentials`; a missing element leaves
// its field. Whether the reply parsed as XML (an empty reply does not).
bool ReadProxyCredentials(const std::string& reply, ProxyCredentials& credentials);

}  // namespace ContainerDocuments
