// The arguments of the UI applet's launch by the container (UISession::sendToUI
// sends the messages to the UI applet).
#include "panel/core/TessalyBLMessageProcessor.h"
#include "utils/xml/XmlPayload.h"

bool TessalyBLMessageProcessor::createUILaunchArgumentsXml(std::string& out) {
  YarrowUtils::XmlPayload document("<arguments/>");
  out = document.child("appletID", appletID).child("appletVersion", appletVersion).text();
  return true;
}
