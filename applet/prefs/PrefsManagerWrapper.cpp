/*
 * Carries preference operations to the host as request documents and answers configuration lookups
 * from two tables in memory. Each operation fills a PrefsRequest and passes through sendRequest,
 * which adds the application id and builds the document, and then sendMessageFromClient, which
 * wraps it in a message and waits for the reply. initLocalConfig uses the same path to learn where
 * the local configuration file is, then fills the namespace and redirection tables from it. The
 * property and redirection lookups read those tables and send nothing, so until that call they
 * return the default value or the URL as given.
 */
#include "applet/prefs/PrefsManagerWrapper.h"

#include <utility>

#include "applet/message/MessageObject.h"
#include "applet/runtime/ExternalGatewayBase.h"
#include "applet/runtime/TargetTypes.h"
#include "utils/strings/TextOperations.h"
#include "utils/xml/XMLParser2.h"

namespace {

// Compared with the whole reply, so any other text, including the empty reply of a missing
// gateway, counts as failure.
constexpr const char kSuccess[] = "Success";
constexpr const char kSchemeSeparator[] = "://";
constexpr const char kDefaultProtocol[] = "http://";

// The value of a property element: the markup of its first child when that
// is an element, else its text (references expanded). "" without children.
std::string PropertyValue(YarrowUtils::XMLParser2& document, void* property) {
  int count = 0;
  const YarrowUtils::XMLParser2::NodeList children = document.getChildrenNodeList(property, &count);
  std::string value;
  if (children.empty()) {
    return value;
  }
  std::string firstName;
  // A first child without a tag name is treated as text, and the query below then reads the
  // property element itself. For <property>a</property> the value is "a"; for
  // <property><b>1</b></property> it is the markup of b.
  if (document.getNodeTag(children.front(), firstName) && !firstName.empty()) {
    document.getXMLStringOfNode(children.front(), value);
  } else {
    document.stringValueForXQuery(".", value, property);
  }
  return value;
}

}  // namespace

PrefsManagerWrapper::PrefsManagerWrapper(ExternalGatewayBase* gateway, const PrefsManagerClientInfo& info)
    : gateway(gateway), info(info) {}

void PrefsManagerWrapper::sendMessageFromClient(const std::string& message, const std::string& payload,
                                                std::string& reply) const {
  MessageObject object;
  object.targetType = kTargetTypeApplet;
  object.targetID = info.targetID;
  object.targetVersion = info.targetVersion;
  object.sourceID = info.sourceID;
  object.sourceVersion = info.sourceVersion;
  object.sourceInstanceID = info.sourceInstanceID;
  // The reply is taken from the return value of the send, so the message has to be synchronous.
  object.isAsync = false;
  object.message = message;
  object.xmlData = payload;
  reply = gateway != nullptr ? gateway->sendMessageToHost(object) : std::string();
}

bool PrefsManagerWrapper::sendRequest(const std::string& message, PrefsRequest request,
                                      std::string& reply) const {
  // The request is taken by value, so the id can be filled in here for every operation without
  // changing the caller's copy.
  request.appID = info.appID;
  std::string document;
  // On failure the reply is left as it was, which getValue passes on: its value argument then
  // keeps its old content.
  if (!BuildPrefsRequest(request, document)) {
    return false;
  }
  sendMessageFromClient(message, document, reply);
  return true;
}

bool PrefsManagerWrapper::getValue(const std::string& key, const std::string& defaultValue,
                                   std::string& value, bool global) const {
  PrefsRequest request;
  request.key = key;
  request.defaultValue = defaultValue;
  request.encrypted = info.encrypted;
  request.global = global;
  // The reply is written straight into the caller's value. True does not mean that a value was
  // found: without a gateway the result is true with an empty value.
  return sendRequest("GetValue", std::move(request), value);
}

bool PrefsManagerWrapper::setValue(const std::string& key, const std::string& value, bool persist,
                                   bool global) const {
  PrefsRequest request;
  request.key = key;
  request.value = value;
  request.encrypted = info.encrypted;
  request.persist = persist;
  request.global = global;
  std::string reply;
  // A request that cannot be built ends the expression before the reply is looked at.
  return sendRequest("SetValue", std::move(request), reply) && reply == kSuccess;
}

bool PrefsManagerWrapper::clearValue(const std::string& key, bool global) const {
  PrefsRequest request;
  request.key = key;
  request.encrypted = info.encrypted;
  request.global = global;
  std::string reply;
  return sendRequest("ClearValue", std::move(request), reply) && reply == kSuccess;
}

bool PrefsManagerWrapper::clearPrefCache(bool global) const {
  PrefsRequest request;
  request.encrypted = info.encrypted;
  request.global = global;
  std::string reply;
  // The reply is not compared with the success text, so true says only that the request was handed
  // over, even when there is no gateway.
  return sendRequest("ClearPrefCache", std::move(request), reply);
}

bool PrefsManagerWrapper::save(bool /*flag*/) const {
  std::string reply;
  return sendRequest("Save", PrefsRequest(), reply) && reply == kSuccess;
}

bool PrefsManagerWrapper::getVOVCConfigXmlPath(std::string& reply) const {
  return sendRequest("GetLocalConfigXmlPath", PrefsRequest(), reply);
}

