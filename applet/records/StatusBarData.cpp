/*
 * Writes a status bar record as XML through RecordXml's TextWriter and reads one with its Reader.
 * Plain texts go straight between field and element, while the image and action types pass through
 * the conversion methods below as names. The receiver is written last, as a nested group.
 */
#include "applet/records/StatusBarData.h"

#include "applet/records/RecordXml.h"

StatusBarData::StatusBarData(const std::string& xml) {
  RecordXml::Reader reader(xml);
  // This query looks anywhere in the document, so the receiver is read even under a root other
  // than StatusBar, where the other fields keep their defaults.
  reader.receiver(receiver);
  reader.text("/StatusBar/message", message);
  reader.text("/StatusBar/progress", progress);
  reader.text("/StatusBar/actionText", actionText);
  // An element with an unknown name sets kImageNone, whereas a missing element leaves the field as
  // it was.
  reader.mapped("/StatusBar/imageType", imageType,
                [this](const std::string& text) { return getImageTypeFromString(text); });
  reader.mapped("/StatusBar/actionType", actionType,
                [this](const std::string& text) { return getActionTypeFromString(text); });
  reader.text("/StatusBar/onActionMessage", onActionMessage);
  reader.text("/StatusBar/context", context);
}

std::string StatusBarData::toXmlString() const {
  RecordXml::TextWriter writer("StatusBar");
  writer.add("message", message);
  writer.add("progress", progress);
  writer.add("actionText", actionText);
  writer.add("imageType", getStringOfImageType(imageType));
  writer.add("actionType", getStringOfActionType(actionType));
  writer.add("onActionMessage", onActionMessage);
  writer.add("context", context);
  writer.addReceiver(receiver);
  return writer.text();
}

std::string StatusBarData::getStringOfImageType(ImageType type) const {
  switch (type) {
    case kImageSpinner:
      return "spinner";
    case kImagePause:
      return "pause";
    // Takes kImageNone and any value without a case of its own, so a name is returned for every
    // input.
    default:
      return "none";
  }
}

StatusBarData::ImageType StatusBarData::getImageTypeFromString(const std::string& text) const {
  // The comparison is exact, so "Pause" gives kImageNone.
  if (text == "spinner") return kImageSpinner;
  if (text == "pause") return kImagePause;
  return kImageNone;
}

std::string StatusBarData::getStringOfActionType(ActionType type) const {
  switch (type) {
    case kActionPause:
      return "pause";
    case kActionResume:
      return "resume";
    case kActionText:
      return "text";
    default:
      return "none";
  }
}

StatusBarData::ActionType StatusBarData::getActionTypeFromString(const std::string& text) const {
  if (text == "pause") return kActionPause;
  if (text == "resume") return kActionResume;
  return kActionNone;
}
