// A container applet of the host ("Q7Container_BL", "Q7Container_UINative").
// Commands (show, hide, enable, disable, ...) are answered "true"; the
// questions are answered from the peer's settings.
#pragma once

#include <mutex>

#include "peers/Peer.h"

namespace simhost {

class ContainerPeer : public Peer {
 public:
  explicit ContainerPeer(std::string id);

  std::string id() const override { return id_; }

  // "IsPanelMasked", "IsPanelHidden", "IsOfflineMode": "true" or "false" by
  //   the settings panel-masked, panel-hidden, offline-mode (default false).
  // "GetUserProfileXml": the profile setting (a test user by default).
  // "IsVOVVisible": "true". "OpenQAUJumpURL": "0". "showPII",
  //   "GetProxyCredentials", "GetConfigParams", "LaunchQAUJumpURL",
  //   "DoHostFileSanityCheckAndShowErrorIfAny", "RemoveHostFileIssueUIBar": "".
  // Every other message is a command and gets "true".
  Answer answer(const Message& message) override;

  // panel-masked, panel-hidden, offline-mode (true|false); profile (XML text,
  // may be empty).
  bool configure(const std::string& name, const std::string& value, std::string& error) override;

  // The profile answered by default.
  static const char* DefaultProfile();

 private:
  std::string id_;
  std::mutex mutex_;
  bool panelMasked_ = false;
  bool panelHidden_ = false;
  bool offlineMode_ = false;
  std::string profile_;
};

}  // namespace simhost
