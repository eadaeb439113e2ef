/*
 * Answers other applets that ask for a cloud's sync status, want it changed or want the list of
 * clouds. Each request first goes through openRequest, which checks the sender, the panel's state
 * and the payload. Status and list questions are answered at once, and so is a change that is
 * already in effect. Any other change is kept as pending and handed to the sync services;
 * sendResponseToExternalPP later answers the pending requests of that kind and cloud. The pending
 * list is the shared state here, guarded by pendingMutex, which is never held while a service is
 * called.
 */
#include "panel/requests/ExternalRequests.h"

#include <utility>

#include "applet/message/MessageObject.h"
#include "panel/core/PanelLog.h"
#include "panel/core/XmlText.h"
#include "utils/xml/XMLParser2.h"
#include "utils/xml/XmlPayload.h"

using YarrowUtils::XMLParser2;

namespace {

constexpr char kGetStatusResponse[] = "vntproduct.files.getFilesSyncStatusResponse";
constexpr char kSetStatusResponse[] = "vntproduct.files.setFilesSyncStatusResponse";
constexpr char kCloudListResponse[] = "vntproduct.files.getCloudsListResponse";

constexpr char kInvalidInput[] = "InvalidInput";
constexpr char kUnresponsivePlugin[] = "UnresponsivePlugin";
constexpr char kKestrunNotRunning[] = "Kestrun is not running";
constexpr char kRequestIdMissing[] = "RequestId field is missing in the input XML";
constexpr char kMandatoryFieldsMissing[] = "Mandatory fields are missing in input XML";

using PanelXml::TextOf;

}  // namespace

// Builds one response document and leaves `out` untouched on failure. Empty sync and cloud-id
// values are left out, whereas request-id is written even when it is empty.
bool ExternalRequests::createExternalRequestResponseXml(bool success, const std::string& requestId,
                                                        const std::string& sync, const std::string& cloudId,
                                                        const std::string& errorId,
                                                        const std::string& errorMessage, std::string& out) {
  YarrowUtils::XmlPayload response("<response/>");
  response.child("request-id", requestId).child("status", success ? "success" : "failure");
  if (!sync.empty()) response.child("sync", sync);
  if (!cloudId.empty()) response.child("cloud-id", cloudId);
  // The error arguments are used only for a failure, so callers may pass any texts along with a
  // success.
  if (!success) {
    void* error = nullptr;
    response.child("error", "", error).attribute("id", errorId, error).attribute("msg", errorMessage, error);
  }
  std::string text = response.text();
  if (text.empty()) return false;
  out = std::move(text);
  return true;
}

// Appends a "clouds" element to `parent`. With no clouds listed it adds nothing, so the reader
// finds no "clouds" element rather than an empty one.
void ExternalRequests::createCloudListXML(XMLParser2& document, void* parent) {
  const CloudList clouds = services.getCloudDataList();
  void* list = nullptr;
  if (clouds.empty() || !document.addChildToNode("clouds", "", parent, list) || list == nullptr) return;
  for (const auto& [cloudId, properties] : clouds) {
    void* cloud = nullptr;
    document.addChildToNode("cloud", "", list, cloud);
    // Without its node this cloud is skipped, and the remaining ones are still listed.
    if (cloud == nullptr) continue;
    const CloudPreferenceRecord preference = services.cloudPreference(cloudId);
    document.addChildToNode("id", cloudId, cloud);
    document.addChildToNode("name", properties.name, cloud);
    document.addChildToNode("folderLocation", preference.folderLocation, cloud);
    document.addChildToNode("syncPref", preference.syncPreference, cloud);
    // The public cloud has no service addresses of its own.
    if (cloudId == kPublicCloudId) continue;
    document.addChildToNode("syncUrl", properties.syncUri, cloud);
    document.addChildToNode("viewUrl", properties.fileViewUri, cloud);
    document.addChildToNode("storageUrl", properties.storageUri, cloud);
    document.addChildToNode("quota", properties.quota, cloud);
    document.addChildToNode("jump", properties.jump, cloud);
    document.addChildToNode("shareLink", properties.shareLink, cloud);
    document.addChildToNode("jumpTargetClientId", properties.jumpTargetClientId, cloud);
  }
}

// Only "on" counts: a cloud that is "paused" is reported as off, and a request to turn it on goes
// through to the engine.
bool ExternalRequests::isSyncOnForCloud(const std::string& cloudId) {
  return services.cloudPreference(cloudId).syncPreference == "on";
}

