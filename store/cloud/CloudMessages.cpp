// The messages built from the cloud model: the clouds signal and its
// broadcast, the cloud list for the UI applet and the other panels, and the
// answers to other applets' active-cloud requests.
//
// Every payload that carries a cloud's or a request's text is built with the
// XML document, which escapes it; only fixed texts are written literally.
#include <climits>
#include <string>

#include "applet/message/MessageObject.h"
#include "applet/runtime/PeerApplets.h"
#include "store/cloud/OvePrivate.h"
#include "store/cloud/OvePrivateLog.h"
#include "utils/strings/StringUtils.h"
#include "utils/xml/XMLParser2.h"

using YarrowUtils::AutoAcquireCriticalSection;
using YarrowUtils::XMLParser2;

namespace {

const char kUpdateActiveCloud[] = "any.vovc.app.UpdateActiveCloud";
const char kGetActiveCloudResponse[] = "any.app.GetActiveCloudResponse";
const char kChangeCloudDialog[] = "<isChangeCloudDialog>true</isChangeCloudDialog>";
const char kChooseCloudDialog[] = "<isChangeCloudDialog>false</isChangeCloudDialog>";

// The standard Base64 of `text` in a text of its own; empty for an empty
// text (the conversion logs that it had nothing to encode).
std::string Base64Of(const std::string& text) {
  std::string encoded;
  if (text.size() <= static_cast<std::size_t>(INT_MAX)) {
    StringUtils::EncodeDataInBase64(text.data(), static_cast<int>(text.size()), encoded);
  }
  return encoded;
}

// A document parsed from a fixed root literal, with its root element.
bool StartDocument(XMLParser2& document, const std::string& rootLiteral, void*& root) {
  root = nullptr;
  return document.initWithXMLString(rootLiteral) && document.getRootNode(root);
}

// The clouds signal from the model's state as read under one hold of the lock:
// the root of `templateXml` with "type", "requestid" and "clouds" (the Base64
// of `payload`, with the attributes "activeCloud" and "trueCloudCount").
std::string CloudsSignal(const std::string& templateXml, const std::string& messageName,
                         const std::string& requestId, const std::string& activeCloud,
                         const std::string& payload, std::size_t cloudCount) {
  std::string out;
  XMLParser2 document;
  void* root = nullptr;
  if (!StartDocument(document, templateXml, root)) return out;
  document.addChildToNode("type", messageName, root);
  document.addChildToNode("requestid", requestId, root);
  void* clouds = nullptr;
  document.addChildToNode("clouds", Base64Of(payload), root, clouds);
  document.addAttributeToNode(clouds, "activeCloud", activeCloud);
  document.addAttributeToNode(clouds, "trueCloudCount", std::to_string(cloudCount));
  document.getXMLString(out);
  return out;
}

}  // namespace

bool OvePrivate::createXMLToSignal(const std::string& templateXml, const std::string& messageName,
                                   const std::string& requestId, std::string& out,
                                   const std::string& cloudId) {
  std::string payload;
  std::string activeCloud;
  std::size_t cloudCount = 0;
  {
    AutoAcquireCriticalSection guard(activeCloudLock);
    payload = cloudFeaturePayload;
    activeCloud = cloudId.empty() ? activeCloudId : cloudId;
    cloudCount = cloudList.size();
  }
  out = CloudsSignal(templateXml, messageName, requestId, activeCloud, payload, cloudCount);
  return true;
}

void OvePrivate::sendUpdateCloudSignal(const std::string& cloudId, bool withPayload) {
  std::string requestId;
  StringUtils::GUIDString(requestId);
  std::string xml;
  if (withPayload) createXMLToSignal("<message/>", kUpdateActiveCloud, requestId, xml, cloudId);
  {
    AutoAcquireCriticalSection guard(activeCloudLock);
    updateActiveCloudId = cloudId;
    updateRequestId = requestId;
  }
  OvePrivateLog::Write(AppletLog::kInfo, "Broadcasting UpdateActiveCloud Message");
  services.sendBroadcastMessage(kUpdateActiveCloud, xml);
}

void OvePrivate::sendCloudDataListToUIHelper(XMLParser2& document, void*& parent, const std::string& id,
                                             const std::string& name, const std::string& isPrivate,
                                             const std::string& assetStorageUri,
                                             const std::string& fileViewUri,
                                             const std::string& jumpTargetClientId,
                                             const std::string& jumpTargetScope) {
  XMLParser2 cloudDocument;
  void* cloud = nullptr;
  if (!StartDocument(cloudDocument, "<cloud/>", cloud)) return;
  cloudDocument.addChildToNode("id", id, cloud);
  cloudDocument.addChildToNode("name", name, cloud);
  cloudDocument.addChildToNode("isPrivate", isPrivate, cloud);
  cloudDocument.addChildToNode("assetStorageUri", assetStorageUri, cloud);
  cloudDocument.addChildToNode("fileViewUri", fileViewUri, cloud);
  cloudDocument.addChildToNode("jumpTargetClientId", jumpTargetClientId, cloud);
  cloudDocument.addChildToNode("jumpTargetScope", jumpTargetScope, cloud);
  document.addChildToNode(cloud, parent);
}

