// The cloud model: the clouds the signed-in user can synchronise (the public
// cloud and the enterprise private clouds of the user-context data), the
// active cloud, and the messages that tell the UI applet and the other
// applets about them.
//
// Threads: the host delivers messages on several threads at once and many
// handlers read the model, so every member is guarded by the one lock
// `activeCloudLock`. The lock is never held while the model calls the
// processor (CloudModelServices): the sends block until the host returns and
// the host may deliver other messages meanwhile. An operation therefore reads
// what it needs under the lock, builds and sends without it, and records what
// follows from the send under the lock again.
#pragma once

#include <json/value.h>

#include <cstdint>
#include <list>
#include <map>
#include <string>

#include "store/cloud/CloudModelServices.h"
#include "store/cloud/CloudProperties.h"
#include "utils/locks/NativeCriticalSection.h"

class MessageObject;

namespace YarrowUtils {
class XMLParser2;
}

class OvePrivate {
 public:
  // `services` is the processor that owns the model; it must outlive it.
  explicit OvePrivate(CloudModelServices& services);
  ~OvePrivate();

  OvePrivate(const OvePrivate&) = delete;
  OvePrivate& operator=(const OvePrivate&) = delete;

  // --- The private-cloud list ------------------------------------------------

  // Reads the private-cloud list out of the data of the user-context feature
  // entry (an XML document holding "//grv-response/payload" with a JSON array
  // of clouds). A list that parses replaces the pending list and the payload
  // is kept for the clouds signal; true. False when the XML or the JSON does
  // not parse (the pending list is then unchanged) or when the service sent
  // an error response instead of the list; in that case, while no cloud is
  // known, the UI applet is asked to show its error dialog, and when it is not
  // up the list's error kind becomes OvePrivateErrorGeneric.
  bool parseCloudFeatureData(const std::string& featureData);

  // Whether the pending list differs from the current one by count, ids or
  // etags. While an error kind is set no change is reported (and the kind is
  // cleared when the current list is not empty).
  bool isCloudDataChanged();

  // The JSON payload of the last parse that found one.
  std::string cloudFeatureData();

  // The list for readers: a copy of the current list, or of the pending list
  // while the current one is empty, with the public cloud added when the
  // panel is enabled in the user context.
  CloudList getCloudDataList();
  // The record of a cloud of the current list; all texts empty for another id.
  CloudProperties getCloudPropertiesForCloudId(const std::string& cloudId);
  // Cloud id to name, and the ids, of getCloudDataList.
  std::map<std::string, std::string> getCloudIDVsCloudNameList();
  std::list<std::string> getCloudIDList();
  // Whether the cloud is in the list getCloudDataList gives, without copying
  // the list.
  bool isCloudListed(const std::string& cloudId);
  // The number of clouds of getCloudDataList: the current list's entries, or,
  // while it is empty, the pending list's with the public cloud counted once
  // when the panel is enabled.
  uint32_t getAvailableCloudSize();

  // Inserts the public cloud's record (the localized public-cloud name,
  // isPrivate "false") into `list` when `add` is true and it is missing.
  void addPublicCloudInCloudList(CloudList& list, const bool& add);

  // "Orvane" for the public cloud (a fixed name, not the localized one), the
  // name of a cloud of the current list, true; false and `name` unchanged for
  // another id.
  bool getCloudNameForCloudID(const std::string& cloudId, std::string& name);

  // At sign-out: forgets the active cloud, the payload, the current and the
  // pending list. The error kinds, the last broadcast's ids and a pending
  // change request stay.
  void resetUserCloudData();

  // Records the error kind of one cloud, replacing an earlier one.
  void setOvePrivateErrorTypeForCloudId(const std::string& cloudId, const OvePrivateErrors& kind);
  // The error kind recorded for one cloud: true with `kind` set; false, and
  // `kind` unchanged, while none is recorded.
  bool getOvePrivateErrorTypeForCloudId(const std::string& cloudId, OvePrivateErrors& kind) const;
  // Records OvePrivateErrorNone for a cloud without a recorded kind, in one
  // hold of the lock, so a kind recorded meanwhile on another thread stays.
  void initOvePrivateErrorTypeForCloudId(const std::string& cloudId);
  // Forgets every cloud's error kind (at sign-out and when the processor
  // goes).
  void clearOvePrivateErrorTypes();
  // Whether the list's error kind is OvePrivateErrorGeneric.
  bool getIfGenericOvePrivateErrorType() const;

