#include "panel/engine/EngineStatusIntake.h"

#include <utility>

#include "applet/runtime/AppletLog.h"
#include "panel/core/XmlText.h"
#include "utils/xml/XMLParser2.h"

using YarrowUtils::XMLParser2;

namespace {

inline constexpr AppletLog::Component kKestrunLog{"OstrelUIKestrunMessageProcessor"};

using PanelXml::TextOf;

}  // namespace

bool EngineStatusIntake::statusNotification(const std::string& xml) { return receive(xml, nullptr); }

bool EngineStatusIntake::receive(const std::string& xml, XMLParser2* parsed) {
  kKestrunLog.detail("Recieved sync status from Kestrun: %s", xml.c_str());
  // The sign-in this status arrives in, taken before the panel is asked
  // whether it is operational (which waits for the container).
  const uint64_t generation = services.currentSignInGeneration();
  if (!services.isPanelOperational()) {
    kKestrunLog.warning(
        "Ignoring sync status message recieved when user is not signed in or kestrunlaunch or panel frozen "
        "not "
        "recieved");
    return true;
  }
  XMLParser2 document;
  if (parsed == nullptr) {
    if (!document.initWithXMLString(xml)) {
      kKestrunLog.warning("Ignoring invalid xml from kestrun for SyncStatusFromKestrun: %s", xml.c_str());
      return false;
    }
    parsed = &document;
  }
  take(*parsed, xml, generation);
  return true;
}

bool EngineStatusIntake::statusAnswer(const std::string& xml) {
  kKestrunLog.detail(
      "Recieved syncstatusResponse from Kestrun - handled separately only for idle-item_errors and "
      "stopped-connectivity: %s",
      xml.c_str());
  XMLParser2 document;
  if (!document.initWithXMLString(xml)) {
    kKestrunLog.warning("Ignoring invalid xml from kestrun for SyncStatusResponseFromKestrun: %s",
                        xml.c_str());
    return false;
  }
  // After the UI quit, answers that report the engine offline may still
  // raise the no-network scrim; every other answer is processed silently.
  if (!(services.offlineNoticeOnGetStatus() && TextOf(document, "//message/majorstate") == "stopped" &&
        TextOf(document, "//message/minorstate") == "connectivity")) {
    services.clearOfflineNoticeOnGetStatus();
    void* root = nullptr;
    if (document.getRootNode(root)) document.addChildToNode("doNotNotify", "true", root);
  }
  std::string text;
  document.getXMLString(text);
  // Taken as a notification of its own, read from the document as it now is.
  receive(text, &document);
  return true;
}

void EngineStatusIntake::take(XMLParser2& document, const std::string& xml, uint64_t generation) {
  // A status that names no cloud is the active cloud's, which is the one its
  // view acts on; without an active cloud it has nobody to show it to.
  std::string cloudId = TextOf(document, "//message/cloudid");
  if (cloudId.empty()) {
    cloudId = services.activeCloudId();
    if (cloudId.empty()) {
      kKestrunLog.warning("Ignoring sync status without cloudid while no cloud is active: %s", xml.c_str());
      return;
    }
  }
  // A cloud the panel does not list has no view to show it in, and keeps no
  // records.
  if (!services.isKnownCloud(cloudId)) {
    kKestrunLog.warning("Ignoring sync status for cloudId : %s, which is not listed", cloudId.c_str());
    return;
  }
  PendingStatus status;
  status.text = xml;
  status.statusWord = TextOf(document, "//message/status");
  status.majorText = TextOf(document, "//message/majorstate");
  status.minorText = TextOf(document, "//message/minorstate");

  {
    YarrowUtils::AutoAcquireCriticalSection guard(kestrunStatusLock);
    if (generation < signInGeneration) {
      kKestrunLog.warning("Ignoring sync status of a sign-in that has ended: %s", xml.c_str());
      return;
    }
    if (generation > signInGeneration) {
      // What the queue holds belongs to a sign-in that has ended.
      pendingStatusQueue.clear();
      pendingStatusMap.clear();
      signInGeneration = generation;
    }
    auto pending = pendingStatusMap.find(cloudId);
    if (pending != pendingStatusMap.end() && !pending->second.text.empty()) {
      // Already queued: only its newest status is processed.
      pending->second = std::move(status);
      return;
    }
    pendingStatusQueue.push_back(cloudId);
    pendingStatusMap[cloudId] = std::move(status);
    if (statusQueueBusy) return;
    statusQueueBusy = true;
  }
  drain();
}

