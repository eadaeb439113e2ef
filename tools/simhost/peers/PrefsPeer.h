// The preferences applet "Q7Prefs_CoreExt": keeps values per application id
// (or globally) and answers the <q7prefs/> requests. Persistent values live in
// the file preferences.xml of the state folder, so they survive a run; values
// set with persist "false" last for this run only. It also names the local
// container configuration file, Q7Config.xml in the state folder, which it
// creates (empty) when missing.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "peers/Peer.h"

namespace simhost {

class PrefsPeer : public Peer {
 public:
  // Loads the persistent values of `stateDir` (created when missing). A file
  // that does not parse is moved aside to preferences.xml.bad and the peer
  // starts empty; `loadProblem` then says so.
  explicit PrefsPeer(std::string stateDir);

  std::string id() const override { return "Q7Prefs_CoreExt"; }

  // "GetValue": the stored value, else the request's default.
  // "SetValue", "ClearValue": "Success"; "Failure" for a request without
  //   appID or key.
  // "ClearPrefCache", "Save": "Success".
  // "GetLocalConfigXmlPath": <result><output>PATH</output></result>.
  // Anything else, or a payload that is not a <q7prefs/> document: "".
  Answer answer(const Message& message) override;

  // The value stored for a key of an application id ("" and false when
  // none); `global` selects the global scope instead of the application id.
  bool value(const std::string& appID, const std::string& key, bool global, std::string& out) const;

  const std::string& loadProblem() const { return loadProblem_; }
  std::string valuesFile() const;
  std::string localConfigFile() const;

 private:
  struct Request {
    std::string appID, key, defaultValue, value;
    bool global = false;
    bool persist = true;
  };
  // Where a value is kept: its application id, or the global scope.
  struct Key {
    std::string appID;  // empty for the global scope
    bool global = false;
    std::string key;
    bool operator<(const Key& other) const;
  };
  static bool ParseRequest(const std::string& payload, Request& out);
  static Key KeyOf(const std::string& appID, const std::string& key, bool global);
  void load();
  void saveLocked();  // writes persisted_ to the file; caller holds mutex_

  std::string stateDir_;
  std::string loadProblem_;
  mutable std::mutex mutex_;
  std::map<Key, std::string> persisted_;
  std::map<Key, std::string> session_;  // values set with persist "false"
};

}  // namespace simhost
