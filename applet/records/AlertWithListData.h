// A dialog with a title, headings, a picture, up to three buttons and a list
// of messages, each with its own heading, link and icon: the payload of the
// container command "ShowAlertWithList", also sent to the panel's UI applet
// for its change-sync-location dialogs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "applet/records/ActionReceiverClientInfo.h"

// A plain value; takes no locks and logs nothing. Its XML form has the root
// "AlertWithList"; the list is the element "messages" with one "message"
// per entry.
class AlertWithListData {
 public:
  enum AlertType : int32_t {
    kAlertFloat = 0,              // "float"
    kAlertModal = 1,              // "modal"
    kAlertModalNoTitle = 2,       // "modal_noTitle"
    kAlertModalNoTitleFloat = 3,  // "modal_noTitle_float"
  };
  // 0 is the default and has no text of its own.
  enum AlertWithListIconType : int32_t {
    kIconNone = 0,
    kIconFontsError = 1,  // "FontsError"
    kIconFilesError = 2,  // "FilesError"
    kIconAppsError = 3,   // "AppsError"
    kIconApp = 4,         // "App"
  };
  enum AlertTextIcon : int32_t {
    kTextIconNone = 0,     // "none"
    kTextIconWarning = 1,  // "warning"
  };

  // One message of the list.
  struct MessageDetails {
    std::string heading;
    std::string subHeading;
    std::string linkText;
    std::string context;
    std::string onActionMessage;
    AlertTextIcon icon = kTextIconNone;
  };

  AlertWithListData() = default;
  // The defaults, then the fields read from `xml`: a text that does not
  // parse leaves every default, a missing element leaves its field, and each
  // "/AlertWithList/messages/message" element becomes one message, in
  // document order (a message without an "iconType" child has icon 0).
  explicit AlertWithListData(const std::string& xml);

  // The XML form: type, title, heading, subHeading, picture, linkText,
  // iconType, onActionMessage, sendViaMainThread, context,
  // ActionReceiverClientInfo, okText, cancelText, tertiatyButtonText, then
  // messages (each message: heading, subHeading, linkText, iconType, context,
  // onActionMessage).
  std::string toXmlString() const;

  // Appends a copy of `message` to the list.
  void addMessageDetails(MessageDetails& message);

  // 0 to 3 by name; any other value "modal".
  std::string getStringOfAlertType(AlertType type) const;
  // "float" 0, "modal_noTitle" 2, "modal_noTitle_float" 3; every other text 1.
  AlertType getAlertTypeFromString(const std::string& text) const;
  // 1 to 4 by name; any other value, 0 included, "AppsError".
  std::string getStringOfIconType(AlertWithListIconType type) const;
  // "FontsError" 1, "FilesError" 2, "App" 4; every other text, "AppsError"
  // included, 0. Peers rely on this form: a list alert written with icon 3
  // reads back with icon 0.
  AlertWithListIconType getIconTypeFromString(const std::string& text) const;
  // 0 "none"; any other value "warning".
  std::string getStringOfIconTextType(AlertTextIcon icon) const;
  // "none" 0; every other text, the empty one included, 1.
  AlertTextIcon getIconTextTypeFromString(const std::string& text) const;

  AlertType type = kAlertModal;
  std::string title;
  std::string heading;
  std::string subHeading;
  std::string picture;
  AlertWithListIconType iconType = kIconNone;
  std::string onActionMessage;
  std::string context;
  bool sendViaMainThread = false;
  std::string okText;
  std::string cancelText;
  std::string tertiatyButtonText;
  std::string linkText;
  ActionReceiverClientInfo receiver;
  std::vector<MessageDetails> messages;
};