void EngineStatusIntake::drain() {
  // The flag is released in the critical section that finds the queue empty;
  // should the processing of a status throw, the guard releases it on the
  // way out.
  struct DrainerRelease {
    EngineStatusIntake& intake;
    bool released = false;
    ~DrainerRelease() {
      if (released) return;
      YarrowUtils::AutoAcquireCriticalSection guard(intake.kestrunStatusLock);
      intake.statusQueueBusy = false;
    }
  } drainer{*this};
  for (;;) {
    std::string cloudId;
    PendingStatus status;
    uint64_t queuedGeneration = 0;
    {
      YarrowUtils::AutoAcquireCriticalSection guard(kestrunStatusLock);
      if (pendingStatusQueue.empty()) {
        statusQueueBusy = false;
        drainer.released = true;
        return;
      }
      cloudId = std::move(pendingStatusQueue.front());
      pendingStatusQueue.pop_front();
      auto entry = pendingStatusMap.find(cloudId);
      if (entry != pendingStatusMap.end()) {
        status = std::move(entry->second);
        pendingStatusMap.erase(entry);
      }
      queuedGeneration = signInGeneration;
    }
    if (queuedGeneration != services.currentSignInGeneration()) {
      kKestrunLog.warning("Dropping sync status of cloud %s: its sign-in has ended", cloudId.c_str());
      continue;
    }
    process(cloudId, status);
  }
}

void EngineStatusIntake::process(const std::string& cloudId, const PendingStatus& status) {
  kKestrunLog.detail("Processing '%s' syncstatus in sync status from Kestrun.", status.text.c_str());
  kKestrunLog.detail("Recieved '%s' status in sync status from Kestrun.", status.statusWord.c_str());
  MajorState major;
  MinorState minor;
  if (status.majorText.empty() || status.minorText.empty()) {
    major = services.majorState("error");
    minor = services.minorState(status.statusWord);
  } else {
    kKestrunLog.info("Recieved '%s' majorState in sync status from Kestrun.", status.majorText.c_str());
    kKestrunLog.info("Recieved '%s' minorstate in sync status from Kestrun.", status.minorText.c_str());
    major = services.majorState(status.majorText);
    minor = services.minorState(status.minorText);
  }
  services.handleStatus(cloudId, major, minor, status.text);
}

void EngineStatusIntake::emptyQueue() {
  const uint64_t generation = services.currentSignInGeneration();
  YarrowUtils::AutoAcquireCriticalSection guard(kestrunStatusLock);
  pendingStatusQueue.clear();
  pendingStatusMap.clear();
  // Generations only grow: a reset that read an older one does not take the
  // queue back to it.
  if (generation > signInGeneration) signInGeneration = generation;
}

void EngineStatusIntake::clear() {
  YarrowUtils::AutoAcquireCriticalSection guard(kestrunStatusLock);
  pendingStatusQueue.clear();
  pendingStatusMap.clear();
  statusQueueBusy = false;
}

EngineStatusIntake::Snapshot EngineStatusIntake::snapshot() {
  YarrowUtils::AutoAcquireCriticalSection guard(kestrunStatusLock);
  Snapshot snapshot;
  snapshot.order.assign(pendingStatusQueue.begin(), pendingStatusQueue.end());
  for (const auto& entry : pendingStatusMap) snapshot.pending.push_back(entry.first);
  snapshot.busy = statusQueueBusy;
  return snapshot;
}
