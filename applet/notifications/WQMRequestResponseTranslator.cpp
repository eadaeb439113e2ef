/*
 * Turns a JSON request into the service's XML by collecting the text of known members and handing
 * it to the document builder. The request name selects one of three translations; each runs its
 * traverse method, which describes the wanted member paths in a Walk and lets WalkValue fill the
 * caller's strings. Required fields are not checked during the walk: a missing one stays empty and
 * the builder then refuses it. Responses take a separate, shorter path through the generic XML to
 * JSON conversion.
 */
#include "applet/notifications/WQMRequestResponseTranslator.h"

#include <functional>
#include <set>
#include <string>

#include "utils/json/JsonReader.h"
#include "utils/json/XmlToJson.h"

namespace {

// What one walk knows: the member paths whose text goes to a target, the
// paths that are only descended, whether integers and booleans give text, and
// what an array does (null: ignored).
struct Walk {
  // The keys are full paths from the start of the walk, such as ".additionalInfo.namespace". The
  // targets belong to the caller and must outlive the walk.
  std::map<std::string, std::string*> leaves;
  // A nested leaf is reached only if its parent's path is listed here or is itself a leaf, because
  // unknown members are not entered.
  std::set<std::string> descended;
  bool scalarsAsText = false;
  std::function<void(const Json::Value& array)> onArray;
};

// The decimal text of a JSON integer, whatever its range.
std::string IntegerText(const Json::Value& value) {
  // Non-negative values take the unsigned branch and negative ones the signed branch, so
  // 3000000000 and -3000000000 both keep all their digits.
  return value.isUInt64() ? std::to_string(value.asUInt64()) : std::to_string(value.asInt64());
}

// Walks `value` at `path`; see the header for the scheme. JSON nesting is
// bounded by the reader, so the recursion is too.
void WalkValue(const Walk& walk, const Json::Value& value, const std::string& path, std::string& out) {
  switch (value.type()) {
    case Json::objectValue:
      for (const std::string& name : YarrowUtils::JsonReader::MemberNames(value)) {
        const std::string memberPath = path + "." + name;
        const auto leaf = walk.leaves.find(memberPath);
        // Skipping here also prunes everything below the member, so a known name at an unexpected
        // depth is not picked up.
        if (leaf == walk.leaves.end() && walk.descended.count(memberPath) == 0) {
          continue;
        }
        // MemberNames gives the member's exact key.
        std::string scratch;
        // The scratch text starts empty and is assigned to the leaf whatever the member's type. A
        // value that gives no text therefore clears its target: "state": 1.5 leaves "" there, and
        // the get request then omits the element.
        WalkValue(walk, value[name], memberPath, scratch);
        if (leaf != walk.leaves.end()) {
          *leaf->second = scratch;
        }
      }
      break;
    case Json::stringValue:
      out = value.asString();
      break;
    case Json::nullValue:
      out.clear();
      break;
    case Json::intValue:
    case Json::uintValue:
      // Without scalarsAsText a number leaves the scratch text empty, so "content": 12 in a post
      // counts as no content and the request is refused.
      if (walk.scalarsAsText) out = IntegerText(value);
      break;
    case Json::booleanValue:
      if (walk.scalarsAsText) out = value.asBool() ? "true" : "false";
      break;
    case Json::arrayValue:
      if (walk.onArray) walk.onArray(value);
      break;
    case Json::realValue:
      break;
  }
}

}  // namespace

// Register and unregister share one translation, as do post and update. Their documents do not say
// which was asked, so the caller must still send the matching request name.
WQMRequestResponseTranslator::WQMRequestResponseTranslator()
    : requestTypes{{"vovc.wqm.register.observers", kRegisterObservers},
                   {"vovc.wqm.unregister.observers", kUnregisterObservers},
                   {"vovc.wqm.get.notifications", kGetNotifications},
                   {"vovc.wqm.post.notifications", kPostNotifications},
                   {"vovc.wqm.update.notifications", kUpdateNotifications}} {}

bool WQMRequestResponseTranslator::getRequestXML(const std::string& requestName, const std::string& json,
                                                 std::string& xml) const {
  Json::Value root;
  // Parsing comes before the name lookup, but both failures return before anything is written to
  // the output.
  if (requestName.empty() || !YarrowUtils::JsonReader::Parse(json, root)) {
    return false;
  }
  const auto kind = requestTypes.find(requestName);
  if (kind == requestTypes.end()) {
    return false;
  }
  switch (kind->second) {
    case kRegisterObservers:
    case kUnregisterObservers:
      return translateRegisterUnregisterRequest(root, xml);
    case kGetNotifications:
      return translateGetNotificationRequest(root, xml);
    case kPostNotifications:
    case kUpdateNotifications:
      return translatePostUpdateNotificationRequest(root, xml);
    default:
      return false;
  }
}

