/*
 * Converts the navigation pin record to XML and back through RecordXml, with the type as a name
 * and the index as a decimal number.
 */
#include "applet/records/PinData.h"

#include "applet/records/RecordXml.h"

PinData::PinData(const std::string& xml) {
  RecordXml::Reader reader(xml);
  // A type element with an unknown text sets kPinNone, whereas a missing one leaves the field as
  // it was.
  reader.mapped("/PinData/type", type,
                [this](const std::string& text) { return getPinTypeFromString(text); });
  reader.integer("/PinData/index", index);
}

std::string PinData::toXmlString() const {
  RecordXml::Writer writer("<PinData/>");
  writer.add("type", getStringOfPinType(type));
  writer.addInt("index", index);
  return writer.text();
}

std::string PinData::getStringOfPinType(PinType pinType) const {
  return pinType == kPinError ? "error" : "none";
}

PinData::PinType PinData::getPinTypeFromString(const std::string& text) const {
  return text == "error" ? kPinError : kPinNone;
}
