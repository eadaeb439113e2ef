// A single alert or scrim over the panel (for instance the modal scrim while
// a sync folder is moved, or the no-network scrim with its retry action),
// the payload of the container commands "ShowAlert" and
// "ShowContinueOfflineBar".
#pragma once

#include <cstdint>
#include <string>

#include "applet/records/ActionReceiverClientInfo.h"

// A plain value; takes no locks and logs nothing. Its XML form has the root
// "AlertData" with one element per field, named by the field.
class AlertData {
 public:
  enum ScrimType : int32_t {
    kScrimModal = 0,                // "modal"
    kScrimHideModal = 1,            // "hide_modal"
    kScrimHideNoNetwork = 2,        // "hide_no_network"
    kScrimNoNetwork = 3,            // "no_network"
    kScrimSignIn = 4,               // "signin"
    kScrimGeneric = 5,              // "generic"
    kScrimNoNetworkRetryAfter = 6,  // "no_network_retryafter"
  };
  enum AlertIconType : int32_t {
    kIconWarn = 0,   // "warn"
    kIconPanel = 1,  // "panel"
  };

  AlertData() = default;
  // The defaults, then the fields read from `xml`. A text that does not
  // parse leaves every default; a missing element leaves its field. The
  // title is not read: a record read from XML has an empty title. The
  // receiver's elements are found anywhere in the document.
  explicit AlertData(const std::string& xml);

  // The XML form: showIcon, iconType, titleText, alertText, isModal,
  // isAutoRetry, onActionMessage, context, okText, cancelText,
  // visibilityState, then ActionReceiverClientInfo.
  std::string toXmlString() const;

  // 0 to 6 by name; any other value "no_network".
  std::string getStringOfScrimType(ScrimType type) const;
  // The names of 0 to 6 except "no_network"; every other text gives 3.
  ScrimType getScrimTypeFromString(const std::string& text) const;
  // 0 "warn"; any other value "panel".
  std::string getStringOfAlertIconType(AlertIconType type) const;
  // "warn" 0; every other text 1.
  AlertIconType getAlertIconTypeFromString(const std::string& text) const;

  ScrimType visibilityState = kScrimNoNetwork;
  bool showIcon = false;
  AlertIconType iconType = kIconPanel;
  std::string titleText;
  std::string alertText;
  bool isModal = false;
  bool isAutoRetry = false;
  std::string onActionMessage;
  std::string context;
  std::string okText;
  std::string cancelText;
  ActionReceiverClientInfo receiver;
};
