// The panel's status bar: a message, a progress text, an image and one
// action the user can take; the payload of the container command
// "ShowStatusBar".
#pragma once

#include <cstdint>
#include <string>

#include "applet/records/ActionReceiverClientInfo.h"

// A plain value; takes no locks and logs nothing. Its XML form has the root
// "StatusBar".
class StatusBarData {
 public:
  enum ImageType : int32_t {
    kImageNone = 0,     // "none"
    kImageSpinner = 1,  // "spinner"
    kImagePause = 2,    // "pause"
  };
  enum ActionType : int32_t {
    kActionNone = 0,    // "none"
    kActionPause = 1,   // "pause"
    kActionResume = 2,  // "resume"
    kActionText = 3,    // "text"
  };

  StatusBarData() = default;
  // The defaults, then the fields read from `xml`: a text that does not
  // parse leaves every default, a missing element leaves its field; the
  // receiver's elements are found anywhere in the document.
  explicit StatusBarData(const std::string& xml);

  // The XML form: message, progress, actionText, imageType, actionType,
  // onActionMessage, context, ActionReceiverClientInfo.
  std::string toXmlString() const;

  // 1 "spinner", 2 "pause"; any other value "none".
  std::string getStringOfImageType(ImageType type) const;
  // "spinner" 1, "pause" 2; every other text 0.
  ImageType getImageTypeFromString(const std::string& text) const;
  // 1 "pause", 2 "resume", 3 "text"; any other value "none".
  std::string getStringOfActionType(ActionType type) const;
  // "pause" 1, "resume" 2; every other text 0, "text" included: peers rely
  // on this form, so a text action reads back as none.
  ActionType getActionTypeFromString(const std::string& text) const;

  ImageType imageType = kImageNone;
  std::string message;
  std::string progress;
  ActionType actionType = kActionNone;
  std::string actionText;
  ActionReceiverClientInfo receiver;
  std::string onActionMessage;
  std::string context;
};