  // --- The active cloud ------------------------------------------------------

  // The active cloud's id. An empty cache is filled from the preference
  // "activeCloudId"; unless `allowUnlisted`, a stored id that is not in the
  // current list is refused (the cache stays empty and "" is returned). A
  // cached id is returned without checking it against the list.
  std::string getActiveCloudId(const bool& allowUnlisted);
  // The active cloud's name: with a cached id its name in the current list
  // ("" when not listed); else the preference "activeCloudName", given only
  // when `allowUnlisted` or when the stored id is listed.
  std::string getActiveCloudName(const bool& allowUnlisted);
  // With an empty cache the stored id and name (the id is cached); else the
  // cached id and its name in the current list. Always true.
  bool getActiveCloud(std::string& cloudId, std::string& cloudName);
  // Caches the id and stores id and name in the preferences. Switches made
  // at once are stored one after the other, the last one last, so the cache
  // and the stored pair always name the same cloud; a call made while another
  // thread is storing returns at once and that thread stores its pair too.
  // Always true.
  bool setActiveCloud(const std::string& cloudId, const std::string& cloudName);
  // At sign-out: a switch of the active cloud not yet stored is dropped, so
  // that the thread storing switches stores nothing more of the user who
  // left. The pair it is storing now is the last one it stores.
  void dropPendingActiveCloudSwitch();

  // --- Messages about the clouds ---------------------------------------------

  // Builds the clouds signal into `out`: the root of `templateXml` ("<message/>"
  // or "<response/>") with "type", "requestid" and "clouds" (the Base64 of the
  // payload, with the attributes "activeCloud", `cloudId` or the cached id when
  // that is empty, and "trueCloudCount", the current list's size). Always true.
  bool createXMLToSignal(const std::string& templateXml, const std::string& messageName,
                         const std::string& requestId, std::string& out, const std::string& cloudId);
  // Broadcasts "any.vovc.app.UpdateActiveCloud" with a new request id, with
  // the clouds signal as payload when `withPayload`, else an empty one; the
  // request id and cloud id are remembered.
  void sendUpdateCloudSignal(const std::string& cloudId, bool withPayload);
  // The cloud id and request id of the last UpdateActiveCloud broadcast.
  void getUpdateActiveCloudRequestInfo(std::string& cloudId, std::string& requestId);

  // Appends one "cloud" element with the given texts to `parent` of
  // `document`.
  static void sendCloudDataListToUIHelper(YarrowUtils::XMLParser2& document, void*& parent,
                                          const std::string& id, const std::string& name,
                                          const std::string& isPrivate, const std::string& assetStorageUri,
                                          const std::string& fileViewUri,
                                          const std::string& jumpTargetClientId,
                                          const std::string& jumpTargetScope);
  // Sends "UpdateCloudList" to the UI applet and its copy to every panel
  // through the container.
  void sendCloudDataList();

  // Answers another applet's "vovc.app.GetActiveCloudRequest" through the
  // command center with "any.app.GetActiveCloudResponse": the clouds signal,
  // or an error when sign-in is not done or no active cloud is known. An
  // unparsable request is logged and gets no answer.
  void getActiveCloudRequestHandler(const MessageObject& request, bool signInDone, bool jobCreationPending);
  // Handles "vovc.app.ChangeActiveCloudRequest": with two or more clouds the
  // UI applet is asked for the choose-cloud dialog (or, when it is not up, the
  // request waits for it) and the container shows its window.
  void changeActiveCloudRequestHandler(const std::string& requestXml);
  // When the UI applet starts: asks it for the choose-cloud dialog when two or
  // more clouds are listed and none is active, or when a change request
  // waits. Whether it asked.
  bool showChooseCloudDialogRequest();
  bool isChangeCloudRequestPending();
  void resetChangeCloudRequest();

  // --- Reconciliation, switch notification and error screens -----------------