// Picks the cloud a request is about. On false, `cloudId` still holds the refused id, which the
// callers put into their failure response.
bool ExternalRequests::resolveCloudId(XMLParser2& document, std::string& cloudId) {
  // Presence is tested apart from content: an empty cloud-id element is refused as an unknown
  // cloud, and only a missing element falls back to the active cloud.
  if (document.nodeExistsXQuery("/request/cloud-id")) {
    cloudId = TextOf(document, "/request/cloud-id");
    if (services.isKnownCloud(cloudId)) return true;
    PanelLog::kProcessor.warning("The requested cloud %s is not listed", cloudId.c_str());
    return false;
  }
  cloudId = services.activeCloudId();
  // With no active cloud in the list, the request is taken to mean the public cloud.
  if (cloudId.empty()) cloudId = kPublicCloudId;
  return true;
}

void ExternalRequests::respond(const std::string& message, const std::string& targetId,
                               const std::string& targetVersion, bool success, const std::string& requestId,
                               const std::string& sync, const std::string& cloudId,
                               const std::string& errorId, const std::string& errorMessage) {
  std::string response;
  // When no document could be built nothing is sent, and the requester gets no answer.
  if (!createExternalRequestResponseXml(success, requestId, sync, cloudId, errorId, errorMessage, response)) {
    return;
  }
  services.sendMessageToCmdCntr(message, response, targetId, targetVersion, "");
}

// Common entry check of the three requests. On true, `document` holds the parsed payload and
// `requestId` is not empty. On false the request is finished, and the caller must return without
// answering, since any answer due has already been sent.
bool ExternalRequests::openRequest(const MessageObject& message, const char* responseName,
                                   const char* missingIdLog, XMLParser2& document, std::string& requestId) {
  // A request names its requester by its source id; one without it cannot be
  // answered and is not acted on.
  if (message.sourceID.empty()) {
    PanelLog::kProcessor.warning("%s without a source id is ignored", message.message.c_str());
    return false;
  }
  std::string errorId;
  std::string errorText;
  // Tested before the payload is parsed, so a panel that is not operational answers even a
  // malformed request with its error.
  if (!services.isTessalyOperationalEx(errorId, errorText)) {
    // The payload is not read in this state, so the request id is not known.
    respond(responseName, message.sourceID, message.sourceVersion, false, "", "", "", errorId, errorText);
    return false;
  }
  if (!document.initWithXMLString(message.xmlData)) {
    PanelLog::kProcessor.warning("Input XML is not valid");
    return false;
  }
  requestId = TextOf(document, "/request/request-id");
  // A response is matched by its request id, so without one only the log records the request.
  if (requestId.empty()) {
    PanelLog::kProcessor.warning(missingIdLog);
    return false;
  }
  return true;
}

// Reads the stored preference and does not ask the engine, so the answer goes out before this
// method returns.
void ExternalRequests::getFilesSyncStatusRequest(const MessageObject& message) {
  XMLParser2 document;
  std::string requestId;
  if (!openRequest(message, kGetStatusResponse, kRequestIdMissing, document, requestId)) return;
  std::string cloudId;
  if (!resolveCloudId(document, cloudId)) {
    respond(kGetStatusResponse, message.sourceID, message.sourceVersion, false, requestId, "", cloudId,
            kInvalidInput, "cloud-id is not a listed cloud");
    return;
  }
  respond(kGetStatusResponse, message.sourceID, message.sourceVersion, true, requestId,
          isSyncOnForCloud(cloudId) ? "on" : "off", cloudId, "", "");
}

// Answers directly when the request is invalid or already satisfied; otherwise the answer waits
// for sendResponseToExternalPP. Each path that gets past openRequest leads to one respond call or
// one pending entry, not both.
void ExternalRequests::setFilesSyncStatusRequest(const MessageObject& message) {
  XMLParser2 document;
  std::string requestId;
  if (!openRequest(message, kSetStatusResponse, kMandatoryFieldsMissing, document, requestId)) return;
  const std::string sync = TextOf(document, "/request/sync");
  const std::string& requester = message.sourceID;
  const std::string& version = message.sourceVersion;
  std::string cloudId;
  // The cloud is checked before the sync value, so a request wrong in both is told about the
  // cloud.
  if (!resolveCloudId(document, cloudId)) {
    respond(kSetStatusResponse, requester, version, false, requestId, "", cloudId, kInvalidInput,
            "cloud-id is not a listed cloud");
    return;
  }
  if (sync.empty()) {
    respond(kSetStatusResponse, requester, version, false, requestId, "", cloudId, kInvalidInput,
            "sync field is missing");
    PanelLog::kProcessor.warning(kMandatoryFieldsMissing);
    return;
  }
  if (sync == "on") {
    // The engine is not asked for a change that is already in effect; no later answer would have
    // to come, so the success is sent here.
    if (isSyncOnForCloud(cloudId)) {
      respond(kSetStatusResponse, requester, version, true, requestId, "on", cloudId, "", "");
      return;
    }
    // Waiting before the engine is asked: its answer may come before
    // enableSync returns.
    addPending(RequestTypeOn, {requestId, requester, version, cloudId});
    services.enableSync(cloudId, requester);
    return;
  }
  if (sync == "off") {
    if (!isSyncOnForCloud(cloudId)) {
      respond(kSetStatusResponse, requester, version, true, requestId, "off", cloudId, "", "");
      return;
    }
    // Stored before the call for the same reason as above: an answer that came first would find
    // nothing to answer.
    addPending(RequestTypeOff, {requestId, requester, version, cloudId});
    services.disableSync(cloudId, requester);
    return;
  }
  // The match is exact, so "ON" or "paused" ends here as well.
  respond(kSetStatusResponse, requester, version, false, requestId, "", cloudId, kInvalidInput,
          "sync can be either 'on' or 'off'");
}