void OvePrivate::sendCloudDataList() {
  const bool panelEnabled = services.isTessalyEnabledinUserContext();
  CloudList list;
  bool fromPending = false;
  {
    AutoAcquireCriticalSection guard(activeCloudLock);
    fromPending = cloudList.empty();
    list = fromPending ? newCloudList : cloudList;
  }
  if (fromPending) addPublicCloudInCloudList(list, panelEnabled);

  XMLParser2 document;
  void* root = nullptr;
  if (!StartDocument(document, "<clouds/>", root)) return;
  // Counts the listed clouds other than the public cloud, whether or not the
  // panel is enabled.
  const std::size_t privateCount = list.size() - list.count(kPublicCloudId);
  document.addAttributeToNode(root, "privateCloudCount", std::to_string(privateCount));
  const auto publicCloud = list.find(kPublicCloudId);
  if (publicCloud != list.end()) {
    sendCloudDataListToUIHelper(document, root, kPublicCloudId, publicCloud->second.name, "false", "", "", "",
                                "");
  }
  for (const auto& entry : list) {
    if (entry.first == kPublicCloudId) continue;
    const CloudProperties& cloud = entry.second;
    sendCloudDataListToUIHelper(document, root, entry.first, cloud.name, cloud.isPrivate,
                                cloud.assetStorageUri, cloud.fileViewUri, cloud.jumpTargetClientId,
                                cloud.jumpTargetScope);
  }
  std::string payload;
  document.getXMLString(payload);
  services.sendMessageToUI("UpdateCloudList", payload, true);

  // The same list for every other panel, through the container.
  XMLParser2 copy;
  void* copyRoot = nullptr;
  if (!StartDocument(copy, "<xmlData/>", copyRoot)) return;
  copy.addChildToNode("message", "UpdateCloudList", copyRoot);
  copy.addChildToNode("payload", payload, copyRoot);
  std::string copyText;
  copy.getXMLString(copyText);
  services.sendAsyncToApplet(PeerApplets::kContainer, PeerApplets::kContainerVersion,
                             "BroadCastMessageToAllPanels", copyText);
}

void OvePrivate::getActiveCloudRequestHandler(const MessageObject& request, bool signInDone,
                                              bool jobCreationPending) {
  OvePrivateLog::Write(AppletLog::kInfo, "Handling GetActiveCloudRequest");
  XMLParser2 requestDocument;
  if (!requestDocument.initWithXMLString(request.xmlData)) {
    OvePrivateLog::Write(AppletLog::kWarning, "Invalid Request XML");
    return;
  }
  std::string requestId;
  requestDocument.stringValueForXQuery("//request/requestid", requestId);

  // The cached id as it is (no preference is read here), taken together with
  // what the answer carries, so that a sign-out meanwhile cannot leave an
  // answer without error that names no cloud.
  bool activeCloudKnown = false;
  std::string activeCloud;
  std::string payload;
  std::size_t cloudCount = 0;
  {
    AutoAcquireCriticalSection guard(activeCloudLock);
    activeCloudKnown = !activeCloudId.empty();
    // While a job creation is pending the answer names the cloud of the last
    // broadcast, or the cached one when that broadcast named none.
    activeCloud = activeCloudId;
    if (jobCreationPending && !updateActiveCloudId.empty()) activeCloud = updateActiveCloudId;
    payload = cloudFeaturePayload;
    cloudCount = cloudList.size();
  }
  std::string answer;
  if (activeCloudKnown && signInDone) {
    answer =
        CloudsSignal("<response/>", kGetActiveCloudResponse, requestId, activeCloud, payload, cloudCount);
  } else {
    XMLParser2 document;
    void* root = nullptr;
    if (StartDocument(document, "<response/>", root)) {
      document.addChildToNode("type", kGetActiveCloudResponse, root);
      document.addChildToNode("requestid", requestId, root);
      void* error = nullptr;
      document.addChildToNode("error", "", root, error);
      document.addAttributeToNode(error, "code", signInDone ? "Err_NoCloudAvailable" : "Err_SignInPending");
      document.addAttributeToNode(
          error, "desc", signInDone ? "Cloud Data is currently un-available" : "User is not Signed In");
      document.getXMLString(answer);
    }
  }
  services.sendMessageToCmdCntr(kGetActiveCloudResponse, answer, request.sourceID, request.sourceVersion, "");
}

bool OvePrivate::sendChangeCloudDialog() {
  return services.sendMessageToUI("ShowChooseCloudDialog", kChangeCloudDialog, true);
}

void OvePrivate::sendShowContainerWindow() {
  services.sendAsyncToApplet(PeerApplets::kContainer, services.ownAppletVersion(), "ShowContainerWindow", "");
}

void OvePrivate::changeActiveCloudRequestHandler(const std::string& requestXml) {
  OvePrivateLog::Write(AppletLog::kInfo, "Handling ChangeActiveCloudRequest");
  XMLParser2 requestDocument;
  if (!requestDocument.initWithXMLString(requestXml)) {
    OvePrivateLog::Write(AppletLog::kWarning, "Invalid Request XML");
    return;
  }
  std::size_t cloudCount = 0;
  {
    AutoAcquireCriticalSection guard(activeCloudLock);
    cloudCount = cloudList.size();
  }
  if (cloudCount < 2) return;
  const bool delivered = sendChangeCloudDialog();
  {
    // Not delivered: the dialog is shown when the UI applet next starts.
    AutoAcquireCriticalSection guard(activeCloudLock);
    changeCloudRequestPending = !delivered;
  }
  sendShowContainerWindow();
}

bool OvePrivate::showChooseCloudDialogRequest() {
  std::size_t cloudCount = 0;
  {
    AutoAcquireCriticalSection guard(activeCloudLock);
    cloudCount = cloudList.size();
  }
  if (cloudCount >= 2 && getActiveCloudId(false).empty()) {
    services.sendMessageToUI("ShowChooseCloudDialog", kChooseCloudDialog, true);
    return true;
  }
  if (isChangeCloudRequestPending()) {
    sendChangeCloudDialog();
    sendShowContainerWindow();
    return true;
  }
  return false;
}
