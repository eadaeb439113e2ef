// The signed-in user's context as the container delivers it in
// "UserContextData": the user's feature switches, among them the list of the
// private clouds the user may synchronise.
#include <string>

#include "panel/core/PanelLog.h"
#include "panel/core/TessalyBLMessageProcessor.h"
#include "utils/xml/XMLParser2.h"

using YarrowUtils::XMLParser2;

namespace {

constexpr const char kFeatureEntries[] = "//feature-response/feature-entry";
constexpr const char kFeatureData[] = "//feature-entry/data";
constexpr const char kPanelFeature[] = "ovd.fw.tessalyEnabled";
constexpr const char kPrivateCloudFeature[] = "ovd.fw.ovePrivate";
constexpr const char kEnabled[] = "ENABLED";

// The value of the attribute `name` of `node`; "" when it has none.
std::string AttributeOf(XMLParser2& document, void* node, const char* name) {
  const XMLParser2::StringMap attributes = document.getAttrsMapOfNode(node);
  const auto found = attributes.find(name);
  return found == attributes.end() ? std::string() : found->second;
}

// The text of the entry's own "data" element ("" without one). The entry is
// read as a document of its own, so the path cannot reach the data of an
// entry before it.
std::string FeatureDataOf(XMLParser2& document, void* entry) {
  std::string entryXml;
  XMLParser2 entryDocument;
  std::string data;
  if (document.getXMLStringOfNode(entry, entryXml) && entryDocument.initWithXMLString(entryXml)) {
    entryDocument.stringValueForXQuery(kFeatureData, data);
  }
  return data;
}

}  // namespace

AppletMessageOutput TessalyBLMessageProcessor::UserContextData(const std::string& xmlData) {
  PanelLog::kContainer.info("Inside UserContextData");
  XMLParser2 document;
  if (!document.initWithXMLString(xmlData)) {
    return AppletMessageOutput::Constant("Failure");
  }
  int count = 0;
  for (void* entry : document.getNodeListForXQuery(kFeatureEntries, &count)) {
    if (entry != nullptr) {
      applyFeatureEntry(document, entry);
    }
  }
  postUserContextData();
  return AppletMessageOutput::Constant("Success");
}

void TessalyBLMessageProcessor::applyFeatureEntry(XMLParser2& document, void* entry) {
  // Ids and states compare exactly; an entry without a state has the empty one.
  const std::string id = AttributeOf(document, entry, "id");
  const std::string state = AttributeOf(document, entry, "state");
  if (id == kPanelFeature) {
    signInFlags.panelEnabled = state != "false";
  } else if (id == kPrivateCloudFeature) {
    const bool enabled = state == kEnabled;
    signInFlags.privateCloudsEnabled = enabled;
    if (enabled && !signInFlags.panelMasked) {
      // A list that cannot be read is reported by the model itself.
      ovePrivate.parseCloudFeatureData(FeatureDataOf(document, entry));
    }
  }
}

void TessalyBLMessageProcessor::postUserContextData() {
  PanelLog::kProcessor.info("Inside postUserContextData");
  if (!signInFlags.signInTasksDone) {
    return;
  }
  // Reconciling the new cloud list with the sync jobs and the other panels
  // belongs to the work after sign-in and joins it there.
}

bool TessalyBLMessageProcessor::isTessalyEnabledinUserContext() {
  return !signInFlags.panelMasked && signInFlags.panelEnabled;
}

bool TessalyBLMessageProcessor::isOVEPEnabledinUserContext() {
  return !signInFlags.panelMasked && signInFlags.privateCloudsEnabled;
}
