// The requests of other applets about file synchronisation, and the messages
// the panel sends them unasked when its sync state changes.
//
// Other applets ask through the host's command center for a cloud's sync
// state, to turn a cloud's sync on or off, and for the cloud list. Each
// request is answered by a separate response message that the command center
// delivers to the requester's applet id and version. A request to change the
// sync state is answered once the engine has answered the job request it
// caused: it waits, with the cloud it is about, until the engine's answer for
// that cloud.
//
// Threads: every operation runs on a host thread, several at once. The
// waiting requests are the only state; they are guarded by `pendingMutex`, a
// leaf lock held only to add or take entries, never across a send.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "panel/requests/ExternalRequestServices.h"

class MessageObject;
namespace YarrowUtils {
class XMLParser2;
}

// The kind of another applet's waiting set-sync request.
enum RequestType : int32_t { RequestTypeOn = 0, RequestTypeOff = 1 };

// Another applet's set-sync request waiting for the engine's answer.
struct PendingSyncStatusRequest {
  std::string requestId;
  std::string requesterId;
  std::string requesterVersion;
  // The cloud the request is about; only the engine's answer for this cloud
  // answers it.
  std::string cloudId;
};

class ExternalRequests {
 public:
  // `services` is the processor that owns this object; it must outlive it.
  explicit ExternalRequests(ExternalRequestServices& services) : services(services) {}

  ExternalRequests(const ExternalRequests&) = delete;
  ExternalRequests& operator=(const ExternalRequests&) = delete;

  // The handlers of "vovc.files.getFilesSyncStatusRequest",
  // "vovc.files.setFilesSyncStatusRequest" and "vovc.files.getCloudsListRequest".
  // Each answers the requester (the message's source id and version) with
  // its response message, or not at all for a request that cannot be read, has
  // no request id or has no source id. A "cloud-id" that is not a listed cloud
  // is answered with "InvalidInput".
  void getFilesSyncStatusRequest(const MessageObject& message);
  void setFilesSyncStatusRequest(const MessageObject& message);
  void getCloudsListRequest(const MessageObject& message);

  // Broadcasts the cloud list as "vntproduct.files.updateCloudsList"; false,
  // sending nothing, while the panel is not operational.
  bool broadcastUpdatedCloudsList();

  // Answers and forgets every waiting request of `type` about `cloudId`, in
  // arrival order, as the cloud's sync preference now reads; a turn-on after
  // an engine failure (`failed`) is answered "KestrunError".
  void sendResponseToExternalPP(RequestType type, bool failed, const std::string& cloudId);

  // Sends the notice "vovc.files.updatePreferences" with the cloud id and
  // the sync text.
  void sendUpdatePrefResponse(const std::string& cloudId, const std::string& sync);

  // Forgets every waiting request unanswered (at sign-out).
  void clearPendingSyncStatusRequests();

  // out := the serialised "response": "request-id", "status" ("success" or
  // "failure"), "sync" when `sync` is not empty, "cloud-id" when `cloudId`
  // is not empty, and on failure an "error" element with the attributes "id"
  // and "msg". False, `out` untouched, when the document cannot be built.
  static bool createExternalRequestResponseXml(bool success, const std::string& requestId,
                                               const std::string& sync, const std::string& cloudId,
                                               const std::string& errorId, const std::string& errorMessage,
                                               std::string& out);

  // Appends to `parent` of `document` a "clouds" element with one "cloud" per
  // listed cloud, in ascending order of id; nothing when no cloud is listed.
  void createCloudListXML(YarrowUtils::XMLParser2& document, void* parent);

  // Whether the cloud's sync preference is exactly "on".
  bool isSyncOnForCloud(const std::string& cloudId);

 private:
  // The request's cloud: its "cloud-id" when given, else the active cloud,
  // else the public cloud. False when a "cloud-id" is given that is not
  // listed.
  bool resolveCloudId(YarrowUtils::XMLParser2& document, std::string& cloudId);
  // Builds a response and sends it as `message` to `target`'s source id and
  // version.
  void respond(const std::string& message, const std::string& targetId, const std::string& targetVersion,
               bool success, const std::string& requestId, const std::string& sync,
               const std::string& cloudId, const std::string& errorId, const std::string& errorMessage);
  // Reads the request into `document` and `requestId`. False when it is not
  // to be served: no source id, the panel not operational (answered as
  // `responseName` with the error), a payload that is not XML, or no request
  // id (logged as `missingIdLog`).
  bool openRequest(const MessageObject& message, const char* responseName, const char* missingIdLog,
                   YarrowUtils::XMLParser2& document, std::string& requestId);
  void addPending(RequestType type, PendingSyncStatusRequest request);

  ExternalRequestServices& services;
  std::mutex pendingMutex;
  std::multimap<RequestType, PendingSyncStatusRequest> pendingSyncStatusRequests;
};
