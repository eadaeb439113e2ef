// Translation between the JSON form of notification-service requests and
// the service's XML documents.
#pragma once

#include <json/value.h>

#include <map>
#include <string>

#include "applet/notifications/WQMRequestHelper.h"

// Turns a request named by its message ("vovc.wqm.register.observers", ...)
// and given as JSON into the service's request document, and a response of
// the service given as XML into JSON. JSON texts are read with member names
// matched without regard to ASCII case, but the members below are taken
// only under the names written here.
//
//   observers: "observersList" (an array of objects with "type" and
//              "subtype"), "namespace"
//   get:       "timestamp", "type", "subtype", "state", "pinned",
//              "requestContext", "namespace"
//   post:      "target", "content", "additionalInfo" (an object with
//              "requestContext" and "namespace")
//
// The translator is not changed after construction: its operations may run
// on any thread at once. Nothing is logged.
class WQMRequestResponseTranslator {
 public:
  // Request kinds by request name.
  enum RequestKind : int32_t {
    kRegisterObservers = 1,
    kUnregisterObservers = 2,
    kGetNotifications = 3,
    kPostNotifications = 4,
    kUpdateNotifications = 5,
  };

  WQMRequestResponseTranslator();

  // xml := the document of the request named `requestName` given as `json`.
  // False, `xml` unchanged, for JSON that does not parse, an empty or unknown
  // request name, or a request without its namespace (observers, get) or
  // content (post, update).
  bool getRequestXML(const std::string& requestName, const std::string& json, std::string& xml) const;
  // json := the JSON form of the service's XML response. False, `json`
  // unchanged, when the response is not well-formed XML.
  bool getResponseJSON(const std::string& responseXml, std::string& json) const;

  // The translations of a parsed request: walk it, then build its document
  // with the helper; the builder's result.
  bool translateRegisterUnregisterRequest(const Json::Value& root, std::string& xml) const;
  bool translateGetNotificationRequest(const Json::Value& root, std::string& xml) const;
  bool translatePostUpdateNotificationRequest(const Json::Value& root, std::string& xml) const;

  // The walks of a parsed request. Each visits the members of objects whose
  // path (`path`, "." and the member name) it knows and assigns the text of
  // each known leaf to its target, a later member replacing an earlier one;
  // other members are skipped. `out` receives the text of the value walked:
  // a string as it is, "" for null; other values leave it unchanged except
  // where a walk says otherwise.
  //
  // Register walk: ".type", ".subtype", ".namespace" are leaves,
  // ".observersList" is descended; each element of an array is walked from
  // the empty path into a fresh (type, subtype) pair, which is then appended
  // to `observers`.
  void traverseRegisterUnregisterRequestJSON(const Json::Value& value, std::string path,
                                             WQMRequestHelper::ObserverList& observers, std::string& type,
                                             std::string& subtype, std::string& nameSpace,
                                             std::string& out) const;
  // Get walk: the seven members are leaves; integers give their decimal
  // text, booleans "true" or "false"; arrays and real numbers are ignored.
  void traverseGetNotificationRequestJSON(const Json::Value& value, std::string path, std::string& timestamp,
                                          std::string& type, std::string& subtype, std::string& state,
                                          std::string& pinned, std::string& requestContext,
                                          std::string& nameSpace, std::string& out) const;
  // Post walk: ".target", ".content", ".additionalInfo.requestContext" and
  // ".additionalInfo.namespace" are leaves, ".additionalInfo" is descended.
  void traversePostUpdateNotificationRequestJSON(const Json::Value& value, std::string path,
                                                 std::string& target, std::string& content,
                                                 std::string& requestContext, std::string& nameSpace,
                                                 std::string& out) const;

 private:
  WQMRequestHelper helper;
  std::map<std::string, int32_t> requestTypes;
};
