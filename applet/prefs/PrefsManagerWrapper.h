// The applet's client of the host's preferences: the preferences applet,
// which keeps values per application id, and the container's local
// configuration file, whose path that applet reports.
#pragma once

#include <map>
#include <string>

#include "applet/prefs/PrefsRequest.h"

class ExternalGatewayBase;

// The configuration of a wrapper: the sender's identity, the preferences
// applet it talks to, the application id under which its values are kept and
// whether the preferences applet keeps them encrypted.
struct PrefsManagerClientInfo {
  std::string sourceID;
  std::string sourceVersion;
  std::string sourceInstanceID;
  std::string targetID;
  std::string targetVersion;
  std::string appID;
  bool encrypted = false;
};

// Sends the preference operations as `q7prefs` documents (see PrefsRequest.h)
// synchronously to the preferences applet, each blocking until the host's
// send callback returns, and keeps two tables read from the local
// configuration: property namespaces and host redirections of URLs.
//
// The tables are written only by initLocalConfig, which must run before the
// wrapper is shared between threads; afterwards every operation may run on
// any thread at once.
class PrefsManagerWrapper {
 public:
  // Property name to value, ordered byte-wise.
  using PropertyMap = std::map<std::string, std::string>;

  // `gateway` is not owned and must outlive the wrapper; `info` is copied.
  PrefsManagerWrapper(ExternalGatewayBase* gateway, const PrefsManagerClientInfo& info);

  // Sends `message` with `payload` synchronously to the preferences applet
  // with the wrapper's identity as sender; reply := the answer ("" when there
  // is none or no gateway).
  void sendMessageFromClient(const std::string& message, const std::string& payload,
                             std::string& reply) const;

  // "GetValue" of `key`, which the preferences applet answers with the stored
  // value or `defaultValue`; value := the reply as it is. True when the
  // request was sent.
  bool getValue(const std::string& key, const std::string& defaultValue, std::string& value,
                bool global) const;
  // "SetValue"; true exactly when the reply is "Success".
  bool setValue(const std::string& key, const std::string& value, bool persist, bool global) const;
  // "ClearValue"; true exactly when the reply is "Success".
  bool clearValue(const std::string& key, bool global) const;
  // "ClearPrefCache"; true when the request was sent (the reply is not used).
  bool clearPrefCache(bool global) const;
  // "Save" with only the application id (the flag is not sent); true exactly
  // when the reply is "Success".
  bool save(bool flag) const;
  // "GetLocalConfigXmlPath"; reply := the answer as it is. True when the
  // request was sent.
  bool getVOVCConfigXmlPath(std::string& reply) const;

  // Asks for the local configuration's path (the text of "//output" in the
  // answer) and adds its namespaces ("//Q7Config/config/namespace") and host
  // redirections ("//Q7Config/redirections/hostRedirections/link") to the
  // tables; entries already present are kept (the first value wins). A
  // property's value is its plain text, or the markup of its first child
  // when that is an element; properties without a value are skipped. False,
  // the tables unchanged, when the answer is not XML, names no path or the
  // file cannot be read as XML.
  bool initLocalConfig();

  // The value of the property in the namespace, or `defaultValue`.
  std::string getNamespaceProperty(const std::string& nameSpace, const std::string& property,
                                   const std::string& defaultValue) const;

  // The URL redirected by the host redirections: a redirected base (the URL
  // before its first "?") is replaced and the query kept; otherwise every
  // occurrence of a redirected scheme-and-host, or else of a redirected
  // host-and-port, is replaced; otherwise the URL is returned unchanged.
  std::string getRedirectionUrl(const std::string& url) const;
  // The URL up to and including its first "://", "http://" when it has none;
  // "" for "".
  static std::string getProtocolFromURL(const std::string& url);
  // The text after the first "://" (the whole URL without one) up to its
  // first "/": host and port. "" for "".
  static std::string getHostNameWithPortFromURL(const std::string& url);

 private:
  // Sends `message` with the document of `request` (the wrapper's appID
  // filled in); false, sending nothing, when the document cannot be built.
  bool sendRequest(const std::string& message, PrefsRequest request, std::string& reply) const;

  ExternalGatewayBase* gateway;
  const PrefsManagerClientInfo info;
  std::map<std::string, std::string> hostRedirections;
  std::map<std::string, PropertyMap> namespaces;
};
