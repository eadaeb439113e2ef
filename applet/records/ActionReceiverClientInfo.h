// The applet that is to receive the user's action on an alert, a status bar
// or a tray notification: the showing applet sends it the record's
// onActionMessage with the record's context.
#pragma once

#include <string>

// In XML the element "ActionReceiverClientInfo" with the children "id",
// "version" and "instanceId". Empty by default; copied by value.
struct ActionReceiverClientInfo {
  std::string id;
  std::string version;
  std::string instanceId;
};
