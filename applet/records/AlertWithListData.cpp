#include "applet/records/AlertWithListData.h"

#include "applet/records/RecordXml.h"

namespace {

const char* const kAlertTypeNames[] = {"float", "modal", "modal_noTitle", "modal_noTitle_float"};

}  // namespace

AlertWithListData::AlertWithListData(const std::string& xml) {
  RecordXml::Reader reader(xml);
  reader.receiver(receiver);
  reader.text("/AlertWithList/heading", heading);
  reader.text("/AlertWithList/title", title);
  reader.text("/AlertWithList/subHeading", subHeading);
  reader.text("/AlertWithList/picture", picture);
  reader.text("/AlertWithList/linkText", linkText);
  reader.mapped("/AlertWithList/iconType", iconType,
                [this](const std::string& text) { return getIconTypeFromString(text); });
  reader.mapped("/AlertWithList/type", type,
                [this](const std::string& text) { return getAlertTypeFromString(text); });
  reader.text("/AlertWithList/onActionMessage", onActionMessage);
  reader.boolean("/AlertWithList/sendViaMainThread", sendViaMainThread);

  if (reader.parsed()) {
    YarrowUtils::XMLParser2& document = reader.document();
    int count = 0;
    const YarrowUtils::XMLParser2::NodeList nodes =
        document.getNodeListForXQuery("/AlertWithList/messages/message", &count);
    for (int index = 0; index < count; ++index) {
      void* node = document.getNodeAtIndexFromNodeList(nodes, index);
      if (node == nullptr) continue;
      MessageDetails message;
      for (const auto& [key, value] : document.getMapFromNode(node)) {
        if (key == "heading") {
          message.heading = value;
        } else if (key == "subHeading") {
          message.subHeading = value;
        } else if (key == "linkText") {
          message.linkText = value;
        } else if (key == "context") {
          message.context = value;
        } else if (key == "onActionMessage") {
          message.onActionMessage = value;
        } else if (key == "iconType") {
          message.icon = getIconTextTypeFromString(value);
        }
      }
      messages.push_back(message);
    }
  }

  reader.text("/AlertWithList/context", context);
  reader.text("/AlertWithList/okText", okText);
  reader.text("/AlertWithList/cancelText", cancelText);
  reader.text("/AlertWithList/tertiatyButtonText", tertiatyButtonText);
}

std::string AlertWithListData::toXmlString() const {
  RecordXml::Writer writer("<AlertWithList/>");
  writer.add("type", getStringOfAlertType(type));
  writer.add("title", title);
  writer.add("heading", heading);
  writer.add("subHeading", subHeading);
  writer.add("picture", picture);
  writer.add("linkText", linkText);
  writer.add("iconType", getStringOfIconType(iconType));
  writer.add("onActionMessage", onActionMessage);
  writer.addBool("sendViaMainThread", sendViaMainThread);
  writer.add("context", context);
  writer.addReceiver(receiver);
  writer.add("okText", okText);
  writer.add("cancelText", cancelText);
  writer.add("tertiatyButtonText", tertiatyButtonText);
  void* list = writer.add("messages", "");
  if (list != nullptr) {
    for (const MessageDetails& message : messages) {
      void* element = writer.add("message", "", list);
      if (element == nullptr) continue;
      writer.add("heading", message.heading, element);
      writer.add("subHeading", message.subHeading, element);
      writer.add("linkText", message.linkText, element);
      writer.add("iconType", getStringOfIconTextType(message.icon), element);
      writer.add("context", message.context, element);
      writer.add("onActionMessage", message.onActionMessage, element);
    }
  }
  return writer.text();
}

void AlertWithListData::addMessageDetails(MessageDetails& message) { messages.push_back(message); }

std::string AlertWithListData::getStringOfAlertType(AlertType alertType) const {
  const uint32_t index = static_cast<uint32_t>(alertType);
  return index < 4 ? kAlertTypeNames[index] : "modal";
}

AlertWithListData::AlertType AlertWithListData::getAlertTypeFromString(const std::string& text) const {
  if (text == "float") return kAlertFloat;
  if (text == "modal_noTitle") return kAlertModalNoTitle;
  if (text == "modal_noTitle_float") return kAlertModalNoTitleFloat;
  return kAlertModal;
}

std::string AlertWithListData::getStringOfIconType(AlertWithListIconType icon) const {
  switch (icon) {
    case kIconFontsError:
      return "FontsError";
    case kIconFilesError:
      return "FilesError";
    case kIconApp:
      return "App";
    default:
      return "AppsError";
  }
}

AlertWithListData::AlertWithListIconType AlertWithListData::getIconTypeFromString(
    const std::string& text) const {
  if (text == "FontsError") return kIconFontsError;
  if (text == "FilesError") return kIconFilesError;
  if (text == "App") return kIconApp;
  return kIconNone;
}

std::string AlertWithListData::getStringOfIconTextType(AlertTextIcon icon) const {
  return icon == kTextIconNone ? "none" : "warning";
}

AlertWithListData::AlertTextIcon AlertWithListData::getIconTextTypeFromString(const std::string& text) const {
  return text == "none" ? kTextIconNone : kTextIconWarning;
}
