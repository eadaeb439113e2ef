// The panel's no-network scrim: the modal warning alert shown while the host
// is offline, whose button sends `onActionMessage` back to the panel.
#pragma once

#include <string>

#include "applet/records/AlertData.h"

namespace PanelAlerts {

inline AlertData NoNetworkScrim(const std::string& onActionMessage) {
  AlertData alert;
  alert.visibilityState = AlertData::kScrimNoNetwork;
  alert.showIcon = true;
  alert.iconType = AlertData::kIconWarn;
  alert.isModal = true;
  alert.onActionMessage = onActionMessage;
  return alert;
}

}  // namespace PanelAlerts
