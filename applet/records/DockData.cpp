/*
 * Moves the dock badge's two fields between a record and its XML text, using RecordXml's Reader
 * and TextWriter.
 */
#include "applet/records/DockData.h"

#include "applet/records/RecordXml.h"

DockData::DockData(const std::string& xml) {
  RecordXml::Reader reader(xml);
  reader.boolean("/Dock/showCount", showCount);
  reader.integer("/Dock/count", count);
}

std::string DockData::toXmlString() const {
  RecordXml::TextWriter writer("Dock");
  writer.addBool("showCount", showCount);
  writer.addInt("count", count);
  return writer.text();
}