// Both documents are parsed before either table is touched, so a failure leaves earlier entries in
// place. Once the file has parsed, the result is true even if it holds no namespaces or links.
bool PrefsManagerWrapper::initLocalConfig() {
  std::string answer;
  // The result is not tested here; if nothing was sent the answer stays empty and the check below
  // deals with it.
  getVOVCConfigXmlPath(answer);
  YarrowUtils::XMLParser2 answerDocument;
  std::string path;
  if (!answerDocument.initWithXMLString(answer) || !answerDocument.stringValueForXQuery("//output", path) ||
      path.empty()) {
    return false;
  }
  YarrowUtils::XMLParser2 config;
  if (!config.initWithXMLPath(path)) {
    return false;
  }

  int count = 0;
  for (void* element : config.getNodeListForXQuery("//Q7Config/config/namespace", &count)) {
    if (element == nullptr) {
      continue;
    }
    const YarrowUtils::XMLParser2::StringMap attributes = config.getAttrsMapOfNode(element);
    const auto name = attributes.find("name");
    // A namespace element without a name is filed under the empty string, and lookups with an
    // empty namespace find it there.
    const std::string nameSpace = name != attributes.end() ? name->second : std::string();
    int childCount = 0;
    const YarrowUtils::XMLParser2::NodeList properties = config.getChildrenNodeList(element, &childCount);
    if (properties.empty()) {
      continue;
    }
    // Taken by reference, so elements with the same name add to one table. The entry is created
    // even if all the properties below turn out to have no value.
    PropertyMap& table = namespaces[nameSpace];
    for (void* property : properties) {
      const std::string value = PropertyValue(config, property);
      // Skipping empty values lets getNamespaceProperty return the caller's default for them
      // instead of an empty string.
      if (value.empty()) {
        continue;
      }
      const YarrowUtils::XMLParser2::StringMap propertyAttributes = config.getAttrsMapOfNode(property);
      const auto propertyName = propertyAttributes.find("name");
      // emplace does not overwrite: if a name occurs twice, or the configuration is loaded again,
      // the first value stays.
      table.emplace(propertyName != propertyAttributes.end() ? propertyName->second : std::string(), value);
    }
  }

  for (void* link : config.getNodeListForXQuery("//Q7Config/redirections/hostRedirections/link", &count)) {
    std::string from;
    std::string to;
    // Both ends are read relative to the link. An empty source would be a useless key and an empty
    // target would erase part of the URL, so such links are dropped.
    if (link != nullptr && config.stringValueForXQuery("from", from, link) &&
        config.stringValueForXQuery("to", to, link) && !from.empty() && !to.empty()) {
      hostRedirections.emplace(from, to);
    }
  }
  return true;
}

std::string PrefsManagerWrapper::getNamespaceProperty(const std::string& nameSpace,
                                                      const std::string& property,
                                                      const std::string& defaultValue) const {
  const auto table = namespaces.find(nameSpace);
  if (table != namespaces.end()) {
    const auto value = table->second.find(property);
    if (value != table->second.end()) {
      return value->second;
    }
  }
  // Reached both for an unknown namespace and for a known one without the property; callers cannot
  // tell these apart.
  return defaultValue;
}

std::string PrefsManagerWrapper::getProtocolFromURL(const std::string& url) {
  if (url.empty()) {
    return std::string();
  }
  const std::string::size_type separator = url.find(kSchemeSeparator);
  if (separator == std::string::npos) {
    return kDefaultProtocol;
  }
  return url.substr(0, separator + sizeof(kSchemeSeparator) - 1);
}

std::string PrefsManagerWrapper::getHostNameWithPortFromURL(const std::string& url) {
  if (url.empty()) {
    return std::string();
  }
  const std::string::size_type separator = url.find(kSchemeSeparator);
  const std::string rest =
      separator == std::string::npos ? url : url.substr(separator + sizeof(kSchemeSeparator) - 1);
  return rest.substr(0, rest.find('/'));
}

// Tries the most specific entry first and stops at the first match, so a redirection for a full
// address wins over one for its host. The result is not looked up again, so redirections do not
// chain.
std::string PrefsManagerWrapper::getRedirectionUrl(const std::string& url) const {
  if (url.empty()) {
    return std::string();
  }
  const std::string::size_type queryStart = url.find('?');
  const std::string base = url.substr(0, queryStart);
  const std::string query = queryStart == std::string::npos ? std::string() : url.substr(queryStart);
  const auto redirectedBase = hostRedirections.find(base);
  if (redirectedBase != hostRedirections.end()) {
    return redirectedBase->second + query;
  }
  const std::string hostAndPort = getHostNameWithPortFromURL(url);
  // The order matters: an entry that names the scheme is preferred to one for the bare host and
  // port.
  for (const std::string& key : {getProtocolFromURL(url) + hostAndPort, hostAndPort}) {
    const auto redirected = hostRedirections.find(key);
    if (redirected != hostRedirections.end()) {
      std::string result = url;
      StringUtils::Replace(result, key, redirected->second);
      return result;
    }
  }
  return url;
}
