// The signed-in user's context as the container delivers it in
// "UserContextData": the user's feature switches, among them the list of the
// private clouds the user may synchronise.
#include <string>

#include "applet/container/ContainerClient.h"
#include "applet/records/NotificationIconData.h"
#include "applet/runtime/PeerApplets.h"
#include "panel/core/PanelLog.h"
#include "panel/core/TessalyBLMessageProcessor.h"
#include "store/db/FileSyncDataManager.h"
#include "utils/xml/XMLParser2.h"
#include "utils/xml/XmlPayload.h"

using YarrowUtils::XMLParser2;

namespace {

constexpr const char kFeatureEntries[] = "//feature-response/feature-entry";
constexpr const char kFeatureData[] = "//feature-entry/data";
constexpr const char kPanelFeature[] = "ovd.fw.tessalyEnabled";
constexpr const char kPrivateCloudFeature[] = "ovd.fw.ovePrivate";
constexpr const char kSyncDefaultFeature[] = "ovd.files.preference.sync.default";
constexpr const char kPanelLoadingFeature[] = "ovd.fw.loading.OVDCloudSync";
constexpr const char kCouplingFeature[] = "ovd.fw.kestCouplingV2";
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
  const XMLParser2::NodeList entries = document.getNodeListForXQuery(kFeatureEntries, &count);
  if (!entries.empty()) {
    signInFlags.engineDecoupling = true;
    for (void* entry : entries) {
      if (entry != nullptr) {
        applyFeatureEntry(document, entry);
      }
    }
    PanelLog::kContainer.info(
        "UserContextData: isTessalyMaskedViaServiceConfig: %d, isTessalyHidden: %d, isTessalyEnabled: %d",
        signInFlags.panelMasked ? 1 : 0, signInFlags.panelHidden ? 1 : 0, signInFlags.panelEnabled ? 1 : 0);
    if (uiSession.hasAnyInstance()) {
      sendPrivateCloudFeatureToUI();
    }
  }
  postUserContextData();
  return AppletMessageOutput::Constant("Success");
}

void TessalyBLMessageProcessor::sendPrivateCloudFeatureToUI() {
  const bool enabled = signInFlags.privateCloudsEnabled && !signInFlags.panelMasked;
  // The tab's name is a text of the server or of the dictionary: it goes in
  // as element text, escaped by the XML layer.
  YarrowUtils::XmlPayload payload("<data/>");
  payload.child("tabDisplayName", enabled ? ovePrivate.getActiveCloudName(false) : displayData.title);
  sendAsyncMessageToApplet(PeerApplets::kUI, PeerApplets::kUIVersion,
                           enabled ? "EnableOVEPFeature" : "DisableOVEPFeature", payload.text());
}

void TessalyBLMessageProcessor::applyFeatureEntry(XMLParser2& document, void* entry) {
  // Ids and states compare exactly; an entry without a state has the empty one.
  const std::string id = AttributeOf(document, entry, "id");
  const std::string state = AttributeOf(document, entry, "state");
  if (id == kSyncDefaultFeature) {
    preferencesData.setSyncOnByPolicy(state == kEnabled);
  } else if (id == kPanelLoadingFeature) {
    signInFlags.panelHidden = state != kEnabled;
  } else if (id == kPanelFeature) {
    signInFlags.panelEnabled = state != "false";
  } else if (id == kPrivateCloudFeature) {
    const bool enabled = state == kEnabled;
    signInFlags.privateCloudsEnabled = enabled;
    if (enabled && !signInFlags.panelMasked) {
      // A list that cannot be read is reported by the model itself.
      ovePrivate.parseCloudFeatureData(FeatureDataOf(document, entry));
    }
  } else if (id == kCouplingFeature) {
    signInFlags.engineDecoupling = state != kEnabled;
    PanelLog::kContainer.info("KestDecoupling:%s", signInFlags.engineDecoupling ? "Enabled" : "Disabled");
  }
}

void TessalyBLMessageProcessor::postUserContextData() {
  PanelLog::kProcessor.info("Inside postUserContextData");
  if (!signInFlags.signInTasksDone) {
    return;
  }
  if (viewState.takePinErrorShown()) {
    sendPinStatusToUI(false);
  }
  if (containerClient != nullptr) {
    NotificationIconData icon;
    icon.iconType = NotificationIconData::kIconNormal;
    containerClient->changeNotificationIcon(icon);
  }
  if (fileSyncDataManager != nullptr) {
    fileSyncDataManager->updateCurrentUserCloudsData(ovePrivate.getCloudIDVsCloudNameList());
  }
  initializeAllStructures();

  const std::string previousCloudId = ovePrivate.getActiveCloudId(false);
  const bool changed = ovePrivate.isCloudDataChanged();
  ovePrivate.sendCloudEvents(isTessalyEnabledinUserContext(), isOVEPEnabledinUserContext());
  if (!changed) {
    return;
  }
  const std::string activeCloudId = ovePrivate.getActiveCloudId(false);
  if (activeCloudId != previousCloudId) {
    disableSync(false, "Files", previousCloudId, true);
    createJobForCloudId(activeCloudId);
  }
  broadcastUpdatedCloudsList();
}

bool TessalyBLMessageProcessor::isTessalyEnabledinUserContext() {
  return !signInFlags.panelMasked && signInFlags.panelEnabled;
}

bool TessalyBLMessageProcessor::isOVEPEnabledinUserContext() {
  return !signInFlags.panelMasked && signInFlags.privateCloudsEnabled;
}