// The response has no status element: it holds the request id and, if clouds are listed, the same
// list that the broadcast carries.
void ExternalRequests::getCloudsListRequest(const MessageObject& message) {
  XMLParser2 document;
  std::string requestId;
  if (!openRequest(message, kCloudListResponse, kRequestIdMissing, document, requestId)) return;
  YarrowUtils::XmlPayload response("<response/>");
  response.child("request-id", requestId);
  if (response.ok()) createCloudListXML(response.document(), response.root());
  const std::string text = response.text();
  if (!text.empty()) {
    services.sendMessageToCmdCntr(kCloudListResponse, text, message.sourceID, message.sourceVersion, "");
  }
}

// Sends the list to everyone without a request. False means that the panel is not operational, the
// document could not be built or the send was refused.
bool ExternalRequests::broadcastUpdatedCloudsList() {
  std::string errorId;
  std::string errorText;
  if (!services.isTessalyOperationalEx(errorId, errorText)) return false;
  YarrowUtils::XmlPayload broadcast("<message/>");
  if (broadcast.ok()) createCloudListXML(broadcast.document(), broadcast.root());
  const std::string text = broadcast.text();
  return !text.empty() && services.sendBroadcastMessage("vntproduct.files.updateCloudsList", text);
}

// Several requests of one type can wait together, even for the same cloud; each keeps its own
// request id and gets its own answer.
void ExternalRequests::addPending(RequestType type, PendingSyncStatusRequest request) {
  std::lock_guard<std::mutex> lock(pendingMutex);
  pendingSyncStatusRequests.emplace(type, std::move(request));
}

// Answers the waiting requests of this type for this cloud; those for other clouds stay in the
// list.
void ExternalRequests::sendResponseToExternalPP(RequestType type, bool failed, const std::string& cloudId) {
  // Matches are moved out under the lock and answered after it is released, because respond blocks
  // in the host and a new request may arrive meanwhile.
  std::vector<PendingSyncStatusRequest> answered;
  {
    std::lock_guard<std::mutex> lock(pendingMutex);
    auto [entry, end] = pendingSyncStatusRequests.equal_range(type);
    while (entry != end) {
      if (entry->second.cloudId == cloudId) {
        answered.push_back(std::move(entry->second));
        // erase returns the next entry, which keeps the walk valid; advancing an erased iterator
        // would be undefined.
        entry = pendingSyncStatusRequests.erase(entry);
      } else {
        ++entry;
      }
    }
  }
  if (answered.empty()) return;

  // The outcome is judged by the stored preference, so it must be updated before this method is
  // called. It is read once, and all the answers of this round agree.
  const bool on = isSyncOnForCloud(cloudId);
  for (const PendingSyncStatusRequest& request : answered) {
    bool success = false;
    // These start values describe a failure: the empty sync leaves that element out of the
    // response, and the error says that the service is not running.
    const char* sync = "";
    const char* errorId = kUnresponsivePlugin;
    const char* errorText = kKestrunNotRunning;
    if (type == RequestTypeOn && failed) {
      errorId = "KestrunError";
      // True when wish and preference agree. An "off" request with the preference off compares
      // false with false and succeeds; with the preference still on it keeps the failure set
      // above.
      errorText = "Kestrun returning an error";
    } else if ((type == RequestTypeOn) == on) {
      // The preference now reads as the request asked.
      success = true;
      sync = on ? "on" : "off";
    }
    respond(kSetStatusResponse, request.requesterId, request.requesterVersion, success, request.requestId,
            sync, request.cloudId, errorId, errorText);
  }
}

// Tells of a changed preference without being asked. There is no requester, so the target id,
// version and instance are all empty.
void ExternalRequests::sendUpdatePrefResponse(const std::string& cloudId, const std::string& sync) {
  YarrowUtils::XmlPayload notice("<message/>");
  notice.child("cloud-id", cloudId).child("sync", sync);
  const std::string text = notice.text();
  if (!text.empty()) services.sendMessageToCmdCntr("vovc.files.updatePreferences", text, "", "", "");
}

// Forgets the waiting requests without answering them, so a later engine result finds nothing to
// respond to.
void ExternalRequests::clearPendingSyncStatusRequests() {
  std::lock_guard<std::mutex> lock(pendingMutex);
  pendingSyncStatusRequests.clear();
}