bool WQMRequestResponseTranslator::getResponseJSON(const std::string& responseXml, std::string& json) const {
  std::string error;
  std::string converted = YarrowUtils::xml2json(responseXml.c_str(), &error);
  // An empty conversion is the sign of failure; the error text is collected but not passed on.
  if (converted.empty()) {
    return false;
  }
  // Assigned only after the check, which keeps the caller's string unchanged on failure.
  json = std::move(converted);
  return true;
}

bool WQMRequestResponseTranslator::translateRegisterUnregisterRequest(const Json::Value& root,
                                                                      std::string& xml) const {
  WQMRequestHelper::ObserverList observers;
  std::string type, subtype, nameSpace, out;
  // The top-level type and subtype are collected because the same walk also serves the array
  // elements, where they matter. Here they are dropped, along with the text of the root.
  traverseRegisterUnregisterRequestJSON(root, "", observers, type, subtype, nameSpace, out);
  return helper.createRegisterUnregisterObserversRequest(xml, observers, nameSpace);
}

bool WQMRequestResponseTranslator::translateGetNotificationRequest(const Json::Value& root,
                                                                   std::string& xml) const {
  std::string timestamp, type, subtype, state, pinned, requestContext, nameSpace, out;
  traverseGetNotificationRequestJSON(root, "", timestamp, type, subtype, state, pinned, requestContext,
                                     nameSpace, out);
  // All of these are strings, so a swapped argument would still compile; the helper's order
  // differs from that of the walk.
  return helper.createGetNotificationsRequest(xml, nameSpace, timestamp, requestContext, type, subtype, state,
                                              pinned);
}

bool WQMRequestResponseTranslator::translatePostUpdateNotificationRequest(const Json::Value& root,
                                                                          std::string& xml) const {
  std::string target, content, requestContext, nameSpace, out;
  traversePostUpdateNotificationRequestJSON(root, "", target, content, requestContext, nameSpace, out);
  // The helper takes content before target, the reverse of the walk's order.
  return helper.createPostUpdateNotificationsRequest(xml, content, target, nameSpace, requestContext);
}

void WQMRequestResponseTranslator::traverseRegisterUnregisterRequestJSON(
    const Json::Value& value, std::string path, WQMRequestHelper::ObserverList& observers, std::string& type,
    std::string& subtype, std::string& nameSpace, std::string& out) const {
  Walk walk;
  walk.leaves = {{".type", &type}, {".subtype", &subtype}, {".namespace", &nameSpace}};
  walk.descended = {".observersList"};
  // Captures by reference, which is sound because the callback runs only inside the WalkValue call
  // below, while the parameters are alive.
  walk.onArray = [&](const Json::Value& array) {
    for (const Json::Value& element : array) {
      WQMRequestHelper::Observer observer;
      std::string scratch;
      // Each element restarts at the empty path, so its "type" matches ".type" just as a top-level
      // one does, but fills this observer. The namespace target is shared with the request: an
      // element's "namespace" sets the request's own.
      traverseRegisterUnregisterRequestJSON(element, "", observers, observer.first, observer.second,
                                            nameSpace, scratch);
      // Appended even when the element held neither field, so [{}] gives one observer with two
      // empty strings.
      observers.push_back(std::move(observer));
    }
  };
  WalkValue(walk, value, path, out);
}

void WQMRequestResponseTranslator::traverseGetNotificationRequestJSON(
    const Json::Value& value, std::string path, std::string& timestamp, std::string& type,
    std::string& subtype, std::string& state, std::string& pinned, std::string& requestContext,
    std::string& nameSpace, std::string& out) const {
  Walk walk;
  walk.leaves = {{".timestamp", &timestamp}, {".type", &type},     {".subtype", &subtype},
                 {".state", &state},         {".pinned", &pinned}, {".requestContext", &requestContext},
                 {".namespace", &nameSpace}};
  // Lets clients send a timestamp as a number and pinned as a boolean: 17 becomes "17" and true
  // becomes "true".
  walk.scalarsAsText = true;
  WalkValue(walk, value, path, out);
}

void WQMRequestResponseTranslator::traversePostUpdateNotificationRequestJSON(
    const Json::Value& value, std::string path, std::string& target, std::string& content,
    std::string& requestContext, std::string& nameSpace, std::string& out) const {
  Walk walk;
  walk.leaves = {{".target", &target},
                 {".content", &content},
                 {".additionalInfo.requestContext", &requestContext},
                 {".additionalInfo.namespace", &nameSpace}};
  // Without this entry the walk would skip the object and never reach its two leaves. A top-level
  // "namespace" has the path ".namespace", which is not a leaf here and is ignored.
  walk.descended = {".additionalInfo"};
  WalkValue(walk, value, path, out);
}
