// The panel's UI applet "Tessaly_UI". It answers every message it knows at
// once with "Success", "INIT" (the initial view, sent synchronously) among
// them, and remembers nothing but what it received (Peer::received).
#pragma once

#include "peers/Peer.h"

namespace simhost {

class UIPeer : public Peer {
 public:
  std::string id() const override { return "Tessaly_UI"; }

  // "INIT", "UPDATE_VIEW", "UpdateCloudList", "SET_PIN_STATUS", the dialogs,
  // screens and preference views of the panel: "Success". Anything else is
  // unknown.
  Answer answer(const Message& message) override;
};

}  // namespace simhost
