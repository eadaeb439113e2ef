/*
 * Plays the host's core: answer replies to the online and relation questions itself and hands
 * loading and unloading to two helpers. Those share a payload parser and the set of loaded
 * instances, where loadApplet adds a key and unloadApplet removes it. The mutex guards that set
 * and the online switch; the parent's id and version are set only in the constructor.
 */
#include "peers/CorePeer.h"

#include <pugixml.hpp>

#include "Guid.h"
#include "XmlText.h"

namespace simhost {
namespace {

struct AppletRequest {
  std::string appletID;
  std::string appletVersion;
  std::string instanceID;
};

// A missing applet element or attribute reads as an empty string in pugixml, so another root fails
// through the empty appletID. The instance id may be empty on success.
bool ParseAppletRequest(const std::string& payload, AppletRequest& out) {
  pugi::xml_document doc;
  if (!doc.load_string(payload.c_str())) return false;
  pugi::xml_node applet = doc.child("applet");
  out.appletID = applet.attribute("appletID").value();
  out.appletVersion = applet.attribute("appletVersion").value();
  out.instanceID = applet.attribute("instanceID").value();
  return !out.appletID.empty();
}

}  // namespace

CorePeer::CorePeer(std::string parentID, std::string parentVersion)
    : parentID_(std::move(parentID)), parentVersion_(std::move(parentVersion)) {}

Answer CorePeer::answer(const Message& message) {
  const std::string& name = message.message;
  if (name == "IsOnline") {
    std::lock_guard<std::mutex> lock(mutex_);
    return Constant(online_ ? "true" : "false");
  }
  if (name == "GetAppletRelation") {
    pugi::xml_document doc;
    pugi::xml_node relation = doc.append_child("relation");
    relation.append_child("relative_name").text().set(parentID_.c_str());
    relation.append_child("relative_version").text().set(parentVersion_.c_str());
    return Built(CompactXml(relation));
  }
  if (name == "LoadApplet") return loadApplet(message.xmlData);
  if (name == "UnloadApplet") return unloadApplet(message.xmlData);
  return Unknown();
}

Answer CorePeer::loadApplet(const std::string& payload) {
  AppletRequest request;
  if (!ParseAppletRequest(payload, request)) return Constant("");
  // An id from the caller is kept, so the caller can unload by it later; otherwise the reply is
  // how it learns the new one.
  std::string instance = request.instanceID.empty() ? NewGuid() : request.instanceID;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Loading "Other" as "I-1" stores "Other/I-1". Loading it again adds nothing, so one unload
    // removes it.
    loaded_.insert(request.appletID + "/" + instance);
  }
  pugi::xml_document doc;
  pugi::xml_node result = doc.append_child("result");
  result.append_child("instanceID").text().set(instance.c_str());
  return Built(CompactXml(result));
}

Answer CorePeer::unloadApplet(const std::string& payload) {
  AppletRequest request;
  if (!ParseAppletRequest(payload, request)) return Constant("false");
  std::lock_guard<std::mutex> lock(mutex_);
  // erase returns the number of keys removed, 0 or 1, so a second unload of the same instance gets
  // "false".
  return Constant(loaded_.erase(request.appletID + "/" + request.instanceID) == 1 ? "true" : "false");
}

bool CorePeer::configure(const std::string& name, const std::string& value, std::string& error) {
  if (name != "online") return false;
  std::lock_guard<std::mutex> lock(mutex_);
  if (!ParseSwitch(value, online_)) error = "online takes true or false";
  return true;
}

}  // namespace simhost
