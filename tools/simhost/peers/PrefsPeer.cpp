/*
 * Answers preference requests from two maps, one mirrored in a file and one that lives only as
 * long as the peer. The constructor loads the file; after that each persistent change rewrites it
 * whole while the mutex is held. Reads look in the session map first, then in the persisted one,
 * and fall back to the default the request carries.
 */
#include "peers/PrefsPeer.h"

#include <filesystem>
#include <pugixml.hpp>
#include <system_error>
#include <tuple>

#include "XmlText.h"

namespace simhost {
namespace fs = std::filesystem;

// All three fields take part, since keys that compare equal share one map entry.
bool PrefsPeer::Key::operator<(const Key& other) const {
  return std::tie(global, appID, key) < std::tie(other.global, other.appID, other.key);
}

PrefsPeer::PrefsPeer(std::string stateDir) : stateDir_(std::move(stateDir)) { load(); }

std::string PrefsPeer::valuesFile() const { return (fs::path(stateDir_) / "preferences.xml").string(); }

std::string PrefsPeer::localConfigFile() const { return (fs::path(stateDir_) / "Q7Config.xml").string(); }

// A global key drops the application id, so "fileSync" set globally by "any" is found when
// "another" asks for it.
PrefsPeer::Key PrefsPeer::KeyOf(const std::string& appID, const std::string& key, bool global) {
  return Key{global ? std::string() : appID, global, key};
}

bool PrefsPeer::ParseRequest(const std::string& payload, Request& out) {
  pugi::xml_document doc;
  if (!doc.load_string(payload.c_str())) return false;
  pugi::xml_node root = doc.child("q7prefs");
  if (!root) return false;
  out.appID = root.child("appID").text().get();
  out.key = root.child("key").text().get();
  out.defaultValue = root.child("default").text().get();
  out.value = root.child("value").text().get();
  // The flags lean opposite ways: global needs exactly "true", while persist holds unless it is
  // exactly "false". A request with neither is persistent and per application.
  out.global = std::string(root.child("global").text().get()) == "true";
  out.persist = std::string(root.child("persist").text().get()) != "false";
  return true;
}

// Called from the constructor, before another thread can reach the object, so it takes no lock.
void PrefsPeer::load() {
  std::error_code ec;
  fs::create_directories(stateDir_, ec);
  const std::string file = valuesFile();
  if (!fs::exists(file, ec)) return;
  pugi::xml_document doc;
  if (!doc.load_file(file.c_str()) || !doc.child("preferences")) {
    // Without this move the next saveLocked would replace the unparsed file and lose its content.
    fs::rename(file, file + ".bad", ec);
    loadProblem_ = file + " did not parse; moved aside to preferences.xml.bad";
    return;
  }
  for (pugi::xml_node v : doc.child("preferences").children("value")) {
    persisted_[KeyOf(v.attribute("appID").value(), v.attribute("key").value(),
                     v.attribute("global").as_bool())] = v.text().get();
  }
}

void PrefsPeer::saveLocked() {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("preferences");
  for (const auto& [key, value] : persisted_) {
    pugi::xml_node v = root.append_child("value");
    if (key.global) {
      v.append_attribute("global") = "true";
    } else {
      v.append_attribute("appID") = key.appID.c_str();
    }
    v.append_attribute("key") = key.key.c_str();
    v.text().set(value.c_str());
  }
  // Written beside the file and renamed over it, so a crash leaves the old
  // values or the new ones, never a torn file.
  const std::string file = valuesFile();
  const std::string temp = file + ".tmp";
  std::error_code ec;
  if (doc.save_file(temp.c_str(), "  ")) fs::rename(temp, file, ec);
}

bool PrefsPeer::value(const std::string& appID, const std::string& key, bool global, std::string& out) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Key k = KeyOf(appID, key, global);
  // The order matters: a session value hides the persisted one without changing it.
  for (const auto* map : {&session_, &persisted_}) {
    auto it = map->find(k);
    if (it != map->end()) {
      out = it->second;
      return true;
    }
  }
  out.clear();
  return false;
}

Answer PrefsPeer::answer(const Message& message) {
  const std::string& name = message.message;
  if (name == "GetLocalConfigXmlPath") {
    const std::string file = localConfigFile();
    std::error_code ec;
    // Held across check and creation, so two requests cannot both write the file.
    std::lock_guard<std::mutex> lock(mutex_);
    if (!fs::exists(file, ec)) {
      pugi::xml_document config;
      pugi::xml_node root = config.append_child("Q7Config");
      root.append_child("config");
      root.append_child("redirections").append_child("hostRedirections");
      config.save_file(file.c_str(), "  ");
    }
    pugi::xml_document doc;
    pugi::xml_node result = doc.append_child("result");
    result.append_child("output").text().set(file.c_str());
    return Built(CompactXml(result));
  }
  if (name != "GetValue" && name != "SetValue" && name != "ClearValue" && name != "ClearPrefCache" &&
      name != "Save") {
    return Unknown();
  }
  Request request;
  if (!ParseRequest(message.xmlData, request)) return Constant("");
  if (name == "GetValue") {
    std::string stored;
    // value() locks the non-recursive mutex_ itself, so it must not be held here. A stored empty
    // text counts as found and is returned instead of the default.
    return Built(value(request.appID, request.key, request.global, stored) ? stored : request.defaultValue);
  }
  if (name == "SetValue" || name == "ClearValue") {
    // Global requests need an appID as well, although KeyOf then discards it.
    if (request.appID.empty() || request.key.empty()) return Constant("Failure");
    const Key key = KeyOf(request.appID, request.key, request.global);
    std::lock_guard<std::mutex> lock(mutex_);
    if (name == "ClearValue") {
      session_.erase(key);
      // The file is rewritten only when a persisted entry was really removed.
      if (persisted_.erase(key) != 0) saveLocked();
    } else if (request.persist) {
      // A leftover session value would go on hiding the new persistent one in value().
      session_.erase(key);
      persisted_[key] = request.value;
      saveLocked();
    } else {
      session_[key] = request.value;
    }
    return Constant("Success");
  }
  // Nothing is left to flush, because SetValue and ClearValue write persistent changes at once.
  if (name == "ClearPrefCache" || name == "Save") return Constant("Success");
  return Unknown();
}

}  // namespace simhost
