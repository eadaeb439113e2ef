// The host's core (target type "Core"): whether the machine is online, the
// applet's parent, and loading and unloading applet instances.
#pragma once

#include <mutex>
#include <set>

#include "peers/Peer.h"

namespace simhost {

class CorePeer : public Peer {
 public:
  // `parentID` and `parentVersion` name the applet's parent in the answer to
  // "GetAppletRelation".
  CorePeer(std::string parentID, std::string parentVersion);

  std::string id() const override { return "Core"; }

  // "IsOnline": "true" or "false" by the setting "online" (default true).
  // "GetAppletRelation": <relation> with relative_name and relative_version.
  // "LoadApplet": <applet> with appletID, appletVersion and instanceID
  //   attributes; answers <result><instanceID>..</instanceID></result> with
  //   the given instance id, or a fresh GUID when it is empty; a payload
  //   without appletID gets "".
  // "UnloadApplet": "true" for an instance loaded before, else "false".
  // Anything else: "".
  Answer answer(const Message& message) override;

  // "online" true|false.
  bool configure(const std::string& name, const std::string& value, std::string& error) override;

 private:
  Answer loadApplet(const std::string& payload);
  Answer unloadApplet(const std::string& payload);

  std::string parentID_;
  std::string parentVersion_;
  std::mutex mutex_;
  bool online_ = true;
  std::set<std::string> loaded_;  // "appletID/instanceID"
};

}  // namespace simhost