  // Reconciles the list read by the last parse with the current one and
  // settles the active cloud; `publicCloudAvailable` says whether the panel
  // (and with it the public cloud) is enabled, `privateCloudsEnabled`
  // whether private clouds are. Without any cloud the panel is reported
  // masked ("VOVC_PANEL_MASKED") and an UpdateActiveCloud without payload is
  // broadcast; without private clouds the public cloud alone is listed and
  // made active (cache only). A changed list becomes the current one: the
  // active cloud stays when it is still listed, else the UI applet is asked
  // to choose (two or more clouds and no listed stored choice, or a pending
  // change request), else the first listed cloud is made active and stored;
  // the cloud list and UpdateActiveCloud follow. True when something was
  // sent or the list was emptied; false when the list did not change.
  //
  // The decision and every change of the lists and the active cloud are made
  // in one hold of the model lock, so two reconciliations at once act one
  // after the other; the messages are sent after it is released.
  bool sendCloudEvents(const bool& publicCloudAvailable, const bool& privateCloudsEnabled);
  // With `noCloud` an UpdateActiveCloud without payload; else, unless
  // private clouds are enabled, the public cloud is listed and made active
  // (the preferences are not written) and UpdateActiveCloud is broadcast for
  // it with payload.
  void handleOVEPrivateSpecialCases(const bool& noCloud, const bool& privateCloudsEnabled);
  // Unless notifications are off or `suppress`, shows the tray notification
  // of a cloud switch: on failure the localized failure text with the error
  // icon, else the localized title and success text with the cloud's name in
  // double quotes. A click comes back as "OVEPrivateTrayNotificationClicked".
  void sendSwitchCloudNotification(const std::string& cloudId, const bool& failed, const bool& suppress);
  // Asks the UI applet for the cloud-storage error of one cloud: the
  // panel-wide "ShowErrorScreen" while the list's error kind is generic, else
  // "ShowErrorScreen" or "ShowErrorBar" for a cloud of kind 1 or 2. Whether a
  // message was sent (not whether it reached the UI applet).
  bool showErrorScrimForCloudId(const std::string& cloudId);
  // The panel-wide error screen while the list's error kind is generic, else
  // showErrorScrimForCloudId for every listed cloud; whether any was sent.
  bool isAnyErrorScrim();

 private:
  friend class OvePrivateTestAccess;

  // One step of the walk over the parsed payload: `value` is met at `path`
  // while filling the cloud `id` and `record`; `out` receives a leaf's text.
  // Arrays add their elements to `clouds` as clouds of their own. Always true.
  static bool traverseJSON(const Json::Value& value, const std::string& path, std::string& id,
                           CloudProperties& record, std::string& out, CloudList& clouds);

  // Asks the UI applet for the choose-cloud dialog of a change request;
  // whether the UI applet took it.
  bool sendChangeCloudDialog();
  // Asks the container to show its window.
  void sendShowContainerWindow();

  // The public cloud's record; made without the lock (it asks the services
  // for the localized name).
  CloudProperties publicCloudRecord();
  static void insertPublicCloud(CloudList& list, const CloudProperties& publicCloud);
  // isCloudDataChanged with the lock held.
  bool cloudDataChangedLocked();
  // The stored choice of the active cloud (preference "activeCloudId").
  std::string storedActiveCloudId();

  // A switch of the active cloud, with the lock held: caches the id and
  // queues the pair for the preferences. True when the caller is to store it
  // with storePendingSwitches after releasing the lock; false when another
  // thread is storing switches and will store this one after its own.
  bool recordSwitchLocked(const std::string& cloudId, const std::string& cloudName);
  // Writes the queued pair to the two preferences until none is queued, so
  // that the last switch is the one stored, id and name together. Called
  // without the lock, by one thread at a time.
  void storePendingSwitches();

  CloudModelServices& services;

  // Guards every member below. Recursive.
  mutable YarrowUtils::NativeCriticalSection activeCloudLock;
  // The cached id of the active cloud; empty when none is known.
  std::string activeCloudId;
  // The current list, the one the panel works with.
  CloudList cloudList;
  // The list read by the last parse and not yet taken over.
  CloudList newCloudList;
  // Request id and cloud id of the last UpdateActiveCloud broadcast.
  std::string updateRequestId;
  std::string updateActiveCloudId;
  // The error kind of the list as a whole.
  OvePrivateErrors errorType = OvePrivateErrorNone;
  // The JSON payload of the last parse that found one, as it came.
  std::string cloudFeaturePayload;
  // A change request of another applet waits for the UI applet.
  bool changeCloudRequestPending = false;
  // Per-cloud error kinds; a cloud without an entry has no error.
  std::map<std::string, OvePrivateErrors> cloudErrorTypes;
  // The last switch not yet written to the preferences, and whether a thread
  // is writing switches.
  bool switchPending = false;
  bool switchWriterActive = false;
  std::string pendingSwitchId;
  std::string pendingSwitchName;
};
